/*
 * Keeps a column of tool icons in a sliding panel and tells which one the mouse is on. AddRow
 * loads a mesh, and ResizePanel then gives each row two matching positions: a pixel rectangle for
 * the mouse and a matrix for drawing. HandleMouse tests the rectangles and records hover,
 * selection and click; the window's message handler reads the click and sets it back to 0.
 */
#include "scene/tool_panel.h"

#include <engine/d3dx_math.h>
#include <engine/render_device.h>
#include <engine/vertex_layout.h>

#include <cstring>

namespace {

// Must match kQuadFVF: position, then colour, 16 bytes.
struct QuadVertex {
    float x, y, z;
    DWORD colour;
};
constexpr DWORD kQuadFVF = D3DFVF_XYZ | D3DFVF_DIFFUSE;
constexpr float kQuadSide = 80.0f;
constexpr float kQuadDepth = 0.4f;
constexpr DWORD kQuadTopColour = 0xFF787878;
constexpr DWORD kQuadBottomColour = 0xFF464646;
// Icons are drawn at half their model size.
constexpr float kIconScale = 0.5f;

}  // namespace

CMachineTool::CMachineTool() = default;

CMachineTool::~CMachineTool() {
    quadBuffer.ShutDown();
    for (ToolPanelRow& row : rows)
        if (row.mesh) row.mesh->Shutdown();
}

bool CMachineTool::CreateQuad() {
    // A buffer in the default pool does not survive a device reset, which is why LostDevice and
    // ResetDevice pass the event on to it.
    if (!quadBuffer.CreateVB(m_pDevice, 4, kQuadFVF, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, D3DPOOL_DEFAULT))
        return false;
    FillQuad();
    return true;
}

void CMachineTool::FillQuad() {
    void* data = nullptr;
    // Does nothing without a buffer, so ResetDevice may call it even if CreateQuad failed. The
    // discard lock relies on the buffer being dynamic.
    if (!quadBuffer.GetVB() || !quadBuffer.LockVB(0, 4, &data, D3DLOCK_DISCARD)) return;
    const QuadVertex vertices[4] = {
        {0, kQuadSide, kQuadDepth, kQuadTopColour},
        {kQuadSide, kQuadSide, kQuadDepth, kQuadTopColour},
        {0, 0, kQuadDepth, kQuadBottomColour},
        {kQuadSide, 0, kQuadDepth, kQuadBottomColour},
    };
    std::memcpy(data, vertices, sizeof vertices);
    quadBuffer.UnlockVB();
}

void CMachineTool::AddRow(const wchar_t* meshFile) {
    ToolPanelRow row;
    // The row stays at identity, with no laid-out rectangle, until the next layout.
    D3DXMatrixIdentity(&row.placement);
    row.mesh = std::make_unique<CMachineSimpleMesh>();
    row.mesh->EnablePMesh(true);
    row.mesh->LoadSimply(meshFile, m_pDevice);
    rows.push_back(std::move(row));
}

// Works out a row's pixel rectangle and, unless skipMatrix is set, its drawing matrix, both from
// the panel's current transform and size.
void CMachineTool::LayOutRow(std::size_t index, bool skipMatrix) {
    ToolPanelRow& row = rows[index];
    float w = 0;
    float h = 0;
    GetWindowInfo(w, h);
    const float px = m_Transform._41;
    const float py = m_Transform._42;
    const float W = static_cast<float>(m_BackBufferWidth);
    const float H = static_cast<float>(m_BackBufferHeight);
    const auto i = static_cast<float>(index);
    row.rect.left = static_cast<LONG>(px + W / 2);
    // Pixels run down while the transform's y runs up, hence the subtraction: with H 768, py + h
    // 300 and row 0, top is 84.
    row.rect.top = static_cast<LONG>(H / 2 + i * rowHeight - (py + h));
    row.rect.right = row.rect.left + static_cast<LONG>(w);
    row.rect.bottom = row.rect.top + rowHeight;
    if (skipMatrix) return;
    row.placement = m_Transform;
    row.placement._41 += kSystemEdgePixels + w / 2;
    // Rows are stacked from the top edge down: with h 200 and rowHeight 50, row 0 is raised by 150
    // and row 1 by 100.
    row.placement._42 += h - (i + 1) * rowHeight;
}

void CMachineTool::ResizePanel(int width, int height) {
    Resize(width, height);
    // The panel is placed before its rows, since LayOutRow reads its transform and size.
    SetWindowPos(kSystemEdgePixels, kSystemEdgePixels, panelSize, panelSize);
    for (std::size_t index = 0; index < rows.size(); ++index) LayOutRow(index, false);
    LostDevice();
}

void CMachineTool::OnMoveWindow(float, float) {
    // The selected row keeps its old matrix during a move and just its rectangle follows.
    for (std::size_t index = 0; index < rows.size(); ++index) LayOutRow(index, index == selectedRow);
}

void CMachineTool::OnRender() {
    if (!m_pDevice) return;
    m_pDevice->SetRenderState(D3DRS_LIGHTING, TRUE);
    m_pDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    D3DXMATRIX scale;
    // A z scale of 0 flattens the icon into the panel's plane. The scale is multiplied in before
    // the placement, so it shrinks the icon without shrinking its offset.
    D3DXMatrixScaling(&scale, kIconScale, kIconScale, 0);
    for (const ToolPanelRow& row : rows) {
        // Each row at the panel scale times its own matrix: rows do not
        // inherit the matrices of the rows above them.
        D3DXMATRIX world;
        D3DXMatrixMultiply(&world, &scale, &row.placement);
        m_pDevice->SetTransform(D3DTS_WORLD, &world);
        if (row.mesh) row.mesh->RenderSimpleMesh(m_pDevice);
    }
}

unsigned char CMachineTool::RowAt(LPARAM lParam) const {
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // The second limit keeps a real index from being mistaken for kNoRow. Edges are inclusive and
    // neighbours share one, so a point on it goes to the upper row.
    for (std::size_t index = 0; index < rows.size() && index < kNoRow; ++index) {
        const RECT& r = rows[index].rect;
        if (r.left <= point.x && point.x <= r.right && r.top <= point.y && point.y <= r.bottom)
            return static_cast<unsigned char>(index);
    }
    return kNoRow;
}

LRESULT CMachineTool::HandleMouse(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Hover needs a panel that is shown and at rest; while it slides, the rectangles are still
    // changing.
    if (message == WM_MOUSEMOVE && !IsPanelMoving() && IsPanelShown()) {
        hoveredRow = RowAt(lParam);
    } else if (message == WM_LBUTTONUP && !IsPanelMoving()) {
        selectedRow = RowAt(lParam);
        // Set from 0 to 1 and left there until the reader clears it; a release outside the rows
        // does not cancel a pending click.
        if (selectedRow != kNoRow && rowClicked == 0) rowClicked = 1;
    }
    return HandleMouseMessages(window, message, wParam, lParam);
}

void CMachineTool::LostDevice() {
    quadBuffer.onLostDevice();
    CD3DDialog::LostDevice();
}

void CMachineTool::ResetDevice() {
    quadBuffer.onResetDevice();
    CD3DDialog::ResetDevice();
    // Comes last: the buffer has to exist again before it can be filled, and its old contents are
    // gone.
    FillQuad();
}
