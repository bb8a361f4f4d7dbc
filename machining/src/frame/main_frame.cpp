/*
 * Builds the main window and ties its parts to the controller, the scene and the screens. The
 * constructor makes the view, bar, pane and status bar, then routes keys, screen signals, window
 * messages and scene hooks. Pane moves go through ApplyPaneLayout, which sets dualMonitor_ and
 * stores the setting when the layout carries one. Closing stores the window layout and stops the
 * scene; the destructor takes down the view and then the loader threads.
 */
#include "frame/main_frame.h"

#include "app/settings.h"
#include "app/shell_messages.h"
#include "controller/controller_link.h"
#include "frame/command_ids.h"
#include "frame/frame_look.h"
#include "frame/measuring_command.h"
#include "frame/ribbon_bar.h"
#include "frame/status_pane.h"
#include "scene/derived_machine_model.h"
#include "view/dravensk_view.h"

#include <platform/qt/qt_dispatcher.h>

#include <QCloseEvent>
#include <QDockWidget>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>

namespace {

constexpr char kDualMonitorKey[] = "Settings/DualMonitor";

QString FrameText(const wchar_t* key) { return QString::fromStdWString(Controller().LanguageText(key)); }

}  // namespace

CMainFrame::CMainFrame(const std::wstring& programFolder)
    : programFolder_(programFolder), loaderThreads_(MakeLoaderThreads()) {
    setObjectName(QStringLiteral("NCSimMachining_ClassName"));
    setWindowTitle(FrameText(L"APP_TITLE"));
    setWindowIcon(QIcon(QString::fromStdWString(programFolder + L"/icon/machining.ico")));
    // Read before CreateStatusBar, which puts the host and e-mail texts into the two panes.
    contact_ = Controller().ReadContact();
    ApplyBlackLook(this);
    // The view gets the address of loaderThreads_, so that member must stay in place for as long
    // as the view lives.
    view_ = new CDravenskView(&loaderThreads_, this);
    view_->SetContextMenuHandler([this](const QPoint& globalPos) { ShowSceneContextMenu(globalPos); });
    setCentralWidget(view_);
    // The bar is the window's menu widget: it can be neither docked nor moved.
    ribbon_ = new CMFCRibbonBarEx(
        FrameText, QString::fromStdWString(programFolder + L"/icon"), [this](int id) { OnCommand(id); },
        [this] { return CurrentState(); }, this);
    setMenuWidget(ribbon_);
    CreatePanelPane();
    CreateStatusBar();
    keyFilter_ = new KeyFilter(this);
    // Watch ignores a null window, so the pane has to exist by now or its keys would be missed
    // while it floats.
    keyFilter_->Watch(this);
    // Floating on the second screen the pane is a window of its own.
    keyFilter_->Watch(pane_);
    // With this as the context object, Qt drops the connections when the frame is destroyed.
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this] { OnDisplayChange(); });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this] { OnDisplayChange(); });
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, [this] { OnDisplayChange(); });
    hWnd_ = platform::qt::bindWindow(
        this, [](UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT { return OnFrameMessage(message, wParam, lParam); });
    ConnectSceneModes();
}

// The measuring, instant-machining and picked-tool commands go to the scene
// of the view.
void CMainFrame::ConnectSceneModes() {
    // The hooks capture nothing and look the scene up on each call, so they can be set before a
    // scene exists and do nothing until there is one. The measuring command is written back only
    // when the scene reports that it entered the mode; otherwise the earlier value stays.
    sceneModes.enterMeasureMode = [](int face, int commandId) {
        CDerivedMachineModel* scene = TheScene();
        if (!scene) return;
        int measuring = MeasuringCommand();
        if (scene->EnterMeasureMode(face, commandId, measuring)) SetMeasuringCommand(measuring);
    };
    sceneModes.returnToNormalMode = [] {
        if (CDerivedMachineModel* scene = TheScene()) scene->ReturnToNormalMode();
    };
    sceneModes.runInstantMachining = [](LoaderThreads& threads) {
        if (CDerivedMachineModel* scene = TheScene()) scene->RunInstantMachining(&threads);
    };
    sceneModes.exportTimeReport = [] {
        if (CDerivedMachineModel* scene = TheScene()) scene->ExportTimeReport();
    };
    magazine.removePickedTool = [](bool all) {
        CDerivedMachineModel* scene = TheScene();
        // Without a scene the answer is false, the same as when the scene reports that nothing was
        // done.
        return scene != nullptr && scene->RemovePickedTool(all);
    };
    magazine.refreshMagazineDialog = [] {
        if (CDerivedMachineModel* scene = TheScene()) scene->RefreshMagazineDialog();
    };
}

CMainFrame::~CMainFrame() {
    // The view goes first: it stops the threads that draw into it.
    delete view_;
    // Every thread is closed before the container lets go of any of them.
    for (auto& thread : loaderThreads_) thread->Close();
    loaderThreads_.clear();
    platform::qt::unbindWindow(this);
}

