// The panel's buffers: creating them for a style and writing their vertices.
#include <engine/d3d_dialog.h>

#include "panels/panel_drawing.h"
#include "resources/engine_resources.h"

#include <engine/render_device.h>
#include <engine/render_resources.h>

#include <array>
#include <cstring>
#include <vector>

using namespace engine::panels;

namespace {

// D3DLOCK_DISCARD needs a dynamic buffer, and a dynamic buffer cannot be in the managed pool; this
// is why the frame buffers take part in LostDevice and ResetDevice.
constexpr DWORD kDynamicUsage = D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY;

struct FrameCounts {
    DWORD vertices;
    DWORD indices;
};

// The counts must match the lists in WriteFrameVertices, which copies by the lists' own length,
// and the styles must be tested in the same order in both places.
FrameCounts CountsOf(UINT style) {
    if (style & D3DDLG_CAPTION) return {14, 14};
    if (style & D3DDLG_SLIDING) return {15, 14};
    if (style & D3DDLG_CHECKBOX) return {8, 8};
    return {0, 0};
}

}  // namespace

// Needs the device from Create. A style without a frame, or a failure on the way, returns before
// OnInitBuf is called. The frame's vertices are not written here but by UpdateVertices, for
// example when the panel is placed.
void CD3DDialog::InitVerBuf(UINT style) {
    m_Style = style;
    const FrameCounts counts = CountsOf(style);
    if (counts.vertices == 0) return;
    if (!m_FrameBuf.CreateVB(m_pDevice, counts.vertices, kColourVertexFVF, kDynamicUsage, D3DPOOL_DEFAULT) ||
        !m_FrameBuf.CreateIB(m_pDevice, counts.indices, false, kDynamicUsage, D3DPOOL_DEFAULT))
        return;
    if (style & D3DDLG_CAPTION) {
        if (!LoadCloseTextures()) return;
        if (!m_QuadBuf.CreateVB(m_pDevice, 4, kTexturedVertexFVF, D3DUSAGE_WRITEONLY, D3DPOOL_MANAGED)) return;
    }
    OnInitBuf();
}

bool CD3DDialog::LoadCloseTextures() {
    ReleaseCloseTextures();
    using namespace engine::resources;
    if (CreateTextureFromResource(m_pDevice, kCloseButton, &m_pCloseTexture) != S_OK) return false;
    return CreateTextureFromResource(m_pDevice, kCloseButtonHover, &m_pCloseHoverTexture) == S_OK;
}

void CD3DDialog::ReleaseCloseTextures() {
    for (Texture** texture : {&m_pCloseTexture, &m_pCloseHoverTexture}) {
        if (*texture) (*texture)->Release();
        *texture = nullptr;
    }
}

bool CD3DDialog::UpdateVertices() {
    if (!WriteFrameVertices()) return false;
    return !(m_Style & D3DDLG_CAPTION) || WriteCloseButtonQuad();
}

