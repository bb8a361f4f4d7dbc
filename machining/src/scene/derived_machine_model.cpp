/*
 * Sets up and takes down the scene object, keeps the process-wide scene and mutex pointers, and
 * hands one drawn frame to another thread. The constructor gives the controller the engine mutex,
 * and the destructor ends the redraw thread before it frees what that thread draws. For a capture,
 * RequestCapture sets a frame count, Render counts up to it and stores the pixels, and
 * TakeCapturedFrame copies them out.
 */
#include "scene/derived_machine_model.h"

#include "app/shell_messages.h"
#include "controller/controller_link.h"
#include "magazine/dlg_tool_magazine.h"
#include "particles/machine_particles.h"
#include "scene/tips_panel.h"
#include "scene/tool_panel.h"

#include <engine/gl_device.h>
#include <engine/machine_texts.h>
#include <platform/message.h>

namespace {

CDerivedMachineModel* g_pScene = nullptr;
platform::RecursiveMutex* g_hEngineMutex = nullptr;

}  // namespace

CDerivedMachineModel* TheScene() { return g_pScene; }
void SetTheScene(CDerivedMachineModel* scene) { g_pScene = scene; }
platform::RecursiveMutex** EngineMutexHandleCopy() { return &g_hEngineMutex; }

CDerivedMachineModel::CDerivedMachineModel()
    : stockMaterialA(StockMaterialA()),
      stockMaterialB(StockMaterialB()),
      stockMaterialC(StockMaterialC()),
      alarmRed(AlarmRedMaterial()),
      alarmGreen(AlarmGreenMaterial()) {
    static constexpr const wchar_t* kMeasureLabelKeys[] = {L"DLL_MEASURE_TOP",  L"DLL_MEASURE_LEFT",
                                                           L"DLL_MEASURE_RIGHT", L"DLL_MEASURE_FRONT",
                                                           L"DLL_MEASURE_BACK", L"DLL_MEASURE_SEL"};
    // The keys stand in face order with the selection last, and there must be one for each of the
    // six labels.
    for (std::size_t label = 0; label < measureLabels.size(); ++label)
        measureLabels[label] = Controller().LanguageText(kMeasureLabelKeys[label]);
    // Filled before its address goes to the controller. The variable is static, so that address
    // stays valid for the whole process.
    g_hEngineMutex = GetMutex();
    Controller().SetMutex(&g_hEngineMutex);
}

CDerivedMachineModel::~CDerivedMachineModel() {
    // The key holds whether the panel was shown, so the next start opens it alike.
    if (toolPanel) Controller().IniWriteInt(L"MODEL", L"toolbarhide", IsToolPanelShown() ? 1 : 0);
    // The panels draw on the redraw thread: it ends before they go.
    QuitEngine();
    tipsPanel.reset();
    toolPanel.reset();
    bigText.reset();
    tipText.reset();
    // The guarded pointer is null when the dialog's parent has deleted it already, and deleting
    // null does nothing.
    delete magazineDialog.data();
}

void CDerivedMachineModel::StepText(const wchar_t* key, LoadProgress& progress, int steps) {
    // Only the pointer is posted and the dialog reads it later, so key must be a string literal or
    // live as long as one.
    if (const HWND dialog = loadingDialog.load())
        platform::PostMessage(dialog, WM_LOAD_STEP_TEXT, reinterpret_cast<WPARAM>(key), 0);
    progress.Advance(steps);
}

std::wstring CDerivedMachineModel::LoadFailure() const {
    std::lock_guard lock(failureMutex_);
    return failure_;
}

std::wstring CDerivedMachineModel::DataPath(const wchar_t* relative) const { return programFolder + relative; }

void CDerivedMachineModel::RequestCapture(int framesAfterLoad) { captureAfter_.store(framesAfterLoad); }

bool CDerivedMachineModel::TakeCapturedFrame(std::vector<std::uint32_t>& pixels, unsigned& width, unsigned& height) {
    if (!captured_.load()) return false;
    // The pixels are copied, not moved, so a later call gives the same frame again.
    pixels = capturedPixels_;
    width = capturedWidth_;
    height = capturedHeight_;
    return true;
}

void CDerivedMachineModel::Render() {
    CMachineModel::Render();
    const int wanted = captureAfter_.load();
    // Zero or less means no capture is wanted, and captured_ limits it to one frame. Frames before
    // the load or on a lost device are not counted.
    if (wanted <= 0 || !sceneLoaded.load() || captured_.load() || IsDeviceLost()) return;
    // With wanted at 3, the first two frames return here and the third is read.
    if (++framesSinceLoad_ < wanted) return;
    // Only the GL device can be read back; other devices never capture.
    if (auto* device = dynamic_cast<GlDevice*>(GetDevice())) {
        UINT width = 0;
        UINT height = 0;
        capturedPixels_ = device->ReadPixels(&width, &height);
        capturedWidth_ = width;
        capturedHeight_ = height;
        // Set last: a thread that sees true also sees the finished pixels and sizes.
        captured_.store(true);
    }
}
