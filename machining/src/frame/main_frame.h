#pragma once
// CMainFrame: the main window. It holds the 3D view as its central widget,
// the command bar (CMFCRibbonBarEx), the status bar with the two contact
// panes, the control panel pane (docked on the right or floating on the
// second screen) and the three loader tasks. Every command of the bar, the
// 3D context menu, the plug-in menu and the status panes goes to OnCommand.
// Every key pressed in the frame goes to the key sink and nowhere else.
// GUI thread only.
#include "controller/controller_link.h"
#include "frame/frame_hooks.h"
#include "frame/frame_menus.h"
#include "frame/key_filter.h"
#include "frame/pane_placement.h"
#include "loading/loader_tasks.h"

#include <platform/wintypes.h>

#include <QMainWindow>

#include <memory>

class CDravenskView;
class CMFCRibbonBarEx;
class QDockWidget;
class QLabel;

class CMainFrame : public QMainWindow {
public:
    explicit CMainFrame(const std::wstring& programFolder);
    ~CMainFrame() override;

    HWND Handle() const { return hWnd_; }
    CDravenskView* View() const { return view_; }
    LoaderThreads& Threads() { return loaderThreads_; }
    CMFCRibbonBarEx* RibbonBar() const { return ribbon_; }
    QDockWidget* PanelPane() const { return pane_; }
    QLabel* ContactPane(int commandId) const;
    // Restores the stored placement and layout (when there are any), then
    // places the pane for the screens there are.
    void RestoreLayout();

    // Every command of the frame.
    void OnCommand(int id);
    // The state the command states are made of, read now.
    ShellState CurrentState() const;

    // The 3D context menu for the scene's state now (the measuring menu
    // with its extra items while measuring); the caller owns it.
    std::unique_ptr<QMenu> BuildSceneContextMenu();
    // Builds it and shows it with its right edge at globalPos.
    void ShowSceneContextMenu(const QPoint& globalPos);

    // Keys of the frame and the second-monitor window go to sink.
    void SetKeySink(KeySink sink) { keyFilter_->SetSink(std::move(sink)); }
    void WatchSecondMonitorWindow(QWidget* window) { keyFilter_->Watch(window); }
    // The panel host's menu of plug-ins (not owned; shown as it is).
    void SetPluginMenu(QMenu* menu);
    // The pane's content: the panel host's view.
    void SetPanelWidget(QWidget* widget);
    // The docked pane as wide as its content asks to be.
    void FitPanelPane();

    SceneModeHooks sceneModes;
    MagazineHooks magazine;
    PanelHostHooks panelHost;

    bool IsDualMonitor() const { return dualMonitor_; }
    // A screen added, removed or made primary.
    void OnDisplayChange();
    // Puts the pane where layout says and stores the setting it carries.
    void ApplyPaneLayout(const PaneLayout& layout);

    // The frame's window messages: the clamp dialog's placement and file change.
    static LRESULT OnFrameMessage(UINT message, WPARAM wParam, LPARAM lParam);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ConnectSceneModes();
    void CreateStatusBar();
    void CreatePanelPane();
    bool SerialKeyPanel() const;
    int ScreenCount() const;
    QRect SecondScreenRect() const;
    void OpenContact(int id);
    // Refuses the command with the text of key while a program runs.
    bool RefusedDuringRun(const wchar_t* key);
    void ChooseAndCall(bool save, const QString& filter, const QString& suffix,
                       void (ControllerLink::*call)(const wchar_t*));
    void SwitchPluginEntry(int id);
    void ToggleDualMonitor();
    void OpenOptions();
    void OpenStockOptions();
    void OpenClampOptions();
    void CheckForUpdates();
    void ResetView(unsigned char view);
    bool OnSceneCommand(int id);

    HWND hWnd_ = nullptr;
    std::wstring programFolder_;
    LoaderThreads loaderThreads_;
    CDravenskView* view_;
    CMFCRibbonBarEx* ribbon_ = nullptr;
    QDockWidget* pane_ = nullptr;
    QLabel* hostPane_ = nullptr;
    QLabel* mailPane_ = nullptr;
    KeyFilter* keyFilter_ = nullptr;
    ControllerLink::Contact contact_;
    bool dualMonitor_ = false;
    int savedPaneWidth_ = 0;
};
