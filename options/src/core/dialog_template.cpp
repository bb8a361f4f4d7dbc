#include "core/dialog_template.h"

#include "core/options_state.h"

#include <platform/qt/fonts.h>

namespace options {
namespace {

constexpr int kTemplatePoints = 8;

QFont TemplateFont(std::wstring_view face)
{
    platform::qt::registerBundledFonts();
    QFont font;
    font.setFamilies(platform::qt::familiesFor(face));
    font.setPointSize(kTemplatePoints);
    return font;
}

}  // namespace

DialogTemplate::DialogTemplate(QWidget* window, std::wstring_view face, int width, int height)
    : window_(window), units_(TemplateFont(face))
{
    window_->setFont(TemplateFont(face));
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

}  // namespace options
