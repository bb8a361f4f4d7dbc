// CMainFrame::OnCommand: what each command of the bar, the menus and the
// status panes does.
#include "frame/command_ids.h"
#include "frame/contact_urls.h"
#include "frame/file_dialogs.h"
#include "frame/main_frame.h"
#include "frame/measuring_command.h"
#include "frame/url_opener.h"
#include "scene/derived_machine_model.h"

#include <options/options.h>
#include <platform/log.h>
#include <platform/notifier.h>

#include <QDockWidget>

#include <mutex>
#include <string>

namespace {

const QString kStockFilter = QStringLiteral("Workpiece (*.wp)");
const QString kToolFilter = QStringLiteral("Tools (*.tls)");

void Unavailable(int id) { platform::debugLog("command " + std::to_string(id) + ": nothing is connected to it"); }

// The engine mutex, when the scene has made it.
std::unique_lock<platform::RecursiveMutex> LockEngine(const CDerivedMachineModel& scene) {
    platform::RecursiveMutex* mutex = scene.GetMutex();
    // Without a mutex the returned lock owns nothing and the caller goes on unlocked. The mutex is
    // recursive, so a thread that already holds it can come through here again.
    return mutex ? std::unique_lock(*mutex) : std::unique_lock<platform::RecursiveMutex>();
}

// Hooks are optional: an unset one only logs the command id. Whatever the hook returns is ignored.
template <typename Hook, typename... Args>
void CallHook(int id, const Hook& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
    else Unavailable(id);
}

}  // namespace

// True means the command was refused and the user has been told, so the caller must stop. When no
// program runs it returns false and shows nothing.
bool CMainFrame::RefusedDuringRun(const wchar_t* key) {
    ControllerLink& controller = Controller();
    if (!controller.IsAutoRun()) return false;
    platform::messageBox(controller.LanguageText(key), controller.LanguageText(L"APP_TITLE"));
    return true;
}

void CMainFrame::ChooseAndCall(bool save, const QString& filter, const QString& suffix,
                               void (ControllerLink::*call)(const wchar_t*)) {
    // An empty path means no file was chosen, and the controller is not called. The text passed on
    // below is a temporary that lasts only for that call.
    const QString path = ChooseFile(this, FileChoice{save, filter, suffix});
    if (path.isEmpty()) return;
    (Controller().*call)(path.toStdWString().c_str());
}

void CMainFrame::OpenContact(int id) {
    const bool host = id == cmd::kContactHost;
    const std::wstring& value = host ? contact_.host : contact_.email1;
    // The value is free text from the contact data; when no URL can be made from it, the text is
    // logged and nothing opens.
    const std::optional<QUrl> url = host ? ContactHostUrl(value) : ContactMailUrl(value);
    if (!url) {
        platform::debugLog(std::wstring(host ? L"contact host" : L"contact e-mail") + L" not opened: \"" + value + L"\"");
        return;
    }
    OpenUrl(*url);
}

void CMainFrame::ToggleDualMonitor() {
    // The new layout is worked out from dualMonitor_ before ApplyPaneLayout replaces it.
    const PaneLayout layout = ToggledPaneLayout(SerialKeyPanel(), ScreenCount(), dualMonitor_);
    ApplyPaneLayout(layout);
    // The key-panel variant moves the plug-in itself, not the pane.
    if (SerialKeyPanel() && ScreenCount() > 1)
        CallHook(cmd::kDualMonitor, panelHost.placePlugin, layout.placement == PanePlacement::HiddenForKeyPanel);
}

void CMainFrame::SwitchPluginEntry(int id) {
    if (RefusedDuringRun(L"APP_STOPAUTO")) return;
    // The hook counts entries from zero: kFirstPluginEntry + 2 switches to entry 2.
    CallHook(id, panelHost.switchToEntry, id - cmd::kFirstPluginEntry);
}

