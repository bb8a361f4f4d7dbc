// Stand-in so that the scene links before the text facility lands; draws nothing.
#include <engine/machine_texts.h>
#include <engine/mesh.h>

// Defined so that the type is complete where the font pointer's destructor is instantiated.
class TextLineFont {};

CMachineTexts::CMachineTexts(RenderDevice* device) : m_pDevice(device) {}
CMachineTexts::~CMachineTexts() = default;
// Reports failure for each request, so no font ever exists here.
bool CMachineTexts::CreateD3DFont(int, bool, const wchar_t*) { return false; }
void CMachineTexts::HasPanel(bool on) { m_bPanel = on; }
void CMachineTexts::DrawTextLine(const wchar_t*, RECT, DWORD, DWORD) {}
// Keeps the size although nothing in these bodies reads it.
void CMachineTexts::Resize(int width, int height) {
    m_fWidth = static_cast<float>(width);
    m_fHeight = static_cast<float>(height);
}
void CMachineTexts::OnLostDevice() {}
void CMachineTexts::OnResetDevice() {}
void CMachineTexts::DrawMeshText() {}
