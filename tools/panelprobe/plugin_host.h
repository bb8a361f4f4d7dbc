#pragma once
// A panel plug-in driven as the host program drives it: its 17 exports bound
// by name and called in the host's order, its windows placed in one host
// window, and script commands played on them. Everything it shows is printed
// to standard output, one line per fact:
//   PLUGIN "<family>" <variant count>
//   VARIANT <index> "<name>" <panel types>
//   SYSTEM <object name> <width>x<height>  (or SYSTEM none)
//   PANEL <object name> <width>x<height>   (or PANEL none)
//   LAMP <code> <state>   COOLANT <0|1>   (the host's callbacks)
//   PC <key> handled|ignored
//   DUMP <n>, then W <depth> <object name> "<text>" for each visible widget
#include "probe_options.h"
#include "probe_script.h"

#include <panelframe/sysplugin.h>
#include <platform/dynlib.h>

#include <QWidget>

#include <memory>
#include <string>

class PluginHost {
public:
    // Null, with the reason in error, when the library or an export is
    // missing.
    static std::unique_ptr<PluginHost> Load(const std::filesystem::path& plugin, std::string& error);
    ~PluginHost();
    PluginHost(const PluginHost&) = delete;
    PluginHost& operator=(const PluginHost&) = delete;

    // As the host builds its menu: the callbacks, the machine type with no
    // controller, the descriptor. The plug-in's family name.
    std::wstring Describe();
    // As the host shows a panel: the system window, then the operator panel.
    void Open(const ProbeOptions& options, void* controller, void* systemController);
    // False, with the reason in error, when the command cannot be played.
    bool Play(const ScriptCommand& command, std::string& error);
    // Destroys the plug-in's windows as the host does before unloading it.
    void Close();
    // As the host's menu switches controls: the windows destroyed, the
    // library unloaded, the other one loaded and bound, in the same host
    // window. False, with the reason in error, when it does not bind (no
    // plug-in is loaded then).
    bool SwitchTo(const std::filesystem::path& plugin, std::string& error);

private:
    PluginHost() = default;
    bool Bind(const std::filesystem::path& plugin, std::string& error);
    void Dump();
    QWidget* VisibleWidgetNamed(const QString& name) const;

    struct Exports;
    std::unique_ptr<Exports> sys_;
    platform::DynamicLibrary library_;
    std::unique_ptr<QWidget> hostWindow_;
    HWND hostHandle_ = nullptr;
    int dumps_ = 0;
};