// The dialog edits local copies seeded with the present settings. When it returns false, nothing
// is written back.
void CMainFrame::OpenOptions() {
    CDerivedMachineModel* scene = TheScene();
    ControllerLink& controller = Controller();
    std::wstring folder = controller.ProgramFolder();
    // The language is set before each of these dialogs opens. The folder is a local copy because
    // data() hands out a writable buffer.
    SetLanguage(controller.LanguageCode(), folder.data());
    bool sound = scene ? scene->IsSoundEnable() : true;
    bool body = controller.IniIsNeedShowBody();
    bool trace = controller.IniReadInt(L"MODEL", L"showtrace") != 0;
    bool shadow = CMachineModel::IsShadowVolumeShown();
    bool antialias = controller.IniReadInt(L"MODEL", L"antialias") != 0;
    // Without a scene neither feature counts as supported.
    const unsigned char shadowSupported = scene && scene->IsShadowVolumeSupported() ? 1 : 0;
    const unsigned char antialiasSupported = scene && scene->IsAntiAliasSupport() ? 1 : 0;
    if (!OpenOptionsDlg(&sound, &body, &trace, &shadow, shadowSupported, &antialias, antialiasSupported)) return;
    if (scene) {
        scene->EnableSound(sound);
        scene->ShowBody(body);
        {
            // The braces hold the engine mutex for the shadow change alone; it is free again
            // before antialiasing is set.
            auto lock = LockEngine(*scene);
            scene->ShowShadowVolume(shadow);
        }
        // Takes effect when the device is next made.
        scene->EnableAntiAlias(antialias);
    }
    // Belongs to the controller and not to the scene, so it is applied even when there is no
    // scene.
    controller.SetShowTrace(trace);
}

void CMainFrame::OpenStockOptions() {
    ControllerLink& controller = Controller();
    std::wstring folder = controller.ProgramFolder();
    SetLanguage(controller.LanguageCode(), folder.data());
    float length = 0, width = 0, height = 0, diameter = 0, innerRadius = 0, quality = 0;
    char cylinder = 0;
    // When the dialog returns false the stock stays as it is; without a scene the values entered
    // are dropped.
    if (!OpenSetWPDlg(&length, &width, &height, &diameter, &innerRadius, &cylinder, &quality)) return;
    if (CDerivedMachineModel* scene = TheScene())
        scene->ResetWorkpiece(length, width, height, diameter, static_cast<unsigned char>(cylinder), quality);
}

void CMainFrame::OpenClampOptions() {
    ControllerLink& controller = Controller();
    std::wstring folder = controller.ProgramFolder();
    SetLanguage(controller.LanguageCode(), folder.data());
    // The frame's handle goes along as owner. The clamp dialog's changes come back as
    // WM_CLAMP_PLACE and WM_CLAMP_LOAD, handled in OnFrameMessage, so nothing is read from the
    // locals after the call.
    HWND owner = hWnd_;
    int layout = 1;
    double zRange = 30.0;
    OpenClampDlg(&owner, &layout, &zRange);
}

void CMainFrame::CheckForUpdates() {
    ControllerLink& controller = Controller();
    std::wstring folder = controller.ProgramFolder();
    SetLanguage(controller.LanguageCode(), folder.data());
    // Read again so that the check, and later OpenContact, use the present contact data. The call
    // gets writable buffers of a copy, which keeps contact_ itself unchanged.
    contact_ = controller.ReadContact();
    ControllerLink::Contact contact = contact_;
    CheckForUpdate(contact.update.data(), contact.host.data(), contact.email1.data(), contact.email2.data());
}

void CMainFrame::ResetView(unsigned char view) {
    CDerivedMachineModel* scene = TheScene();
    // Before the scene has finished loading the command does nothing.
    if (!scene || !scene->sceneLoaded.load()) return;
    // Held until the function returns, so rotation and pendant placement change together under one
    // lock.
    auto lock = LockEngine(*scene);
    scene->RotationReset(view);
    scene->ResetPendantPlacement();
}

