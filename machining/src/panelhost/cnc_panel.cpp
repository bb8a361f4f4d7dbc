/*
 * Hosts a plug-in library whose windows sit either in a scroll view in the pane or in a window on
 * the second screen. EnumeratePlugins comes before Start, which looks the configured choice up
 * among the entries. Starting and moving run AttachPlugin and then CreateOperatorPanel, in that
 * order, since the operator panel is placed below the system window and needs its height.
 * HostHandle picks the parent from onSecondMonitor_, so the flag and the host widget are set
 * before attaching. Binding and unbinding happen under pluginMutex_, which also covers the keys
 * forwarded from the serial key panel.
 */
#include "panelhost/cnc_panel.h"

#include "controller/controller_link.h"
#include "frame/file_dialogs.h"
#include "panelhost/cnc_panel_4vmc.h"
#include "panelhost/ex_scroll_view.h"
#include "panelhost/pane_message_filter.h"
#include "panelhost/plugin_folder.h"

#include <platform/codec.h>
#include <platform/notifier.h>
#include <platform/qt/key_translation.h>
#include <platform/qt/qt_dispatcher.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <cwchar>

namespace {

const QString kProgramFilter = QStringLiteral("CNC (*.cnc);;NC (*.nc);;Text (*.txt)");
// The size of the scrolled content when the plug-in gives no system window to measure.
constexpr int kNoSystemWidth = 640;
constexpr int kNoSystemHeight = 600;

// Takes the number at the start of the text: "12abc" gives 12 and text without a leading number
// gives 0. Values are clamped, so 250000 becomes 100000.
int ConfigInt(ControllerLink& controller, const wchar_t* key) {
    const std::wstring text = controller.ReadConfig(L"SYSTEM", key);
    wchar_t* end = nullptr;
    const long value = std::wcstol(text.c_str(), &end, 10);
    return end == text.c_str() ? 0 : static_cast<int>(std::clamp<long>(value, -100000, 100000));
}

}  // namespace

// lamp_ is initialised from keyPanel_, which works because the class declares keyPanel_ first.
// pluginMutex_ is declared before both, so it exists before the key panel whose calls lock it and
// is destroyed after it.
CCNCPanel::CCNCPanel(ControllerLink& controller, std::filesystem::path pluginFolder, CoolantCallback coolant,
                     PanelLampCallback lamp)
    : controller_(controller),
      folder_(std::move(pluginFolder)),
      coolant_(coolant),
      keyPanel_(*this, folder_.parent_path()),
      lamp_(keyPanel_.Enabled() ? lamp : nullptr),
      file_(kFallbackPluginFile),
      inputFilter_(std::make_unique<PaneMessageFilter>([this](platform::MSG& message) { OnPaneInput(message); })) {}

CCNCPanel::~CCNCPanel() {
    // No key reaches the plug-in while it goes.
    keyPanel_.Close();
    // The windows are destroyed through the library's own exports, so this has to come before the
    // library is unbound.
    DestroyPluginWindows();
    UnbindPlugin();
    // Stores what is in use now, so a fallback or an entry picked from the menu replaces the
    // choice that was read at the start.
    controller_.WriteConfig(L"SYSTEM", L"system", platform::utf8ToWide(file_).c_str());
    controller_.WriteConfig(L"SYSTEM", L"panel", std::to_wstring(panel_).c_str());
    controller_.WriteConfig(L"SYSTEM", L"SubSysID", std::to_wstring(subSysId_).c_str());
    // The guarded pointer is null if the pane has already deleted its child, and deleting null
    // does nothing. The scroll view is left to the pane.
    delete secondWindow_;
}

void CCNCPanel::EnumeratePlugins() {
    menu_.clear();
    std::lock_guard lock(pluginMutex_);
    // The lock is needed because library_ is handed over as well, while a panel key may arrive on
    // another thread. The leading :: selects the free function instead of this method.
    entries_ = ::EnumeratePlugins(folder_, lamp_, controller_, library_, menu_);
}

CExScrollView* CCNCPanel::Start(QWidget* pane) {
    pane_ = pane;
    inputFilter_->Watch(pane);
    std::string file = platform::wideToUtf8(controller_.ReadConfig(L"SYSTEM", L"system"));
    int panel = ConfigInt(controller_, L"panel");
    int variant = ConfigInt(controller_, L"SubSysID");
    // Zero is kept; a negative number becomes 1.
    if (panel < 0) panel = 1;
    if (!IsUsablePluginFile(folder_, file)) {
        // The whole choice is replaced, because the stored panel and variant belong to a file that
        // cannot be used.
        file = kFallbackPluginFile;
        panel = 2;
        variant = 0;
    }
    // A choice the plug-in does not offer takes its first entry; the menu
    // then shows the entry that is running.
    currentEntry_ = FindPluginEntry(entries_, file, variant, panel);
    // Without a matching entry the values read above stay in use.
    if (currentEntry_ >= 0) {
        panel = entries_[currentEntry_].panel;
        variant = entries_[currentEntry_].variant;
    }
    file_ = file;
    panel_ = panel;
    subSysId_ = static_cast<unsigned char>(variant);
    // Either branch has to create the host before AttachPlugin, which passes the host's handle to
    // the plug-in.
    if (keyPanel_.Enabled() && QGuiApplication::screens().size() > 1) {
        CreateSecondMonitorWindow();
    } else {
        view_ = new CExScrollView;
        inputFilter_->Watch(view_);
    }
    AttachPlugin();
    CreateOperatorPanel(panel_);
    if (onSecondMonitor_) LoadKeyMap();
    return view_;
}