void CMainFrame::CreatePanelPane() {
    pane_ = new QDockWidget(FrameText(L"IDS_PROPERTIES_WND"), this);
    // saveState and restoreState recognise a dock widget by its object name; with another name,
    // layouts already stored would no longer find the pane.
    pane_->setObjectName(QStringLiteral("298"));
    pane_->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                       QDockWidget::DockWidgetFloatable);
    pane_->setAllowedAreas(Qt::RightDockWidgetArea);
    pane_->setMinimumSize(200, 200);
    // Stands in until SetPanelWidget brings the real content, which then schedules this widget for
    // deletion.
    auto* placeholder = new QWidget(pane_);
    placeholder->resize(600, 200);
    pane_->setWidget(placeholder);
    pane_->setContextMenuPolicy(Qt::PreventContextMenu);
    addDockWidget(Qt::RightDockWidgetArea, pane_);
}

void CMainFrame::SetPanelWidget(QWidget* widget) {
    QWidget* previous = pane_->widget();
    pane_->setWidget(widget);
    // Deletion waits for the event loop, so the old content may itself be what led to this call.
    // Setting the same widget again must not delete it.
    if (previous && previous != widget) previous->deleteLater();
}

void CMainFrame::FitPanelPane() {
    // A floating pane has its own geometry, taken from the second screen, and is left alone.
    if (pane_->isFloating() || pane_->widget() == nullptr) return;
    resizeDocks({pane_}, {pane_->sizeHint().width()}, Qt::Horizontal);
}

void CMainFrame::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("59393"));
    hostPane_ = new StatusPane(QString::fromStdWString(contact_.host), [this] { OnCommand(cmd::kContactHost); }, bar);
    mailPane_ =
        new StatusPane(QString::fromStdWString(contact_.email1), [this] { OnCommand(cmd::kContactMail); }, bar);
    bar->addWidget(hostPane_);
    bar->addWidget(mailPane_);
}

QLabel* CMainFrame::ContactPane(int commandId) const {
    return commandId == cmd::kContactHost ? hostPane_ : commandId == cmd::kContactMail ? mailPane_ : nullptr;
}

void CMainFrame::SetPluginMenu(QMenu* menu) { ribbon_->SetPluginMenu(menu); }

bool CMainFrame::SerialKeyPanel() const { return panelHost.serialKeyPanel && panelHost.serialKeyPanel(); }

int CMainFrame::ScreenCount() const { return static_cast<int>(QGuiApplication::screens().size()); }

// Passes the full and the available area of each screen in the same order, so that primary indexes
// both lists.
QRect CMainFrame::SecondScreenRect() const {
    QList<QRect> screens;
    QList<QRect> areas;
    int primary = 0;
    const QList<QScreen*> all = QGuiApplication::screens();
    for (qsizetype i = 0; i < all.size(); ++i) {
        screens.append(all[i]->geometry());
        areas.append(all[i]->availableGeometry());
        if (all[i] == QGuiApplication::primaryScreen()) primary = static_cast<int>(i);
    }
    const QWidget* system = pane_->widget();
    // The content may be squeezed below the width it asks for, so the larger of the two counts:
    // 600 wide with a hint of 750 gives 750.
    const int width = system ? std::max(system->width(), system->sizeHint().width()) : pane_->width();
    return SecondScreenPaneRect(screens, areas, primary, width);
}

// Takes a fresh snapshot on each call. The controller, the pane and the hooks are all read now, so
// a caller that keeps the result holds old values after the next change.
ShellState CMainFrame::CurrentState() const {
    ControllerLink& controller = Controller();
    ShellState state;
    state.instantMode = controller.IsInstantMode();
    state.measuring = controller.IsMeasureMode();
    state.autoRun = controller.IsAutoRun();
    state.feedHold = controller.IsFeedHold();
    state.memMode = controller.IsMode(2);
    state.measuringCommand = MeasuringCommand();
    // With the serial key panel the pane may be hidden, yet the panel still counts as shown.
    state.panelShown = pane_->isVisible() || SerialKeyPanel();
    state.screenCount = ScreenCount();
    state.dualMonitor = dualMonitor_;
    // A missing hook counts as no current entry. Entry 2 becomes kFirstPluginEntry + 2, the id its
    // menu item carries; a negative entry becomes -1.
    const int entry = panelHost.currentEntry ? panelHost.currentEntry() : -1;
    state.currentPluginCommand = entry >= 0 ? cmd::kFirstPluginEntry + entry : -1;
    return state;
}

void CMainFrame::RestoreLayout() {
    auto settings = MachiningSettings();
    // Without a stored placement the frame covers the screen, also where no
    // window manager maximises it.
    if (!restoreGeometry(settings->value(kWindowPlacementKey).toByteArray()) && screen())
        setGeometry(screen()->availableGeometry());
    // Runs before ApplyPaneLayout, because the stored state may put the pane where the present
    // screens do not allow it; the layout chosen below has the last word.
    restoreState(settings->value(kWorkspaceKey).toByteArray());
    // A missing value reads as 0, and only exactly 1 means the second screen was in use.
    const bool stored = settings->value(QString::fromLatin1(kDualMonitorKey), 0).toInt() == 1;
    ApplyPaneLayout(StartupPaneLayout(SerialKeyPanel(), ScreenCount(), stored));
}