// The measuring, instant-machining and scene commands.
bool CMainFrame::OnSceneCommand(int id) {
    ControllerLink& controller = Controller();
    // The measuring ids must stay consecutive and in the order of the faces, because the distance
    // from kMeasureTop is the face number: kMeasureTop gives 0, the id after it 1.
    if (id >= cmd::kMeasureTop && id <= cmd::kMeasureBack) {
        CallHook(id, sceneModes.enterMeasureMode, id - cmd::kMeasureTop, id);
        return true;
    }
    switch (id) {
        case cmd::kInstantMachining: CallHook(id, sceneModes.runInstantMachining, loaderThreads_); return true;
        case cmd::kExportReport: CallHook(id, sceneModes.exportTimeReport); return true;
        case cmd::kQuitMeasure:
            // Measuring and instant machining share one command mark. It is cleared only while the
            // mode being left is on, so quitting the other one does not wipe it. The hook is
            // called either way.
            if (controller.IsMeasureMode()) SetMeasuringCommand(-1);
            CallHook(id, sceneModes.returnToNormalMode);
            return true;
        case cmd::kQuitInstant:
            if (controller.IsInstantMode()) SetMeasuringCommand(-1);
            CallHook(id, sceneModes.returnToNormalMode);
            return true;
        case cmd::kStockOptions: OpenStockOptions(); return true;
        case cmd::kClampOptions: OpenClampOptions(); return true;
        case cmd::kRemovePickedTool: CallHook(id, magazine.removePickedTool, false); return true;
        case cmd::kRemoveAllTools: CallHook(id, magazine.removePickedTool, true); return true;
        // The engine's views: 0 the machine's X-Z plane, 1 X-Y, 2 Y-Z.
        case cmd::kViewFront: ResetView(0); return true;
        case cmd::kViewSide: ResetView(2); return true;
        case cmd::kViewTop: ResetView(1); return true;
        case cmd::kShowHideBody:
            // The new state is the opposite of the stored setting: a body set to be shown is
            // hidden.
            if (CDerivedMachineModel* scene = TheScene()) scene->ShowBody(!controller.IniIsNeedShowBody());
            return true;
        case cmd::kLocate: controller.Locate(); return true;
        case cmd::kDoor: controller.OnOpenDoor(); return true;
        // The flag tells the two commands apart: false for cancelling a point, true for removing
        // the points.
        case cmd::kMeasureCancelPoint: controller.WPMeasureCancelPoints(false); return true;
        case cmd::kMeasureRemovePoints: controller.WPMeasureCancelPoints(true); return true;
        case cmd::kWatchVariables: controller.WatchVariables(); return true;
        default: return false;
    }
}

// Plug-in entries are tried first, then the scene commands, then the rest; an id that none of them
// knows is ignored.
void CMainFrame::OnCommand(int id) {
    // The range follows the number of entries at this moment. With 3 entries, kFirstPluginEntry to
    // kFirstPluginEntry + 2 match; with none, or without the hook, no id does.
    const int entries = panelHost.entryCount ? panelHost.entryCount() : 0;
    if (id >= cmd::kFirstPluginEntry && id < cmd::kFirstPluginEntry + entries) {
        SwitchPluginEntry(id);
        return;
    }
    if (OnSceneCommand(id)) return;
    ControllerLink& controller = Controller();
    switch (id) {
        case cmd::kContactHost:
        case cmd::kContactMail: OpenContact(id); break;
        case cmd::kExportProgram: CallHook(id, panelHost.exportProgram); break;
        case cmd::kImportProgram: CallHook(id, panelHost.importProgram); break;
        case cmd::kHelp: controller.OpenHelp(); break;
        case cmd::kShowPanel:
            pane_->show();
            // A floating pane may already be visible but behind other windows, so showing it alone
            // would not be enough.
            pane_->raise();
            pane_->activateWindow();
            break;
        case cmd::kOptions: OpenOptions(); break;
        case cmd::kDualMonitor: ToggleDualMonitor(); break;
        case cmd::kCheckForUpdate: CheckForUpdates(); break;
        case cmd::kSaveStock:
            // The run check comes before the file dialog, so the user is not asked for a file that
            // would then be refused.
            if (RefusedDuringRun(L"APP_SAVE_WP")) break;
            ChooseAndCall(true, kStockFilter, QStringLiteral("wp"), &ControllerLink::WriteWP);
            break;
        // Loading replaces the stock or the tool library the running program uses.
        case cmd::kLoadStock:
            if (RefusedDuringRun(L"APP_WARNING_STOP")) break;
            ChooseAndCall(false, kStockFilter, QStringLiteral("wp"), &ControllerLink::ReadWP);
            break;
        case cmd::kLoadTools: {
            if (RefusedDuringRun(L"APP_WARNING_STOP")) break;
            // Does not use ChooseAndCall, because the magazine dialog must be refreshed after
            // reading, and only if a file was chosen.
            const QString path = ChooseFile(this, FileChoice{false, kToolFilter, QStringLiteral("tls")});
            if (path.isEmpty()) break;
            controller.ReadTool(path.toStdWString().c_str());
            CallHook(id, magazine.refreshMagazineDialog);
            break;
        }
        case cmd::kSaveTools: ChooseAndCall(true, kToolFilter, QStringLiteral("tls"), &ControllerLink::WriteTool); break;
        // Goes through closeEvent, so the layout is stored and the scene stopped as when the
        // window is closed by hand.
        case cmd::kExit: close(); break;
        default: break;
    }
}
