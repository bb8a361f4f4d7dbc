/*
 * Runs the dialog on the two sizes, whose pointers must be valid, and overwrites them only after
 * OK.
 */
#include <options/options.h>

#include "toolparam/tool_param_dlg.h"

int OpenToolParamDlg(float* diameter, float* length, int mode)
{
    CToolParamDlg dialog(*diameter, *length, mode);
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    *diameter = dialog.diameter();
    *length = dialog.length();
    return 1;
}
