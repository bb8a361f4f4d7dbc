// The label and value grid alone, and the position page in the system window
// over the fake controller: views and display modes, labels, key-in layout,
// the program search and INPUT, placement, paint and the clock text.
#include "tarvisk_window_fixture.h"

#include "grid/pos_panel.h"
#include "pages/page_pos.h"

#include <panelframe/gdi.h>

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPaintEvent>
#include <QRegularExpression>
#include <QWidget>

#include <ctime>
#include <limits>
#include <string>
#include <vector>

namespace {

using panelframe::ToQColor;
using panelframe::ToQRect;
using tarvisk_test::Logged;

// Holds the fake controller's calls since the last fakeconClearLog, so tests clear it right before
// the action they judge. An empty text then means the action called nothing.
std::string Log() { return fakeconLogText(); }

// ---- the grid ----

class TarviskPosGrid : public testing::Test {
protected:
    // Qt needs an application object before a widget is built or text is drawn, and these tests
    // run without the window fixture.
    void SetUp() override { testing_support::ensureWidgetApplication(); }
};

// The last four arguments of Create are left, top, right and bottom. The width 100 over 3 columns
// gives a whole pitch of 33, so column 1 starts at 33 and ends at 33 + 33 - 2 = 64. The height 40
// over 2 rows gives 20, so row 0 runs from 10 to 10 + 20 - 1 = 29. The pixel left over by the
// division stays unused at the right.
TEST_F(TarviskPosGrid, CellsLeaveTwoPixelsBetweenColumnsAndOneBetweenRows)
{
    CPosPanel grid;
    grid.Create(nullptr, nullptr, 2, 3, 0, 10, 100, 50);
    const RECT expected[2][3] = {{{0, 10, 31, 29}, {33, 10, 64, 29}, {66, 10, 97, 29}},
                                 {{0, 30, 31, 49}, {33, 30, 64, 49}, {66, 30, 97, 49}}};
    ASSERT_EQ(grid.RowCount(), 2);
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 3; ++j) {
            const CPosPanel::Cell* cell = grid.At(i, j);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->rect, expected[i][j]) << i << "," << j;
            EXPECT_TRUE(cell->split);
            EXPECT_FALSE(cell->joined);
        }
    }
    // Indexes one past the end and below zero yield null instead of a cell, so callers can probe a
    // position without checking the grid's size first.
    EXPECT_EQ(grid.At(2, 0), nullptr);
    EXPECT_EQ(grid.At(0, 3), nullptr);
    EXPECT_EQ(grid.At(-1, 0), nullptr);

    // A new layout drops the old cells and their texts.
    grid.SetValue(0, 0, QStringLiteral("1"));
    grid.Create(nullptr, nullptr, 1, 1, 0, 0, 10, 10);
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_TRUE(grid.Value(0, 0).isEmpty());
}

// The value is the number that ends the text, and what precedes it is the label. Digits further in
// stay in the label: "(1.5)2" gives "(1.5)" and "2", while "[WORK(G54)]" ends in a bracket and so
// has no value at all. A minus before the digits belongs to the value, and a point does so only
// when a digit stands before it.
TEST_F(TarviskPosGrid, SplitTextSeparatesTheLabelFromTheNumber)
{
    struct Case {
        const char* text;
        const char* label;
        const char* value;
    };
    const Case cases[] = {
        {"X-12.345", "X", "-12.345"},
        {"S1000", "S", "1000"},
        {".5", ".", "5"},  // the point follows no digit
        {"1.5", "", "1.5"},
        {"X.5", "X.", "5"},
        {"[WORK(G54)]", "[WORK(G54)]", ""},
        {"<SUB>", "<SUB>", ""},
        {"(1.5)2", "(1.5)", "2"},
        {"#O=0.000", "#O=", "0.000"},
        {"E68", "E", "68"},
        {"Fc0", "Fc", "0"},
        {"工件计数0", "工件计数", "0"},
        {"", "", ""},
    };
    CPosPanel grid;
    grid.Create(nullptr, nullptr, 1, 1, 0, 0, 100, 20);
    for (const Case& c : cases) {
        // Both halves are filled first, so a case with an empty label or value also shows that
        // SetSplitText clears the half it has nothing for.
        grid.SetValue(0, 0, QStringLiteral("old"));
        grid.SetLabel(0, 0, QStringLiteral("old"));
        grid.SetSplitText(0, 0, QString::fromUtf8(c.text));
        EXPECT_EQ(grid.Label(0, 0), QString::fromUtf8(c.label)) << c.text;
        EXPECT_EQ(grid.Value(0, 0), QString::fromUtf8(c.value)) << c.text;
    }
}

