/*
 * Derives row, page and font heights from the screen height, once for the default window and again
 * whenever a host supplies a size.
 */
#include "plugin/screen_layout.h"

namespace {

int Truncated(double value)
{
    return static_cast<int>(value);
}

}  // namespace

ScreenLayout ScreenLayout::Defaults()
{
    ScreenLayout layout;
    // A screen height of 290 gives rows of 16, a page of 210 and fonts of 14 and 12.
    layout.rowHeight = Truncated(0.056 * layout.screenHeight);
    layout.pageHeight = layout.screenHeight - 5 * layout.rowHeight;
    layout.largeFontHeight = Truncated(0.9 * layout.rowHeight);
    layout.smallFontHeight = Truncated(0.8 * layout.rowHeight);
    return layout;
}

bool ScreenLayout::ApplyHostSize(int width, int height)
{
    if (width <= 0 || height <= 0)
        return false;
    screenHeight = height;
    screenWidth = width;
    screenLeft = 0;
    screenTop = 0;
    rowHeight = Truncated(0.08 * height);
    // The five rows hold the title, key-in and message lines and the double-height status strip.
    pageHeight = height - 5 * rowHeight;
    largeFontHeight = Truncated(0.65 * rowHeight);
    smallFontHeight = Truncated(0.45 * rowHeight);
    windowWidth = width + 150;
    windowHeight = height + 150;
    hostSized = true;
    return true;
}

ScreenLayout& PluginLayout()
{
    static ScreenLayout layout = ScreenLayout::Defaults();
    return layout;
}