// Vertices are in the panel's own space, with the origin at its lower left corner and y pointing
// up. MoveWindow therefore changes just the transform, while a new size or colour needs the
// vertices written again.
bool CD3DDialog::WriteFrameVertices() {
    const float w = m_fWidth;
    const float h = m_fHeight;
    const DWORD frame = m_FrameColor;
    const DWORD back = m_BkColor;
    std::vector<ColourVertex> vertices;
    std::vector<WORD> indices;
    if (m_Style & D3DDLG_CAPTION) {
        // The caption bar runs from s to the panel's top edge: with height 100 and a
        // kCaptionHeight of 20, s is 80 and top 100.
        const float s = h - kCaptionHeight;
        const float top = s + kCaptionHeight;
        vertices = {
            {0, 0, kFrameZ, frame},           {w, 0, kFrameZ, frame},          {w, s, kFrameZ, frame},
            {0, s, kFrameZ, frame},           {0, top, kFrameZ, frame},        {w, top, kFrameZ, frame},
            {0, s, kBackgroundZ, back},       {w, s, kBackgroundZ, back},      {0, 0, kBackgroundZ, back},
            {w, 0, kBackgroundZ, back},       {0, top, kBackgroundZ, back},    {w, top, kBackgroundZ, back},
            {0, s, kBackgroundZ, back},       {w, s, kBackgroundZ, back},
        };
        // Taken in pairs, the indices join the first six vertices: the box below the bar, then the
        // bar's upper edge and two sides. The other eight vertices are background, four for the
        // area below the bar and four for the bar itself.
        indices = {0, 1, 1, 2, 2, 3, 3, 0, 4, 5, 2, 5, 4, 3};
    } else if (m_Style & D3DDLG_SLIDING) {
        const float tabRight = w + static_cast<float>(m_TabWidth);
        const float tabBottom = h - static_cast<float>(m_TabHeight);
        vertices = {
            {0, 0, kFrameZ, frame},
            {w, 0, kFrameZ, frame},
            {w, h, kFrameZ, frame},
            {0, h, kFrameZ, frame},
            {tabRight, h, kFrameZ, frame},
            {tabRight, tabBottom, kFrameZ, frame},
            {w, tabBottom, kFrameZ, frame},
            {0, h, kBackgroundZ, back},
            {w, h, kBackgroundZ, back},
            {0, 0, kBackgroundZ, back},
            {w, 0, kBackgroundZ, back},
            {w, h, kBackgroundZ, m_TabTopColor},
            {tabRight, h, kBackgroundZ, m_TabTopColor},
            {w, tabBottom, kBackgroundZ, m_TabBottomColor},
            {tabRight, tabBottom, kBackgroundZ, m_TabBottomColor},
        };
        // Four pairs for the panel's outline, then three for the tab, whose fourth side is part of
        // the panel's right edge. The last four vertices fill the tab, shading from its top colour
        // to its bottom colour.
        indices = {0, 1, 1, 2, 2, 3, 3, 0, 2, 4, 4, 5, 5, 6};
    } else if (m_Style & D3DDLG_CHECKBOX) {
        vertices = {
            {0, 0, kFrameZ, frame},      {w, 0, kFrameZ, frame},      {w, h, kFrameZ, frame},
            {0, h, kFrameZ, frame},      {0, h, kBackgroundZ, back},  {w, h, kBackgroundZ, back},
            {0, 0, kBackgroundZ, back},  {w, 0, kBackgroundZ, back},
        };
        indices = {0, 1, 1, 2, 2, 3, 3, 0};
    } else {
        return false;
    }

    void* vertexData = nullptr;
    if (!m_FrameBuf.LockVB(0, static_cast<UINT>(vertices.size()), &vertexData, D3DLOCK_DISCARD)) return false;
    void* indexData = nullptr;
    if (!m_FrameBuf.LockIB(0, 0, &indexData, D3DLOCK_DISCARD)) {
        // The vertex buffer is already locked at this point and must not stay so on the way out.
        m_FrameBuf.UnlockVB();
        return false;
    }
    std::memcpy(vertexData, vertices.data(), vertices.size() * sizeof(ColourVertex));
    std::memcpy(indexData, indices.data(), indices.size() * sizeof(WORD));
    m_FrameBuf.UnlockIB();
    m_FrameBuf.UnlockVB();
    return true;
}

bool CD3DDialog::WriteCloseButtonQuad() {
    // A button-sized square at the right end of the caption bar, centred in its height.
    const float margin = static_cast<float>((kCaptionHeight - m_ButtonSize) / 2);
    const float side = static_cast<float>(m_ButtonSize);
    // With a bar of 20 and a button of 14 the margin is 3, and in a 200 by 100 panel the square
    // spans (183, 83) to (197, 97). MoveWindow sets m_rcButton with a fixed 3, so picture and hit
    // area coincide as long as the margin works out to 3.
    return WriteQuad(m_fWidth - margin - side, m_fHeight - margin - side, side);
}

// The corners go lower left, upper left, lower right, upper right, the order a strip of two
// triangles needs. Texture v runs downwards, so the bottom corners take 1.
bool CD3DDialog::WriteQuad(float left, float bottom, float side) {
    const std::array<TexturedVertex, 4> quad = {{
        {left, bottom, 0.0f, kWhite, 0.0f, 1.0f},
        {left, bottom + side, 0.0f, kWhite, 0.0f, 0.0f},
        {left + side, bottom, 0.0f, kWhite, 1.0f, 1.0f},
        {left + side, bottom + side, 0.0f, kWhite, 1.0f, 0.0f},
    }};
    void* data = nullptr;
    if (!m_QuadBuf.LockVB(0, 4, &data, 0)) return false;
    std::memcpy(data, quad.data(), sizeof(quad));
    m_QuadBuf.UnlockVB();
    return true;
}