// Writers and markers ignore a position that does not exist, both before Create has made any cells
// and past the edges afterwards. The loop then checks that no neighbouring cell took the text or
// the mark instead.
TEST_F(TarviskPosGrid, WritesOutsideTheGridChangeNothing)
{
    CPosPanel empty;
    empty.SetValue(0, 0, QStringLiteral("1"));
    empty.SetSplitText(0, 0, QStringLiteral("X1"));
    empty.MarkRowJoined(0);
    EXPECT_EQ(empty.At(0, 0), nullptr);

    CPosPanel grid;
    grid.Create(nullptr, nullptr, 1, 2, 0, 0, 100, 20);
    grid.SetValue(0, 2, QStringLiteral("1"));
    grid.SetLabel(1, 0, QStringLiteral("X"));
    grid.MarkRowJoined(1);
    grid.MarkCellPlain(0, -1);
    for (int j = 0; j < 2; ++j) {
        EXPECT_TRUE(grid.Value(0, j).isEmpty());
        EXPECT_TRUE(grid.Label(0, j).isEmpty());
        EXPECT_TRUE(grid.At(0, j)->split);
        EXPECT_FALSE(grid.At(0, j)->joined);
    }
}

// Remembers the regions of its paints.
class PaintCounter : public QWidget {
public:
    int paints = 0;
    QRegion painted;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ++paints;
        // Each paint overwrites the region, so after several paints only the last one can be
        // examined.
        painted = event->region();
    }
};

// Writing a value marks the cell's area of the owner as dirty and leaves the painting to Qt, so
// many writes in a row can share one paint.
TEST_F(TarviskPosGrid, AWrittenCellIsRepaintedWithTheOwnersNextPaint)
{
    PaintCounter owner;
    owner.resize(200, 100);
    owner.show();
    // The paint caused by show() has to be over before the count is taken, or it would be mistaken
    // for one caused by SetValue.
    QCoreApplication::processEvents();
    CPosPanel grid;
    grid.Create(&owner, nullptr, 2, 2, 0, 0, 200, 100);
    const int before = owner.paints;
    grid.SetValue(1, 1, QStringLiteral("5"));
    EXPECT_EQ(owner.paints, before) << "not at once";
    // The requested pixel lies in the top left corner, far from cell (1, 1), which starts at 100,
    // 50. If the painted region still includes that cell, SetValue must have marked it. repaint()
    // also paints at once, so no event loop is needed here.
    owner.repaint(QRect(0, 0, 1, 1));
    EXPECT_EQ(owner.paints, before + 1);
    EXPECT_TRUE(owner.painted.contains(ToQRect(grid.At(1, 1)->rect))) << "the cell goes with the next paint";
}

// Counts the pixels of one colour in a rectangle of the picture.
int CountColour(const QImage& image, const QRect& area, const QColor& colour)
{
    int count = 0;
    // The right and bottom of a QRect are its last pixels inside, hence <= in both loops. Colours
    // must match exactly, so blended edge pixels are not counted.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == colour) ++count;
    return count;
}