// Sets onSecondMonitor_, so that HostHandle and HostScrollPosition refer to the new window from
// here on. The callers attach the plug-in afterwards.
void CCNCPanel::CreateSecondMonitorWindow() {
    secondWindow_ = new CCNCPanel4VMC(pane_, CurrentSecondMonitorRect());
    inputFilter_->Watch(secondWindow_);
    onSecondMonitor_ = true;
}

void CCNCPanel::MoveToSecondMonitor() {
    if (onSecondMonitor_) return;
    CreateSecondMonitorWindow();
    // Starting destroys the plug-in's windows in the view before the view goes.
    AttachPlugin();
    CreateOperatorPanel(panel_);
    LoadKeyMap();
    delete view_;
}

CExScrollView* CCNCPanel::MoveIntoPane() {
    if (!onSecondMonitor_) return nullptr;
    view_ = new CExScrollView;
    inputFilter_->Watch(view_);
    // Cleared before attaching, so that HostHandle returns the new view. The old window is deleted
    // only after the plug-in's windows have left it.
    onSecondMonitor_ = false;
    AttachPlugin();
    CreateOperatorPanel(panel_);
    LoadKeyMap();
    delete secondWindow_;
    return view_;
}

CCNCPanel4VMC* CCNCPanel::SecondMonitorWindow() const { return secondWindow_; }

HWND CCNCPanel::HostHandle() const {
    if (onSecondMonitor_) return secondWindow_ ? secondWindow_->Handle() : nullptr;
    return view_ ? view_->Handle() : nullptr;
}

QPoint CCNCPanel::HostScrollPosition() const {
    return view_ && !onSecondMonitor_ ? view_->ScrollPosition() : QPoint();
}

void CCNCPanel::SelectEntry(int index) {
    if (index < 0 || index >= static_cast<int>(entries_.size())) return;
    const PluginEntry& entry = entries_[index];
    // A different file or variant needs the plug-in started again, while a change of panel alone
    // keeps the system window. Going from panel 1 to panel 2 of the same file and variant runs
    // only CreateOperatorPanel.
    if (!SamePluginFileName(entry.file, file_) || entry.variant != subSysId_) {
        file_ = entry.file;
        subSysId_ = entry.variant;
        AttachPlugin();
    }
    if (index != currentEntry_) {
        currentEntry_ = index;
        panel_ = entry.panel;
        CreateOperatorPanel(panel_);
    }
    // The key map is looked up by file, variant and panel, so it is loaded after all three are
    // settled.
    if (onSecondMonitor_) LoadKeyMap();
}

// Compares the entry's values with those in use instead of its index with currentEntry_, so a
// second entry with equal values would count as current too.
bool CCNCPanel::IsCurrentEntry(int index) const {
    if (index < 0 || index >= static_cast<int>(entries_.size())) return false;
    const PluginEntry& entry = entries_[index];
    return SamePluginFileName(entry.file, file_) && entry.panel == panel_ && entry.variant == subSysId_;
}

// Does nothing while unbound, because the destroy calls are exports of the library. The pointers
// are cleared since the windows they refer to are gone afterwards.
void CCNCPanel::DestroyPluginWindows() {
    if (!library_.IsBound()) return;
    library_.Sys().destroyDlg();
    library_.Sys().destroySubSysPanel();
    system_ = nullptr;
    subPanel_ = nullptr;
}

void CCNCPanel::StartPlugin(int x, int y) {
    // The old windows go first, while the library that made them is still bound; BindPlugin may
    // replace or release it.
    DestroyPluginWindows();
    if (!BindPlugin()) {
        system_ = nullptr;
        subPanel_ = nullptr;
        platform::messageBox(L"Failed to load system's DLL");
        return;
    }
    const SysExports& sys = library_.Sys();
    sys.pc2vmc(lamp_);
    sys.setFont(0);
    sys.setMachineControllorInstance(controller_.MachineController(), controller_.SystemController());
    HWND host = HostHandle();
    unsigned char variant = subSysId_;
    // On the second screen the plug-in fills it.
    int width = onSecondMonitor_ && secondWindow_ ? secondWindow_->width() : 0;
    int height = onSecondMonitor_ && secondWindow_ ? secondWindow_->height() : 0;
    sys.creatDlg(&host, &x, &y, &variant, &width, &height);
    sys.setCoolantCallBack(coolant_);
    system_ = sys.getSysInstance();
    controller_.SystemReady();
}

