// The variable-watch export.
#include "controller/dialogs/controllor_app.h"
#include "controller/dialogs/dlg_code_variables.h"

#include <controllor/con.h>

extern "C" {

void conWatchVariables()
{
    // Its texts come from the system controller's language; widgets only
    // live on the application's GUI thread.
    if (conSysGetSysController() == nullptr || !CControllorApp::CanShowDialogs())
        return;
    CDlgCodeVariables dialog;
    dialog.exec();
}

}  // extern "C"
