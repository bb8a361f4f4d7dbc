#pragma once
// The Welmarc window's dialog template (500, 438 x 389 dialog units):
// every control's place and caption, in template order.
#include <panelframe/dialog_template.h>

#include <QString>

#include <vector>

namespace welmarc {

enum class ItemKind { Key, BitmapButton, Label, Screen };

struct TemplateItem {
    panelframe::DialogItemTemplate place;
    ItemKind kind;
    const char* caption;  // UTF-8, "\n" a line break
};

const std::vector<TemplateItem>& SystemTemplateItems();
// Registers template 500 once.
void RegisterSystemTemplate();
// The template caption of control id; empty for an id it does not name.
QString TemplateCaption(int id);

}  // namespace welmarc
