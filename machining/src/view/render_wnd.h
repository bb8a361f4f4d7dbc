#pragma once
// CRenderWnd: the host's handler of the render window's messages. Until the
// scene is loaded nothing reaches the scene; afterwards every message goes
// to the scene's message handler. A size with a negative component is passed
// on with that component 0. A right click (the button released where it
// was pressed, not a drag that turns the view) asks for the context menu.
#include <platform/wintypes.h>

#include <functional>

class CDerivedMachineModel;

class CRenderWnd {
public:
    // window: the render window's handle, which the scene's handler gets.
    CRenderWnd(HWND window, CDerivedMachineModel* scene) : window_(window), scene_(scene) {}

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Called with the click's client position.
    void SetOnRightClick(std::function<void(int x, int y)> onRightClick) { onRightClick_ = std::move(onRightClick); }

private:
    HWND window_;
    CDerivedMachineModel* scene_;
    std::function<void(int, int)> onRightClick_;
    int pressX_ = 0;
    int pressY_ = 0;
};
