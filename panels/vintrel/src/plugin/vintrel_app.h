#pragma once
// CVintrelApp: what one loaded Vintrel library holds: its one window, the
// machine type and the window's handle (kept for sysVMC2PC from other
// threads). Everything else on the GUI thread only.
#include <platform/wintypes.h>

#include <atomic>
#include <memory>

class CVintrelSYS;

class CVintrelApp {
public:
    // The library's one instance, started on first use.
    static CVintrelApp& Instance();

    // Module start-up: the controls' messages and the plug-in's pictures.
    bool InitInstance();
    // Destroys the window, if any.
    void DestroySystemWindow();

    std::unique_ptr<CVintrelSYS> systemWindow;
    // 1 milling, any other value turning; milling until the controller says.
    unsigned char machineType = 1;
    std::atomic<HWND> systemHandle{nullptr};
};