TEST_F(TarviskPosGrid, DrawsSplitJoinedAndPlainCells)
{
    QFont font(QStringLiteral("Liberation Mono"));
    font.setPixelSize(16);
    // Without antialiasing the glyph pixels carry the pure label or value colour, which the exact
    // comparison in CountColour depends on.
    font.setStyleStrategy(QFont::NoAntialias);
    CPosPanel grid;
    grid.Create(nullptr, &font, 3, 1, 0, 0, 300, 90);
    grid.SetSplitText(0, 0, QStringLiteral("X-12.345"));
    grid.SetLabel(1, 0, QStringLiteral("[MACHINE]"));
    grid.MarkRowJoined(1);
    grid.SetSplitText(2, 0, QStringLiteral("E68"));
    grid.MarkCellPlain(2, 0);

    QImage image(300, 90, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // pixels are read.
        QPainter dc(&image);
        grid.Draw(dc);
    }
    const QColor label = ToQColor(grid.LabelColour());
    const QColor value = ToQColor(grid.ValueColour());
    EXPECT_EQ(label, QColor(65, 162, 232));
    EXPECT_EQ(value, QColor(255, 225, 0));

    // Split: the label at the left in its colour, the value at the right in
    // its own.
    const QRect split = ToQRect(grid.At(0, 0)->rect);
    const QRect leftPart(split.left(), split.top(), 40, split.height());
    const QRect rightPart(split.right() - 100, split.top(), 100, split.height());
    EXPECT_GT(CountColour(image, leftPart, label), 0);
    EXPECT_EQ(CountColour(image, leftPart, value), 0);
    EXPECT_GT(CountColour(image, rightPart, value), 0);
    EXPECT_EQ(CountColour(image, rightPart, label), 0);

    // Joined: the heading centred in the label colour, the edges left clear.
    const QRect joined = ToQRect(grid.At(1, 0)->rect);
    // Nine characters of a 16 pixel monospaced font take roughly 90 pixels. Centred in a cell
    // nearly 300 wide they cross the middle 60 pixels and stay well clear of the first 60.
    EXPECT_GT(CountColour(image, QRect(joined.center().x() - 30, joined.top(), 60, joined.height()), label), 0);
    EXPECT_EQ(CountColour(image, QRect(joined.left(), joined.top(), 60, joined.height()), label), 0);
    EXPECT_EQ(CountColour(image, joined, value), 0);

    // Plain: a box of the label colour written in black.
    const QRect plain = ToQRect(grid.At(2, 0)->rect);
    EXPECT_EQ(image.pixelColor(plain.topLeft()), label);
    EXPECT_EQ(image.pixelColor(plain.bottomRight()), label);
    EXPECT_GT(CountColour(image, plain, Qt::black), 0) << "the text";
    // The cell ends two pixels before the grid's edge, so the next pixel to the right must still
    // show the black the image was filled with.
    EXPECT_EQ(image.pixelColor(plain.right() + 1, plain.top()), QColor(Qt::black)) << "the gap stays";
}

// ---- the page ----

class TarviskPos : public tarvisk_test::TarviskWindow {
protected:
    void SetUp() override
    {
        // The base fixture has to build the window first, since the page pointer is taken from it.
        // Power goes on before any test clicks a key.
        TarviskWindow::SetUp();
        PowerOn();
        page = &window->PositionPage();
    }

    void Enter()
    {
        Click(1000);
    }
    // 0-6 from the left.
    void SoftKey(int k)
    {
        // Keys 0 to 5 have the consecutive codes 1050 to 1055, but the rightmost one sits just
        // below them at 1049.
        Click(k == 6 ? 1049 : 1050 + k);
    }
    // Stores one program per number under a name padded to four digits: 25 becomes "O0025" with
    // the text "G01 X25". Numbers may have at most four digits, because the padding length is an
    // unsigned subtraction that would wrap for a longer one.
    void AddPrograms(const std::vector<int>& numbers)
    {
        for (const int n : numbers) {
            const std::wstring name = L"O" + std::wstring(4 - std::to_wstring(n).size(), L'0') + std::to_wstring(n);
            conSysWriteFileForChar(name.c_str(), (L"G01 X" + std::to_wstring(n)).c_str(), 0);
        }
    }
    // Returns the texts of one row from left to right. The row must exist, as at() throws
    // otherwise, so reading a row also proves that it is there.
    QStringList ProgramListRow(int row) const
    {
        QStringList texts;
        for (const CListPanel::Cell& cell : page->programList.Rows().at(static_cast<std::size_t>(row)))
            texts << cell.text;
        return texts;
    }
    QString TitleCell(int n) const { return window->TitleBar().Cells().at(static_cast<std::size_t>(n)).text; }

