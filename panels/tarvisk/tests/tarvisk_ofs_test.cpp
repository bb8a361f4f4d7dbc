// The offset page (TOOL PARAM) over the real controller, in a fresh user
// data folder: its views and soft keys, its labels and key-in lines, INPUT
// writing the tool offset and work offset tables, and the refills the
// controller asks for.
#include "running_controller.h"

#include "keypad/key_table.h"
#include "pages/page_ofs.h"
#include "plugin/layout_metrics.h"
#include "system/tarvisk_sys.h"

#include <controllor/messages.h>
#include <panelframe/gdi.h>
#include <platform/message.h>

#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <vector>

namespace {

using namespace tarvisk::keypad;

// The controller's table calls take their arguments by address; these wrappers let the tests pass
// plain numbers. A tool's kinds run from 0 to 3, and kind k is shown in column k + 1 of the tool's
// row, row being tool - 1.
double Offset(int tool, int kind) { return conSysGetOffsetValue(&tool, &kind); }
void SetOffset(int tool, int kind, double value) { conSysSetOffsetValue(&tool, &kind, &value); }
// Entries are numbered differently from the rows of the work list: entry 1 is the row keyed 54 at
// the top, entry 0 the row keyed 60 below the six G systems. Axis a is shown in column a + 1.
double Work(int entry, unsigned char axis) { return conSysGetWorkcoord(&entry, &axis); }

// The column comes first here, although Rows() is nested row first. A negative index becomes a
// huge size_t in the cast, so at() throws instead of reading outside the table.
QString CellOf(const CListPanel& list, int column, int row)
{
    return list.Rows().at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column)).text;
}

class TarviskOfs : public RunningController {
protected:
    void SetUp() override
    {
        RunningController::SetUp();
        const wchar_t* names[] = {L"tarvisk\\e68m"};
        int count = 1;
        // The data set has to be in place before the window exists, since the tests expect its
        // values in the lists. A failure here skips the test body, and TearDown still runs with a
        // null window, which reset() accepts.
        ASSERT_EQ(conCopySysData(names, &count), 1);
        // LayoutMetrics() hands out shared state, so it is put back to its defaults before the
        // window takes its size from it; sizes left by an earlier test would shift every rectangle
        // checked below.
        LayoutMetrics() = TarviskLayoutMetrics{};
        window = std::make_unique<CTarviskSys>();
        window->Create(CTarviskSys::kTemplateId, nullptr);
        window->resize(LayoutMetrics().windowWidth, LayoutMetrics().windowHeight);
        window->show();
        window->OnPowerOn();
    }
    void TearDown() override
    {
        // The window goes while the controller is still running. Left to the fixture's destructor
        // it would outlive RunningController::TearDown().
        window.reset();
        RunningController::TearDown();
    }

    CPageOfs& Page() { return window->OffsetPage(); }
    const CListPanel& Tools() { return Page().ToolOffsetList(); }
    const CListPanel& WorkList() { return Page().WorkOffsetList(); }
    void Enter() { window->PressKey(kToolParamKey); }
    // Keys 1 to 5 belong to items 0 to 4 of the soft key bar; 0 and 6 are the outer keys, which
    // page the list.
    void SoftKey(int k) { window->PressKey(SoftKeyId(k)); }
    // Each text into its key-in line, from line 0.
    void Type(std::initializer_list<const char*> lines)
    {
        int k = 0;
        for (const char* text : lines) window->KeyInLine(k++).SetText(QString::fromUtf8(text));
    }
    void Input() { window->PressKey(kInputKey); }
    QString Line(int k) { return window->KeyInLine(k).Text(); }
    QString Title(int cell) { return window->TitleBar().Cells().at(static_cast<std::size_t>(cell)).text; }
    QString BarLabel(int item) { return window->SoftKeyBar().Items().at(static_cast<std::size_t>(item)).label; }
    // Returns the first pressed item, or -1 when the bar shows none. Soft key k is item k - 1, so
    // key 4 is reported as 3.
    int PressedItem()
    {
        const auto& items = window->SoftKeyBar().Items();
        for (std::size_t k = 0; k < items.size(); ++k)
            if (items[k].pressed) return static_cast<int>(k);
        return -1;
    }

