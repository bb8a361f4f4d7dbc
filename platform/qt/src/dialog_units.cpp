/*
 * Derives the pixel size of a dialog unit from a font and converts template coordinates with it.
 * Both axes go through scale, so they round alike.
 */
#include <platform/qt/dialog_units.h>

#include <platform/qt/fonts.h>

#include <QFontMetrics>

#include <cmath>

namespace platform::qt {
namespace {

// MulDiv-style rounding of units * base / divisor.
int scale(int units, int base, int divisor)
{
    const long long n = static_cast<long long>(units) * base;
    // Halves round away from zero on either side: 5 units at base 6 and divisor 4 make 30 / 4 =
    // 7.5, which gives 8, and -5 units give -8.
    return static_cast<int>(n >= 0 ? (n + divisor / 2) / divisor : -((-n + divisor / 2) / divisor));
}

}  // namespace

DialogUnits::DialogUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Two integer steps round the average: an advance of 340 gives 340 / 26 = 13, then (13 + 1) /
    // 2 = 7. The minimum of 1 keeps an empty metric from collapsing every position to 0.
    baseX_ = std::max(1, static_cast<int>((metrics.horizontalAdvance(letters) / 26 + 1) / 2));
    baseY_ = std::max(1, metrics.height());
}

DialogUnits DialogUnits::forDialogFont(std::wstring_view face, int points)
{
    registerBundledFonts();
    QFont font(substituteFamily(face));
    font.setPointSize(points);
    return DialogUnits(font);
}

int DialogUnits::x(int units) const { return scale(units, baseX_, 4); }
int DialogUnits::y(int units) const { return scale(units, baseY_, 8); }

}  // namespace platform::qt
