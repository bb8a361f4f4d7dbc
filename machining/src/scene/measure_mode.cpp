// Measuring on the stock and the way back to the normal view. GUI thread;
// the scene is switched under the engine mutex.
#include "scene/derived_machine_model.h"

#include "controller/controller_link.h"

#include <platform/message_format.h>
#include <platform/notifier.h>

#include <mutex>

namespace {

// Camera numbers differ by view: 4 serves both the stock drawing in OnRender2D and the pick in
// MeasureOnStock, so the two must stay the same number or the picked point leaves the drawn one.
constexpr int kMainCamera = 0;
constexpr int kMeasureCamera = 4;
constexpr unsigned char kFrontView = 0;
// The stock is shown at twice its size; the wheel zooms up to six times.
constexpr float kMeasureScale = 2.0f;
constexpr float kMeasureMaxScale = 6.0f;
constexpr float kNormalScale = 1.0f;
// Doubles as the index of the caption in measureLabels and as the number of face labels before it,
// so valid faces are 0 to 4.
constexpr std::size_t kSelectionLabel = 5;
constexpr std::size_t kMeasuredTextLength = 255;

}  // namespace

// Returns false with measuringCommand untouched while an automatic run is on. The warning is shown
// before the engine mutex is taken, so an open message box does not hold up the redraw thread.
bool CDerivedMachineModel::EnterMeasureMode(int face, int commandId, int& measuringCommand) {
    ControllerLink& controller = Controller();
    if (controller.IsAutoRun()) {
        platform::messageBox(controller.LanguageText(L"APP_WARNING_STOP"));
        return false;
    }
    measuringCommand = commandId;
    std::lock_guard lock(*GetMutex());
    controller.WPSelMeasurePanel(face);
    RotationReset(kFrontView);
    ResetPendantPlacement();
    SetAsCurCam(kMeasureCamera);
    InitilizeScalingMatrix(kMeasureScale, kMeasureMaxScale);
    RenderModel(false);
    MouseEventType(true);
    CancelCoord();
    return true;
}

// Undoes EnterMeasureMode under one lock, so that the redraw thread cannot draw a half-switched
// scene: the flags to RenderModel and MouseEventType are reversed and the coordinate axes removed
// there are created again.
void CDerivedMachineModel::ReturnToNormalMode() {
    std::lock_guard lock(*GetMutex());
    Controller().QuitMeasure();
    RotationReset(kFrontView);
    ResetPendantPlacement();
    SetMainCamera(kMainCamera);
    // Measuring scaled the machine node; the normal view shows it at its size.
    InitilizeScalingMatrix(kNormalScale, kMeasureMaxScale);
    RenderModel(true);
    MouseEventType(false);
    CreateCoord(L"X", L"Z", L"Y");
}

void CDerivedMachineModel::MeasureOnStock(UINT message, LPARAM lParam) {
    std::lock_guard lock(*GetMutex());
    const _CAMERA& camera = GetCamera(kMeasureCamera);
    // The redraw thread reads measuredPoint in MeasuredPointText, hence the lock around the pick.
    // Back buffer size and camera matrices have to be those the stock is drawn with.
    measuredPoint = Controller().WPCheckIntersectTri(message, lParam, camera.view, camera.projection,
                                                     static_cast<int>(m_d3dpp.BackBufferWidth),
                                                     static_cast<int>(m_d3dpp.BackBufferHeight));
}

std::wstring CDerivedMachineModel::MeasuredPointText() const {
    const int face = Controller().WPGetMeasurePanel();
    // A face outside 0 to 4 gives an empty label: -1 yields "[]" after the caption, and 5 is
    // refused because that entry is the caption itself.
    const std::wstring_view faceLabel = face >= 0 && face < static_cast<int>(kSelectionLabel)
                                             ? std::wstring_view(measureLabels[static_cast<std::size_t>(face)])
                                             : std::wstring_view();
    return platform::FormatMessageText(L"%s:[%s] X=%0.3f Y=%0.3f Z=%0.3f",
                                       {measureLabels[kSelectionLabel], faceLabel, double{measuredPoint.x},
                                        double{measuredPoint.y}, double{measuredPoint.z}},
                                       kMeasuredTextLength);
}
