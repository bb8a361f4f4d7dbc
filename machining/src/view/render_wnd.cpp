#include "view/render_wnd.h"

#include "scene/derived_machine_model.h"

#include <algorithm>

LRESULT CRenderWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SIZE) {
        const int width = GET_X_LPARAM(lParam);
        const int height = GET_Y_LPARAM(lParam);
        lParam = MAKELPARAM(std::max(width, 0), std::max(height, 0));
    }
    if (scene_ && scene_->sceneLoaded.load()) return scene_->OnRenderWindowMessage(window_, message, wParam, lParam);
    return 0;
}