    // Points at the window's own page and is valid from the end of SetUp for as long as the window
    // lives.
    CPagePos* page = nullptr;
};

TEST_F(TarviskPos, FirstEntryShowsPositionsInTheirDisplayMode)
{
    // Until the page is first entered no view is chosen, which -1 stands for. The entry then picks
    // the position view and sends its display mode.
    EXPECT_EQ(page->view, -1);
    fakeconClearLog();
    Enter();
    EXPECT_EQ(page->view, CPagePos::kPositionView);
    EXPECT_TRUE(Logged("conSetPosDisplayMode(0)")) << Log();
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(TitleCell(0), "[POSITION]");
    EXPECT_EQ(TitleCell(3), "MONITOR");
    EXPECT_EQ(TitleCell(4), "1");
    const auto& items = window->SoftKeyBar().Items();
    const QStringList labels = {"POSI", "COORDI", "COMMAND", "SEARCH", "MENU"};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(items[static_cast<std::size_t>(k)].label, labels[k]);
        // The item index equals the view number, while the key that chooses it is one higher: item
        // 0 belongs to SoftKey(1).
        EXPECT_EQ(items[static_cast<std::size_t>(k)].pressed != 0, k == 0) << k;
    }
    const CPosPanel::Cell* brand = page->statusPanel.At(0, 0);
    // A cell that is neither split nor joined is a plain one, drawn as a filled box. The text is
    // compared as label plus value, so it does not matter how the two halves share it.
    EXPECT_FALSE(brand->split || brand->joined) << "E68 shows inverted";
    EXPECT_EQ(brand->label + brand->value, "E68");
    EXPECT_EQ(page->statusPanel.Label(1, 0), "<SUB>");
}

TEST_F(TarviskPos, SoftKeysChooseViewsAndTheirDisplayModes)
{
    Enter();
    struct Case {
        int key;
        int view;
        const char* modeCall;  // null: none
        const char* title;
    };
    // The position view comes last because Enter already shows it, and choosing the current view
    // calls nothing. Placed first, its case would wait in vain for the mode call.
    const Case cases[] = {
        {2, CPagePos::kCoordinateView, "conSetPosDisplayMode(5)", "[COORDINATE]"},
        {3, CPagePos::kCommandView, "conSetPosDisplayMode(1)", "[COMMAND]"},
        {4, CPagePos::kSearchView, nullptr, "[PROGRAM SEARCH]"},
        {1, CPagePos::kPositionView, "conSetPosDisplayMode(0)", "[POSITION]"},
    };
    for (const Case& c : cases) {
        fakeconClearLog();
        SoftKey(c.key);
        EXPECT_EQ(page->view, c.view) << c.key;
        if (c.modeCall != nullptr)
            EXPECT_TRUE(Logged(c.modeCall)) << c.key << Log();
        else
            EXPECT_EQ(Log().find("conSetPosDisplayMode"), std::string::npos) << c.key << Log();
        EXPECT_EQ(TitleCell(0), c.title);
        // The title counts views from one, so the coordinate view, number 1, shows as "2".
        EXPECT_EQ(TitleCell(4), QString::number(c.view + 1));
        EXPECT_NE(window->SoftKeyBar().Items()[static_cast<std::size_t>(c.view)].pressed, 0);

        // The same view again calls nothing.
        fakeconClearLog();
        SoftKey(c.key);
        EXPECT_EQ(Log(), "") << c.key;
        EXPECT_EQ(page->view, c.view);
    }
}

// Status cells are shared by the views, so a change of view has to clear what the earlier one
// wrote. "WORK" and its count in cell (1, 4) must be gone once the command view is up.
TEST_F(TarviskPos, StatusCellsFollowTheView)
{
    Enter();
    SoftKey(2);
    EXPECT_EQ(page->statusPanel.Label(1, 4), "WORK");
    EXPECT_EQ(page->statusPanel.Value(1, 4), "0");
    SoftKey(3);
    EXPECT_EQ(page->statusPanel.Label(1, 3), "Fc");
    EXPECT_TRUE(page->statusPanel.Value(1, 3).isEmpty());
    EXPECT_TRUE(page->statusPanel.Label(1, 4).isEmpty());
    EXPECT_TRUE(page->statusPanel.Value(1, 4).isEmpty());
}

