// Stand-in so that the axis triad links before the text facility arrives.
#include <engine/machine_texts.h>

#include <engine/mesh.h>

// An empty but complete type is enough here, since the destructor has to be able to delete the
// font pointer.
class TextLineFont {};

CMachineTexts::CMachineTexts(RenderDevice* device) : m_pDevice(device) {}
CMachineTexts::~CMachineTexts() {
    // Gives back the mesh reference if one is held.
    if (m_pTextMesh) m_pTextMesh->Release();
}
// Both variants report that no font was made.
bool CMachineTexts::CreateD3DFont(int, bool, const wchar_t*) { return false; }
bool CMachineTexts::CreateD3DFont(int, bool, const char*) { return false; }
void CMachineTexts::HasPanel(bool on) { m_bPanel = on; }
void CMachineTexts::DrawTextLine(const wchar_t*, RECT, DWORD, DWORD) {}
void CMachineTexts::DrawTextLine(const char*, RECT, DWORD, DWORD) {}
void CMachineTexts::Resize(int width, int height) {
    m_fWidth = static_cast<float>(width);
    m_fHeight = static_cast<float>(height);
}
void CMachineTexts::OnLostDevice() {}
void CMachineTexts::OnResetDevice() {}
// Both variants fail with the code that a failed build also gives, and leave the mesh and material
// unchanged.
long CMachineTexts::CreateD3DXTextMesh(const wchar_t*, D3DMATERIAL9, const wchar_t*, DWORD) { return E_NOTIMPL; }
long CMachineTexts::CreateD3DXTextMesh(const wchar_t*) { return E_NOTIMPL; }
// A null face is stored as an empty name.
void CMachineTexts::SetTextFont(const wchar_t* face) { m_TextFace = face ? face : L""; }
void CMachineTexts::SetMaterial(D3DMATERIAL9 material) { m_Material = material; }
void CMachineTexts::DrawMeshText() {}
