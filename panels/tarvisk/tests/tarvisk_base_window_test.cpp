// The system window over the fake controller: the start sequence, the
// screens before and after power-on, the page keys and the clock, power off,
// and the notifications routed into the pages.
#include "tarvisk_window_fixture.h"

#include <controllor/con.h>
#include <controllor/messages.h>
#include <lomdrak/Lomdrak.h>

#include <gtest/gtest.h>

#include <QFontInfo>

#include <string>

namespace {

using tarvisk_test::Logged;
using tarvisk_test::TarviskWindow;

// Checks the layout as exact pixel rectangles, so moving one part of the screen shows up here as
// changed numbers in its neighbours. The parts stack from top to bottom: title bar, page, key-in
// lines, soft keys.
TEST_F(TarviskWindow, StartSequenceLaysTheScreenOut)
{
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->size(), QSize(695, 380));
    EXPECT_EQ(window->ScreenRect(), (RECT{25, 30, 429, 348}));
    // keyInTop = 348 - 18 - 30 - 1
    EXPECT_EQ(window->KeyInRect(), (RECT{25, 299, 427, 329}));
    // The page fills what is left between title bar and key-in zone: it starts at 48, ends where
    // the zone begins at 299, and is 427 - 25 = 402 wide.
    EXPECT_EQ(window->PositionPage().geometry(), QRect(25, 48, 402, 299 - 48));
    EXPECT_EQ(window->SoftKeyBar().Rect(), (RECT{25, 330, 429, 347}));
    ASSERT_EQ(window->TitleBar().Cells().size(), 5u);
    // The cell's right edge belongs to the cell, hence the + 1 to get its width of 120.
    EXPECT_EQ(window->TitleBar().Cells()[0].rect.right - window->TitleBar().Cells()[0].rect.left + 1, 120);
    int left = 0, top = 0, right = 0, bottom = 0;
    sysGetChildRect(&left, &top, &right, &bottom);
    EXPECT_EQ((RECT{left, top, right, bottom}), (RECT{25, 30, 428, 48}));
    // Each call is looked for by itself, so this checks that it was made with these arguments, not
    // the order. The first line is a raw string because its file names contain backslashes that
    // must stay literal.
    for (const char* line : {R"(conSwitchSystem("tarvisk\e68m", "coderule\ostrel.cmt", "coderule\ostrel_macro.cmt"))",
                             "conResetControlParam()", "conSetSpindleV(60)", "conSetSystem(0)", "conSysModeSelect(6)",
                             "conSetFeedrate(1)"})
        EXPECT_TRUE(Logged(line)) << line << "\n" << fakeconLogText();
    for (int id = 1000; id <= 1055; ++id) EXPECT_NE(window->Key(id), nullptr) << id;
    EXPECT_TRUE(window->Key(1000)->isVisible()) << "not hidden when the host gives no size";
}

TEST_F(TarviskWindow, TheScreenDigitsUseTheSevenSegmentFace)
{
    // The face the screen names, found through the program's font table.
    ASSERT_TRUE(window->HasScreenFont());
    // QFontInfo reports the face Qt really resolved, where QFont would only repeat the name asked
    // for, so a silent fallback to another font fails here.
    EXPECT_EQ(QFontInfo(*window->ScreenFont()).family().toStdString(), "DSEG7 Classic");
}

// Every key is square: its face reaches the corner pixel a rounded key
// leaves empty. The two paging soft keys carry blue arrows.
TEST_F(TarviskWindow, KeysAreSquareAndTheSoftKeyArrowsBlue)
{
    for (int id : {1000, 1020, 1049, 1050}) {
        const QImage face = window->Key(id)->Render();
        ASSERT_FALSE(face.isNull()) << id;
        EXPECT_EQ(qAlpha(face.pixel(0, 0)), 255) << id;
    }
    for (int id : {1049, 1050}) {
        CCButtonST& key = *window->Key(id);
        // The mean of a triangle's three corners lies inside it wherever it points, so the sampled
        // pixel belongs to the arrow's fill and not to its edge or the key's face.
        const auto& points = key.ArrowPoints();
        const int cx = (points[0].x + points[1].x + points[2].x) / 3;
        const int cy = (points[0].y + points[1].y + points[2].y) / 3;
        EXPECT_EQ(QColor(key.Render().pixel(cx, cy)), QColor(0x00, 0x7A, 0xCA)) << id;
    }
}

