#pragma once
// CD3DCheckBox: a check box drawn in the 3D view, a CD3DDialog in check-box
// style with a textured 16 x 16 box at its bottom-left corner and a label
// (its caption). It is placed relative to its parent panel's window; a click
// on the box toggles it and tells the parent (OnChildCtrlClicked).
// Threads and calls as for CD3DDialog.
#include <engine/d3d_dialog.h>

class ENGINE_API CD3DCheckBox : public CD3DDialog {
public:
    CD3DCheckBox();
    ~CD3DCheckBox() override;

    // x and y relative to the parent's window rectangle (to the back buffer without a parent).
    void SetWindowPos(LONG x, LONG y, LONG width, LONG height);
    LRESULT HandleMouseMessages(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void SetCheck(bool checked) { m_bChecked = checked; }
    bool GetCheck() const { return m_bChecked; }
    // 0 none, 1 the mouse is over the box, 2 pressed on it.
    unsigned char GetHoverState() const { return m_Hover; }

    void OnRender() override;
    void OnMoveWindow(float dx, float dy) override;
    void OnInitBuf() override;

private:
    void ReleaseTextures();

    Texture* m_pChecked = nullptr;
    Texture* m_pUnchecked = nullptr;
    Texture* m_pCheckedHover = nullptr;
    Texture* m_pUncheckedHover = nullptr;
    bool m_bChecked = false;
    unsigned char m_Hover = 0;
};
