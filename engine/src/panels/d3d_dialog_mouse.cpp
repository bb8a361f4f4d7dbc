// A panel's answer to the render window's mouse messages.
#include <engine/d3d_dialog.h>

// Returns 0 for a move the panel takes, over its tab or during a drag, and 1 otherwise.
LRESULT CD3DDialog::HandleMouseMessages(HWND window, UINT message, WPARAM /*wParam*/, LPARAM lParam) {
    if (!m_bVisible) return 1;
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    WindowServices* services = Services(window);
    switch (message) {
    case WM_MOUSEMOVE:
        TrackMouseInside(services, point);
        m_CloseHover = PointInRect(m_rcButton, point) ? 1 : 0;
        if (PointInRect(m_rcTab, point)) {
            // The tab lies beside m_rcWindow and can be reached while the panel is hidden, so
            // TrackMouseInside does not account for it.
            m_bMouseEnters = true;
            if (services) {
                services->ClearClassCursor();
                if (m_hUserCursor && m_PanelSlide == 0) services->SetCursor(m_hUserCursor);
            }
            return 0;
        }
        if (!(m_Style & D3DDLG_FIXED) && m_bButtonDown) {
            DragTo(window, point);  // outside the client area it stays put; the move is still taken
            return 0;
        }
        return 1;
    case WM_LBUTTONDOWN:
        // m_CloseHover dates from the last WM_MOUSEMOVE; the press just arms the button, and the
        // release acts on it.
        if (m_CloseHover) m_bCloseArmed = true;
        if (PointInRect(m_rcCaption, point)) {
            m_Anchor = point;
            m_bButtonDown = true;
        } else if (PointInRect(m_rcTab, point)) {
            m_bTabPressed = true;
        }
        return 1;
    case WM_LBUTTONUP:
        m_bButtonDown = false;
        if (m_bTabPressed) {
            if (services) services->SetCursor(StandardCursor::Arrow);
            // ShowPanel changes m_bPanelShown at once, so OnPanelShow receives the new state
            // although the slide has yet to run.
            ShowPanel(m_bPanelShown ? 1 : 2);
            OnPanelShow(m_bPanelShown, point);
            m_bTabPressed = false;
        }
        if (m_bCloseArmed) {
            // Closing hides the panel and releases nothing, so setting m_bVisible again is enough
            // for it to answer the mouse.
            m_bVisible = false;
            m_bMouseEnters = false;
            m_bCloseArmed = false;
        }
        return 1;
    default:
        return 1;
    }
}
