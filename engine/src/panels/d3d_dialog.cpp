/*
 * Places, slides and drags a rectangular panel, and takes it through loss and reset of the device.
 * m_Transform holds the position in a space centred on the back buffer with y pointing up, while
 * the rectangles for mouse tests count pixels from the top left; MoveWindow brings the two into
 * step. Create has to come first, as it stores the device that the buffers are made with.
 */
#include <engine/d3d_dialog.h>

#include "panels/panel_drawing.h"

#include <engine/d3dx_math.h>
#include <engine/machine_texts.h>
#include <engine/render_resources.h>

#include <algorithm>

using namespace engine::panels;

CD3DDialog::CD3DDialog() { D3DXMatrixIdentity(&m_Transform); }

CD3DDialog::~CD3DDialog() { ReleaseCloseTextures(); }

void CD3DDialog::Create(RenderDevice* device, CD3DDialog* parent) {
    m_pDevice = device;
    m_pParent = parent;
    m_pTexts = std::make_unique<CMachineTexts>(device);
    m_pTexts->CreateD3DFont(14, false, L"宋体");
}

void CD3DDialog::SetWindowPos(LONG x, LONG y, LONG width, LONG height) {
    m_rcWindow = {x, y, x + width, y + height};
    // In an 800 by 600 back buffer, x 100, y 50, width 200 and height 100 give -300 and 150, the
    // panel's lower left corner; MoveWindow turns them back into left 100 and top 50.
    m_fPosX = static_cast<float>(x) - m_BackBufferWidth / 2.0f;
    m_fPosY = m_BackBufferHeight / 2.0f - static_cast<float>(y) - static_cast<float>(height);
    m_fWidth = static_cast<float>(width);
    m_fHeight = static_cast<float>(height);
    // A hidden sliding panel is placed one width to the left, so that its tab, which begins at the
    // panel's right edge, starts at x.
    if ((m_Style & D3DDLG_SLIDING) && !m_bPanelShown) m_fPosX -= m_fWidth;
    // Placing is absolute: a panel placed twice lands where it was placed last.
    D3DXMatrixIdentity(&m_Transform);
    MoveWindow(m_fPosX, m_fPosY);
    m_PanelSlide = 0;
    m_fSlideProgress = 0.0f;
    UpdateVertices();
}

void CD3DDialog::MoveWindow(float dx, float dy) {
    D3DXMATRIX translation;
    D3DXMatrixTranslation(&translation, dx, dy, 0.0f);
    D3DXMatrixMultiply(&m_Transform, &m_Transform, &translation);

    // The rectangles are derived from the summed transform, not shifted by dx and dy, so cutting
    // to whole pixels does not add up over many moves.
    const LONG left = static_cast<LONG>(m_BackBufferWidth / 2.0f + m_Transform._41);
    const LONG top = static_cast<LONG>(m_BackBufferHeight / 2.0f - (m_Transform._42 + m_fHeight));
    const LONG width = static_cast<LONG>(m_fWidth);
    const LONG height = static_cast<LONG>(m_fHeight);
    m_rcWindow = {left, top, left + width, top + height};
    if (m_Style & D3DDLG_CAPTION) {
        m_rcCaption = {left, top, left + width, top + kCaptionHeight};
        const LONG buttonLeft = m_rcCaption.right - m_ButtonSize - 3;
        m_rcButton = {buttonLeft, top + 3, buttonLeft + m_ButtonSize, top + 3 + m_ButtonSize};
    }
    if (m_Style & D3DDLG_SLIDING) m_rcTab = {left + width, top, left + width + m_TabWidth, top + m_TabHeight};
    OnMoveWindow(dx, dy);
}

void CD3DDialog::Resize(int width, int height) {
    if (m_pTexts) m_pTexts->Resize(width, height);
    m_BackBufferWidth = width;
    m_BackBufferHeight = height;
    D3DXMatrixIdentity(&m_Transform);
    UpdateVertices();
    OnResize(width, height);
    LostDevice();
}

