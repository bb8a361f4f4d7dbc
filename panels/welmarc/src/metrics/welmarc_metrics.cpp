/*
 * Computes the screen's sizes from its width and height and turns them into rectangles. Defaults
 * and MetricsFromHost fill in the base sizes and pass their own factors to Derive; PlaceScreen
 * then reads the finished record. PluginMetrics holds the one shared record, which starts from the
 * defaults.
 */
#include "metrics/welmarc_metrics.h"

namespace {

// Conversion of the double product toward zero, as the layout was measured.
int Trunc(double value)
{
    return static_cast<int>(value);
}

struct Factors {
    double row, softKeys, largeFont, mediumFont, smallFont;
};

// Each value reads the ones before it: the order is binding.
void Derive(WelmarcMetrics& metrics, const Factors& factors)
{
    // With the default height of 380 the row is 21 (21.28 cut) and the soft key bar 62.
    metrics.rowHeight = Trunc(metrics.screenHeight * factors.row);
    metrics.softKeyBarHeight = Trunc(metrics.screenHeight * factors.softKeys);
    // The page takes what four rows and the bar leave, 380 - 84 - 62 = 234, so the pixels lost in
    // truncation end up here and the heights still add up to the screen.
    metrics.pageHeight = metrics.screenHeight - 4 * metrics.rowHeight - metrics.softKeyBarHeight;
    metrics.largeFontHeight = Trunc(metrics.rowHeight * factors.largeFont);
    // Fonts scale from the truncated row: 21 * 0.8 = 16.8 gives 16.
    metrics.mediumFontHeight = Trunc(metrics.rowHeight * factors.mediumFont);
    metrics.smallFontHeight = Trunc(metrics.rowHeight * factors.smallFont);
}

}  // namespace

WelmarcMetrics WelmarcMetrics::Defaults()
{
    WelmarcMetrics metrics;
    Derive(metrics, {0.056, 0.164, 1.0, 0.8, 0.7});
    return metrics;
}

int WelmarcMetrics::PageWidth() const
{
    return Trunc(screenWidth * 0.8);
}

WelmarcMetrics MetricsFromHost(int width, int height)
{
    WelmarcMetrics metrics;
    metrics.screenWidth = width;
    metrics.screenHeight = height;
    // Replaces the default offsets of 18 and 25, which PlaceScreen would otherwise add to each
    // rectangle.
    metrics.screenLeft = 0;
    metrics.screenTop = 0;
    metrics.windowWidth = width + 150;
    metrics.windowHeight = height + 150;
    metrics.fromHost = true;
    // Must come after the height is set, since Derive reads it.
    Derive(metrics, {0.06, 0.185, 0.95, 0.9, 0.8});
    return metrics;
}

WelmarcPlacement PlaceScreen(const WelmarcMetrics& m)
{
    const int pageWidth = m.PageWidth();
    const int row = m.rowHeight;
    const auto at = [&m](int x, int y, int width, int height) {
        return QRect(m.screenLeft + x, m.screenTop + y, width, height);
    };
    const int commandWidth = Trunc(pageWidth * 0.2);
    WelmarcPlacement placement;
    placement.titleStrip = at(0, 0, pageWidth, row);
    placement.menuStrip = at(0, row, pageWidth, row);
    placement.page = at(0, 2 * row, pageWidth, m.pageHeight);
    // Spans the full screen width, so it also covers the right panel's columns at the page's
    // height.
    placement.mdiPage = at(0, 2 * row, m.screenWidth, m.pageHeight);
    placement.statusStrip = at(0, m.pageHeight + 2 * row, pageWidth, row);
    placement.commandStrip = at(0, m.pageHeight + 3 * row, commandWidth, row);
    // Both widths are cut separately: a page width of 512 gives 102 and 409, one pixel short of
    // the full strip.
    placement.inputLine = at(commandWidth, m.pageHeight + 3 * row, Trunc(pageWidth * 0.8), row);
    placement.softKeyBar = at(0, m.pageHeight + 4 * row, m.screenWidth, m.softKeyBarHeight);
    placement.rightPanel = at(pageWidth, 0, m.screenWidth - pageWidth, m.screenHeight - m.softKeyBarHeight);
    return placement;
}

WelmarcMetrics& PluginMetrics()
{
    // Built on the first call; the returned reference lets a caller replace the values for later
    // readers.
    static WelmarcMetrics metrics = WelmarcMetrics::Defaults();
    return metrics;
}
