// The Vintrel soft-key bar: its fifteen cells, legends and highlights, and
// what a paint shows.
#include "controls/soft_key_bar.h"

#include <panelframe/gdi.h>

#include <testing/widget_application.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QImage>

#include <utility>

namespace {

using panelframe::ToQColor;

constexpr COLORREF kBack = RGB(0, 0, 0);
// The normal text colour has the same value as the ground of a highlighted cell, so the tests
// recognise a highlight's text by its own colour, 0x33A1C9.
constexpr COLORREF kText = RGB(250, 250, 250);

// Counts the paint events that reach the widget it is installed on.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++paints;
        // Returning false passes the event on, so the bar still paints itself while it is being
        // counted.
        return false;
    }
};

class VintrelSoftBar : public testing::Test {
protected:
    void SetUp() override
    {
        font.setPixelSize(14);
        bar.setGeometry(0, 0, 400, 20);
        bar.SetDisplayFont(&font);
        bar.SetColors(kBack, kText);
    }
    // Whether any pixel of the cell differs from colour.
    bool Inked(const QImage& image, int cell, QColor colour) const
    {
        // The right and bottom edges are exclusive, so a neighbouring cell's pixels are not
        // counted.
        const RECT r = bar.Cells()[static_cast<std::size_t>(cell)].rect;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (image.pixelColor(x, y) != colour) return true;
        return false;
    }
    // Members are built in the order they are declared. This one creates the Qt application before
    // the font and the bar, which need it.
    struct Application {
        Application() { testing_support::ensureWidgetApplication(); }
    } application;  // before the bar
    // The bar is given the address of this font. Declared before the bar, it is also destroyed
    // after it.
    QFont font;
    vintrel::CMainStatic bar;
};

TEST_F(VintrelSoftBar, FifteenCellsAtFiftiethsOfTheWidth)
{
    // The cells are worked out from the bar's current size, so this has to follow setGeometry.
    bar.BuildCells();
    ASSERT_EQ(bar.Cells().size(), 15u);
    // Legend k runs from fiftieth 10k + 1 to 10k + 9. For k = 1 at a width of 400 that is 11 * 8 =
    // 88 to 19 * 8 = 152, with a bracket one fiftieth wide on each side.
    const std::pair<int, int> legends[] = {{8, 72}, {88, 152}, {168, 232}, {248, 312}, {328, 392}};
    for (int k = 0; k < 5; ++k) {
        const auto& open = bar.Cells()[static_cast<std::size_t>(3 * k)];
        const auto& legend = bar.Cells()[static_cast<std::size_t>(3 * k + 1)];
        const auto& close = bar.Cells()[static_cast<std::size_t>(3 * k + 2)];
        EXPECT_EQ(legend.rect.left, legends[k].first) << k;
        EXPECT_EQ(legend.rect.right, legends[k].second) << k;
        EXPECT_EQ(open.rect.right - open.rect.left, 8) << k;
        EXPECT_EQ(close.rect.right - close.rect.left, 8) << k;
        EXPECT_EQ(open.text, QStringLiteral("[")) << k;
        EXPECT_EQ(close.text, QStringLiteral("]")) << k;
        for (const auto* cell : {&open, &legend, &close}) {
            EXPECT_EQ(cell->rect.top, 0);
            EXPECT_EQ(cell->rect.bottom, 20);
            EXPECT_FALSE(cell->highlighted);
        }
    }
    EXPECT_EQ(bar.Cells().back().rect.right, 400);

    // A width that does not divide: edges multiply before they divide.
    vintrel::CMainStatic narrow;
    narrow.setGeometry(0, 0, 129, 13);
    narrow.BuildCells();
    EXPECT_EQ(narrow.Cells()[1].rect.left, 2);   // 129 * 1 / 50
    // 1161 / 50 gives 23. Dividing first would give 2 * 9 = 18, and the error would grow towards
    // the right end of the bar.
    EXPECT_EQ(narrow.Cells()[1].rect.right, 23);  // 129 * 9 / 50
    EXPECT_EQ(narrow.Cells()[14].rect.left, 126);  // 129 * 49 / 50
}

TEST_F(VintrelSoftBar, WithoutLabelsOnlyTheBracketsShowInTheNormalColours)
{
    bar.BuildCells();
    const QImage image = bar.grab().toImage();
    // Each key has three cells in a row: the opening bracket at 3k, the legend at 3k + 1 and the
    // closing bracket at 3k + 2.
    for (int k = 0; k < 5; ++k) {
        EXPECT_TRUE(Inked(image, 3 * k, ToQColor(kBack))) << k;
        EXPECT_FALSE(Inked(image, 3 * k + 1, ToQColor(kBack))) << k;
        EXPECT_TRUE(Inked(image, 3 * k + 2, ToQColor(kBack))) << k;
        EXPECT_TRUE(bar.Label(k + 1).isEmpty());
    }
    // No highlight text colour anywhere.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ASSERT_NE(image.pixelColor(x, y), QColor(0x33, 0xA1, 0xC9)) << x;
}

