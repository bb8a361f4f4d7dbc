/*
 * Builds dialog template 130 around the keypad's item list and registers it from a static's
 * initialiser, which runs on the first call only.
 */
#include "system/system_template.h"

#include "keypad/mdi_keys.h"

#include <panelframe/dialog_template.h>

#include <utility>

void RegisterSystemTemplate()
{
    static const bool registered = [] {
        panelframe::DialogTemplate t;
        t.id = 130;
        t.cx = 499;
        t.cy = 282;
        t.face = L"Microsoft Sans Serif";
        t.pointSize = 8;
        t.items = ostrel::keypad::KeyTemplateItems();
        panelframe::RegisterDialogTemplate(std::move(t));
        return true;
    }();
    (void)registered;
}
