#pragma once
// The run dialog host without a dialog (tests, tools): a receiver window on a
// message loop run by the caller's thread, which hands each progress message
// to an optional watcher (that may press Stop) and returns when the replay
// begins.
#include "controller/run/run_dialog_host.h"

#include <platform/wintypes.h>

class HeadlessRunDialogHost final : public RunDialogHost {
public:
    using ProgressWatcher = std::function<void(UINT message, const std::function<void()>& stop)>;

    explicit HeadlessRunDialogHost(ProgressWatcher watcher = {}) : watcher_(std::move(watcher)) {}
    void ShowLoading(const std::function<void(HWND dialog)>& startRun, const std::function<void()>& stop) override;

private:
    ProgressWatcher watcher_;
};
