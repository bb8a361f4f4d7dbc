#pragma once
// CD3DDialog: a small window drawn inside the 3D view after the scene, in the
// machine model's 2D pass. Three styles: a captioned window (caption bar with
// a text and a close button, dragged by its caption), a sliding side panel
// (a tab on its right edge slides it in from and out to the left edge of the
// view) and the frame of a check box (CD3DCheckBox, d3d_check_box.h).
//
// Coordinates: rectangles and SetWindowPos are back-buffer pixels (y down,
// origin top-left). Vertices are in the panel's own frame (origin at its
// bottom-left corner, y up); the panel's transform maps them into the 2D
// frame whose origin is the back-buffer centre, y up.
//
// The owner creates the panel (Create, InitVerBuf), calls Resize on every
// back-buffer change and ResetDevice once the device is usable again, then
// every frame FrameMove and, in the 2D pass, Render, on the redraw thread
// under the engine mutex. It passes the render window's mouse messages to
// HandleMouseMessages on the window's thread; cursor and capture calls go to
// the WindowServices registered for that window. No lock of its own.
//
// Subclasses override the On... hooks; all are empty here.
#include <engine/d3dx_types.h>
#include <engine/engine_api.h>
#include <engine/vertex_buffer.h>
#include <engine/window_services.h>
#include <platform/wintypes.h>

#include <memory>
#include <string>

class CMachineTexts;
class RenderDevice;
class Texture;

// InitVerBuf style bits: exactly one of the first three, optionally fixed.
constexpr UINT D3DDLG_CAPTION = 0x01;
constexpr UINT D3DDLG_CHECKBOX = 0x02;
constexpr UINT D3DDLG_SLIDING = 0x04;
constexpr UINT D3DDLG_FIXED = 0x40;  // not dragged by the mouse

class ENGINE_API CD3DDialog {
public:
    CD3DDialog();
    // Virtual so that a subclass deleted through this class frees its own textures.
    virtual ~CD3DDialog();
    CD3DDialog(const CD3DDialog&) = delete;
    CD3DDialog& operator=(const CD3DDialog&) = delete;

    // Binds the device and the parent panel and makes the text facility.
    void Create(RenderDevice* device, CD3DDialog* parent);
    // Stores the style and creates the geometry; OnInitBuf once it exists.
    void InitVerBuf(UINT style);
    // Writes the vertices and indices of the style (and the close button's
    // quad); false when a buffer cannot be locked (old contents stay).
    bool UpdateVertices();

