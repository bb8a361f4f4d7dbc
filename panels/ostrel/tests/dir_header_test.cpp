// The program directory header: its cells laid out on the client size, the
// one cell per row that can be written, and the program counts.
#include "pages/dir_header.h"

#include <panelframe/gdi.h>
#include <platform/drawtext_flags.h>
#include <testing/widget_application.h>

#include <gtest/gtest.h>

namespace {

// Lays out a header of fixed size and checks its cells by row and index, then their texts after
// writes and the pixels it paints. The application object is created once for the suite, before
// the first header, because a QWidget cannot exist without it.
class DirHeaderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing_support::ensureWidgetApplication(); }
    void SetUp() override
    {
        // The size comes before InitCells, which divides it. Neither side divides evenly, so
        // rounding shows: 301 / 3 gives edges 100 and 200, 92 / 3 gives 30 and 61, and the last
        // cell ends on the full size.
        header.resize(301, 92);
        header.InitCells();
    }
    CHeadStatic header;
};

TEST_F(DirHeaderTest, CellsFillThreeRowsOfTheClientArea)
{
    struct Cell {
        int row, index;
        RECT rect;
        UINT format;
        const char* text;
    } const cells[] = {
        {0, 0, {0, 0, 150, 30}, DT_CENTER, "PROGRAM(NUM)"},
        {0, 1, {150, 0, 301, 30}, DT_CENTER, "MEMORY(CHAR)"},
        {1, 0, {0, 30, 100, 61}, DT_CENTER, "USED"},
        {1, 1, {100, 30, 200, 61}, DT_LEFT, ""},
        {1, 2, {200, 30, 301, 61}, DT_LEFT, "0"},
        {2, 0, {0, 61, 100, 92}, DT_CENTER, "FREE"},
        {2, 1, {100, 61, 200, 92}, DT_LEFT, ""},
        {2, 2, {200, 61, 301, 92}, DT_LEFT, "524320"},
    };
    // The sizes are asserted first, because the loop below indexes the rows unchecked.
    ASSERT_EQ(header.Row(0).size(), 2u);
    ASSERT_EQ(header.Row(1).size(), 3u);
    ASSERT_EQ(header.Row(2).size(), 3u);
    for (const Cell& c : cells) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.index);
        const HeadCell& cell = header.Row(c.row)[static_cast<std::size_t>(c.index)];
        EXPECT_TRUE(cell.rect == c.rect) << cell.rect.left << " " << cell.rect.top << " " << cell.rect.right << " "
                                         << cell.rect.bottom;
        EXPECT_EQ(cell.format, c.format);
        EXPECT_EQ(cell.text, c.text);
    }
}

TEST_F(DirHeaderTest, SetCellTextWritesCellOneOfTheRow)
{
    header.SetCellText(QStringLiteral("12"), 0);
    EXPECT_EQ(header.Row(0)[1].text, "12");  // the MEMORY(CHAR) caption is gone
    EXPECT_EQ(header.Row(0)[0].text, "PROGRAM(NUM)");
    // Rows run from 0 to 2; a write to any other row is ignored.
    header.SetCellText(QStringLiteral("x"), 3);
    header.SetCellText(QStringLiteral("x"), -1);
    EXPECT_EQ(header.Row(2)[1].text, "");
}

TEST_F(DirHeaderTest, FreeCountNeverShowsBelowZero)
{
    // Free is 144 minus used, held at zero: 10 leaves 134, and 150 gives 0, not -6. The used count
    // itself is shown unclamped.
    const std::pair<int, const char*> counts[] = {{0, "144"}, {10, "134"}, {144, "0"}, {150, "0"}};
    for (const auto& [used, free] : counts) {
        header.ShowProgramCounts(used);
        EXPECT_EQ(header.Row(1)[1].text, QString::number(used));
        EXPECT_EQ(header.Row(2)[1].text, free) << used;
    }
    // The memory column stays as it was.
    EXPECT_EQ(header.Row(1)[2].text, "0");
    EXPECT_EQ(header.Row(2)[2].text, "524320");
}

TEST_F(DirHeaderTest, TextsSitOnTheBackgroundColourAndNothingElseIsFilled)
{
    header.SetColors(RGB(0, 0, 255), RGB(255, 255, 255));
    QImage image(header.size(), QImage::Format_RGB32);
    image.fill(Qt::green);
    // Empty render flags keep Qt from painting the widget background, so green survives wherever
    // the header itself draws nothing.
    header.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    // Centre of the "USED" text (background or glyph), and the empty
    // used-count cell's middle.
    EXPECT_NE(image.pixelColor(50, 45), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(150, 45), QColor(Qt::green));
}

}  // namespace