// Walks the screen state through its three values: 0 while off, 1 after power-on with no page
// chosen yet, 2 once a page key is pressed. Pixels are sampled too, so that the state and what is
// drawn must agree.
TEST_F(TarviskWindow, ScreensBeforeAndAfterPowerOn)
{
    EXPECT_EQ(window->ScreenState(), 0);
    const QImage off = window->grab().toImage();
    EXPECT_EQ(off.pixelColor(200, 200), QColor(0x32, 0x32, 0x32));
    Click(1000);
    EXPECT_EQ(window->Page(), -1) << "no page while powered off";
    PowerOn();
    EXPECT_EQ(window->ScreenState(), 1);
    EXPECT_EQ(window->ReadyLamp().CurrentColour(), 0x00FF00u);
    const QImage start = window->grab().toImage();
    EXPECT_EQ(start.pixelColor(30, 35), QColor(0x10, 0x04, 0xE8));
    Click(1000);
    EXPECT_EQ(window->ScreenState(), 2);
}

TEST_F(TarviskWindow, PageKeysEnterPagesAndRunTheClock)
{
    PowerOn();
    Click(1000);
    // Pressing the key of the page already shown must not enter it again: after two presses both
    // counts below are still 1. The program page differs, as its second press counts as a second
    // entry.
    Click(1000);
    EXPECT_EQ(window->ClockStarts(), 1);
    EXPECT_EQ(window->PositionPage().Entries(), 1);
    EXPECT_TRUE(window->IsClockRunning());
    EXPECT_EQ(window->TitleBar().Cells()[4].backColour, 0x82B4B4u);
    // The tick is called directly, so the test doesn't wait for a real timer.
    window->OnClockTick();
    EXPECT_EQ(window->TitleBar().Cells()[1].text.size(), 8);
    Click(1002);
    Click(1002);
    EXPECT_EQ(window->ProgramPage().Entries(), 2);
    EXPECT_FALSE(window->IsClockRunning());
    EXPECT_TRUE(window->ProgramPage().isVisible());
    EXPECT_FALSE(window->PositionPage().isVisible());
    const QString before = window->TitleBar().Cells()[1].text;
    window->OnClockTick();
    EXPECT_EQ(window->TitleBar().Cells()[1].text, before) << "the clock writes on the position page only";
    Click(1003);
    EXPECT_EQ(window->DiagnosisPage().Entries(), 1);
    // Coming back to the position page starts the clock that leaving it had stopped, which makes
    // the second start.
    Click(1000);
    EXPECT_EQ(window->ClockStarts(), 2);
}

// Separates what outlives a power-off from what doesn't: the typed key-in text stays, while the
// program editor and the program name are emptied. The ready lamp goes from bright green to dark
// green.
TEST_F(TarviskWindow, PowerOffHidesPagesAndKeepsKeyInText)
{
    PowerOn();
    Click(1001);
    window->KeyInLine(0).SetText(QStringLiteral("12"));
    window->ProgramPage().programEditor.SetText(QStringLiteral("G00"));
    window->ProgramPage().programName = QStringLiteral("O0001");
    window->OnPowerOff();
    EXPECT_EQ(window->Page(), -1);
    for (int n = 0; n < 4; ++n) EXPECT_FALSE(window->PageWidget(n).isVisible()) << n;
    EXPECT_EQ(window->KeyInLine(0).Text(), "12");
    EXPECT_TRUE(window->ProgramPage().programEditor.Text().isEmpty());
    EXPECT_TRUE(window->ProgramPage().programName.isEmpty());
    EXPECT_EQ(window->ScreenState(), 0);
    EXPECT_EQ(window->ReadyLamp().CurrentColour(), 0x007800u);
}

TEST_F(TarviskWindow, NotificationsGoIntoThePages)
{
    Send(WM_CON_SEQUENCE_NUMBER, 12, 0);
    EXPECT_EQ(window->PositionPage().statusPanel.Value(0, 2), "00012");
    ProgramWordTable table;
    // The table's address travels as the WPARAM, so the table has to outlive the Send call. The
    // view shows its words without the blanks between them and ends each block with a semicolon
    // and a line break.
    table.Tokenize(L"G00 X1\nM30");
    Send(WM_CON_PROGRAM_TEXT, reinterpret_cast<WPARAM>(&table), 0);
    EXPECT_EQ(window->PositionPage().programView.Text(), "G00X1;\nM30;\n");
    Send(WM_CON_SEQUENCE_NUMBER, 13, 0);
    // With a program text present the number is expected in column 1, where the one sent before
    // the text stood in column 0.
    EXPECT_EQ(window->PositionPage().statusPanel.Value(1, 2), "00013");
    Send(WM_CON_PROGRAM_TEXT, 0, 0);
    EXPECT_TRUE(window->PositionPage().programView.Text().isEmpty());

    // Z's machine position reaches the offset page's header whatever the
    // display mode; an axis out of range reaches nothing.
    window->OffsetPage().view = CPageOfs::kOffsetView;
    Send(WM_CON_POS_MACHINE, 2, Pooled(L"-12.000"));
    EXPECT_EQ(window->OffsetPage().headerPanel.Value(0, 3), "-12.000");
    Send(WM_CON_POS_MACHINE, 3, Pooled(L"9"));
    EXPECT_EQ(window->OffsetPage().headerPanel.Value(0, 3), "-12.000");

    Send(WM_CON_WORK_COORD, 0, 55);
    EXPECT_EQ(window->PositionPage().mainPanel.Label(0, 1), "[WORK(G55)]");
    // Only the low part of the code is shown, padded to two digits: 0x103 gives "03". In the same
    // way 0x205 below gives tool "5".
    Send(WM_CON_MCODE, 0x103, 0);
    EXPECT_EQ(window->PositionPage().largePanel.Value(2, 1), "03");
    Send(WM_CON_SPINDLE_TOOL, 1200, 0x205);
    EXPECT_EQ(window->PositionPage().largePanel.Value(0, 1), "1200");
    EXPECT_EQ(window->OffsetPage().toolStrip.Value(0, 0), "5");
    Send(WM_CON_ACTUAL_FEED, 1500, 0);
    // The feed is shown divided by 1000 with two decimals, so 1500 reads "1.50".
    EXPECT_EQ(window->PositionPage().largePanel.Value(3, 1), "1.50");
}

