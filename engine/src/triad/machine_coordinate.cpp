/*
 * Draws a coordinate triad: three axis lines, a cone beyond each line's end and a text label
 * further out. The constructor creates the buffers, fills them and makes one font per label.
 * m_bReady gates only the lines and cones, so labels are drawn even when the geometry could not be
 * written. Resize, device loss and reset are passed on to the fonts alone, because the geometry
 * lives in the managed pool, which Direct3D restores by itself.
 */
#include <engine/machine_coordinate.h>

#include "triad/axis_label.h"
#include "triad/triad_geometry.h"

#include <engine/d3dx_math.h>
#include <engine/machine_texts.h>

#include <cstring>
#include <cwchar>

namespace {

using namespace engine::triad;

constexpr D3DCOLOR kLabelColour = 0xFF00FFFF;
constexpr int kLabelHeight = 16;
// The terminator comes on top, so a label's text needs room for 12 characters.
constexpr std::size_t kMaxLabel = 11;

// Value initialisation leaves the ambient, specular and emissive colours and the power at zero.
D3DMATERIAL9 DiffuseOnly(float r, float g, float b) {
    D3DMATERIAL9 material{};
    material.Diffuse = {r, g, b, 1.0f};
    return material;
}

template <class Buffer>
bool WriteVertices(CModelVertextBuf& target, const Buffer& source) {
    void* data = nullptr;
    // The buffers are managed, so the lock flags change nothing.
    if (!target.LockVB(0, static_cast<UINT>(source.size()), &data, D3DLOCK_DISCARD)) return false;
    // sizeof gives the byte count only because the sources are std::array; a vector here would
    // copy just its own header. For the cone it is 8 vertices of 24 bytes, 192 bytes.
    std::memcpy(data, source.data(), sizeof source);
    target.UnlockVB();
    return true;
}

}  // namespace

// Materials follow the order in which Render draws the cones, y, x, z, while labels are indexed x,
// y, z. The buffers must be created before UpdateVertex can lock them.
CMachineCoordinate::CMachineCoordinate(RenderDevice* device) : m_pDevice(device) {
    m_Materials[0] = DiffuseOnly(1.0f, 0.0f, 0.0f);  // y
    m_Materials[1] = DiffuseOnly(1.0f, 1.0f, 0.0f);  // x
    m_Materials[2] = DiffuseOnly(0.0f, 0.0f, 1.0f);  // z
    InitVertexBuf();
    UpdateVertex();
    const wchar_t* defaults[3] = {L"X", L"Y", L"Z"};
    for (int i = 0; i < 3; ++i) {
        m_Labels[i].font = new CMachineTexts(device);
        m_Labels[i].font->CreateD3DFont(kLabelHeight, false, L"Arial");
        SetText(i, defaults[i]);
    }
}

CMachineCoordinate::~CMachineCoordinate() {
    for (Label& label : m_Labels) {
        delete label.font;
        label.font = nullptr;
    }
    m_bReady = false;
    m_ConeBuf.ShutDown();
    m_LineBuf.ShutDown();
}

bool CMachineCoordinate::InitVertexBuf() {
    // The vertex formats must describe ConeVertex and LineVertex field for field, as their bytes
    // are copied in unchanged.
    m_ConeBuf.CreateVB(m_pDevice, kConeVertices, D3DFVF_XYZ | D3DFVF_NORMAL, 0, D3DPOOL_MANAGED);
    m_ConeBuf.CreateIB(m_pDevice, kConeIndices, false, 0, D3DPOOL_MANAGED);
    m_LineBuf.CreateVB(m_pDevice, kLineVertices, D3DFVF_XYZ | D3DFVF_DIFFUSE, 0, D3DPOOL_MANAGED);
    return true;
}

bool CMachineCoordinate::UpdateVertex() {
    // Ready only when every buffer holds its geometry: a buffer left unwritten
    // would be drawn with whatever it held.
    m_bReady = false;
    if (!WriteVertices(m_ConeBuf, ConeVertices())) return false;
    const auto indices = ConeIndices();
    void* data = nullptr;
    if (!m_ConeBuf.LockIB(0, 0, &data, D3DLOCK_DISCARD)) return false;
    // These are 36 indices of 16 bits, 72 bytes.
    std::memcpy(data, indices.data(), sizeof indices);
    m_ConeBuf.UnlockIB();
    if (!WriteVertices(m_LineBuf, AxisLines())) return false;
    m_bReady = true;
    return true;
}

