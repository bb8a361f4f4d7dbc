#pragma once
// Lays a dialog out as its template gives it: the template's font, its size
// and every control's rectangle in dialog units of that font.
#include <platform/qt/dialog_units.h>

#include <QFont>
#include <QString>
#include <QWidget>

#include <string_view>

namespace options {

class DialogTemplate {
public:
    // Gives window the font (face through the substitution table) and the
    // fixed size of width x height dialog units.
    DialogTemplate(QWidget* window, std::wstring_view face, int width, int height);

    // A new control of type W on the window at x, y with size w x h; a name
    // lets it be found by name.
    template <class W>
    W* add(int x, int y, int w, int h, const char* name = nullptr) const
    {
        auto* control = new W(window_);
        place(control, x, y, w, h);
        if (name != nullptr)
            control->setObjectName(QString::fromLatin1(name));
        return control;
    }
    void place(QWidget* control, int x, int y, int w, int h) const;
    const platform::qt::DialogUnits& units() const { return units_; }

private:
    QWidget* window_;
    platform::qt::DialogUnits units_;
};

// The templates' font: 8 points of face, through the substitution table.
QFont DialogFont(std::wstring_view face);

// The language text of key for a widget.
QString LanText(std::wstring_view key);
// The language text of key followed directly by tail.
QString LanText(std::wstring_view key, std::wstring_view tail);

}  // namespace options
