#pragma once
// What a text grid shows on screen, taken from the widget as it paints
// itself: each cell with a text has its background over most of its area
// and its text drawn in its text colour.
#include <panelframe/coordinate_static.h>
#include <panelframe/gdi.h>

#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <string>

inline bool NearColour(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
           std::abs(a.blue() - b.blue()) < 40;
}

inline void ExpectGridPainted(CWelmarcCoordinateStatic& grid, const std::string& name)
{
    SCOPED_TRACE(name);
    const QImage shown = grid.grab().toImage();
    ASSERT_FALSE(shown.isNull());
    ASSERT_EQ(shown.size(), grid.size());
    int cellsChecked = 0;
    for (const panelframe::GridRow& row : grid.Rows()) {
        for (const panelframe::GridCell& cell : row) {
            // Inside the 1-pixel inset every cell is drawn with.
            const QRect area = panelframe::ToQRect(cell.rect).adjusted(1, 1, -1, -1).intersected(shown.rect());
            if (cell.text.trimmed().isEmpty() || area.width() < 3 || area.height() < 3)
                continue;
            const QColor back = panelframe::ToQColor(cell.backColor);
            const QColor text = panelframe::ToQColor(cell.textColor);
            int backPixels = 0;
            int textPixels = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x) {
                    const QColor pixel = shown.pixelColor(x, y);
                    backPixels += pixel == back;
                    textPixels += NearColour(pixel, text) && !NearColour(pixel, back);
                }
            const std::string what = cell.text.toStdString();
            EXPECT_GT(backPixels, area.width() * area.height() / 3) << what;
            EXPECT_GT(textPixels, 0) << what;
            ++cellsChecked;
        }
    }
    EXPECT_GT(cellsChecked, 0);
}
