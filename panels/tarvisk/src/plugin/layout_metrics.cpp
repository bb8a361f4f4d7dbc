/*
 * Works out a set of layout sizes from a screen size, and holds the shared record.
 * SizedLayoutMetrics only returns its result; the caller must store it in LayoutMetrics().
 */
#include "plugin/layout_metrics.h"

namespace {

int Scaled(double factor, int value)
{
    return static_cast<int>(factor * value);
}

}  // namespace

TarviskLayoutMetrics SizedLayoutMetrics(int width, int height)
{
    TarviskLayoutMetrics metrics;
    metrics.screenHeight = height;
    metrics.screenWidth = width;
    metrics.rowHeight = Scaled(0.08, height);
    metrics.lineHeight = Scaled(0.07, height);
    metrics.screenLeft = 0;
    metrics.screenTop = 0;
    // Fonts derive from the truncated row height: height 480 gives row 38 and large font 34.
    metrics.largeFontHeight = Scaled(0.9, metrics.rowHeight);
    metrics.smallFontHeight = Scaled(0.65, metrics.rowHeight);
    metrics.inputFontHeight = Scaled(0.85, metrics.rowHeight);
    metrics.windowWidth = width + 150;
    metrics.windowHeight = height + 150;
    metrics.hostSized = true;
    return metrics;
}

TarviskLayoutMetrics& LayoutMetrics()
{
    static TarviskLayoutMetrics metrics;
    return metrics;
}
