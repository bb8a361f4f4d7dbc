/*
 * Runs the clamp dialog until closed; its result is dropped.
 */
#include <options/options.h>

#include "clamp/clamp_option.h"

void OpenClampDlg(HWND* owner, int* layout, double* zRange)
{
    CClampOption dialog(*owner, *layout, *zRange);
    dialog.exec();
}
