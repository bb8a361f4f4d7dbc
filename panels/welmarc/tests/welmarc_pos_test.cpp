// The Welmarc position pages and the right-hand status panel in the window
// over the fake controller: their grids, lines and texts as they start, the
// cells the controller's notifications write, and the work zero read from
// typed input.
#include "metrics/welmarc_metrics.h"
#include "system/welmarc_system.h"
#include "image_colour.h"
#include "welmarc_host_fixture.h"

#include <platform/drawtext_flags.h>
#include <platform/msg.h>

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QLabel>

#include <cstdint>
#include <string>
#include <utility>

namespace {

// Adds to the host fixture the conversions these tests need: text to a message parameter, and a
// grid rectangle to a Qt one for looking up pixels.
class WelmarcPos : public WelmarcHostTest {
protected:
    // The message carries the bare address, so the caller's buffer has to stay alive until the
    // send returns.
    static LPARAM TextParam(wchar_t* text) { return static_cast<LPARAM>(reinterpret_cast<std::intptr_t>(text)); }

    // RECT leaves out its right and bottom edges, while a QRect made from two points includes both
    // corners. Taking 1 off keeps the size: left 0 and right 168 become pixels 0 to 167, still 168
    // wide.
    static QRect ToRect(const RECT& rect)
    {
        return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
    }

    // The grids' text colour, on black. Finding it in an area means that some text was drawn
    // there.
    static inline const QColor kYellow{255, 255, 0};
};

TEST_F(WelmarcPos, AllPositionRowsAreAnEighthOfThePageHeightRoundedDown)
{
    // The default screen (page 336 x 234) and a host's larger one.
    const std::pair<int, int> sizes[] = {{0, 0}, {700, 500}};
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(width);
        WelmarcSystem& window = Create(1, width, height);
        const WelmarcMetrics& metrics = PluginMetrics();
        const CWelmarcCoordinateStatic& grid = window.PositionPage().Grid();
        EXPECT_EQ(grid.geometry(), QRect(0, 0, metrics.PageWidth(), metrics.pageHeight));
        EXPECT_EQ(grid.BackBuffer().size(), QSize(metrics.PageWidth(), metrics.pageHeight));
        ASSERT_EQ(grid.Rows().size(), 8u);
        // One whole height serves all the rows, so edges are multiples of 29 on the default page.
        // Row 4 starts at 116, where rounding 4 x 29.25 on its own would give 117.
        const int rowHeight = metrics.pageHeight / 8;
        for (int row = 0; row < 8; ++row) {
            for (const panelframe::GridCell& cell : grid.Rows()[static_cast<std::size_t>(row)]) {
                // Its rectangle is all that marks it: the edges are zero, so the row checks below
                // would fail on it for rows further down.
                if (cell.rect.right == 0) continue;  // an emptied cell
                EXPECT_EQ(cell.rect.top, row * rowHeight) << row;
                EXPECT_EQ(cell.rect.bottom, (row + 1) * rowHeight) << row;
            }
        }
        // 234 / 8 = 29.25: the last two pixel rows stay background.
        if (width == 0) {
            EXPECT_EQ(grid.Rows()[7][0].rect.bottom, 232);
        }
    }
}

