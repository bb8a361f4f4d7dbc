#pragma once
// The run dialog host of the desktop program: a cycle start shows the loading
// dialog modally on the GUI thread, owned by the system window.
#include "controller/run/run_dialog_host.h"

#include <memory>

// Needs a QApplication; ShowLoading must be called on its thread.
std::unique_ptr<RunDialogHost> MakeQtRunDialogHost();