// The page keeps its view while another page is shown, but sends the display mode again on every
// return through Enter tested here, even though the view itself has not changed.
TEST_F(TarviskPos, ViewSurvivesLeavingAndSetsItsModeOnReentry)
{
    Enter();
    SoftKey(2);
    Click(1001);
    fakeconClearLog();
    Enter();
    EXPECT_EQ(page->view, CPagePos::kCoordinateView);
    EXPECT_TRUE(Logged("conSetPosDisplayMode(5)")) << Log();
}

TEST_F(TarviskPos, ChineseTexts)
{
    // The window already exists when the language changes, so these texts cannot have been fixed
    // while it was being built.
    fakeconSetLanguage(0);
    Enter();
    EXPECT_EQ(TitleCell(0), QStringLiteral("[相对值]"));
    EXPECT_EQ(TitleCell(3), QStringLiteral("监视"));
    EXPECT_EQ(window->SoftKeyBar().Items()[3].label, QStringLiteral("呼叫"));
    SoftKey(4);
    EXPECT_EQ(window->KeyInLine(3).Prompt(), QStringLiteral("纸带("));
}

TEST_F(TarviskPos, SearchListHoldsFourProgramsARow)
{
    Enter();
    SoftKey(4);
    ASSERT_EQ(page->programList.Rows().size(), 1u) << "no program: one empty row";
    EXPECT_EQ(ProgramListRow(0), QStringList({"", "", "", ""}));

    AddPrograms({1, 2, 3, 4, 25});
    // Programs added while the list is showing appear after this key has read them in. Five
    // programs at four to a row need two rows, the second filled up with empty cells.
    SoftKey(5);
    ASSERT_EQ(page->programList.Rows().size(), 2u);
    EXPECT_EQ(ProgramListRow(0), QStringList({"0001", "0002", "0003", "0004"}));
    EXPECT_EQ(ProgramListRow(1), QStringList({"0025", "", "", ""}));

    // A program gone from the list leaves no number behind.
    int gone = 25;
    conSysDelCncNumInArray(&gone);
    SoftKey(5);
    // Four programs fit in the first row, yet the second can still be read: its cells are emptied
    // and the row stays.
    EXPECT_EQ(ProgramListRow(1), QStringList({"", "", "", ""}));
}

TEST_F(TarviskPos, OuterSoftKeysPageTheProgramListInTheSearchView)
{
    std::vector<int> numbers;
    // 56 programs at four to a row give exactly 14 rows, enough for the list to scroll.
    for (int n = 1; n <= 56; ++n) numbers.push_back(n);
    AddPrograms(numbers);
    Enter();
    ASSERT_EQ(page->programList.Rows().size(), 14u);
    SoftKey(0);
    EXPECT_EQ(page->programList.TopRow(), 0);
    SoftKey(6);
    EXPECT_EQ(page->programList.TopRow(), 0) << "only in the search view";
    SoftKey(4);
    const int visible = page->programList.VisibleRows();
    // A page step is one row less than the visible count, so that one row stays in sight across
    // the step. With a single visible row the step would be zero and the checks below would prove
    // nothing.
    ASSERT_GT(visible, 1);
    SoftKey(6);
    EXPECT_EQ(page->programList.TopRow(), visible - 1);
    SoftKey(0);
    EXPECT_EQ(page->programList.TopRow(), 0);
}

