#pragma once
// CMachineToolBar: the tips panel at the bottom centre of the 3D view, a
// captioned 400 x 150 panel with a picture of the mouse, a tip text on
// working the view and a check box that stops it from being shown at the
// next start ([MODEL] showtip in config.ini, written through the
// controller). Used as its CD3DDialog base is.
#include <engine/d3d_check_box.h>
#include <engine/d3d_dialog.h>

#include <string>

class CMachineToolBar : public CD3DDialog {
public:
    CMachineToolBar();
    ~CMachineToolBar() override;

    // Picture, quad and check box; false (neither quad nor check box made)
    // when the picture cannot be read. Call after Create and InitVerBuf.
    bool Setup(const std::wstring& programFolder);
    LRESULT HandleMouse(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    void OnRender() override;
    void OnMoveWindow(float dx, float dy) override;
    void OnResize(int width, int height) override;
    void OnChildCtrlClicked() override;
    virtual void ResetDevice();
    virtual void LostDevice();

    bool HasCheckBox() const { return checkBoxMade_; }
    CD3DCheckBox& CheckBox() { return checkBox; }
    const RECT& TextRect() const { return textRect; }

    CModelVertextBuf quad;
    Texture* picture = nullptr;
    std::wstring picturePath;
    RECT textRect{0, 0, 0, 0};
    CD3DCheckBox checkBox;
    std::wstring userTip;

private:
    void UpdateTextRect();
    bool checkBoxMade_ = false;
};

// The picture file read as a managed A8R8G8B8 texture; null when it cannot be read.
Texture* LoadPictureTexture(RenderDevice* device, const std::wstring& path);
