#pragma once
// CControllorApp: the library's start-up object. One static instance is
// constructed when the library is loaded and destroyed when it is unloaded;
// the dialogs need nothing prepared before they are shown, so the start-up
// succeeds without work. It also chooses how a cycle start shows its loading
// dialog, which depends on whether the process runs a widget application.
#include "controller/run/run_dialog_host.h"

#include <memory>

class CControllorApp {
public:
    CControllorApp();
    CControllorApp(const CControllorApp&) = delete;
    CControllorApp& operator=(const CControllorApp&) = delete;

    bool InitInstance();

    // The Qt loading dialog when a QApplication exists and this is its
    // thread; otherwise null, and the caller runs headless.
    static std::unique_ptr<RunDialogHost> MakeRunDialogHost();
    // True when widgets may be shown from the calling thread.
    static bool CanShowDialogs();
};