TEST_F(TarviskPos, SearchLaysTheKeyInLinesOutWithCaptions)
{
    Enter();
    window->KeyInLine(2).SetText(QStringLiteral("9"));
    window->activeLine = 2;
    SoftKey(4);
    const RECT zone = window->KeyInRect();
    const int width = zone.right - zone.left;
    // The boxes stop one line height above the bottom of the key-in zone.
    const int bottom = zone.bottom - LayoutMetrics().lineHeight;
    // The shares 0.3, 0.25, 0.25 and 0.2 fill the width, but each is cut to whole pixels by
    // itself. For a width of 401 they are 120, 100, 100 and 80, which leaves one pixel free at the
    // right. Rounding the sums instead would move the box edges.
    const int w0 = static_cast<int>(0.3 * width), w1 = static_cast<int>(0.25 * width);
    const int w3 = static_cast<int>(0.2 * width);
    const RECT boxes[4] = {{zone.left, zone.top, zone.left + w0, bottom},
                           {zone.left + w0, zone.top, zone.left + w0 + w1, bottom},
                           {zone.left + w0 + w1, zone.top, zone.left + w0 + 2 * w1, bottom},
                           {zone.left + w0 + 2 * w1, zone.top, zone.left + w0 + 2 * w1 + w3, bottom}};
    const QString prompts[4] = {"O(", "N(", "-(", "TAPE("};
    for (int k = 0; k < 4; ++k) {
        const CEditBox& line = window->KeyInLine(k);
        EXPECT_EQ(line.BoxRect(), boxes[k]) << k;
        EXPECT_EQ(line.Prompt(), prompts[k]) << k;
        EXPECT_EQ(line.Suffix(), ")") << k;
        EXPECT_TRUE(line.Text().isEmpty()) << k;
        EXPECT_EQ(line.IsFocused(), k == 0) << k;
    }
    // The search uses four lines, and the fifth is taken off the layout with an empty box.
    EXPECT_EQ(window->KeyInLine(4).BoxRect(), RECT{});
    EXPECT_EQ(window->activeLine, 0);

    // Typing goes into line 0.
    Click(1023);  // "3\n"
    EXPECT_EQ(window->KeyInLine(0).Text(), "3");
}

TEST_F(TarviskPos, InputOpensTheTypedProgramForTheNextRun)
{
    AddPrograms({7});
    Enter();
    window->KeyInLine(0).SetText(QStringLiteral("7"));
    // The handler is called directly in the position view to show that the view decides: nothing
    // is opened and the typed number is kept.
    page->OnInput(window);
    EXPECT_TRUE(page->runText.isEmpty()) << "only in the search view";
    EXPECT_EQ(window->KeyInLine(0).Text(), "7");

    SoftKey(4);
    window->KeyInLine(0).SetText(QStringLiteral("7"));
    // INPUT pads the typed 7 to "0007", then fills the program view, the text for the next run,
    // the status cell and the title from the opened program.
    Click(1039);
    EXPECT_EQ(page->programView.Text(), "G01 X7");
    EXPECT_EQ(page->runText, "G01 X7");
    EXPECT_EQ(page->programNumberText, "0007");
    EXPECT_EQ(page->statusPanel.Value(0, 1), "0007");
    EXPECT_EQ(page->statusPanel.Value(0, 2), "0000");
    EXPECT_EQ(TitleCell(0), "O0007");

    // Cycle start in MEM mode runs the kept text.
    fakeconSetMode(2);
    fakeconClearLog();
    window->OnCycleStart();
    // The run receives the text kept by the page and goes under the name O0000, although O0007 was
    // opened.
    EXPECT_TRUE(Logged("conSysAnalysis(0, \"O0000\", \"G01 X7\")")) << Log();
}

// An INPUT that opens nothing must leave the earlier program whole. Text, number and display
// belong together, and a partial change would show one program while cycle start runs another.
TEST_F(TarviskPos, InputDuringARunOrForAMissingProgramKeepsTheRunText)
{
    AddPrograms({7, 8});
    Enter();
    SoftKey(4);
    window->KeyInLine(0).SetText(QStringLiteral("7"));
    Click(1039);
    ASSERT_EQ(page->runText, "G01 X7");

    fakeconSetAutoRun(1);
    window->KeyInLine(0).SetText(QStringLiteral("8"));
    fakeconClearLog();
    Click(1039);
    // Program 8 exists, so the missing open call can only come from the run in progress.
    EXPECT_EQ(Log().find("conSysOpenNCForChar"), std::string::npos) << Log();
    EXPECT_EQ(page->runText, "G01 X7");
    EXPECT_EQ(page->programView.Text(), "G01 X7");
    EXPECT_EQ(page->statusPanel.Value(0, 1), "0007");
    EXPECT_EQ(window->KeyInLine(0).Text(), "8") << "the typed number stays";

    fakeconSetAutoRun(0);
    window->KeyInLine(0).SetText(QStringLiteral("99"));
    Click(1039);
    EXPECT_EQ(page->runText, "G01 X7") << "no such program";
    EXPECT_EQ(page->programNumberText, "0007");
}

