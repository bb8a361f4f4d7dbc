/*
 * Filters the render window's messages on their way to the scene and picks out right clicks, which
 * are noticed even while the scene is still loading.
 */
#include "view/render_wnd.h"

#include "scene/derived_machine_model.h"

#include <algorithm>
#include <cstdlib>

namespace {
// How far the cursor may move between press and release of a click.
constexpr int kClickSlop = 4;
}  // namespace

LRESULT CRenderWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SIZE) {
        const int width = GET_X_LPARAM(lParam);
        const int height = GET_Y_LPARAM(lParam);
        lParam = MAKELPARAM(std::max(width, 0), std::max(height, 0));
    }
    if (message == WM_RBUTTONDOWN) {
        pressX_ = GET_X_LPARAM(lParam);
        pressY_ = GET_Y_LPARAM(lParam);
    }
    LRESULT result = 0;
    if (scene_ && scene_->sceneLoaded.load()) result = scene_->OnRenderWindowMessage(window_, message, wParam, lParam);
    if (message == WM_RBUTTONUP && onRightClick_) {
        const int x = GET_X_LPARAM(lParam);
        const int y = GET_Y_LPARAM(lParam);
        // The slop is measured per axis: after a press at (100, 100), a release at (104, 96) still
        // counts as a click, one at (105, 100) does not.
        if (std::abs(x - pressX_) <= kClickSlop && std::abs(y - pressY_) <= kClickSlop) onRightClick_(x, y);
    }
    return result;
}
