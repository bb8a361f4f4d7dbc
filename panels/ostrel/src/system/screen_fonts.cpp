#include "system/screen_fonts.h"

#include <platform/qt/fonts.h>

#include <algorithm>

OstrelScreenFonts& PluginScreenFonts()
{
    static OstrelScreenFonts fonts;
    return fonts;
}

QFont ScreenFont(std::wstring_view face, int height, int weight)
{
    // The em height in pixels (a negative height for the font table).
    return platform::qt::makeFont(face, -std::max(1, height), std::clamp(weight, 100, 900));
}