TEST_F(TarviskPos, PowerOffForgetsTheOpenedProgram)
{
    AddPrograms({7});
    Enter();
    SoftKey(4);
    window->KeyInLine(0).SetText(QStringLiteral("7"));
    Click(1039);
    // Power off empties the kept text, its number and the view together, so nothing of the opened
    // program is carried past it.
    window->OnPowerOff();
    EXPECT_TRUE(page->runText.isEmpty());
    EXPECT_TRUE(page->programNumberText.isEmpty());
    EXPECT_TRUE(page->programView.Text().isEmpty());
}

TEST_F(TarviskPos, PanelsAndProgramViewArePlacedForThePage)
{
    const int cx = page->width();
    const int cy = page->height();
    const int row = LayoutMetrics().lineHeight;
    const int left = static_cast<int>(0.3 * cx);
    EXPECT_EQ(page->MeterRect(), (RECT{0, cy - 4 * row, left, cy}));
    EXPECT_EQ(page->mainPanel.RowCount(), 9);
    EXPECT_EQ(page->mainPanel.At(0, 0)->rect.left, left);
    EXPECT_EQ(page->mainPanel.At(0, 0)->rect.top, 2 * row);
    // With cx = 1000 the left part is 300 wide and the column pitch is 700 / 3 = 233, so the last
    // column ends at 300 + 699 - 2 = 997.
    EXPECT_EQ(page->mainPanel.At(8, 2)->rect.right, left + 3 * ((cx - left) / 3) - 2);
    // The 13 is the left margin of 8 plus the right margin of 5. With cx = 1000 the pitch is 987 /
    // 5 = 197 and the first cell ends at 203. Two such rows fill the top, which is why the main
    // and large panels and the list start at 2 * row.
    EXPECT_EQ(page->statusPanel.At(0, 0)->rect, (RECT{8, 0, 8 + (cx - 13) / 5 - 2, row - 1}));
    EXPECT_EQ(page->largePanel.At(0, 0)->rect.top, 2 * row);
    EXPECT_EQ(page->largePanel.RowCount(), 4);
    EXPECT_EQ(page->workPanel.At(0, 0)->rect.left, cx / 2);
    EXPECT_EQ(page->programList.Rect(), (RECT{8, 2 * row, cx - 5, cy}));

    // The texts a fresh page shows.
    EXPECT_EQ(page->mainPanel.Label(0, 0), "[POSITIOM]");
    EXPECT_TRUE(page->mainPanel.At(0, 2)->joined);
    EXPECT_TRUE(page->mainPanel.At(5, 1)->joined);
    EXPECT_FALSE(page->mainPanel.At(4, 0)->joined);
    EXPECT_EQ(page->mainPanel.Label(7, 2), "Y");
    EXPECT_EQ(page->mainPanel.Value(7, 2), "0.000");
    EXPECT_EQ(page->largePanel.Label(3, 1), "Fc");
    EXPECT_EQ(page->largePanel.Value(3, 1), "0");
    EXPECT_TRUE(page->largePanel.Label(3, 0).isEmpty());
    EXPECT_EQ(page->workPanel.Label(0, 0), "[WORK]");
    EXPECT_EQ(page->statusPanel.Label(1, 3), "Fc");

    // The program view starts with "%" and goes where the view shows it.
    EXPECT_EQ(page->programView.Text(), "%");
    EXPECT_EQ(page->ProgramViewRect(), (RECT{0, cy - 2 * row, cx, cy})) << "before the first entry";
    Enter();
    // By view: the two bottom lines, the left strip below the status rows, the lower half, and the
    // whole page for the search.
    const RECT places[4] = {{0, cy - 2 * row, cx, cy}, {0, 2 * row, left, cy - 2 * row}, {0, cy / 2, cx, cy}, {0, 0, cx, cy}};
    for (int view = 0; view < 4; ++view) {
        SoftKey(view + 1);
        EXPECT_EQ(page->ProgramViewRect(), places[view]) << view;
    }
}

