/*
 * Draws 2D text lines, optionally on a bordered panel, and keeps one extruded text mesh.
 * DrawTextLine first sizes and draws the panel if one is wanted, then hands the text to the
 * TextLineFont made by CreateD3DFont; without that font it does nothing. Both DrawTextLine
 * variants share one pair of panel buffers and one remembered size. Resize has to supply the
 * target size before panels are drawn, because DrawPanel places them from it. Mesh text takes a
 * separate path: CreateD3DXTextMesh builds it and DrawMeshText draws it with the current material.
 */
#include <engine/machine_texts.h>

#include "text/text_line_font.h"
#include "text/text_mesh_font.h"

#include <engine/d3dx_math.h>
#include <engine/mesh.h>
#include <engine/vertex_layout.h>
#include <platform/codec.h>
#include <platform/drawtext_flags.h>
#include <platform/qt/fonts.h>

#include <algorithm>
#include <iterator>

namespace {

// The member order has to match kPanelFVF: three position floats, then the diffuse colour.
struct PanelVertex {
    float x, y, z;
    D3DCOLOR colour;
};
constexpr DWORD kPanelFVF = D3DFVF_XYZ | D3DFVF_DIFFUSE;
constexpr DWORD kPanelVertices = 6;
constexpr DWORD kOutlineVertices = 5;
constexpr D3DCOLOR kPanelColour = 0xFFFFFFE1;  // pale yellow
constexpr D3DCOLOR kOutlineColour = 0xFF000000;
// ORed into the caller's format, so a line wraps and expands tabs even when the caller did not ask
// for it.
constexpr DWORD kAlwaysAdded = DT_WORDBREAK | DT_EXPANDTABS;
constexpr DWORD kDefaultPointSize = 50;

}  // namespace

// The material starts as opaque blue and stays so until SetMaterial or the longer
// CreateD3DXTextMesh replaces it.
CMachineTexts::CMachineTexts(RenderDevice* device) : m_pDevice(device) {
    m_Material.Diffuse = {0.0f, 0.0f, 1.0f, 1.0f};
    m_Material.Ambient = {0.0f, 0.0f, 1.0f, 1.0f};
}

CMachineTexts::~CMachineTexts() {
    m_pFont.reset();
    if (m_pTextMesh) m_pTextMesh->Release();
    m_PanelVB.ShutDown();
    m_OutlineVB.ShutDown();
}

bool CMachineTexts::CreateD3DFont(int height, bool withPanel, const wchar_t* face) {
    if (withPanel) {
        // Passing false leaves the flag as it was, so a panel from an earlier call stays on until
        // HasPanel(false). The flag is set before the font is tried and so survives a failed font.
        m_bPanel = true;
        // A failed buffer is not reported: the panel is then not drawn.
        if (!m_PanelVB.GetVB()) m_PanelVB.CreateVB(m_pDevice, kPanelVertices, kPanelFVF, 0, D3DPOOL_MANAGED);
        if (!m_OutlineVB.GetVB()) m_OutlineVB.CreateVB(m_pDevice, kOutlineVertices, kPanelFVF, 0, D3DPOOL_MANAGED);
    }
    // A second call replaces the font.
    m_pFont.reset();
    // The old font is already gone here, so after this return DrawTextLine draws nothing until a
    // later call succeeds.
    if (!m_pDevice || !platform::qt::fontsAvailable()) return false;
    m_pFont = std::make_unique<TextLineFont>(m_pDevice, platform::qt::makeFont(face ? face : L"", height));
    return true;
}

bool CMachineTexts::CreateD3DFont(int height, bool withPanel, const char* face) {
    const std::wstring wide = platform::utf8ToWide(face ? face : "");
    return CreateD3DFont(height, withPanel, wide.c_str());
}

void CMachineTexts::HasPanel(bool on) { m_bPanel = on; }

// Writes the panel for a w x h block whose top-left corner is the origin, with y up. Returns false
// when either buffer is missing, and the callers then leave the remembered size alone.
bool CMachineTexts::UpdateVertices(int w, int h) {
    void* panelData = nullptr;
    void* outlineData = nullptr;
    if (!m_PanelVB.GetVB() || !m_OutlineVB.GetVB()) return false;
    // The panel reaches 2 units beyond the block on the left and top. For w = 100 and h = 20 it
    // spans x from -2 to 100 and y from 2 down to -20.
    const float left = -2.0f, top = 2.0f, right = static_cast<float>(w), bottom = -static_cast<float>(h);
    if (m_PanelVB.LockVB(0, kPanelVertices, &panelData, 0)) {
        auto* v = static_cast<PanelVertex*>(panelData);
        // Drawn as a strip, six vertices give four triangles. The first (left top, right top,
        // right bottom) and the third (right bottom, left bottom, left top) already cover the
        // rectangle; the others overlap them in the same opaque colour.
        const PanelVertex panel[kPanelVertices] = {
            {left, top, 1.0f, kPanelColour},     {right, top, 1.0f, kPanelColour},
            {right, bottom, 1.0f, kPanelColour}, {left, bottom, 1.0f, kPanelColour},
            {left, top, 1.0f, kPanelColour},     {right, bottom, 1.0f, kPanelColour},
        };
        std::copy(std::begin(panel), std::end(panel), v);
        m_PanelVB.UnlockVB();
    }
    if (m_OutlineVB.LockVB(0, kOutlineVertices, &outlineData, 0)) {
        auto* v = static_cast<PanelVertex*>(outlineData);
        // A line on a whole x falls between two pixel columns, and OpenGL
        // draws it in the left one; through the column's centre it lands on
        // the column its x names, as the panel's edges do.
        const float lineLeft = left + 0.5f, lineRight = right + 0.5f;
        // The fifth vertex repeats the first, so the four segments of the line strip close the
        // rectangle.
        const PanelVertex outline[kOutlineVertices] = {
            {lineLeft, top, 0.5f, kOutlineColour},     {lineRight, top, 0.5f, kOutlineColour},
            {lineRight, bottom, 0.5f, kOutlineColour}, {lineLeft, bottom, 0.5f, kOutlineColour},
            {lineLeft, top, 0.5f, kOutlineColour},
        };
        std::copy(std::begin(outline), std::end(outline), v);
        m_OutlineVB.UnlockVB();
    }
    return true;
}