TEST_F(WelmarcPos, AllPositionGridStartsWithItsHeadingsAxesAndZeros)
{
    const CWelmarcCoordinateStatic& grid = Create().PositionPage().Grid();
    // Columns 0.1, 0.4, 0.1, 0.4 of 336: edges 0, 33, 167, 200, 334. The
    // headings of rows 0 and 4 are widened over their value column, which
    // is emptied (0, 0).
    using Span = std::pair<int, int>;
    // Each width is cut to whole pixels before it is added: 33.6 gives 33 and 134.4 gives 134,
    // hence 33, 167, 200 and 334. The last two pixels of the 336 belong to no column.
    const Span axisRow[] = {{0, 33}, {33, 167}, {167, 200}, {200, 334}};
    const Span headingRow[] = {{0, 167}, {0, 0}, {167, 334}, {0, 0}};
    // Row 4 is widened on the left only. Its right half keeps two ordinary cells, which hold no
    // text.
    const Span remainingRow[] = {{0, 167}, {0, 0}, {167, 200}, {200, 334}};
    struct Row {
        const char* texts[4];
        const Span* spans;
    };
    const Row rows[] = {
        {{"指令坐标", "", "实际坐标", ""}, headingRow}, {{"X", "0.000", "X", "0.000"}, axisRow},
        {{"Y", "0.000", "Y", "0.000"}, axisRow},       {{"Z", "0.000", "Z", "0.000"}, axisRow},
        {{"剩余进给", "", "", ""}, remainingRow},       {{"X", "0.000", "", ""}, axisRow},
        {{"Y", "0.000", "", ""}, axisRow},             {{"Z", "0.000", "", ""}, axisRow},
    };
    // Left alignment is DT_LEFT, which is zero, so the first value names no alignment at all.
    const UINT left = DT_SINGLELINE | DT_VCENTER, right = DT_SINGLELINE | DT_VCENTER | DT_RIGHT;
    for (int row = 0; row < 8; ++row) {
        const auto& cells = grid.Rows()[static_cast<std::size_t>(row)];
        ASSERT_EQ(cells.size(), 4u);
        for (int col = 0; col < 4; ++col) {
            SCOPED_TRACE(testing::Message() << row << "," << col);
            const panelframe::GridCell& cell = cells[static_cast<std::size_t>(col)];
            EXPECT_EQ(cell.text, QString::fromUtf8(rows[row].texts[col]));
            // The right half of the lower block keeps the grid's centring.
            const UINT format = row >= 4 && col >= 2 ? UINT(DT_CENTER) : col % 2 == 0 ? left : right;
            // By this rule row 5 expects its value in column 1 to the right, but the empty cell in
            // column 3 centred.
            EXPECT_EQ(cell.format, format);
            EXPECT_EQ(cell.textColor, RGB(255, 255, 0));
            EXPECT_EQ(cell.backColor, RGB(0, 0, 0));
            EXPECT_EQ(Span(cell.rect.left, cell.rect.right), rows[row].spans[col]);
        }
    }
}

TEST_F(WelmarcPos, MergedHeadersDrawAcrossAndEmptiedCellsDrawNothing)
{
    CWelmarcCoordinateStatic& grid = Create().PositionPage().Grid();
    const QImage& buffer = grid.BackBuffer();
    // Each heading runs on past the 33-pixel label column it starts in.
    EXPECT_TRUE(HasColour(buffer, QRect(36, 0, 130, 29), kYellow));
    // 203 is just past the second label column's edge at 200. The next check starts at 116, the
    // top of row 4 (4 x 29).
    EXPECT_TRUE(HasColour(buffer, QRect(203, 0, 130, 29), kYellow));
    EXPECT_TRUE(HasColour(buffer, QRect(36, 116, 130, 29), kYellow));
    // Texts sent to the emptied cells show nowhere.
    const QImage before = buffer.copy();
    // The picture was copied beforehand, so drawing cannot alter what it is compared with. These
    // three cells have no width left for a text to appear in.
    grid.SetCellText(QStringLiteral("88888888"), 0, 1);
    grid.SetCellText(QStringLiteral("88888888"), 0, 3);
    grid.SetCellText(QStringLiteral("88888888"), 4, 1);
    EXPECT_EQ(grid.BackBuffer(), before);
    // An ordinary cell does change the picture.
    grid.SetCellText(QStringLiteral("88888888"), 5, 1);
    // Shows that the comparison above is able to notice a drawn text.
    EXPECT_NE(grid.BackBuffer(), before);
}