TEST_F(VintrelSoftBar, LabelsGoToTheFiveLegendCellsAndRedrawAtOnce)
{
    bar.BuildCells();
    bar.show();
    // The paint caused by showing the bar is dealt with before the counter is installed, so it is
    // not counted.
    QCoreApplication::processEvents();
    PaintCounter counter;
    bar.installEventFilter(&counter);
    bar.SetLabels(" POS ", " PRG ", "", " PAR ", " DGN ");
    bar.SetLabels(" POS ", " PRG ", "", " PAR ", " DGN ");
    // No events are processed between the two calls, so two paints mean that each call repaints
    // before it returns, even when the labels have not changed.
    EXPECT_EQ(counter.paints, 2);
    EXPECT_EQ(bar.Label(1), QStringLiteral(" POS "));
    EXPECT_EQ(bar.Label(3), QString());
    EXPECT_EQ(bar.Label(5), QStringLiteral(" DGN "));
    // The fifth legend is cell 3 * 4 + 1 = 13.
    EXPECT_EQ(bar.Cells()[13].text, QStringLiteral(" DGN "));
    const QImage image = bar.grab().toImage();
    EXPECT_TRUE(Inked(image, 1, ToQColor(kBack)));
    // Cell 7 is the third legend. Its empty label must leave the ground bare.
    EXPECT_FALSE(Inked(image, 7, ToQColor(kBack)));
}

TEST_F(VintrelSoftBar, HighlightsNeverReachTheFifthLegend)
{
    bar.BuildCells();
    bar.SetLabels(" A ", " B ", " C ", " D ", " E ");
    // There are four flags for five legends, in order from the first, so the fifth has no flag of
    // its own.
    bar.SetHighlights(1, 0, 1, 0);
    EXPECT_TRUE(bar.IsHighlighted(1));
    EXPECT_FALSE(bar.IsHighlighted(2));
    EXPECT_TRUE(bar.IsHighlighted(3));
    EXPECT_FALSE(bar.IsHighlighted(5));
    // The highlighted legend's ground and text take the highlight colours
    // (COLORREF 0x00FAFAFA and 0x00C9A133).
    QImage image = bar.grab().toImage();
    const RECT first = bar.Cells()[1].rect;
    // A pixel in the bottom left corner lies clear of the letters and shows the ground colour.
    EXPECT_EQ(image.pixelColor(first.left + 1, first.bottom - 1), QColor(250, 250, 250));
    EXPECT_EQ(image.pixelColor(bar.Cells()[4].rect.left + 1, 19), ToQColor(kBack));
    bool highlightText = false;
    // The edges of letters may be blended with the ground, so one pixel of the exact text colour
    // is enough.
    for (int y = first.top; y < first.bottom; ++y)
        for (int x = first.left; x < first.right; ++x)
            highlightText = highlightText || image.pixelColor(x, y) == QColor(0x33, 0xA1, 0xC9);
    EXPECT_TRUE(highlightText);

    // The page menus clear all four; nothing lights the fifth.
    bar.SetHighlights(1, 1, 1, 1);
    EXPECT_FALSE(bar.IsHighlighted(5));
    bar.SetHighlights(0, 0, 0, 0);
    for (int k = 1; k <= 5; ++k) EXPECT_FALSE(bar.IsHighlighted(k)) << k;
}

TEST_F(VintrelSoftBar, TextSitsAtTheTopOfItsCell)
{
    // The cells are made much taller than the 14 pixel font, so text centred at about 30 would
    // reach below the limit of 25.
    bar.setGeometry(0, 0, 400, 60);
    bar.BuildCells();
    bar.SetLabels(" POS ", "", "", "", "");
    const QImage image = bar.grab().toImage();
    int lowest = -1;
    const RECT r = bar.Cells()[1].rect;
    // Rows are scanned downwards, so the last assignment leaves the lowest inked row.
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (image.pixelColor(x, y) != ToQColor(kBack)) lowest = y;
    // Without any ink the value stays -1, which would pass the upper limit below. This check rules
    // that out first.
    ASSERT_GE(lowest, 0);
    EXPECT_LT(lowest, 25);
}

}  // namespace
