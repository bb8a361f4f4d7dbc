#pragma once
// The Vintrel window's dialog template (1000): every control's place in
// dialog units and its caption, in template order.
#include <panelframe/dialog_template.h>

#include <QString>

#include <vector>

namespace vintrel {

enum class ItemKind { PanelKey, Lamp, BitmapButton, Screen, Knob };

struct TemplateItem {
    panelframe::DialogItemTemplate place;
    ItemKind kind;
    const char* caption;  // UTF-8, "\n" a line break; empty for none
};

const std::vector<TemplateItem>& SystemTemplateItems();
// Registers template 1000 once.
void RegisterSystemTemplate();
// The template caption of control id; empty for an id it does not name.
QString TemplateCaption(int id);

}  // namespace vintrel