    std::unique_ptr<CTarviskSys> window;
};

TEST(TarviskOfsNumbers, KeyInLinesReadAsCNumbers)
{
    // Leading blanks and a sign are accepted and reading stops at the first character that is no
    // digit, so "12.9" gives 12 and "60X" gives 60. No digit at all, or a number too large for an
    // int, gives no value instead of a clamped one.
    struct IntegerCase {
        const char* text;
        std::optional<int> value;
    } const integers[] = {
        {"5", 5}, {" +7", 7}, {"-3", -3}, {"12.9", 12}, {"60X", 60}, {"", std::nullopt}, {"-", std::nullopt},
        {"X5", std::nullopt}, {"99999999999", std::nullopt},
    };
    for (const IntegerCase& c : integers) EXPECT_EQ(tarvisk::LeadingInteger(QString::fromUtf8(c.text)), c.value) << c.text;
    // An exponent counts only when digits follow it: "1E3" is 1000 but "2E" is 2. Words and
    // hexadecimal, which the C library's strtod would take, are not read as such: "INF" gives
    // nothing and "0X10" stops after the 0. A value beyond the range of a double, such as "1E400",
    // gives nothing.
    struct DecimalCase {
        const char* text;
        std::optional<double> value;
    } const decimals[] = {
        {"1.5", 1.5},   {"-.5", -0.5}, {"5.", 5.0},  {"+2.25", 2.25}, {"1E3", 1000.0}, {"2E", 2.0},
        {"1.5X", 1.5},  {".", std::nullopt}, {"-", std::nullopt}, {"X1", std::nullopt}, {"INF", std::nullopt},
        {"NAN", std::nullopt}, {"0X10", 0.0}, {"1E400", std::nullopt}, {"刀1", std::nullopt},
    };
    for (const DecimalCase& c : decimals) EXPECT_EQ(tarvisk::LeadingDecimal(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(TarviskOfsPlacement, GridsLieWhereThePageSaysForItsSize)
{
    // Width 402, height 251 and line height 15 give edges at x = 8 and x = 402 - 5 = 397. The
    // header takes two lines (0 to 30), the machine block three (30 to 75), and the tool strip the
    // last one (236 to 251) over half the width. Some rectangles overlap because they belong to
    // different views.
    const CPageOfs::Placement at = CPageOfs::PlacementFor(402, 251, 15);
    const std::vector<std::pair<RECT, RECT>> expected = {
        {at.header, RECT{8, 0, 397, 30}},        {at.machine, RECT{8, 30, 397, 75}},
        {at.offsetHeader, RECT{8, 30, 397, 45}}, {at.toolOffsets, RECT{8, 45, 397, 236}},
        {at.toolRegister, RECT{8, 30, 397, 236}}, {at.workOffsets, RECT{8, 75, 397, 236}},
        {at.toolStrip, RECT{8, 236, 201, 251}},
    };
    // The comparison sits inside EXPECT_TRUE, so a failure prints no rectangles; the index says
    // which entry of the table is meant.
    for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_TRUE(expected[k].first == expected[k].second) << k;
}

TEST_F(TarviskOfs, EnteringShowsTheToolOffsetsLabelsAndKeyInLines)
{
    // Both values are stored before the page is entered, so entering has to read the tables. Tool
    // 3, kind 2 must appear in row 2, column 3, and tool 200 checks the last row.
    SetOffset(3, 2, -1.25);
    SetOffset(200, 3, 12.5);
    window->activeLine = 3;
    window->KeyInLine(2).SetText(QStringLiteral("9"));
    EXPECT_EQ(Page().view, CPageOfs::kNoView);
    Enter();
    EXPECT_EQ(Page().view, CPageOfs::kOffsetView);
    EXPECT_TRUE(conCmpPosDisplayMode(5));

    ASSERT_EQ(Tools().Rows().size(), 200u);
    ASSERT_EQ(Tools().Rows()[0].size(), 5u);
    EXPECT_EQ(CellOf(Tools(), 0, 0), "001");
    EXPECT_EQ(CellOf(Tools(), 0, 199), "200");
    // Tool offsets are padded on the left to nine characters with three decimals. The work list
    // shows its numbers without padding, so the expected texts of the two lists differ in form.
    EXPECT_EQ(CellOf(Tools(), 1, 0), "  100.000");  // the shipped H01
    EXPECT_EQ(CellOf(Tools(), 3, 2), "   -1.250");
    EXPECT_EQ(CellOf(Tools(), 4, 199), "   12.500");
    // The grid fills the page between the heading row and the tool strip.
    const CPageOfs::Placement at = CPageOfs::PlacementFor(Page().width(), Page().height(), LayoutMetrics().lineHeight);
    EXPECT_TRUE(Tools().Rect() == at.toolOffsets);
    EXPECT_EQ(Tools().rowHeight, LayoutMetrics().lineHeight);
    EXPECT_EQ(Tools().textColour, RGB(255, 225, 0));

    const char* titles[] = {"[TOOL OFFSET]", "", "E68", "TOOL", "1.1/20"};
    for (int cell = 0; cell < 5; ++cell) EXPECT_EQ(Title(cell), titles[cell]) << cell;
    const char* labels[] = {"OFFSET", "REGIST", "", "LIFE", "MENU"};
    for (int item = 0; item < 5; ++item) EXPECT_EQ(BarLabel(item), labels[item]) << item;
    EXPECT_EQ(PressedItem(), 0);
    EXPECT_EQ(Page().headerPanel.Label(0, 2), "[MACHINE]");
    EXPECT_EQ(Page().headerPanel.Label(0, 3), "Z");
    EXPECT_EQ(Page().headerPanel.Value(0, 3), "0.000");
    EXPECT_EQ(Page().headerPanel.Label(1, 3), "#O=");
    EXPECT_EQ(Page().offsetHeader.Label(0, 3), "RADIUS");
    EXPECT_EQ(Page().toolStrip.Label(0, 1), "M");

    // Five lines of a fifth of the zone each, emptied, the first active.
    const RECT zone = window->KeyInRect();
    // The fifth is truncated once and then multiplied, so a few pixels can stay unused on the
    // right: a zone 404 wide gives lines of 80 that end at 400. Truncating k * 0.2 * width instead
    // would give other edges.
    const int fifth = static_cast<int>(0.2 * (zone.right - zone.left));
    EXPECT_EQ(window->activeLine, 0);
    for (int k = 0; k < 5; ++k) {
        const CEditBox& line = window->KeyInLine(k);
        EXPECT_EQ(line.BoxRect().left, zone.left + k * fifth) << k;
        EXPECT_EQ(line.BoxRect().right, zone.left + (k + 1) * fifth) << k;
        EXPECT_EQ(line.BoxRect().bottom, zone.bottom - LayoutMetrics().lineHeight) << k;
        EXPECT_EQ(line.Prompt(), "") << k;
        EXPECT_EQ(line.Suffix(), ":") << k;
        EXPECT_TRUE(line.Text().isEmpty()) << k;
        EXPECT_EQ(line.IsFocused(), k == 0) << k;
    }
}

TEST_F(TarviskOfs, ChineseLabels)
{
    *conSysGetLanguageCode() = 0;
    // The language is switched after the window was created and powered on, so the labels have to
    // be chosen when a view is shown, not when the window is built.
    Enter();
    EXPECT_EQ(Title(0), QStringLiteral("[刀具补偿]"));
    EXPECT_EQ(Title(3), QStringLiteral("刀具"));
    EXPECT_EQ(BarLabel(0), QStringLiteral("补正"));
    EXPECT_EQ(Page().offsetHeader.Label(0, 1), QStringLiteral("长补正"));
    SoftKey(2);
    // Title cell 3 has another word here than in the offset view, so a change of view must rewrite
    // it even within one language.
    EXPECT_EQ(Title(3), QStringLiteral("工具"));
    EXPECT_EQ(window->KeyInLine(1).Prompt(), QStringLiteral("刀具("));
    EXPECT_EQ(CellOf(Page().ToolRegisterList(), 1, 0), QStringLiteral("刀具"));
}

TEST_F(TarviskOfs, SoftKeysWalkTheViews)
{
    Enter();
    // The steps run in sequence, each starting from the view the one before left. The same key can
    // act differently by view: key 1 leads from view 2 to view 0, but in view 3 it only marks its
    // item. Key 5 goes to the work view and back again.
    struct Step {
        int key;
        int view;
        const char* title0;
        const char* title4;
        int pressed;
    } const steps[] = {
        {1, 0, "[TOOL OFFSET]", "1.1/20", 0},  // already there: the bar stays
        {4, 2, "[TOOL OFFSET]", "1.1/20", 3},
        {2, 1, "[T-REGIST]", "2.1/1", 1},
        {4, 2, "[TOOL OFFSET]", "1.1/20", 3},
        {1, 0, "[TOOL OFFSET]", "1.1/20", 0},
        {3, 0, "[TOOL OFFSET]", "1.1/20", 2},  // no action, the bar marks the key
        {5, 3, "[WORKOFFSET]", "5.1/9", 0},
        {1, 3, "[WORKOFFSET]", "5.1/9", 0},
        {4, 3, "[WORKOFFSET]", "5.1/9", 3},
        {5, 0, "[TOOL OFFSET]", "1.1/20", 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.key);
        SoftKey(step.key);
        EXPECT_EQ(Page().view, step.view);
        EXPECT_EQ(Title(0), step.title0);
        EXPECT_EQ(Title(4), step.title4);
        EXPECT_EQ(PressedItem(), step.pressed);
    }
}

TEST_F(TarviskOfs, RegisterViewShowsItsStaticTableAndCaptions)
{
    Enter();
    SoftKey(2);
    const CListPanel& list = Page().ToolRegisterList();
    // Row 0 is the heading itself, kept as an ordinary row of the list, and the nine columns are
    // three repeats of the same group of three.
    ASSERT_EQ(list.Rows().size(), 10u);
    ASSERT_EQ(list.Rows()[0].size(), 9u);
    const char* heading[] = {"MG", "TOOL", "-D", "MG", "TOOL", "-D", "MG", "TOOL", "-D"};
    for (int column = 0; column < 9; ++column) {
        EXPECT_EQ(CellOf(list, column, 0), heading[column]);
        EXPECT_EQ(CellOf(list, column, 9), "0");
    }
    EXPECT_EQ(Page().headerPanel.Label(0, 0), "HEAD");
    EXPECT_EQ(Page().headerPanel.Label(0, 3), "NEXT");
    EXPECT_EQ(Page().headerPanel.Value(0, 3), "3");
    const char* prompts[] = {"MG(", "TOOL(", "D(", "AUX(", ""};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(window->KeyInLine(k).Prompt(), prompts[k]) << k;
        EXPECT_EQ(window->KeyInLine(k).Suffix(), k < 4 ? ")" : "") << k;
    }
    // INPUT in the register view stores nothing.
    Type({"5", "1"});
    Input();
    EXPECT_EQ(Line(1), "1");
    EXPECT_EQ(Offset(5, 0), 0.0);
    // Back to the offsets, the machine Z cell reads 0.000 again.
    SoftKey(1);
    // The register view has put NEXT and 3 into this cell, so going back must restore both the
    // label and the value.
    EXPECT_EQ(Page().headerPanel.Label(0, 3), "Z");
    EXPECT_EQ(Page().headerPanel.Value(0, 3), "0.000");
}

TEST_F(TarviskOfs, InputStoresTheFourOffsetsOfATool)
{
    Enter();
    // Paging twice moves the current row past row 4, so that INPUT for tool 5 has to move the list
    // back. The assertion after it makes sure the list really got that far.
    SoftKey(6);
    SoftKey(6);
    ASSERT_GT(Tools().TopRow(), 4);
    Type({"5", "1.5", "-0.25", "3", ".125"});
    Input();
    const double stored[] = {1.5, -0.25, 3.0, 0.125};
    const char* shown[] = {"    1.500", "   -0.250", "    3.000", "    0.125"};
    for (int kind = 0; kind < 4; ++kind) {
        EXPECT_DOUBLE_EQ(Offset(5, kind), stored[kind]) << kind;
        EXPECT_EQ(CellOf(Tools(), kind + 1, 4), shown[kind]) << kind;
        EXPECT_TRUE(Line(kind + 1).isEmpty()) << kind;
    }
    EXPECT_EQ(Line(0), "5") << "the tool number stays for the next values";
    // Row 4 is the list's current row, on the page shown.
    EXPECT_EQ(Tools().TopRow(), 4);
    // The scroll offset is in pixels, so dividing by the row height gives the first row on screen.
    // The current row and the first shown row are separate things, and both are checked.
    const int firstShown = Tools().ScrollOffset() / Tools().rowHeight;
    EXPECT_LE(firstShown, 4);
    EXPECT_LT(4, firstShown + Tools().VisibleRows());
    // The tools on either side must stay as they were, which catches a slip of one between tool
    // number and row.
    EXPECT_EQ(Offset(4, 0), 0.0);
    EXPECT_EQ(Offset(6, 0), 0.0);
}

TEST_F(TarviskOfs, InputOfAFarToolShowsItsRow)
{
    Enter();
    Type({"150", "", "2"});
    Input();
    EXPECT_DOUBLE_EQ(Offset(150, 1), 2.0);
    EXPECT_EQ(Offset(150, 0), 0.0) << "an empty line leaves its column";
    EXPECT_EQ(CellOf(Tools(), 2, 149), "    2.000");
    const int firstShown = Tools().ScrollOffset() / Tools().rowHeight;
    EXPECT_LE(firstShown, 149);
    EXPECT_LT(149, firstShown + Tools().VisibleRows());
}

TEST_F(TarviskOfs, ToolNumbersOutsideTheListStoreNothing)
{
    // A known value in the last tool shows whether 201 was clamped to 200. The check of tool 3
    // further down does the same for "-3" with its sign dropped.
    SetOffset(200, 0, 4.0);
    Enter();
    const char* tools[] = {"0", "201", "-3", "", "X"};
    for (const char* tool : tools) {
        SCOPED_TRACE(tool);
        Type({tool, "7", "8", "9", "10"});
        Input();
        // A refused tool number leaves all five lines as typed, so the operator can correct the
        // number without typing the values again.
        EXPECT_EQ(Line(0), tool);
        const char* kept[] = {"7", "8", "9", "10"};
        for (int k = 1; k < 5; ++k) EXPECT_EQ(Line(k), kept[k - 1]) << k;
        for (int number : {0, 201})
            for (int kind = 0; kind < 4; ++kind) EXPECT_EQ(Offset(number, kind), 0.0) << number << "," << kind;
    }
    EXPECT_EQ(Offset(200, 0), 4.0);
    EXPECT_EQ(Offset(3, 0), 0.0);
    // The list is searched as well as the table, since a wrong row could be redrawn without
    // anything being stored. The cells are padded, hence trimmed().
    for (int row = 0; row < 200; ++row)
        for (int column = 1; column < 5; ++column)
            ASSERT_NE(CellOf(Tools(), column, row).trimmed(), "7.000") << row;
    EXPECT_EQ(Tools().TopRow(), 0);
}

TEST_F(TarviskOfs, AValueWithoutANumberStaysTyped)
{
    // The preset stands where "INF" is typed, so a refused text can be told from one stored as
    // zero.
    SetOffset(8, 2, 6.5);
    Enter();
    Type({"8", "X", "2E1", "INF"});
    Input();
    EXPECT_EQ(Line(1), "X");
    EXPECT_EQ(Line(3), "INF");
    EXPECT_TRUE(Line(2).isEmpty());
    EXPECT_EQ(Offset(8, 0), 0.0);
    EXPECT_DOUBLE_EQ(Offset(8, 1), 20.0);
    EXPECT_DOUBLE_EQ(Offset(8, 2), 6.5);
    EXPECT_EQ(CellOf(Tools(), 3, 7), "    6.500");
}

TEST_F(TarviskOfs, WorkViewStoresTheTypedSystemsAxes)
{
    Enter();
    SoftKey(5);
    ASSERT_EQ(Page().view, CPageOfs::kWorkView);
    EXPECT_TRUE(conCmpPosDisplayMode(2));
    // The 57 rows are six systems G54 to G59, one EXT row and fifty P rows: 6 + 1 + 50.
    ASSERT_EQ(WorkList().Rows().size(), 57u);
    // The number at the start of the key is not the row number. Rows 0 to 6 carry 54 to 60, then
    // the keys jump to 101 for row 7 and end at 150 for row 56.
    const std::pair<int, const char*> keys[] = {{0, "54 G54"}, {5, "59 G59"}, {6, "60 EXT"}, {7, "101 P01"},
                                                {56, "150 P50"}};
    for (const auto& [row, key] : keys) EXPECT_EQ(WorkList().GetRowKey(row), key) << row;
    EXPECT_EQ(CellOf(WorkList(), 3, 56), "0.000");
    EXPECT_EQ(Page().machinePanel.Label(0, 1), "<X>");
    EXPECT_EQ(Page().machinePanel.Label(2, 0), "[TLM]");
    EXPECT_EQ(Page().machinePanel.Value(1, 3), "0.000");
    const char* labels[] = {"WORK", "PROCESS", "I/O PAR", "SETUP", "MENU"};
    for (int item = 0; item < 5; ++item) EXPECT_EQ(BarLabel(item), labels[item]) << item;

    // Key-in lines of 0.15, 0.34, 0.25 and 0.25 of the zone, the fifth the rest.
    const RECT zone = window->KeyInRect();
    const int w = zone.right - zone.left;
    const int lefts[] = {zone.left,
                         zone.left + static_cast<int>(0.15 * w),
                         zone.left + static_cast<int>(0.15 * w) + static_cast<int>(0.34 * w),
                         zone.left + static_cast<int>(0.15 * w) + static_cast<int>(0.34 * w) + static_cast<int>(0.25 * w),
                         zone.left + static_cast<int>(0.15 * w) + static_cast<int>(0.34 * w) +
                             2 * static_cast<int>(0.25 * w),
                         zone.right};
    const char* prompts[] = {"#(", "DATA(", "(", "(", ""};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(window->KeyInLine(k).BoxRect().left, lefts[k]) << k;
        EXPECT_EQ(window->KeyInLine(k).BoxRect().right, lefts[k + 1]) << k;
        EXPECT_EQ(window->KeyInLine(k).Prompt(), prompts[k]) << k;
    }

    Type({"60", "", "", "-2.5"});
    Input();
    EXPECT_DOUBLE_EQ(Work(0, 2), -2.5);
    EXPECT_EQ(CellOf(WorkList(), 3, 6), "-2.500");
    EXPECT_EQ(Work(0, 0), 0.0);
    EXPECT_TRUE(Line(3).isEmpty());
    EXPECT_EQ(Line(0), "60");

    Type({"54", "1.25", "2"});
    Input();
    EXPECT_DOUBLE_EQ(Work(1, 0), 1.25);
    EXPECT_DOUBLE_EQ(Work(1, 1), 2.0);
    EXPECT_EQ(CellOf(WorkList(), 1, 0), "1.250");
    EXPECT_EQ(CellOf(WorkList(), 2, 0), "2.000");

    // 53 and 61 lie just outside the accepted numbers. 101 is the key of a row in the list, yet
    // INPUT does not take it either, and its value stays typed.
    for (const char* number : {"53", "61", "101", ""}) {
        SCOPED_TRACE(number);
        Type({number, "9"});
        Input();
        EXPECT_EQ(Line(1), "9");
    }
    // The entries are compared with the refused 9 and not with zero, because entry 1 holds 1.25 by
    // now.
    for (int entry = 0; entry < 7; ++entry) EXPECT_NE(Work(entry, 0), 9.0) << entry;
}

TEST_F(TarviskOfs, ReenteringShowsTheWorkView)
{
    Enter();
    SoftKey(5);
    window->PressKey(kMonitorKey);
    // This is the window's own page number, not the fixture's Page(). Leaving for page 0 must not
    // reset the view the offset page had.
    EXPECT_EQ(window->Page(), 0);
    Enter();
    EXPECT_EQ(window->Page(), 1);
    EXPECT_EQ(Page().view, CPageOfs::kWorkView);
    EXPECT_EQ(Title(0), "[WORKOFFSET]");
    EXPECT_EQ(window->KeyInLine(0).Prompt(), "#(");
    EXPECT_TRUE(Page().isVisible());
}

TEST_F(TarviskOfs, OuterSoftKeysPageTheViewsList)
{
    Enter();
    SoftKey(6);
    const int visible = Tools().VisibleRows();
    ASSERT_GT(visible, 1);
    // A page moves by one row less than is visible, so one row stays in sight: with 12 visible
    // rows the current row goes from 0 to 11.
    EXPECT_EQ(Tools().TopRow(), visible - 1);
    SoftKey(0);
    EXPECT_EQ(Tools().TopRow(), 0);
    SoftKey(4);  // the life view pages nothing
    SoftKey(6);
    EXPECT_EQ(Tools().TopRow(), 0);
    SoftKey(1);
    SoftKey(5);
    SoftKey(6);
    // Only the list of the view on screen is paged; the tool list keeps row 0 although the same
    // key was pressed.
    EXPECT_EQ(WorkList().TopRow(), WorkList().VisibleRows() - 1);
    EXPECT_EQ(Tools().TopRow(), 0);
}

// Pixels of a colour in the page as it paints itself, from row top down.
int PixelsOf(QWidget& page, COLORREF colour, int top = 0)
{
    // The widget is rendered into an image and only exact matches count, so blended pixels at the
    // edges of letters are left out. The callers therefore ask for more than zero, not for a fixed
    // number.
    const QImage image = page.grab().toImage();
    const QColor wanted = panelframe::ToQColor(colour);
    int count = 0;
    for (int y = top; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == wanted) ++count;
    return count;
}

TEST_F(TarviskOfs, EachViewPaintsItsList)
{
    const COLORREF yellow = RGB(255, 225, 0);
    const COLORREF blue = RGB(65, 162, 232);
    Enter();
    EXPECT_GT(PixelsOf(Page(), yellow), 0) << "the tool offsets";
    SoftKey(4);
    // Below the header panel, which every view shows.
    EXPECT_EQ(PixelsOf(Page(), yellow, 2 * LayoutMetrics().lineHeight), 0) << "the life view has no list";
    SoftKey(2);
    EXPECT_GT(PixelsOf(Page(), yellow), 0) << "the register";
    SoftKey(5);
    EXPECT_GT(PixelsOf(Page(), yellow), 0) << "the work offsets";
    EXPECT_GT(PixelsOf(Page(), blue), 0) << "the work offsets' numbers";
}

TEST_F(TarviskOfs, TheControllerAsksForTheListsAgain)
{
    Enter();
    const QString shipped = QString::asprintf("%.3f", Work(3, 1));  // G56 Y
    // If the data already held -4.000, the last check would pass without any refill.
    ASSERT_NE(shipped, "-4.000");
    SetOffset(2, 3, 0.75);
    double out = 0.0;
    conInputWorkCoord(3, 1, -4.0, &out, 1);
    // Both tables were changed behind the page's back, so the lists still show the old values
    // until a message asks for a refill.
    EXPECT_EQ(CellOf(Tools(), 4, 1), "    0.000");
    // The two messages refill different lists: this one the tool offsets, with the work list still
    // showing its old value, and WM_CON_LENGTH_COMP_OFF the work offsets.
    platform::SendMessage(window->Handle(), WM_CON_LENGTH_COMP_ON, 0, 0);
    EXPECT_EQ(CellOf(Tools(), 4, 1), "    0.750");
    EXPECT_EQ(CellOf(WorkList(), 2, 2), shipped);
    platform::SendMessage(window->Handle(), WM_CON_LENGTH_COMP_OFF, 0, 0);
    EXPECT_EQ(CellOf(WorkList(), 2, 2), "-4.000");
}

TEST_F(TarviskOfs, DeleteAndCancelWorkOnTheActiveLine)
{
    Enter();
    window->KeyInLine(0).SetText(QStringLiteral("123"));
    window->PressKey(kDeleteKey);
    EXPECT_EQ(Line(0), "12");
    window->PressKey(kRightKey);
    window->KeyInLine(1).SetText(QStringLiteral("4.5"));
    window->PressKey(kCancelKey);
    EXPECT_TRUE(Line(1).isEmpty());
    EXPECT_EQ(Line(0), "12");
}

}  // namespace