TEST_F(WelmarcPos, LargeCoordinatePageLabelsYOnlyOnAMillingMachine)
{
    for (unsigned char machineType : {1, 0}) {
        SCOPED_TRACE(int(machineType));
        WelmarcSystem& window = Create(machineType);
        const CWinWelmarcCoordinate& page = window.CoordinatePage();
        const CWelmarcCoordinateStatic& grid = page.Grid();
        EXPECT_EQ(page.Title().geometry(), QRect(0, 0, 336, 21));
        EXPECT_EQ(page.Title().Text(), "工件指令坐标");
        // The title takes 21 of the page's 234 pixels, which leaves 213 for the grid.
        EXPECT_EQ(grid.geometry(), QRect(0, 21, 336, 213));
        ASSERT_EQ(grid.Rows().size(), 4u);
        // A turning machine keeps row 1 with an empty label, so Z and F stay in rows 2 and 3 on
        // both machines.
        const char* const labels[] = {"X", machineType == 1 ? "Y" : "", "Z", "F"};
        for (int row = 0; row < 4; ++row) {
            EXPECT_EQ(grid.GetCellText(row, 0), QString::fromLatin1(labels[row])) << row;
            EXPECT_EQ(grid.Rows()[static_cast<std::size_t>(row)][0].format, UINT(DT_SINGLELINE | DT_VCENTER));
            EXPECT_EQ(grid.Rows()[static_cast<std::size_t>(row)][1].format,
                      UINT(DT_SINGLELINE | DT_VCENTER | DT_RIGHT));
            EXPECT_EQ(grid.Rows()[static_cast<std::size_t>(row)][1].rect.left, 168);
        }
        // Row 1's label cell shows nothing on a turning machine.
        const QRect yLabel = ToRect(grid.Rows()[1][0].rect);
        // Comparing the two truth values checks both passes at once: yellow has to be there when
        // milling and must be absent when turning.
        EXPECT_EQ(HasColour(grid.BackBuffer(), yLabel, kYellow), machineType == 1);
    }
}

TEST_F(WelmarcPos, LargeCoordinateTitleAndShowPage)
{
    WelmarcSystem& window = Create();
    window.SetLargeCoordinateTitle(QStringLiteral("机床实际坐标"));
    EXPECT_EQ(window.CoordinatePage().Title().Text(), "机床实际坐标");
    window.CoordinatePage().ShowPage(true);
    // isHidden reflects the page's own state. isVisible would also depend on whether its parent
    // windows are shown.
    EXPECT_FALSE(window.CoordinatePage().isHidden());
    window.CoordinatePage().ShowPage(false);
    EXPECT_TRUE(window.CoordinatePage().isHidden());
}

TEST_F(WelmarcPos, NotificationsWriteTheGridsAndThePanel)
{
    WelmarcSystem& window = Create();
    const CWelmarcCoordinateStatic& large = window.CoordinatePage().Grid();
    const CWelmarcCoordinateStatic& all = window.PositionPage().Grid();
    wchar_t absolute[] = L"   12.500";
    wchar_t machine[] = L"   -1.250";
    wchar_t remaining[] = L"    3.000";
    // The second number is the axis, counted from 0 for X. Y therefore lands in row 1 of the large
    // grid, in row 2 of the other one, below its heading, and in panel control 726 + 1. The
    // leading blanks are kept.
    platform::SendMessage(window.Handle(), 1325, 1, TextParam(absolute));
    EXPECT_EQ(large.GetCellText(1, 1), "   12.500");
    EXPECT_EQ(all.GetCellText(2, 1), "   12.500");
    EXPECT_EQ(window.PanelCellText(727), "   12.500");
    // Cells count from control 724, so 727 is cell 3.
    EXPECT_EQ(window.RightPanel().CellText(3), "   12.500");

    // This text goes to column 3, the right-hand half of the grid, and to the work zero lines of
    // the panel, which start at 730.
    platform::SendMessage(window.Handle(), 1329, 0, TextParam(machine));
    EXPECT_EQ(large.GetCellText(0, 1), "   -1.250");
    EXPECT_EQ(all.GetCellText(1, 3), "   -1.250");
    EXPECT_EQ(window.PanelCellText(730), "   -1.250");

    // The lower block has its heading in row 4 and X in row 5, so axis 2 is row 7.
    platform::SendMessage(window.Handle(), 1327, 2, TextParam(remaining));
    EXPECT_EQ(all.GetCellText(7, 1), "    3.000");

    // The value arrives in thousandths and is shown with two decimals: 1500 becomes 1.50.
    platform::SendMessage(window.Handle(), 1350, 1500, 0);
    EXPECT_EQ(large.GetCellText(3, 1), "1.50");
    EXPECT_EQ(window.PanelCellText(729), "1.50");
    // The number is padded to five digits.
    platform::SendMessage(window.Handle(), 1353, 12, 0);
    EXPECT_EQ(window.PanelCellText(725), "N00012");
    // The tool number travels in the last parameter, while the M number below travels in the one
    // before it.
    platform::SendMessage(window.Handle(), 1332, 0, 5);
    EXPECT_EQ(window.PanelCellText(734), "T5");
    platform::SendMessage(window.Handle(), 1341, 3, 0);
    EXPECT_EQ(window.PanelCellText(733), "M3");
}

