// Instant machining: an NC program replayed at once without the machine,
// and the export of its machining-time report. GUI thread.
#include "scene/derived_machine_model.h"

#include "controller/controller_link.h"
#include "frame/choose_file.h"
#include "loading/dialog_progress.h"
#include "report/time_report_file.h"

#include <platform/notifier.h>

#include <algorithm>
#include <mutex>

namespace {

constexpr int kInstantCamera = 2;

// The controller takes paths in the Windows form: separators as backslashes.
std::wstring ControllerPathOf(const std::filesystem::path& path) {
    std::wstring text = path.wstring();
    std::replace(text.begin(), text.end(), L'/', L'\\');
    return text;
}

}  // namespace

void CDerivedMachineModel::RunInstantMachining(LoaderThreads* threads) {
    if (Controller().IsAutoRun()) {
        platform::messageBox(Controller().LanguageText(L"APP_WARNING_STOP"));
        return;
    }
    const std::optional<std::filesystem::path> program =
        ChooseFileToOpen(QStringLiteral("cnc"), QStringLiteral("CNC (*.cnc);;NC (*.nc);;Text (*.txt)"));
    if (program) StartInstantMachining(*program, threads);
}

bool CDerivedMachineModel::StartInstantMachining(const std::filesystem::path& program, LoaderThreads* threads) {
    ControllerLink& controller = Controller();
    bool instant = false;
    {
        std::lock_guard lock(*GetMutex());
        controller.SetInstantTraceCncCode(true);
        RenderModel(false);
        MouseEventType(false);
        SetAsCurCam(kInstantCamera);
        instant = controller.IsInstantMode();
    }
    // A program the controller does not take would leave the machine hidden
    // with nothing to show.
    if (!instant || !controller.SysInstantTracedCncCode(ControllerPathOf(program).c_str(),
                                                        program.filename().wstring().c_str())) {
        ReturnToNormalMode();
        return false;
    }
    CDialogProgress dialog(threads, CDialogProgress::kInstantAnalysis, nullptr);
    dialog.exec();
    return true;
}

void CDerivedMachineModel::ExportTimeReport() {
    const std::optional<std::filesystem::path> file =
        ChooseFileToSave(QStringLiteral("html"), QStringLiteral("html (*.html);;Text (*.txt)"));
    if (file) ExportTimeReportTo(*file);
}

bool CDerivedMachineModel::ExportTimeReportTo(const std::filesystem::path& file) {
    if (WriteTimeReportFile(file, Controller().GetTimeReport())) return true;
    platform::messageBox(Controller().LanguageText(L"APP_WRITEFAILED"));
    return false;
}
