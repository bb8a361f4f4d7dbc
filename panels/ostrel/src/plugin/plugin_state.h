#pragma once
// What one loaded Ostrel library holds: its one system window, its one
// operator panel and the machine type, all touched on the GUI thread only.
// The system window's handle is also kept for sysVMC2PC from other threads.
#include <platform/wintypes.h>

#include <atomic>
#include <memory>

class CControlPanelBase;
class CSystemBase;

struct PluginState {
    std::unique_ptr<CSystemBase> systemWindow;
    std::unique_ptr<CControlPanelBase> operatorPanel;
    unsigned char machineType = 1;
    std::atomic<HWND> systemHandle{nullptr};
};

PluginState& Plugin();

// Destroys the system window, if any; the operator panel is left without
// owner.
void DestroySystemWindow();
void DestroyOperatorPanel();