// On return lighting is on and, if the cones were drawn, the world transform is still the z cone's
// placement, so a caller that draws more must set its own again.
void CMachineCoordinate::Render(const D3DXMATRIX& world, const D3DXMATRIX& view, const D3DXMATRIX& projection) {
    if (!m_pDevice) return;
    if (m_bReady) {
        // The lines take the world transform the caller has set.
        m_pDevice->SetRenderState(D3DRS_LIGHTING, FALSE);
        m_LineBuf.Stream(m_pDevice);
        m_LineBuf.Render(m_pDevice, 0, kLines, D3DPT_LINELIST);

        // One cone, drawn along y, then turned onto x and onto z.
        const auto drawCone = [&](const D3DMATERIAL9& material) {
            m_pDevice->SetMaterial(&material);
            m_ConeBuf.Stream(m_pDevice);
            m_ConeBuf.RenderIndexed(m_pDevice, kConeVertices, 0, kConeTriangles, D3DPT_TRIANGLELIST);
        };
        D3DXMATRIX turn, placement;
        m_pDevice->SetTransform(D3DTS_WORLD, &world);
        m_pDevice->SetRenderState(D3DRS_LIGHTING, TRUE);
        drawCone(m_Materials[0]);
        // With row vectors the left factor applies first, so the cone turns about the triad's own
        // origin before world places it. Here the apex (0, 4, 0) goes to (4, 0, 0).
        D3DXMatrixRotationZ(&turn, -D3DX_PI / 2.0f);
        m_pDevice->SetTransform(D3DTS_WORLD, D3DXMatrixMultiply(&placement, &turn, &world));
        drawCone(m_Materials[1]);
        // A quarter turn the other way, about x, takes the apex (0, 4, 0) to (0, 0, 4).
        D3DXMatrixRotationX(&turn, D3DX_PI / 2.0f);
        m_pDevice->SetTransform(D3DTS_WORLD, D3DXMatrixMultiply(&placement, &turn, &world));
        drawCone(m_Materials[2]);
    }

    m_pDevice->SetRenderState(D3DRS_LIGHTING, FALSE);
    D3DVIEWPORT9 viewport;
    m_pDevice->GetViewport(&viewport);
    for (int axis = 0; axis < 3; ++axis) {
        // The rectangle is worked out anew for each frame, so the labels follow the triad while
        // keeping their pixel size.
        const RECT rect = AxisLabelRect(LabelAnchor(axis), viewport, projection, view, world);
        if (m_Labels[axis].font) m_Labels[axis].font->DrawTextLine(m_Labels[axis].text, rect, 0, kLabelColour);
    }
    m_pDevice->SetRenderState(D3DRS_LIGHTING, TRUE);
}

// A bad index or a null text leaves the old label in place, an empty text blanks it, and a longer
// one is cut to its first 11 characters.
void CMachineCoordinate::SetText(const int& index, const wchar_t* text) {
    if (index < 0 || index > 2 || !text) return;
    wchar_t* label = m_Labels[index].text;
    std::size_t length = 0;
    while (length < kMaxLabel && text[length] != L'\0') ++length;
    std::wmemcpy(label, text, length);
    label[length] = L'\0';
}

void CMachineCoordinate::SetTextMeshColor(D3DMATERIAL9 material) {
    for (Label& label : m_Labels)
        if (label.font) label.font->SetMaterial(material);
}

bool CMachineCoordinate::OnResize(int width, int height) {
    for (Label& label : m_Labels)
        if (label.font) label.font->Resize(width, height);
    return true;
}

void CMachineCoordinate::OnLostDevice() {
    for (Label& label : m_Labels)
        if (label.font) label.font->OnLostDevice();
}

void CMachineCoordinate::OnResetDevice() {
    for (Label& label : m_Labels)
        if (label.font) label.font->OnResetDevice();
}
