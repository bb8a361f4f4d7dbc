#pragma once
// Dialog units: dialog templates give positions and sizes in units of the
// dialog font (a quarter of the average character width across, an eighth of
// the character height down). Qt dialogs laid out from such templates turn
// them into pixels here.
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <string_view>

namespace platform::qt {

class DialogUnits {
public:
    // Base units of font: the average width of the 52 letters (rounded) and
    // the line height.
    explicit DialogUnits(const QFont& font);
    // Base units given directly (tests, fixed layouts).
    DialogUnits(int baseX, int baseY) : baseX_(baseX), baseY_(baseY) {}
    // The usual dialog font (8 points of the Latin sans face) at this
    // screen's resolution. Needs a QGuiApplication.
    static DialogUnits forDialogFont(std::wstring_view face = L"MS Shell Dlg", int points = 8);

    int baseX() const { return baseX_; }
    int baseY() const { return baseY_; }
    int x(int units) const;
    int y(int units) const;
    QPoint point(int x, int y) const { return {this->x(x), this->y(y)}; }
    QSize size(int w, int h) const { return {x(w), y(h)}; }
    QRect rect(int x, int y, int w, int h) const { return {point(x, y), size(w, h)}; }

private:
    int baseX_;
    int baseY_;
};

}  // namespace platform::qt
