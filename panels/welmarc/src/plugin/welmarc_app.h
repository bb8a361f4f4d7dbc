#pragma once
// CWelmarcApp: what one loaded Welmarc library holds: its one window, the
// machine type and the window's handle (kept for sysVMC2PC from other
// threads). The screen metrics are PluginMetrics(). GUI thread only, except
// systemHandle.
#include <platform/wintypes.h>

#include <atomic>
#include <memory>

class WelmarcSystem;

class CWelmarcApp {
public:
    // The library's one instance, started on first use.
    static CWelmarcApp& Instance();

    // Module start-up: the controls' messages and the plug-in's pictures.
    bool InitInstance();
    // Destroys the window, if any.
    void DestroySystemWindow();

    std::unique_ptr<WelmarcSystem> systemWindow;
    // 1 milling, any other value turning; milling until the controller says.
    unsigned char machineType = 1;
    std::atomic<HWND> systemHandle{nullptr};
};