void CD3DDialog::FrameMove(float /*seconds*/) {
    if (m_PanelSlide != 1 && m_PanelSlide != 2) return;
    const bool hiding = m_PanelSlide == 1;
    const float remaining = m_fWidth - m_fSlideProgress;
    if (remaining <= 0.0f) {
        // Nothing left to move (a panel without width): the slide ends in place.
        m_PanelSlide = 0;
        m_fSlideProgress = 0.0f;
        return;
    }
    // Five pixels per call whatever time has passed, with a shorter last step: a width of 12 moves
    // by 5, 5 and 2.
    const float step = remaining < 5.0f ? remaining : 5.0f;
    m_fSlideProgress += step;
    if (m_fSlideProgress >= m_fWidth) {
        m_PanelSlide = 0;
        m_fSlideProgress = 0.0f;
    }
    MoveWindow(hiding ? -step : step, 0.0f);
}

// Mode 1 hides and 2 shows; asking for the state already held does nothing. m_bPanelShown changes
// at once, while FrameMove does the moving. Turned round after 60 of 200 pixels, the progress
// becomes 140, which leaves 60 to go back.
void CD3DDialog::ShowPanel(unsigned char mode) {
    if (!((mode == 1 && m_bPanelShown) || (mode == 2 && !m_bPanelShown))) return;
    // Turning round in the middle of a slide goes back exactly as far as the
    // panel has come, so that it ends where it started.
    m_fSlideProgress = m_PanelSlide != 0 ? std::max(0.0f, m_fWidth - m_fSlideProgress) : 0.0f;
    m_bPanelShown = mode == 2;
    m_PanelSlide = mode;
}

void CD3DDialog::SetCaption(const wchar_t* text) {
    constexpr std::size_t kMaxCaption = 255;
    const std::wstring caption = text ? text : L"";
    m_Caption = caption.substr(0, kMaxCaption);
}

void CD3DDialog::GetWindowInfo(float& width, float& height) const {
    width = m_fWidth;
    height = (m_Style & D3DDLG_CAPTION) ? m_fHeight - kCaptionHeight : m_fHeight;
}

void CD3DDialog::LostDevice() {
    if (m_pTexts) m_pTexts->OnLostDevice();
    m_FrameBuf.onLostDevice();
    OnLostDevice();
}

void CD3DDialog::ResetDevice() {
    // LostDevice let the text facility go too: it comes back with the panel.
    if (m_pTexts) m_pTexts->OnResetDevice();
    m_FrameBuf.onResetDevice();
    // The close button's textures and the quad are managed: they outlive the reset.
    if (!m_FrameBuf.GetVB() || !m_FrameBuf.GetIB()) return;
    if ((m_Style & D3DDLG_CAPTION) && (!m_pCloseTexture || !m_pCloseHoverTexture)) return;
    // The frame buffers are in the default pool, whose contents do not survive a reset, so the
    // vertices are written again before the derived panel is told.
    UpdateVertices();
    OnResetDevice();
}

bool CD3DDialog::PointInRect(const RECT& rect, POINT point) {
    // Without this test the inclusive edges below would let the empty rectangle {0, 0, 0, 0} take
    // a point at (0, 0).
    if (rect.right <= rect.left || rect.bottom <= rect.top) return false;
    return point.x >= rect.left && point.x <= rect.right && point.y >= rect.top && point.y <= rect.bottom;
}

void CD3DDialog::TrackMouseInside(WindowServices* services, POINT point) {
    m_bMouseEnters = PointInRect(m_rcWindow, point) && m_bPanelShown;
    if (m_bMouseEnters && services) services->SetCursor(StandardCursor::Arrow);
}

void CD3DDialog::DragTo(HWND window, POINT point) {
    WindowServices* services = Services(window);
    POINT cursor;
    if (!services || !services->GetCursorPos(&cursor) || !PointInRect(services->GetClientRect(), cursor)) return;
    // Window y grows downwards and the transform's y upwards, hence the swapped difference: from
    // anchor (100, 100) to point (110, 95) the panel moves 10 right and 5 up. The anchor then
    // follows, so the next call measures from here.
    MoveWindow(static_cast<float>(point.x - m_Anchor.x), static_cast<float>(m_Anchor.y - point.y));
    m_Anchor = point;
}