TEST_F(TarviskWindow, OpenTypedProgramLoadsTheNumberedProgram)
{
    PowerOn();
    CPrgEdit editor;
    window->KeyInLine(0).SetText(QStringLiteral("7"));
    EXPECT_FALSE(window->OpenTypedProgram(editor)) << "no such program";
    int buffer = 0;
    const wchar_t* text = L"G01 X5";
    conSysWriteFileForChar(L"O0007", text, 0);
    (void)buffer;
    // The "7" isn't typed again, so this also relies on the failed call above having left it in
    // the line. The number is padded to four digits, 7 becoming O0007, and the line is emptied
    // only on success.
    EXPECT_TRUE(window->OpenTypedProgram(editor));
    EXPECT_EQ(editor.Text(), "G01 X5");
    EXPECT_TRUE(window->KeyInLine(0).Text().isEmpty());
    EXPECT_EQ(window->TitleBar().Cells()[0].text, "O0007");
}

TEST_F(TarviskWindow, CycleStartRunsTheModesBufferOnlyWhenPowered)
{
    fakeconSetMode(1);
    window->OnCycleStart();
    EXPECT_EQ(std::string(fakeconLogText()).find("conOnCycStart"), std::string::npos) << "powered off";
    PowerOn();
    window->ProgramPage().mdiEditor.SetText(QStringLiteral("G91 X1"));
    // Clearing the log leaves just the calls of this request, so the positions compared below
    // can't come from the start sequence or the power-on.
    fakeconClearLog();
    Send(WM_CON_CYCLE_START_REQUEST, 0, 0);
    const std::string log = fakeconLogText();
    const std::size_t analysis = log.find("conSysAnalysis(1, \"O0000\", \"G91 X1\")");
    EXPECT_NE(analysis, std::string::npos) << log;
    EXPECT_LT(analysis, log.find("conOnCycStart()")) << log;
}

TEST_F(TarviskWindow, StatusLineFollowsTheLanguage)
{
    PowerOn();
    Click(1001);
    // Counts the pure green pixels in the part of the key-in zone from 15 pixels below its top
    // down to its end, where the status line is drawn. The text itself isn't read: a different
    // count stands for different words.
    auto statusPixels = [&] {
        const QImage image = window->grab().toImage();
        const RECT zone = window->KeyInRect();
        int green = 0;
        for (int y = zone.top + 15; y < zone.bottom; ++y)
            for (int x = zone.left; x < zone.right; ++x)
                if (image.pixelColor(x, y) == QColor(0, 0xFF, 0)) ++green;
        return green;
    };
    const int english = statusPixels();
    EXPECT_GT(english, 0);
    fakeconSetLanguage(0);
    window->repaint();
    EXPECT_NE(statusPixels(), english) << "the last word changes";
}

// The program counts as open in mode 0 when the page is at level 1, or at level 0 with view 2.
// Each of the four checks changes the mode, level or view to cover both sides of that rule.
TEST_F(TarviskWindow, ProgramIsOpenForEditOnlyInEditMode)
{
    window->ProgramPage().level = 1;
    fakeconSetMode(0);
    EXPECT_TRUE(sysCheckIfFileOpened());
    fakeconSetMode(1);
    EXPECT_FALSE(sysCheckIfFileOpened());
    window->ProgramPage().level = 0;
    window->ProgramPage().view = 2;
    fakeconSetMode(0);
    EXPECT_TRUE(sysCheckIfFileOpened());
    window->ProgramPage().view = 0;
    EXPECT_FALSE(sysCheckIfFileOpened());
}

}  // namespace
