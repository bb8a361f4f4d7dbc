/*
 * Gives a dialog its font and fixed size and places controls from template rectangles through
 * units_, which is built from the same font the window gets.
 */
#include "core/dialog_template.h"

#include "core/options_state.h"

#include <platform/qt/fonts.h>

namespace options {

QFont DialogFont(std::wstring_view face)
{
    constexpr int kTemplatePoints = 8;
    // Registered before the families are set, so that the font can resolve to a bundled one.
    platform::qt::registerBundledFonts();
    QFont font;
    font.setFamilies(platform::qt::familiesFor(face));
    font.setPointSize(kTemplatePoints);
    return font;
}

DialogTemplate::DialogTemplate(QWidget* window, std::wstring_view face, int width, int height)
    : window_(window), units_(DialogFont(face))
{
    window_->setFont(DialogFont(face));
    window_->setFixedSize(units_.size(width, height));
}

void DialogTemplate::place(QWidget* control, int x, int y, int w, int h) const
{
    control->setGeometry(units_.rect(x, y, w, h));
}

QString LanText(std::wstring_view key)
{
    return QString::fromStdWString(GetLanText(key));
}

QString LanText(std::wstring_view key, std::wstring_view tail)
{
    return QString::fromStdWString(GetLanText(key).append(tail));
}

}  // namespace options