TEST_F(TarviskPos, PositionsGoToTheViewsPanelByDisplayMode)
{
    Enter();
    SoftKey(2);  // display mode 5
    // The message's first number is the axis and its kind picks the column. Under the heading in
    // row 0, axis 1 goes to row 2. Distances to go have their own block below the heading in row
    // 5, so axis 2 lands in row 6 + 2 = 8.
    Send(WM_CON_POS_ABSOLUTE, 1, Pooled(L"1.000"));
    Send(WM_CON_POS_RELATIVE, 0, Pooled(L"2.000"));
    Send(WM_CON_POS_DISTANCE_TO_GO, 2, Pooled(L"3.000"));
    Send(WM_CON_POS_MACHINE, 0, Pooled(L"4.000"));
    EXPECT_EQ(page->mainPanel.Value(2, 1), "1.000");
    EXPECT_EQ(page->mainPanel.Value(1, 0), "2.000");
    EXPECT_EQ(page->mainPanel.Value(8, 0), "3.000");
    EXPECT_EQ(page->mainPanel.Value(1, 2), "4.000");
    EXPECT_EQ(page->mainPanel.Label(1, 2), "X");

    SoftKey(3);  // display mode 1
    Send(WM_CON_POS_ABSOLUTE, 2, Pooled(L"5.000"));
    Send(WM_CON_POS_RELATIVE, 1, Pooled(L"6.000"));
    // The work panel has a heading, so axis 2 is in row 3. The large panel has none for its axes,
    // so axis 1 is in row 1. The main panel must keep its old value in this mode.
    EXPECT_EQ(page->workPanel.Value(3, 0), "5.000");
    EXPECT_EQ(page->largePanel.Value(1, 0), "6.000");
    EXPECT_EQ(page->mainPanel.Value(3, 1), "0.000");
}

TEST_F(TarviskPos, PaintShowsTheViewsPanelsUnderTheStatusPanel)
{
    Enter();
    auto meterPixels = [&] {
        const QImage image = page->grab().toImage();
        return CountColour(image, ToQRect(page->MeterRect()), QColor(200, 0, 200));
    };
    auto statusBox = [&] {
        const QImage image = page->grab().toImage();
        // The corner pixel of the plain E68 box has the label colour unless another panel was
        // painted over it.
        return image.pixelColor(ToQRect(page->statusPanel.At(0, 0)->rect).topLeft());
    };
    EXPECT_EQ(meterPixels(), 0) << "POSI has no meter";
    const QImage posi = page->grab().toImage();
    EXPECT_GT(CountColour(posi, ToQRect(page->ProgramViewRect()), QColor(0, 220, 0)), 0) << "the program's cursor line";
    EXPECT_EQ(statusBox(), QColor(65, 162, 232));
    SoftKey(2);
    const int row = LayoutMetrics().lineHeight;
    // The meter starts at x = 0, so its right edge is also its width, and 15 percent of that is
    // kept free of the bar. A meter 300 wide has bars of 255 pixels.
    const int bar = (page->MeterRect().right - static_cast<int>(0.15 * page->MeterRect().right)) * row;
    // Two bars one row high; the "0%" at their left may touch them.
    EXPECT_GT(meterPixels(), bar);
    EXPECT_LE(meterPixels(), 2 * bar);
    SoftKey(4);
    EXPECT_EQ(meterPixels(), 0);
    EXPECT_EQ(statusBox(), QColor(65, 162, 232)) << "over every view";
}

TEST(TarviskClock, FormatsLocalTimeAndRefusesATimeItCannotConvert)
{
    const std::optional<QString> text = CPagePos::ClockText(std::time(nullptr));
    ASSERT_TRUE(text.has_value());
    // The time depends on the machine's clock and zone, so the form is checked and not the digits.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(*text).hasMatch()) << text->toStdString();
    // With a 64-bit time_t the largest value falls in a year too big for the int in std::tm. The
    // conversion fails, and the caller gets an empty optional instead of a text.
    EXPECT_FALSE(CPagePos::ClockText(std::numeric_limits<std::time_t>::max()).has_value());
}

}  // namespace
