#pragma once
// The controller library a probed plug-in calls, loaded before the plug-in
// with its symbols global, so that the plug-in's con* resolve to it:
//   real: libcontrollor.so bound as a host binds it, on the null device, with
//         a fresh user data folder (removed at the end);
//   fake: libfakecon.so, which logs every call.
#include "probe_options.h"

#include <engine/d3dx_types.h>
#include <platform/sync.h>
#include <testing/temp_dir.h>

#include <memory>
#include <string>

class ControllerBinding {
public:
    // Null, with the reason in error, when the library cannot be loaded.
    static std::unique_ptr<ControllerBinding> Load(ControllerKind kind, std::string& error);
    ~ControllerBinding();
    ControllerBinding(const ControllerBinding&) = delete;
    ControllerBinding& operator=(const ControllerBinding&) = delete;

    // Starts the controller and sets the machine type (1 milling, 0 turning).
    void Start(int machineType);
    // The controller and system controller singletons a host passes to
    // sysSetMachineControllorInstance (null for the fake).
    void* Controller() const;
    void* SystemController() const;
    // As the host does before a control starts: the control family's
    // starter data copied into the user's folder (real controller only).
    void CopyStarterData(const std::wstring& family);
    // The feed override in percent.
    void SetFeedOverride(double percent);
    // Lets the GUI thread run until no automatic run moves or is held, for
    // at most ms milliseconds; whether the run ended.
    bool WaitForRunEnd(int ms);
    // The calls logged so far (the fake's log; the real library keeps none).
    std::string Log() const;
    // Ends the controller (before the library is unloaded).
    void Stop();

    template <typename F>
    F Function(const char* name) const { return reinterpret_cast<F>(Symbol(name)); }

private:
    ControllerBinding(ControllerKind kind, void* handle);
    void* Symbol(const char* name) const;

    ControllerKind kind_;
    void* handle_;
    bool started_ = false;
    std::unique_ptr<testing_support::TempDir> dataHome_;
    // A machine without a scene still needs its moving parts: stand-in
    // frames for the X carrier, the table and the spindle head, which the
    // controller keeps by address.
    D3DXMATRIX partFrames_[3];
    // The engine mutex a host hands the controller, by the address of its
    // handle.
    platform::RecursiveMutex engineMutex_;
    platform::RecursiveMutex* engineHandle_ = &engineMutex_;
};
