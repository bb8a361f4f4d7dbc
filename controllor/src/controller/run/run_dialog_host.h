#pragma once
// How a cycle start shows its loading dialog. The program is parsed and its
// path built on worker thread 4 while the dialog shows the progress; the
// thread reports to the dialog's window (range and position, phase texts,
// close) and the call returns once the dialog has closed.
//
// The Qt host shows the loading dialog modally on the GUI thread; the
// headless host (tests, tools) has no dialog: it gives the run a receiver
// window and processes messages until the close arrives.
#include <platform/wintypes.h>

#include <functional>

class RunDialogHost {
public:
    virtual ~RunDialogHost() = default;

    // startRun: starts the run thread, reporting to the given window; called
    // once, after the window exists. stop: what the dialog's Stop does (stop
    // the interpreter and the cycle). Returns after the window got its close.
    virtual void ShowLoading(const std::function<void(HWND dialog)>& startRun,
                             const std::function<void()>& stop) = 0;
};
