#pragma once
// Lays a dialog out as its template gives it: the template's font, its size
// and every control's rectangle in dialog units of that font.
#include <platform/qt/dialog_units.h>

#include <QString>
#include <QWidget>

#include <string_view>

namespace options {

class DialogTemplate {
public:
    // Gives window the font (face through the substitution table) and the
    // fixed size of width x height dialog units.
    DialogTemplate(QWidget* window, std::wstring_view face, int width, int height);

    // A new control of type W on the window at x, y with size w x h.
    template <class W>
    W* add(int x, int y, int w, int h) const
    {
        auto* control = new W(window_);
        place(control, x, y, w, h);
        return control;
    }
    void place(QWidget* control, int x, int y, int w, int h) const;
    const platform::qt::DialogUnits& units() const { return units_; }

private:
    QWidget* window_;
    platform::qt::DialogUnits units_;
};

// The language text of key for a widget.
QString LanText(std::wstring_view key);

}  // namespace options
