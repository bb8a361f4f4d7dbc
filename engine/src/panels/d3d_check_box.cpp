/*
 * Draws a two-state box with a caption beside it and flips the state on a mouse click. It builds
 * on the general panel, which creates the frame buffers, then has OnInitBuf load the pictures, and
 * calls OnMoveWindow after a move to place label and box. A press on the box arms the control; the
 * release flips m_bChecked and tells the parent. The box rectangle serves for both hover and
 * press, so it has to match where the quad is drawn.
 */
#include <engine/d3d_check_box.h>

#include "panels/panel_drawing.h"
#include "resources/engine_resources.h"

#include <engine/machine_texts.h>
#include <engine/render_device.h>
#include <engine/render_resources.h>

using namespace engine::panels;

CD3DCheckBox::CD3DCheckBox() {
    // m_ButtonSize sets the hit rectangle while the quad is drawn with kCheckBoxSide, so the two
    // must stay equal.
    m_Style = D3DDLG_CHECKBOX;
    m_ButtonSize = kCheckBoxSide;
}

CD3DCheckBox::~CD3DCheckBox() { ReleaseTextures(); }

void CD3DCheckBox::ReleaseTextures() {
    for (Texture** texture : {&m_pChecked, &m_pUnchecked, &m_pCheckedHover, &m_pUncheckedHover}) {
        if (*texture) (*texture)->Release();
        *texture = nullptr;
    }
}

void CD3DCheckBox::SetWindowPos(LONG x, LONG y, LONG width, LONG height) {
    if (m_pParent) {
        // The position comes in relative to the parent: x 10 in a parent whose left edge is at 100
        // becomes 110.
        RECT parent;
        m_pParent->GetWindowRect(parent);
        x += parent.left;
        y += parent.top;
    }
    CD3DDialog::SetWindowPos(x, y, width, height);
}

void CD3DCheckBox::OnInitBuf() {
    ReleaseTextures();
    using namespace engine::resources;
    const std::pair<int, Texture**> pictures[] = {{kCheckedBox, &m_pChecked},
                                                  {kCheckedBoxHover, &m_pCheckedHover},
                                                  {kUncheckedBox, &m_pUnchecked},
                                                  {kUncheckedBoxHover, &m_pUncheckedHover}};
    for (const auto& [resource, texture] : pictures) {
        if (CreateTextureFromResource(m_pDevice, resource, texture) != S_OK) return;
    }
    if (!m_QuadBuf.CreateVB(m_pDevice, 4, kTexturedVertexFVF, D3DUSAGE_WRITEONLY, D3DPOOL_MANAGED)) return;
    // Local (0, 0) is the panel's lower left corner with y pointing up, which puts the picture on
    // the same bottom rows that m_rcButton covers.
    WriteQuad(0.0f, 0.0f, static_cast<float>(kCheckBoxSide));
}

void CD3DCheckBox::OnMoveWindow(float /*dx*/, float /*dy*/) {
    const LONG left = m_rcWindow.left;
    const LONG labelLeft = left + m_ButtonSize + 2;
    m_rcLabel = {labelLeft, m_rcWindow.top + 5, labelLeft + static_cast<LONG>(m_fWidth),
                 m_rcWindow.top + 5 + static_cast<LONG>(m_fHeight)};
    // Where the box is drawn: the bottom rows of a window taller than the box.
    m_rcButton = {left, m_rcWindow.bottom - m_ButtonSize, left + m_ButtonSize, m_rcWindow.bottom};
}

void CD3DCheckBox::OnRender() {
    RenderDevice* device = m_pDevice;
    device->SetTransform(D3DTS_WORLD, &m_Transform);
    m_QuadBuf.Stream(device);
    Texture* texture = m_bChecked ? m_pChecked : m_pUnchecked;
    // The value 2, set by a press, shows the plain picture until the next mouse move sets the
    // hover again.
    if (m_Hover == 1) texture = m_bChecked ? m_pCheckedHover : m_pUncheckedHover;
    SelectTextureColour(texture);
    m_QuadBuf.Render(device, 0, 2, D3DPT_TRIANGLESTRIP);
    if (m_pTexts) m_pTexts->DrawTextLine(m_Caption.c_str(), m_rcLabel, 0, 0xFF76B900);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_DISABLE);
}

LRESULT CD3DCheckBox::HandleMouseMessages(HWND window, UINT message, WPARAM /*wParam*/, LPARAM lParam) {
    if (!m_bVisible) return 1;
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_MOUSEMOVE:
        TrackMouseInside(Services(window), point);
        m_Hover = PointInRect(m_rcButton, point) ? 1 : 0;
        if (!(m_Style & D3DDLG_FIXED) && m_bButtonDown) {
            DragTo(window, point);  // outside the client area it stays put; the move is still taken
            return 0;
        }
        return 1;
    case WM_LBUTTONDOWN:
        if (m_Hover == 1) m_Hover = 2;
        // Only a press on the box toggles it, not one on the label.
        if (PointInRect(m_rcButton, point)) {
            m_Anchor = point;
            m_bButtonDown = true;
        }
        return 1;
    case WM_LBUTTONUP:
        if (m_bButtonDown) {
            m_bButtonDown = false;
            // Flipped before the parent is told, so that its handler finds the new state.
            m_bChecked = !m_bChecked;
            if (m_pParent) m_pParent->OnChildCtrlClicked();
        }
        return 1;
    default:
        return 1;
    }
}
