#pragma once
// The run dialog host without a dialog (tests, tools): a receiver window on a
// message loop run by the caller's thread, which handles the run's progress
// messages by doing nothing and returns when the replay begins.
#include "controller/run/run_dialog_host.h"

class HeadlessRunDialogHost final : public RunDialogHost {
public:
    void ShowLoading(const std::function<void(HWND dialog)>& startRun, const std::function<void()>& stop) override;
};
