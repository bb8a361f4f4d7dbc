/*
 * Runs the options sheet modally and hands the five switches back through the pointers, which must
 * all be valid. Their old values are not read; after Cancel they stay untouched and 0 is returned.
 */
#include <options/options.h>

#include "sheet/parent_sheet.h"

int OpenOptionsDlg(bool* sound, bool* showBody, bool* showTrace, bool* showShadow, unsigned char shadowSupported,
                   bool* antialias, unsigned char antialiasSupported)
{
    CParentSheet sheet(shadowSupported != 0, antialiasSupported != 0);
    if (sheet.exec() != QDialog::Accepted)
        return 0;
    using options::Switch;
    *sound = sheet.switchState(Switch::Sound);
    *showBody = sheet.switchState(Switch::ShowBody);
    *showTrace = sheet.switchState(Switch::ShowTrace);
    *showShadow = sheet.switchState(Switch::ShowShadow);
    *antialias = sheet.switchState(Switch::Antialias);
    return 1;
}