bool CCNCPanel::BindPlugin() {
    std::lock_guard lock(pluginMutex_);
    // The file is checked before it is loaded. If the check or the load fails, the previous
    // library is released too, so no plug-in stays bound after a failure.
    if (IsUsablePluginFile(folder_, file_) && library_.Bind(folder_ / file_)) return true;
    library_.Unbind();
    return false;
}

void CCNCPanel::UnbindPlugin() {
    std::lock_guard lock(pluginMutex_);
    library_.Unbind();
}

void CCNCPanel::LoadKeyMap() {
    if (keyPanel_.Enabled()) keyPanel_.LoadKeyMap(file_, subSysId_, panel_);
}

// Runs on the key panel's listen thread. The lock keeps the library from being unbound between the
// test and the call, and a key that arrives while nothing is bound is dropped.
void CCNCPanel::PanelKeyToPlugin(unsigned char raw, unsigned char keyCode, unsigned char extra,
                                 unsigned char state) {
    // The plug-in carries the key over to its own thread and does not wait.
    std::lock_guard lock(pluginMutex_);
    if (library_.IsBound()) library_.Sys().vmc2pc(&raw, &keyCode, &extra, &state);
}

void CCNCPanel::JogByHandwheel(float angle) { controller_.OnJogAxisByHnd(angle); }

// Starts the plug-in and fits the view to its system window alone; CreateOperatorPanel enlarges
// the view afterwards if there is an operator panel.
void CCNCPanel::AttachPlugin() {
    const QPoint scroll = HostScrollPosition();
    StartPlugin(-scroll.x(), -scroll.y());
    if (system_ != nullptr)
        FitHostView(system_->width(), system_->height());
    else
        FitHostView(kNoSystemWidth, kNoSystemHeight);
}

void CCNCPanel::CreateOperatorPanel(int panelType) {
    if (!library_.IsBound()) return;
    const QPoint scroll = HostScrollPosition();
    const int systemHeight = system_ ? system_->height() : 0;
    library_.Sys().creatSubSysPanel(HostHandle(), scroll.x(), systemHeight + scroll.y(), 0, 0, panelType);
    subPanel_ = library_.Sys().getSubSysPanelInstance();
    if (subPanel_ != nullptr) {
        const int systemWidth = system_ ? system_->width() : 0;
        // The content has to hold both windows: heights of 500 and 180 make 680, while the width
        // stays that of the system window. Without an operator panel the size set by AttachPlugin
        // remains.
        FitHostView(systemWidth, systemHeight + subPanel_->height());
    }
}

void CCNCPanel::FitHostView(int width, int height) {
    // Only the scroll view is fitted; the second-monitor window keeps the size of its screen.
    if (view_ == nullptr || onSecondMonitor_) return;
    view_->SetScrollSize(width, height);
    view_->show();
}

void CCNCPanel::OnPaneInput(platform::MSG& message) {
    // What the plug-in makes of it does not change the widgets' handling.
    if (library_.IsBound()) library_.Sys().preTranslateMessage(&message);
}

void CCNCPanel::OnKey(const QKeyEvent& event) {
    if (!library_.IsBound()) return;
    std::optional<platform::MSG> message =
        platform::qt::translateKeyEvent(event, platform::qt::windowOf(system_));
    if (message) library_.Sys().preTranslateMessage(&*message);
}

// A true result also means that the library is bound, so import and export call it without testing
// again.
bool CCNCPanel::ProgramCallAllowed() {
    if (library_.IsBound() && library_.Sys().checkIfFileOpened()) return true;
    platform::messageBox(controller_.LanguageText(L"APP_IE_CNC_WARNING"));
    return false;
}

void CCNCPanel::ImportProgram() {
    if (!ProgramCallAllowed()) return;
    const QString path = ChooseFile(view_, FileChoice{false, kProgramFilter, QStringLiteral("cnc")});
    if (path.isEmpty()) return;
    const std::filesystem::path chosen(path.toStdString());
    library_.Sys().importCnc(chosen.wstring().c_str(), chosen.filename().wstring().c_str());
}

void CCNCPanel::ExportProgram() {
    if (!ProgramCallAllowed()) return;
    const QString path = ChooseFile(view_, FileChoice{true, kProgramFilter, QStringLiteral("cnc")});
    if (path.isEmpty()) return;
    library_.Sys().exprotCnc(std::filesystem::path(path.toStdString()).wstring().c_str());
}
