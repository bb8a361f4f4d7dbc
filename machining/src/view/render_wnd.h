#pragma once
// CRenderWnd: the host's handler of the render window's messages. Until the
// scene is loaded nothing reaches the scene; afterwards every message goes
// to the scene's message handler. A size with a negative component is passed
// on with that component 0.
#include <platform/wintypes.h>

class CDerivedMachineModel;

class CRenderWnd {
public:
    // window: the render window's handle, which the scene's handler gets.
    CRenderWnd(HWND window, CDerivedMachineModel* scene) : window_(window), scene_(scene) {}

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

private:
    HWND window_;
    CDerivedMachineModel* scene_;
};