    // Places the panel: (x, y) its top-left corner, in back-buffer pixels.
    void SetWindowPos(LONG x, LONG y, LONG width, LONG height);
    // Moves the panel by (dx, dy) in the 2D frame (y up).
    void MoveWindow(float dx, float dy);
    // A new back-buffer size: the panel forgets where it was (OnResize places
    // it again) and releases its device buffers; ResetDevice follows.
    void Resize(int width, int height);
    // Advances a running slide by one step.
    void FrameMove(float seconds);
    void Render();
    // WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP; 0 when a move was used
    // here (tab hover, dragging), 1 otherwise.
    LRESULT HandleMouseMessages(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void LostDevice();
    void ResetDevice();

    // 1 starts hiding a shown sliding panel, 2 starts showing a hidden one;
    // anything else does nothing.
    void ShowPanel(unsigned char mode);
    // Keeps at most 255 characters.
    void SetCaption(const wchar_t* text);
    void SetBkColor(DWORD argb) { m_BkColor = argb; }
    void SetTextColor(DWORD argb) { m_TextColor = argb; }
    // Shown while the mouse is over the tab and no slide runs; null for none.
    void SetUserCursor(HICON cursor) { m_hUserCursor = cursor; }
    void ShowWindow(bool visible) { m_bVisible = visible; }

    // The client size: a captioned window's height leaves out its caption.
    void GetWindowInfo(float& width, float& height) const;
    void GetWindowRect(RECT& rect) const { rect = m_rcWindow; }
    CD3DDialog* GetParent() const { return m_pParent; }
    bool IsMouseEnters() const { return m_bMouseEnters; }
    bool IsPanelShown() const { return m_bPanelShown; }
    bool IsPanelMoving() const { return m_PanelSlide != 0; }
    // 0 none, 1 hiding, 2 showing.
    unsigned char GetPanelSlide() const { return m_PanelSlide; }
    bool IsWindowVisible() const { return m_bVisible; }
    const wchar_t* GetCaption() const { return m_Caption.c_str(); }

    // Hooks for subclasses.
    virtual void OnFrameMove(float /*seconds*/) {}  // the engine never calls it
    virtual void OnRender() {}
    virtual void OnMoveWindow(float /*dx*/, float /*dy*/) {}
    virtual void OnInitBuf() {}
    virtual void OnLostDevice() {}
    virtual void OnResetDevice() {}
    // After the transform was reset, before the buffers are released: place the panel here.
    virtual void OnResize(int /*width*/, int /*height*/) {}
    // A child check box was toggled.
    virtual void OnChildCtrlClicked() {}
    // The tab was clicked; shown is the new state.
    virtual void OnPanelShow(const bool& /*shown*/, const POINT& /*cursor*/) {}

protected:
    // Inclusive of all four edges; an empty rectangle holds no point.
    static bool PointInRect(const RECT& rect, POINT point);
    static WindowServices* Services(HWND window) { return FindWindowServices(window); }
    // Mouse inside: the point is in the window and the panel is shown (the arrow cursor then).
    void TrackMouseInside(WindowServices* services, POINT point);
    // Drags the panel with the button held: by the point's offset from the
    // anchor, and only while the cursor is inside the window's client area.
    void DragTo(HWND window, POINT point);
    // The textured quad of side pixels with its bottom-left corner at (left, bottom), panel frame.
    bool WriteQuad(float left, float bottom, float side);
    // Stage 0 shows the texture's colour alone, for the close button and the box.
    void SelectTextureColour(Texture* texture);

    float m_fSlideProgress = 0.0f;  // pixels moved in the running slide
    DWORD m_BkColor = 0xFF222325;
    DWORD m_FrameColor = 0xFF646464;
    DWORD m_TabTopColor = 0xFFFFF2C2;
    DWORD m_TabBottomColor = 0xFFFFDB76;
    DWORD m_TextColor = 0xFFFFFFFF;
    CD3DDialog* m_pParent = nullptr;
    bool m_bTabPressed = false;
    bool m_bButtonDown = false;  // pressed for dragging or toggling
    POINT m_Anchor;              // where the drag last was
    int m_TabWidth = 18;
    int m_TabHeight = 60;
    bool m_bMouseEnters = false;
    bool m_bVisible = true;
    HICON m_hUserCursor = nullptr;
    float m_fPosX = 0.0f;  // bottom-left corner in the 2D frame, as last placed
    float m_fPosY = 0.0f;
    float m_fWidth = 0.0f;
    float m_fHeight = 0.0f;
    RECT m_rcTab;
    RECT m_rcWindow;
    RECT m_rcCaption;
    RECT m_rcLabel;
    RECT m_rcButton;  // the close button, or a check box's box
    std::wstring m_Caption = L"D3DDialog";
    Texture* m_pCloseTexture = nullptr;
    Texture* m_pCloseHoverTexture = nullptr;
    unsigned char m_CloseHover = 0;
    int m_ButtonSize = 14;
    bool m_bCloseArmed = false;
    D3DXMATRIX m_Transform;
    int m_BackBufferWidth = 0;
    int m_BackBufferHeight = 0;
    UINT m_Style = D3DDLG_CAPTION;
    RenderDevice* m_pDevice = nullptr;
    std::unique_ptr<CMachineTexts> m_pTexts;
    CModelVertextBuf m_FrameBuf;  // frame lines and backgrounds, dynamic
    CModelVertextBuf m_QuadBuf;   // the close button's or the check box's textured quad, managed
    bool m_bPanelShown = true;
    unsigned char m_PanelSlide = 0;

private:
    bool LoadCloseTextures();
    void ReleaseCloseTextures();
    bool WriteFrameVertices();
    bool WriteCloseButtonQuad();
    void RenderCaptioned();
    void RenderSliding();
    void RenderCheckFrame();
};
