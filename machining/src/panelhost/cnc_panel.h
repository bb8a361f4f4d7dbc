#pragma once
// CCNCPanel: the host of the control panel plug-in in the main frame's pane.
// It offers every plug-in of its folder in its menu, starts the configured
// one in its scroll view (system window above, operator panel below) or,
// with the serial key panel and a second screen, in a window of its own
// there, switches between the menu's entries, hands the plug-in the keys,
// the mouse input of its windows and the program import and export, and at
// the end destroys the plug-in's windows, frees the library and stores the
// choice in config.ini [SYSTEM]. GUI thread only, except what the serial key
// panel's listen thread does through KeyPanelOwner.
#include "panelhost/key_panel.h"
#include "panelhost/plugin_library.h"
#include "panelhost/plugin_menu.h"

#include <QMenu>
#include <QPointer>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CCNCPanel4VMC;
class CExScrollView;
class PaneMessageFilter;
class ControllerLink;
class QKeyEvent;
class QWidget;

class CCNCPanel final : private KeyPanelOwner {
public:
    // pluginFolder is the program folder's sysdlls/. lamp is handed to the
    // plug-in only while the serial key panel is enabled.
    CCNCPanel(ControllerLink& controller, std::filesystem::path pluginFolder, CoolantCallback coolant,
              PanelLampCallback lamp);
    ~CCNCPanel();
    CCNCPanel(const CCNCPanel&) = delete;
    CCNCPanel& operator=(const CCNCPanel&) = delete;

    // Fills the menu with the folder's plug-ins.
    void EnumeratePlugins();
    QMenu* Menu() { return &menu_; }
    const std::vector<PluginEntry>& Entries() const { return entries_; }

    // Starts the plug-in named in config.ini. With the serial key panel and
    // a second screen it goes into the second-monitor window (a child of
    // pane) and the result is null; otherwise into a new scroll view, which
    // the caller puts into pane (the pane owns it then). The mouse input of
    // pane and of everything in it goes to the plug-in.
    CExScrollView* Start(QWidget* pane = nullptr);
    CExScrollView* View() const { return view_; }
    CCNCPanel4VMC* SecondMonitorWindow() const;

    // The plug-in out of the pane into the second-monitor window (the
    // scroll view is destroyed), and back into a new scroll view, which the
    // caller puts into the pane. Each does nothing where the plug-in is already.
    void MoveToSecondMonitor();
    CExScrollView* MoveIntoPane();

    // The menu entry at index (from 0); the running one changes nothing.
    void SelectEntry(int index);
    // The index of the entry in use, -1 when none.
    int CurrentEntry() const { return currentEntry_; }
    bool IsCurrentEntry(int index) const;

    // A key pressed in the frame, as the plug-in's message.
    void OnKey(const QKeyEvent& event);
    // Refused with a box unless the plug-in's editor shows a program.
    void ImportProgram();
    void ExportProgram();

    bool KeyPanelEnabled() const { return keyPanel_.Enabled(); }
    // Keys of the serial key panel pass only once the scene is loaded.
    void SetSceneLoaded(bool loaded) { keyPanel_.SetSceneLoaded(loaded); }
    bool IsBound() const { return library_.IsBound(); }
    QWidget* SystemWindow() const { return system_; }
    QWidget* OperatorPanel() const { return subPanel_; }
    const std::string& PluginFile() const { return file_; }
    int Panel() const { return panel_; }
    unsigned char SubSysID() const { return subSysId_; }

private:
    void StartPlugin(int x, int y);
    void AttachPlugin();
    void CreateOperatorPanel(int panelType);
    void FitHostView(int width, int height);
    void DestroyPluginWindows();
    void CreateSecondMonitorWindow();
    HWND HostHandle() const;
    QPoint HostScrollPosition() const;
    void OnPaneInput(platform::MSG& message);
    bool ProgramCallAllowed();
    bool BindPlugin();
    void UnbindPlugin();
    void LoadKeyMap();
    void PanelKeyToPlugin(unsigned char raw, unsigned char keyCode, unsigned char extra,
                          unsigned char state) override;
    void JogByHandwheel(float angle) override;

    ControllerLink& controller_;
    std::filesystem::path folder_;
    CoolantCallback coolant_;
    // Held while the library is bound or unbound, and while the key panel's
    // listen thread calls into it.
    std::mutex pluginMutex_;
    CKeyPanel keyPanel_;
    PanelLampCallback lamp_;
    PluginLibrary library_;
    QMenu menu_;
    std::vector<PluginEntry> entries_;
    QPointer<QWidget> pane_;
    // The pane owns the view; it is gone with the pane.
    QPointer<CExScrollView> view_;
    // Owned; a child of the pane, so guarded should the pane go first.
    QPointer<CCNCPanel4VMC> secondWindow_;
    // Where the plug-in's windows are: the second-monitor window or the view.
    bool onSecondMonitor_ = false;
    QWidget* system_ = nullptr;
    QWidget* subPanel_ = nullptr;
    std::string file_;
    int panel_ = 0;
    unsigned char subSysId_ = 0;
    int currentEntry_ = -1;
    std::unique_ptr<PaneMessageFilter> inputFilter_;
};