TEST_F(WelmarcPos, StatusPanelLinesAndStartTexts)
{
    WelmarcSystem& window = Create();
    CWinWelmarcPosRight& panel = window.RightPanel();
    // Panel 84 wide, lines 21 high: d 21, q 63, l 52, s 31, t 27.
    struct Place {
        int id;
        QRect place;
        const char* text;
    };
    const Place places[] = {
        {711, {0, 0, 84, 21}, "运行程序索引"}, {724, {0, 21, 21, 21}, "%-1"},     {725, {21, 21, 63, 21}, "N0000"},
        {712, {0, 42, 84, 21}, "机床指令位置"}, {717, {0, 63, 21, 21}, "X"},      {726, {21, 63, 63, 21}, "0.000"},
        {720, {0, 126, 21, 21}, "F"},          {729, {21, 126, 63, 21}, "0.000"}, {713, {0, 147, 84, 21}, "工件坐标零点"},
        {721, {0, 168, 21, 21}, "X"},          {723, {0, 210, 21, 21}, "Z"},      {732, {21, 210, 63, 21}, "0.000"},
        {714, {0, 231, 52, 21}, "主轴修调"},   {736, {52, 231, 31, 21}, "%100"},  {715, {0, 252, 52, 21}, "进给修调"},
        {737, {52, 252, 31, 21}, "%100"},      {716, {0, 273, 52, 21}, "快速修调"}, {738, {52, 273, 31, 21}, "%100"},
        {733, {0, 294, 27, 21}, "M1"},         {734, {27, 294, 27, 21}, "T0"},    {735, {54, 294, 27, 21}, "CT0"},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.id);
        QWidget* control = panel.Control(p.id);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->geometry(), p.place);
        QString text;
        // The panel mixes two kinds of control. One that is not a QLabel is cast to CBaseStatic
        // without a check, so a third kind in the table would need a branch of its own.
        if (auto* label = qobject_cast<QLabel*>(control)) {
            text = label->text();
            EXPECT_EQ(label->font(), window.MediumFont());
        } else {
            auto* field = static_cast<CBaseStatic*>(control);
            field->GetText(text);
            EXPECT_EQ(field->DisplayFont(), &window.SmallFont());
            EXPECT_EQ(field->BackgroundColor(), RGB(250, 250, 250));
            // Ids from 724 up are the values, in blue. The headings below that are black.
            EXPECT_EQ(field->TextColor(), p.id >= 724 ? RGB(0, 0, 255) : RGB(0, 0, 0));
        }
        EXPECT_EQ(text, QString::fromUtf8(p.text));
    }
    // Cells past either end are not there: nothing is written or read.
    window.SetPanelCellText(739, QStringLiteral("x"));
    // 723 is one below the first cell but is a real control, the Z label. A missing lower bound
    // would overwrite it, which the label check at the end would reveal.
    window.SetPanelCellText(723, QStringLiteral("x"));
    EXPECT_EQ(window.PanelCellText(739), "");
    EXPECT_EQ(panel.CellText(-1), "");
    QString labelText = static_cast<QLabel*>(panel.Control(723))->text();
    EXPECT_EQ(labelText, "Z");
}

TEST_F(WelmarcPos, TurningHidesTheYLinesOfThePanel)
{
    // Lines 4 and 9: command and work zero Y, label and value.
    const int yLines[] = {718, 727, 722, 731};
    const int others[] = {717, 726, 719, 728, 721, 730, 723, 732};
    for (unsigned char machineType : {1, 0}) {
        SCOPED_TRACE(int(machineType));
        CWinWelmarcPosRight& panel = Create(machineType).RightPanel();
        // Compared in both directions, so the milling pass also proves that the Y lines are not
        // hidden there.
        for (int id : yLines) EXPECT_EQ(panel.Control(id)->isHidden(), machineType == 0) << id;
        for (int id : others) EXPECT_FALSE(panel.Control(id)->isHidden()) << id;
    }
}

