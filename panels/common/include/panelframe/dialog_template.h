#pragma once
// Dialog templates as tables in code: a dialog's size and font and every
// control's rectangle in dialog units, the way the screens were designed.
// Each plug-in registers its own templates when it loads (the table is per
// plug-in module, like a module's resources). UI thread only.
#include <string>
#include <vector>

namespace panelframe {

struct DialogItemTemplate {
    int id;  // the control id of the child it places
    int x, y, cx, cy;
};

struct DialogTemplate {
    int id;
    int cx, cy;  // the dialog's size
    // Whether the template names a font; without one the dialog gets
    // Tahoma 8, weight 400.
    bool setFont = true;
    std::wstring face = L"MS Shell Dlg";
    int pointSize = 8;
    int weight = 400;
    bool italic = false;
    std::vector<DialogItemTemplate> items;  // in template order
};

// Adds a template, replacing one with the same id.
void RegisterDialogTemplate(DialogTemplate dialogTemplate);
// The template with the low 16 bits of id as its id, or null.
const DialogTemplate* FindDialogTemplate(int id);

}  // namespace panelframe