void CMainFrame::ApplyPaneLayout(const PaneLayout& layout) {
    // Read before the switch, since setFloating changes the answer.
    const bool wasDocked = !pane_->isFloating();
    dualMonitor_ = layout.dualMonitor;
    switch (layout.placement) {
        case PanePlacement::Docked:
            pane_->setFloating(false);
            addDockWidget(Qt::RightDockWidgetArea, pane_);
            // Zero means no docked width has been remembered yet, and the pane keeps the width the
            // dock layout gives it.
            if (savedPaneWidth_ > 0) resizeDocks({pane_}, {savedPaneWidth_}, Qt::Horizontal);
            pane_->show();
            break;
        case PanePlacement::FloatingOnSecondScreen: {
            // Only a docked width is remembered. If the pane was docked at 420 and then floats at
            // 900, a second call while floating leaves 420 in place, and docking returns to 420.
            if (wasDocked) savedPaneWidth_ = pane_->width();
            const QRect area = SecondScreenRect();
            pane_->setFloating(true);
            // An invalid area leaves the pane floating where Qt puts it rather than giving it an
            // empty rectangle.
            if (area.isValid()) pane_->setGeometry(area);
            pane_->show();
            break;
        }
        case PanePlacement::HiddenForKeyPanel:
            if (wasDocked) savedPaneWidth_ = pane_->width();
            pane_->hide();
            break;
    }
    // An empty optional leaves the stored setting as it is, so a layout can differ from the stored
    // choice without overwriting it.
    if (layout.storeDualMonitor)
        MachiningSettings()->setValue(QString::fromLatin1(kDualMonitorKey), *layout.storeDualMonitor ? 1 : 0);
}

void CMainFrame::OnDisplayChange() {
    // Must be taken first, because ApplyPaneLayout overwrites dualMonitor_.
    const bool pluginOnSecondScreen = dualMonitor_ && SerialKeyPanel();
    if (const std::optional<PaneLayout> layout = PaneLayoutAfterDisplayChange(dualMonitor_)) ApplyPaneLayout(*layout);
    // The plug-in's own window may have lost its screen: it comes home with the pane.
    if (pluginOnSecondScreen && panelHost.placePlugin) panelHost.placePlugin(false);
}

std::unique_ptr<QMenu> CMainFrame::BuildSceneContextMenu() {
    auto menu = std::make_unique<QMenu>(this);
    ApplyBlackLook(menu.get());
    ControllerLink& controller = Controller();
    if (controller.IsMeasureMode()) {
        FillMeasuringMenu(menu.get(), true, FrameText);
    } else {
        SceneMenuState scene;
        scene.bodyShown = controller.IniIsNeedShowBody();
        scene.doorClosed = controller.IsDoorClosed();
        FillSceneContextMenu(menu.get(), scene, FrameText);
    }
    // States and connections work on the actions already in the menu, so both come after filling.
    ApplyCommandStates(menu.get(), CurrentState());
    ConnectCommands(menu.get(), [this](int id) { OnCommand(id); });
    return menu;
}

void CMainFrame::ShowSceneContextMenu(const QPoint& globalPos) {
    activateWindow();
    // exec returns only when the menu has closed, and the menu is destroyed at the end of this
    // function. Commands therefore run while it still exists.
    std::unique_ptr<QMenu> menu = BuildSceneContextMenu();
    // Right-aligned: the menu's right edge at the cursor.
    menu->exec(globalPos - QPoint(menu->sizeHint().width(), 0));
}

// Static, so it reaches the scene through TheScene and not through the frame. Messages that arrive
// without a scene are dropped, and the result is 0 in every case.
LRESULT CMainFrame::OnFrameMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    CDerivedMachineModel* scene = TheScene();
    if (!scene) return 0;
    switch (message) {
        case WM_CLAMP_PLACE: {
            const float value = static_cast<float>(lParam);
            scene->PlaceClamp(static_cast<int>(wParam), value);
            break;
        }
        // lParam carries the address of a wide string, so the sender has to keep that string alive
        // until the message has been handled.
        case WM_CLAMP_LOAD: scene->ReloadClamp(reinterpret_cast<const wchar_t*>(lParam)); break;
        default: break;
    }
    return 0;
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    auto settings = MachiningSettings();
    // Geometry and state are taken before the base class handles the close, while the pane is
    // still as the user left it; RestoreLayout reads both back.
    settings->setValue(kWindowPlacementKey, saveGeometry());
    settings->setValue(kWorkspaceKey, saveState());
    view_->StopScene();
    QMainWindow::closeEvent(event);
}
