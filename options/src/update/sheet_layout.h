#pragma once
// The update sheet's pages are laid out as their templates give them: in
// dialog units of the dialog font.
#include <platform/qt/dialog_units.h>

#include <QFont>
#include <QString>
#include <QWidget>

namespace options {

QFont UpdateSheetFont();
platform::qt::DialogUnits UpdateSheetUnits();

// A new child of parent at rect (pixels), named for lookup by name.
template <typename W>
W* PlaceChild(QWidget* parent, const QRect& rect, const char* name = nullptr)
{
    auto* child = new W(parent);
    child->setGeometry(rect);
    if (name != nullptr)
        child->setObjectName(QString::fromLatin1(name));
    return child;
}

}  // namespace options