TEST_F(WelmarcPos, WorkZeroInputIsReadAsTyped)
{
    CWinWelmarcPosRight& panel = Create().RightPanel();
    // A value no case produces, so an untouched cell can be told from one set to 0.000.
    const char* old = "9.999";
    // 97 characters of a Y number, then an X past the 99 walked.
    const std::string longLine = "Y5." + std::string(96, '0') + "X3";
    struct Case {
        std::string text;
        int entry;
        const char* x;
        const char* y;
        const char* z;
    };
    // Entries 54 and 60 are accepted, and 55 and 61 leave the cells alone. An axis without a
    // number counts as zero. In X7F100Y1 the F ends the X number, its own 100 is dropped, and Y is
    // read as usual.
    const Case cases[] = {
        {"X10Y20", 54, "10.000", "20.000", old},
        {"X10Y20", 60, "10.000", "20.000", old},
        {"X10Y20", 55, old, old, old},  // G55: the panel is not the place for it
        {"X10Y20", 61, old, old, old},
        {"Z-3.5", 54, old, old, "-3.500"},
        {"X", 54, "0.000", old, old},
        {"X1X2", 54, "2.000", old, old},  // the later word wins
        {"10X5", 54, "5.000", old, old},  // what comes before an axis names none
        {"X7F100Y1", 54, "7.000", "1.000", old},
        {"F100", 54, old, old, old},
        {"", 54, old, old, old},
        {longLine, 54, old, "5.000", old},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " on " + std::to_string(c.entry));
        // Cells 6 to 8 are the X, Y and Z work zeros, controls 730 to 732. They are set again for
        // each case because the panel is shared.
        for (int index = 6; index < 9; ++index) panel.SetCellText(QString::fromLatin1(old), index);
        panel.ApplyWorkZeroInput(QString::fromStdString(c.text), c.entry);
        EXPECT_EQ(panel.CellText(6), c.x);
        EXPECT_EQ(panel.CellText(7), c.y);
        EXPECT_EQ(panel.CellText(8), c.z);
        // The entry is remembered even when it is one whose input is not taken, such as 55.
        EXPECT_EQ(panel.CoordinateEntry(), c.entry);
    }
}

TEST_F(WelmarcPos, WorkZeroInputComesFromTheInputLine)
{
    WelmarcSystem& window = Create();
    window.InputLine().SetText(QStringLiteral("X10Y20"));
    window.RightPanel().ApplyWorkZeroInput(54);
    EXPECT_EQ(window.RightPanel().WorkZeroText(), "X10Y20");
    EXPECT_EQ(window.PanelCellText(730), "10.000");
    EXPECT_EQ(window.PanelCellText(731), "20.000");
    // No Z was typed, so the cell keeps its starting text.
    EXPECT_EQ(window.PanelCellText(732), "0.000");
}

TEST_F(WelmarcPos, WorkZeroInputFollowsTheWorkCoordinatePagesEntry)
{
    WelmarcSystem& window = Create();
    window.InputLine().SetText(QStringLiteral("X10Y20"));
    window.WorkCoordinatePage().PageDown();
    // Makes sure that the unchanged cell below is due to entry 55 and not to a page that failed to
    // move.
    ASSERT_EQ(window.WorkCoordinatePage().Entry(), 55);
    window.ApplyWorkZeroInput();
    EXPECT_EQ(window.PanelCellText(730), "0.000");
    window.WorkCoordinatePage().PageUp();
    window.ApplyWorkZeroInput();
    // The input line was not typed into again: the same text is applied once the entry is back at
    // 54, so the refused attempt did not use it up.
    EXPECT_EQ(window.PanelCellText(730), "10.000");
    EXPECT_EQ(window.PanelCellText(731), "20.000");
}

}  // namespace
