// The SYSTEM page's parameter grid: the cursor over the bit rows, INPUT of
// the key-in text, and the soft keys.
#include "system_window_fixture.h"

namespace {

// Each test starts from a powered-on window showing the SYSTEM page, with the cursor on row 1,
// cell 1. Moves go to the grid directly. Text takes the operator's path: it is typed into the
// window's key-in line and handed over by the page's input key.
class ParamPageTest : public SystemWindowTest {
protected:
    void SetUp() override
    {
        SystemWindowTest::SetUp();
        PowerOn();
        Click(OstrelSystem::kSystemKey);
    }

    CSystemStatic& Grid() { return window->SystemPage().Grid(); }
    void Input(const QString& typed)
    {
        // Characters are added to what the line already holds, so a second Input in a test relies
        // on the first having cleared it. Input("") runs the key on an empty line.
        for (QChar c : typed) window->GetKeyInLine()->AddChar(c);
        window->SystemPage().OnInputKey();
    }
};

TEST_F(ParamPageTest, BuiltWithEveryBitZeroAndTheCursorOnTheFirstBit)
{
    ASSERT_TRUE(window->SystemPage().isVisible());
    EXPECT_EQ(Title(), "PARAM(SETTING)");
    for (int row = 0; row < CSystemStatic::kRows; ++row)
        for (const UpdateCell& cell : Grid().Row(row)) EXPECT_EQ(cell.text, "0");
    // Nine-cell rows are the bit rows: cell 0 leads and cells 1 to 8 are the bits. The shorter
    // rows 0, 2, 4 and 6 are the ones the cursor skips.
    const int cellsPerRow[] = {4, 9, 2, 9, 2, 9, 3, 9, 9, 9};
    for (int row = 0; row < CSystemStatic::kRows; ++row)
        EXPECT_EQ(static_cast<int>(Grid().Row(row).size()), cellsPerRow[row]) << row;
    EXPECT_EQ(Grid().CursorRow(), 1);
    EXPECT_EQ(Grid().CursorCell(), 1);
    // The row mark covers the bits of the cursor row and leaves out its leading cell.
    EXPECT_EQ(Grid().Row(1)[0].rowMark, 0);
    EXPECT_EQ(Grid().Row(1)[8].rowMark, 1);
}

TEST_F(ParamPageTest, VerticalMovesSkipTheNameRowsAndStopAtTheEnds)
{
    // Rows 7, 8 and 9 follow each other without a name row, so the step shrinks from two to one
    // there. The repeated 9 is the stop at the bottom.
    const int down[] = {3, 5, 7, 8, 9, 9};
    for (int row : down) {
        Grid().CursorDown();
        EXPECT_EQ(Grid().CursorRow(), row);
    }
    while (Grid().CursorRow() != 7) Grid().CursorUp();
    // Row 1 is the top stop, because row 0 above it is a name row.
    const int up[] = {5, 3, 1, 1};
    for (int row : up) {
        Grid().CursorUp();
        EXPECT_EQ(Grid().CursorRow(), row);
    }
    // Only the cursor row carries the row mark.
    EXPECT_EQ(Grid().Row(9)[1].rowMark, 0);
    EXPECT_EQ(Grid().Row(9)[1].cursorMark, 0);
}

TEST_F(ParamPageTest, CursorReturnsToTheFirstBitAfterAVerticalMove)
{
    for (int i = 0; i < 3; ++i) Grid().CursorRight();
    EXPECT_EQ(Grid().CursorCell(), 4);
    Grid().CursorDown();
    EXPECT_EQ(Grid().CursorCell(), 1);
    Grid().CursorRight();
    Grid().CursorUp();
    EXPECT_EQ(Grid().CursorCell(), 1);
}

TEST_F(ParamPageTest, SidewaysMovesStayOnTheBits)
{
    Grid().CursorLeft();
    EXPECT_EQ(Grid().CursorCell(), 1);
    // Seven moves reach cell 8 from cell 1; the other five show that the cursor stops there and
    // does not wrap.
    for (int i = 0; i < 12; ++i) Grid().CursorRight();
    EXPECT_EQ(Grid().CursorCell(), 8);
    Grid().CursorLeft();
    EXPECT_EQ(Grid().CursorCell(), 7);
}

TEST_F(ParamPageTest, InputWritesAnyTextIntoTheCursorCellAndClearsTheLine)
{
    Grid().CursorDown();
    Grid().CursorRight();
    Input("ABC");
    EXPECT_EQ(Grid().CellText(3, 2), "ABC");
    EXPECT_EQ(KeyInText(), ">_");
    Input("1");
    EXPECT_EQ(Grid().CellText(3, 2), "1");
    // An empty line is written too: it blanks the cursor cell instead of leaving the old text.
    Input("");
    EXPECT_EQ(Grid().CellText(3, 2), "");
    EXPECT_EQ(Grid().CellText(3, 1), "0");
}

TEST_F(ParamPageTest, TextsAndCursorLastWhenLeavingAndComingBack)
{
    Grid().CursorDown();
    Grid().CursorDown();
    Grid().CursorRight();
    Input("7");
    Click(OstrelSystem::kPosKey);
    Click(OstrelSystem::kSystemKey);
    EXPECT_EQ(Grid().CursorRow(), 5);
    EXPECT_EQ(Grid().CursorCell(), 2);
    EXPECT_EQ(Grid().CellText(5, 2), "7");
}

TEST_F(ParamPageTest, SoftKeysOnlyChangeTheirLabels)
{
    SoftKey(6);  // "-->"
    const char* const next[] = {"SEARCH", "(ON:1)", "(OFF:0)", "+INPUT", "INPUT"};
    for (int key = 1; key <= 5; ++key) EXPECT_EQ(SoftKeyLabel(key), next[key - 1]);
    EXPECT_TRUE(SoftKeyHighlighted(1));
    // With a 1 waiting in the line, a soft key that did write would change cell (1,1), where the
    // cursor stands.
    window->GetKeyInLine()->AddChar(QLatin1Char('1'));
    for (int key = 1; key <= 5; ++key) SoftKey(key);
    EXPECT_EQ(Grid().CellText(1, 1), "0");
    SoftKey(0);
    const char* const page[] = {" PARA ", " DGNOS ", "  PMC  ", "SYSTEM", " (OPRT) "};
    for (int key = 1; key <= 5; ++key) EXPECT_EQ(SoftKeyLabel(key), page[key - 1]);
}

TEST_F(ParamPageTest, ChineseSoftKeys)
{
    // Language 0 is Chinese. The remade window has to be powered on and brought to the SYSTEM page
    // again.
    Remake(2, 0);
    PowerOn();
    Click(OstrelSystem::kSystemKey);
    EXPECT_EQ(Title(), QString::fromUtf8("参数(SETTING)"));
    SoftKey(6);
    const char* const next[] = {"搜索", "(ON:1)", "(OFF:0)", "+输入", "输入"};
    for (int key = 1; key <= 5; ++key) EXPECT_EQ(SoftKeyLabel(key), QString::fromUtf8(next[key - 1]));
    SoftKey(0);
    const char* const page[] = {" 参数 ", " 诊断 ", "  PMC  ", "系统", " (操作) "};
    for (int key = 1; key <= 5; ++key) EXPECT_EQ(SoftKeyLabel(key), QString::fromUtf8(page[key - 1]));
}

}  // namespace