void CMachineTexts::DrawPanel(const RECT& rect) {
    if (!m_pDevice || !m_PanelVB.GetVB() || !m_OutlineVB.GetVB()) return;
    D3DXMATRIX world;
    // Converts a top-left, y-down pixel position into centred, y-up world coordinates. With a
    // target of 800 x 600, a rect at left 10 and top 20 moves the panel to x = 10 - 400 = -390 and
    // y = 300 - 20 = 280.
    D3DXMatrixTranslation(&world, static_cast<float>(rect.left) - m_fWidth / 2.0f,
                          m_fHeight / 2.0f - static_cast<float>(rect.top), 0.0f);
    m_pDevice->SetTransform(D3DTS_WORLD, &world);
    m_PanelVB.Stream(m_pDevice);
    m_PanelVB.Render(m_pDevice, 0, 4, D3DPT_TRIANGLESTRIP);
    m_OutlineVB.Stream(m_pDevice);
    m_OutlineVB.Render(m_pDevice, 0, 4, D3DPT_LINESTRIP);
}

// Here the panel takes the size of rect, not of the text, and its buffers are rewritten on each
// call. A null text counts as empty, and with a panel an empty text draws nothing at all.
void CMachineTexts::DrawTextLine(const wchar_t* text, RECT rect, DWORD format, DWORD argb) {
    if (!m_pFont) return;
    const std::wstring_view line = text ? std::wstring_view(text) : std::wstring_view();
    if (m_bPanel) {
        if (line.empty()) return;
        const int w = rect.right - rect.left, h = rect.bottom - rect.top;
        // The buffers now hold this block, whichever variant asks next.
        if (UpdateVertices(w, h)) {
            m_NarrowWidth = w;
            m_NarrowHeight = h;
        }
        // The panel has to be drawn before the text, which would otherwise be painted over.
        DrawPanel(rect);
    }
    m_pFont->DrawText(line, rect, format | kAlwaysAdded, argb);
}

void CMachineTexts::DrawTextLine(const char* text, RECT rect, DWORD format, DWORD argb) {
    if (!m_pFont) return;
    const std::wstring line = platform::utf8ToWide(text ? text : "");
    if (m_bPanel) {
        if (line.empty()) return;
        // The panel fits the text as the drawing font measures it, and is
        // written again only when that extent changes.
        const POINT extent = m_pFont->Extent(line);
        if ((extent.x != m_NarrowWidth || extent.y != m_NarrowHeight) && UpdateVertices(extent.x, extent.y)) {
            m_NarrowWidth = extent.x;
            m_NarrowHeight = extent.y;
        }
        DrawPanel(rect);
    }
    m_pFont->DrawText(line, rect, format | kAlwaysAdded, argb);
}

// Going through the loss and reset pair empties the font's texture cache, so lines are rasterised
// again when next drawn.
void CMachineTexts::Resize(int width, int height) {
    OnLostDevice();
    OnResetDevice();
    m_fWidth = static_cast<float>(width);
    m_fHeight = static_cast<float>(height);
}

void CMachineTexts::OnLostDevice() {
    if (m_pFont) m_pFont->OnLostDevice();
}

void CMachineTexts::OnResetDevice() {
    if (m_pFont) m_pFont->OnResetDevice();
}

long CMachineTexts::CreateD3DXTextMesh(const wchar_t* face, D3DMATERIAL9 material, const wchar_t* text,
                                       DWORD pointSize) {
    Mesh* mesh = nullptr;
    // The mesh is built into a local first. On failure the previous mesh and material stay in use,
    // and the caller gets E_NOTIMPL whatever the cause was.
    if (FAILED(engine::text::CreateFontTextMesh(m_pDevice, &mesh, face, pointSize, false, false, text)) || !mesh)
        return E_NOTIMPL;
    // The object owns one reference to its mesh, so the old one is released before the pointer is
    // replaced.
    if (m_pTextMesh) m_pTextMesh->Release();
    m_pTextMesh = mesh;
    m_Material = material;
    return 1;
}

// Takes the face from SetTextFont and the default point size, and unlike the longer variant keeps
// the current material.
long CMachineTexts::CreateD3DXTextMesh(const wchar_t* text) {
    Mesh* mesh = nullptr;
    if (FAILED(engine::text::CreateFontTextMesh(m_pDevice, &mesh, m_TextFace.c_str(), kDefaultPointSize, false,
                                                false, text)) ||
        !mesh)
        return E_NOTIMPL;
    if (m_pTextMesh) m_pTextMesh->Release();
    m_pTextMesh = mesh;
    return 1;
}

void CMachineTexts::SetTextFont(const wchar_t* face) { m_TextFace = face ? face : L""; }

void CMachineTexts::SetMaterial(D3DMATERIAL9 material) { m_Material = material; }

// Uses whatever transforms the caller has set; the material is set on the device and not put back.
void CMachineTexts::DrawMeshText() {
    if (!m_pTextMesh || !m_pDevice) return;
    m_pDevice->SetMaterial(&m_Material);
    m_pDevice->DrawMeshSubset(m_pTextMesh, 0);
}
