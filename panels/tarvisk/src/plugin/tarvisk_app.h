#pragma once
// CTarviskApp: what one loaded Tarvisk library holds: its system window, its
// operator panel and the machine type, touched on the GUI thread only. The
// system window's handle is also kept for sysVMC2PC from other threads.
#include <platform/wintypes.h>

#include <atomic>
#include <memory>

class CTarviskSys;
class CTarviskCtrl;

class CTarviskApp {
public:
    // The library's one instance, started on first use.
    static CTarviskApp& Instance();

    bool InitInstance();
    void DestroySystemWindow();
    void DestroyOperatorPanel();

    std::unique_ptr<CTarviskSys> systemWindow;
    std::unique_ptr<CTarviskCtrl> operatorPanel;
    // Kept for the host; the control behaves alike on both machine types.
    unsigned char machineType = 1;
    std::atomic<HWND> systemHandle{nullptr};
};
