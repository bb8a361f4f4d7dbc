#include "system/screen_fonts.h"

#include <algorithm>

OstrelScreenFonts& PluginScreenFonts()
{
    static OstrelScreenFonts fonts;
    return fonts;
}

QFont ScreenFont(const QString& face, int height, int weight)
{
    QFont font;
    if (!face.isEmpty())
        font.setFamily(face);
    font.setPixelSize(std::max(1, height));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 100, 900)));
    return font;
}
