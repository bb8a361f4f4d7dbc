// The Welmarc screen's controls alone: the strips and their clock, the input
// line, the soft-key bar, the text static and the pop-up list.
#include "controls/input_ctrl_st.h"
#include "controls/soft_key_static.h"
#include "controls/welmarc_menu.h"
#include "controls/welmarc_text_static.h"
#include "strips/clock_text.h"
#include "strips/command_static.h"
#include "strips/mdi_static.h"
#include "strips/menu_static.h"
#include "strips/show_static.h"
#include "strips/title_static.h"

#include <panelframe/gdi.h>

#include <platform/message.h>
#include <platform/qt/qt_dispatcher.h>
#include <testing/widget_application.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QWidget>

#include <climits>
#include <ctime>
#include <stdexcept>
#include <vector>

using testing::ElementsAre;

namespace {

// The controls under test are children of parent but live on the stack or in a derived fixture.
// They are therefore destroyed before parent, which would otherwise delete them itself.
class WelmarcControls : public testing::Test {
protected:
    void SetUp() override
    {
        testing_support::ensureWidgetApplication();
        parent.resize(600, 400);
        parent.show();
    }

    // The application exists before the first widget member.
    bool applicationReady = (testing_support::ensureWidgetApplication(), true);
    // Must stay below applicationReady: members are built in declaration order, and Qt aborts when
    // a QWidget is made without an application.
    QWidget parent;
};

// Builds the time from local fields, so a strip that formats it as local time shows the same hour
// in whatever time zone the test runs.
std::time_t LocalTime(int hour, int minute, int second)
{
    std::tm at{};
    // tm_year counts from 1900 and tm_mon from 0.
    at.tm_year = 126;
    at.tm_mon = 11;
    at.tm_mday = 18;
    at.tm_hour = hour;
    at.tm_min = minute;
    at.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving applies; a fixed 0 or 1 could
    // shift the hour.
    at.tm_isdst = -1;
    return std::mktime(&at);
}

// Compares exactly, with no tolerance for blended edges. An image without pixels passes.
bool AllPixels(const QImage& image, const QColor& colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != colour) return false;
    return true;
}

// ---- Strips ----

TEST_F(WelmarcControls, StripsWithoutCellsPaintOnlyTheirBackground)
{
    CWinWelmarcTitleStatic title(&parent);
    CWinWelmarcMenuStatic menu(&parent);
    CWinWelmarcShowStatic status(&parent);
    CWinWelmarcCommandStatic command(&parent);
    CWINWelmarcMDIStatic mdi(&parent);
    for (WelmarcStrip* strip : std::initializer_list<WelmarcStrip*>{&title, &menu, &status, &command, &mdi}) {
        strip->setGeometry(0, 0, 90, 21);
        strip->SetColors(RGB(10, 20, 30), RGB(255, 255, 255));
    }
    // The title strip stays transparent and the MDI strip black although both were given the same
    // colours as the others; the three strips between them use the given background.
    EXPECT_TRUE(AllPixels(title.Render(), Qt::transparent));
    for (WelmarcStrip* strip : std::initializer_list<WelmarcStrip*>{&menu, &status, &command})
        EXPECT_TRUE(AllPixels(strip->Render(), QColor(10, 20, 30)));
    EXPECT_TRUE(AllPixels(mdi.Render(), Qt::black));
    // Nothing to write into yet.
    EXPECT_THROW(title.SetCellText("x", 0), std::out_of_range);
    // The MDI strip ignores this early write where the title strip throws, yet reading its text
    // still throws.
    mdi.SetCellText("x", 0, 0);
    EXPECT_THROW(mdi.GetText(), std::out_of_range);
}

TEST_F(WelmarcControls, CellLayoutsOfTheStrips)
{
    CWinWelmarcTitleStatic title(&parent);
    title.setGeometry(0, 0, 336, 21);
    // The geometry is set first because the cells are cut from the strip's size.
    title.InitCells();
    std::vector<int> edges;
    for (int i = 0; i < title.CellCount(); ++i) edges.push_back(title.Cell(i).rect.right);
    // The first cell takes a third, 336 / 3 = 112. The other 224 pixels are shared by three cells
    // with the edges rounded down: 186.67 gives 186 and 261.33 gives 261.
    EXPECT_THAT(edges, ElementsAre(112, 186, 261, 336));
    EXPECT_EQ(title.Cell(3).rect, (RECT{261, 0, 336, 21}));

    CWinWelmarcMenuStatic menu(&parent);
    menu.setGeometry(0, 0, 336, 21);
    menu.InitCells();
    // The first cell is a quarter of the width, 336 / 4 = 84, and the second takes the rest.
    EXPECT_EQ(menu.Cell(1).rect, (RECT{84, 0, 336, 21}));

    CWinWelmarcShowStatic status(&parent);
    status.setGeometry(0, 0, 340, 21);
    status.InitCells();
    ASSERT_EQ(status.CellCount(), 9);
    // Nine cells of 340 / 9 = 37 whole pixels: the last starts at 8 * 37 = 296 and ends at 333,
    // leaving 7 pixels without a cell.
    EXPECT_EQ(status.Cell(8).rect, (RECT{296, 0, 333, 21}));

    CWinWelmarcCommandStatic command(&parent);
    command.setGeometry(0, 0, 67, 21);
    command.InitCells();
    EXPECT_EQ(command.Cell(0).rect, (RECT{0, 0, 67, 21}));

    CWINWelmarcMDIStatic mdi(&parent);
    mdi.setGeometry(0, 0, 101, 21);
    mdi.InitCells();
    EXPECT_EQ(mdi.Cell(0).rect, (RECT{0, 0, 45, 21}));
    // The last cell ends at 100, one pixel short of the width of 101.
    EXPECT_EQ(mdi.Cell(1).rect, (RECT{45, 0, 100, 21}));
    mdi.SetCellText("X", 0, 0);
    mdi.SetCellText("12.5", 1, 1);
    // The cells are joined without a separator, so address and value read as one word.
    EXPECT_EQ(mdi.GetText(), "X12.5");
}

TEST_F(WelmarcControls, TitleClockReplacesTheLastCellAtTheFirstTick)
{
    CWinWelmarcTitleStatic title(&parent);
    title.setGeometry(0, 0, 336, 21);
    title.InitCells();
    title.SetCellText("时间", 3);
    EXPECT_EQ(title.ShownText(3), "时间");

    // A fixed time source makes the expected text independent of the real clock.
    title.SetClock([] { return LocalTime(9, 5, 7); });
    // The tick is called by hand, so neither a timer nor the event loop is involved.
    title.OnClockTick();
    EXPECT_EQ(title.ShownText(3), "09:05:07");
    EXPECT_EQ(title.Cell(3).flag, 1);
    // For good: a later text of the cell is stored, the clock stays shown.
    title.SetCellText("later", 3);
    EXPECT_EQ(title.ShownText(3), "09:05:07");
    // Only the last cell is taken over by the clock; cell 1 still shows its own empty text.
    EXPECT_EQ(title.ShownText(1), "");

    // A time the C library cannot convert keeps the text.
    title.SetClock([] { return static_cast<std::time_t>(LLONG_MAX); });
    // That many seconds reach a year too large for the int in std::tm, so the conversion fails and
    // the last good text stays.
    title.OnClockTick();
    EXPECT_EQ(title.ShownText(3), "09:05:07");
}

TEST_F(WelmarcControls, ClockTextFormatsLocalTime)
{
    EXPECT_EQ(FormatClockText(LocalTime(23, 59, 0)), std::optional<QString>("23:59:00"));
    // A failed conversion gives no value instead of an empty text, so the caller can tell it apart
    // and keep what it shows.
    EXPECT_EQ(FormatClockText(static_cast<std::time_t>(LLONG_MAX)), std::nullopt);
}

TEST_F(WelmarcControls, TitleClockTimerTicksAndStops)
{
    CWinWelmarcTitleStatic title(&parent);
    title.setGeometry(0, 0, 336, 21);
    title.InitCells();
    title.SetClock([] { return LocalTime(12, 0, 1); });
    // This time the tick has to come from the timer, which fires only while events are processed.
    title.StartClock(5);
    EXPECT_TRUE(title.ClockRunning());
    // Each pass blocks until an event arrives (the clock's timer among them).
    QElapsedTimer waited;
    waited.start();
    // Ends at the first clock text; the limit of 30 seconds is looked at between passes.
    while (title.ClockText().isEmpty() && waited.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(title.ShownText(3), "12:00:01");
    title.StopClock();
    EXPECT_FALSE(title.ClockRunning());
}

TEST_F(WelmarcControls, TitleCellsPaintBrandSkyBlueAndOthersInTheirColour)
{
    CWinWelmarcTitleStatic title(&parent);
    title.setGeometry(0, 0, 90, 21);
    title.SetColors(RGB(255, 255, 0), RGB(0, 0, 0));
    title.InitCells();
    const QImage image = title.Render();
    // Cell 0 is sky blue whatever SetColors was given.
    EXPECT_EQ(image.pixelColor(1, 1), QColor(135, 206, 235));
    // The very last pixel of the 90 by 21 strip, so this also shows that the last cell reaches the
    // edge.
    EXPECT_EQ(image.pixelColor(89, 20), QColor(255, 255, 0));
}

TEST_F(WelmarcControls, MenuStripHighlightsAFlaggedCell)
{
    CWinWelmarcMenuStatic menu(&parent);
    menu.setGeometry(0, 0, 200, 21);
    menu.SetColors(RGB(240, 240, 240), RGB(0, 0, 0));
    menu.InitCells();
    // The third argument is the flag that turns the cell red. The empty text keeps letters off the
    // sampled pixels.
    menu.SetCellText("", 0, 1);
    const QImage image = menu.Render();
    EXPECT_EQ(image.pixelColor(10, 10), QColor(255, 0, 0));
    // With a first cell of 200 / 4 = 50 pixels, x 150 lies in the second cell, which is not
    // flagged.
    EXPECT_EQ(image.pixelColor(150, 10), QColor(240, 240, 240));
}

TEST_F(WelmarcControls, StatusStripDrawsItsIconsInGreen)
{
    CWinWelmarcShowStatic status(&parent);
    status.setGeometry(0, 0, 360, 24);
    status.SetColors(RGB(0, 0, 0), RGB(0, 255, 255));
    status.InitCells();
    const QImage image = status.Render();
    // Cell 7 (x0 280): the comb's teeth at x0 + 20 from h/8 to 7h/8.
    EXPECT_EQ(image.pixelColor(300, 12), QColor(0, 255, 0));
    // At a height of 24 the teeth run from y 3 to 21, so y 12 meets one and y 1 is still
    // background. The green is fixed: the text colour set above is cyan.
    EXPECT_EQ(image.pixelColor(300, 1), QColor(0, 0, 0));
}

// ---- Input line ----

class InputLine : public WelmarcControls {
protected:
    void SetUp() override
    {
        WelmarcControls::SetUp();
        line.setParent(&parent);
        line.setGeometry(0, 0, 268, 21);
        line.SetFont(&font);
        // setParent leaves a widget hidden, so it is shown explicitly; the blink test needs a
        // visible line to hide.
        line.show();
    }

    // Declared before line, which is given its address, so the font outlives the line.
    QFont font = panelframe::StockFixedFont();
    CInputCtrlST line;
};

TEST_F(InputLine, TypingEditsAtTheCaret)
{
    line.SetText("old");
    EXPECT_EQ(line.State(), CInputCtrlST::Fresh);
    line.InsertChar('G');  // fresh: replaces the text
    line.InsertChar('0');
    EXPECT_EQ(line.Text(), "G0");
    EXPECT_EQ(line.Caret(), 2);
    // Rendered before the caret rectangle is read, so that it belongs to the text just typed.
    line.RenderLine();
    const int charWidth = QFontMetrics(font).averageCharWidth();
    // The caret's place is its index times the average character width, which suits a fixed-pitch
    // font.
    EXPECT_EQ(line.CaretRect().left(), 2 * charWidth);

    // The caret goes from 2 to 1, so the '1' lands between 'G' and '0' and the caret is back at 2.
    // The delete that follows then removes the '0' after it.
    EXPECT_TRUE(line.CaretLeft());
    line.InsertChar('1');
    EXPECT_EQ(line.Text(), "G10");
    EXPECT_EQ(line.Caret(), 2);
    line.DeleteChar();
    EXPECT_EQ(line.Text(), "G1");
    line.DeleteChar();  // at the end: only redraws
    EXPECT_EQ(line.Text(), "G1");
    EXPECT_EQ(line.Caret(), 2);
    // False means that the caret could not move, here because it already stands behind the last
    // character.
    EXPECT_FALSE(line.CaretRight());
    line.Backspace();
    EXPECT_EQ(line.Text(), "G");
    // Runs until CaretLeft reports no move, so it also shows that the left end is reported.
    while (line.CaretLeft()) {
    }
    EXPECT_EQ(line.Caret(), 0);
    line.Backspace();  // at 0: nothing
    EXPECT_EQ(line.Text(), "G");
    EXPECT_EQ(line.Caret(), 0);
    EXPECT_FALSE(line.CaretLeft());
    EXPECT_TRUE(line.CaretRight());
}

TEST_F(InputLine, DeleteOnAFreshLineEmptiesIt)
{
    CInputCtrlST fresh(&parent);
    fresh.DeleteChar();  // empty: nothing
    EXPECT_EQ(fresh.State(), CInputCtrlST::Fresh);
    fresh.SetText("N10");
    // On fresh text one delete removes everything, while in the editing state it removes a single
    // character.
    fresh.DeleteChar();
    EXPECT_EQ(fresh.Text(), "");
    EXPECT_EQ(fresh.Caret(), 0);
    // The state has moved on, so the next typed character is inserted and no longer replaces the
    // text.
    EXPECT_EQ(fresh.State(), CInputCtrlST::Editing);
}

TEST_F(InputLine, CaretStopsAtTheLastVisibleCharacter)
{
    const int charWidth = QFontMetrics(font).averageCharWidth();
    // Whole characters that fit in the width of 268: at 8 pixels each, 268 / 8 gives 33.
    const int visible = 268 / charWidth;
    line.InsertChar('X');
    for (int i = 0; i < visible + 5; ++i) line.InsertChar('9');
    // One 'X' and visible + 5 nines were typed. The index counts on past the visible part; only
    // the drawn caret is held back, so with 8 pixel characters the index is 39 and the caret is
    // drawn at 33 * 8 = 264.
    EXPECT_EQ(line.Caret(), visible + 6);
    line.RenderLine();
    EXPECT_EQ(line.CaretRect().left(), visible * charWidth);
}

TEST_F(InputLine, StopCaretShowsTheDefaultOrKeepsTheText)
{
    line.SetDefaultText("default");
    line.InsertChar('A');
    // Without the keep setting the typed 'A' is lost and the default text takes its place.
    line.StopCaret();
    EXPECT_EQ(line.Text(), "default");
    EXPECT_EQ(line.Caret(), 0);
    EXPECT_EQ(line.State(), CInputCtrlST::ShowingDefault);
    // Typed in state 2: inserted at the caret, no caret drawn.
    line.InsertChar('B');
    // The caret is at 0, so the character goes in front of the default text; a fresh line would
    // have replaced it.
    EXPECT_EQ(line.Text(), "Bdefault");

    CInputCtrlST keeping(&parent);
    keeping.resize(100, 21);
    // With the keep setting StopCaret leaves the text alone, but the caret and the state change as
    // before.
    keeping.SetKeepText(1);
    keeping.InsertChar('G');
    keeping.InsertChar('1');
    keeping.StopCaret();
    EXPECT_EQ(keeping.Text(), "G1");
    EXPECT_EQ(keeping.Caret(), 0);
    EXPECT_EQ(keeping.State(), CInputCtrlST::ShowingDefault);
}

TEST_F(InputLine, BlinkAlternatesTheColoursAndHidingStopsIt)
{
    line.SetColors(RGB(192, 192, 192), RGB(0, 0, 0));
    // The fourth colour is the steady caret; blinking then shows the third on the first tick and
    // the second on the next.
    line.SetCaretColors(RGB(255, 255, 255), RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9));
    line.InsertChar('G');
    EXPECT_EQ(line.ShownCaretColor(), RGB(7, 8, 9));
    line.SetCaretBlink(1);
    EXPECT_TRUE(line.IsBlinking());
    // Ticks are called directly, and no events are processed between them, so the timer cannot add
    // one of its own.
    line.OnBlinkTick();
    EXPECT_EQ(line.ShownCaretColor(), RGB(4, 5, 6));
    line.OnBlinkTick();
    EXPECT_EQ(line.ShownCaretColor(), RGB(1, 2, 3));
    const QImage image = line.RenderLine();
    EXPECT_EQ(image.pixelColor(line.CaretRect().left(), line.CaretRect().top() + 3), QColor(1, 2, 3));

    // Hiding ends the blinking and resets its phase. Showing the line again does not restart it,
    // and the steady colour returns.
    line.hide();
    EXPECT_FALSE(line.IsBlinking());
    EXPECT_EQ(line.BlinkPhase(), 0);
    line.show();
    EXPECT_FALSE(line.IsBlinking());
    EXPECT_EQ(line.ShownCaretColor(), RGB(7, 8, 9));

    line.SetCaretBlink(1);
    line.SetCaretBlink(0);
    EXPECT_FALSE(line.IsBlinking());
}

// ---- Soft-key bar and text static ----

TEST_F(WelmarcControls, SoftKeyBarLaysOutTenKeys)
{
    CSoftKeyStatic bar(&parent);
    bar.setGeometry(0, 0, 425, 62);
    // Before the layout a write is ignored; after it an index past the last key throws, as checked
    // below.
    bar.SetSoftKey("before", 0, 0, 0);  // no cells yet: nothing
    EXPECT_EQ(bar.KeyCount(), 0);
    bar.SetColors(RGB(240, 240, 240), RGB(0, 0, 0));
    bar.LayoutKeys();
    ASSERT_EQ(bar.KeyCount(), 10);
    // Each key is 425 / 10 = 42 whole pixels wide, so key 9 runs from 9 * 42 = 378 to 420.
    EXPECT_EQ(bar.Key(0).rect, (RECT{0, 0, 42, 62}));
    EXPECT_EQ(bar.Key(9).rect, (RECT{378, 0, 420, 62}));
    EXPECT_THROW(bar.SetSoftKey("x", 10, 0, 0), std::out_of_range);
    // The remainder past the tenth key stays background.
    const QImage image = bar.Render();
    for (int x = 421; x < 425; ++x) EXPECT_EQ(image.pixelColor(x, 30), QColor(240, 240, 240)) << x;

    bar.SetSoftKey("程序\nF2", 1, 1, 1);
    EXPECT_EQ(bar.Key(1).caption, "程序\nF2");
    // The third argument greys the key and is stored inverted: passing 1 gives enabled 0.
    EXPECT_EQ(bar.Key(1).enabled, 0);
    EXPECT_EQ(bar.Key(1).pressed, 1);
    const QImage pressed = bar.Render();
    // Key 1 spans x 42 to 84, so x 60 and x 46 lie in it, while x 20 shows that its neighbour is
    // unchanged.
    EXPECT_EQ(pressed.pixelColor(60, 5), QColor(255, 255, 100));
    EXPECT_EQ(pressed.pixelColor(46, 30), QColor(100, 100, 100));  // left edge dark
    EXPECT_EQ(pressed.pixelColor(20, 5), QColor(240, 240, 240));   // key 0 raised
}

TEST_F(WelmarcControls, TextStaticFallsBackToTheFixedFont)
{
    CWelmarcTextStatic text(&parent);
    text.setGeometry(0, 0, 120, 20);
    EXPECT_EQ(text.DrawingFont(), panelframe::StockFixedFont());
    const QFont first = panelframe::StockFixedFont();
    QFont second = first;
    // A size of its own makes the two fonts unequal, so the comparisons below can tell which one
    // is in use.
    second.setPixelSize(17);
    text.SetFonts(&first, &second);
    // The second font is used until a choice is made; choice 1 then selects the first.
    EXPECT_EQ(text.DrawingFont(), second);
    text.SetFontChoice(1);
    EXPECT_EQ(text.DrawingFont(), first);
    text.SetText("MDI");
    EXPECT_EQ(text.Text(), "MDI");
    EXPECT_EQ(text.Render().pixelColor(119, 0), QColor(0, 0, 255));
}

// ---- Pop-up list ----

class PopupList : public WelmarcControls {
protected:
    void SetUp() override
    {
        WelmarcControls::SetUp();
        // Binds a handler to the parent so that messages sent to its handle end up in received, in
        // order of arrival. The handler captures the fixture, so it must not be called after the
        // fixture is gone.
        receiver = platform::qt::bindWindow(&parent, [this](UINT message, WPARAM wParam, LPARAM lParam) {
            received.push_back({message, wParam, lParam});
            return LRESULT(0);
        });
    }

    struct Message {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    HWND receiver = nullptr;
    std::vector<Message> received;
};

TEST_F(PopupList, RowsShareTheClientHeight)
{
    CWelmarcMenu menu(&parent);
    EXPECT_TRUE(menu.windowFlags().testFlag(Qt::Popup));
    // With no rows there is no row height to work out, so the call must return without dividing by
    // the count.
    menu.LayoutItems();  // empty: nothing
    menu.resize(150, 126);
    for (int i = 0; i < 6; ++i) menu.AddItem(QStringLiteral("row"), 10000 + i);
    // Adding a row does not place it: the rectangles stay zero until LayoutItems, which must
    // follow the last AddItem.
    EXPECT_EQ(menu.Item(0).rect, (RECT{0, 0, 0, 0}));
    menu.LayoutItems();
    // Each row gets 126 / 6 = 21 pixels and its rectangle is inset by one: row 2 runs from y 43 to
    // 62.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(menu.Item(i).rect, (RECT{1, i * 21 + 1, 149, i * 21 + 20})) << i;
    menu.Clear();
    EXPECT_EQ(menu.ItemCount(), 0);
}

TEST_F(PopupList, CaptionsSplitAtTheFirstF)
{
    EXPECT_EQ(SplitMenuCaption("新建目录F1"), std::make_pair(QString("新建目录"), QString("F1")));
    // The split comes before the F, and everything after it belongs to the key name, so F10 stays
    // whole.
    EXPECT_EQ(SplitMenuCaption("打开F10"), std::make_pair(QString("打开"), QString("F10")));
    EXPECT_EQ(SplitMenuCaption("无键"), std::make_pair(QString("无键"), QString()));
    // Only a capital F splits, and the space before it stays with the caption.
    EXPECT_EQ(SplitMenuCaption("fine F2"), std::make_pair(QString("fine "), QString("F2")));
    // Without an F the whole text is the caption, cut to 99 characters.
    EXPECT_EQ(SplitMenuCaption(QString(120, 'x')).first.size(), 99);
}

TEST_F(PopupList, EnterSendsTheSelectedIdAndArrowsStopAtTheEnds)
{
    CWelmarcMenu menu(&parent);
    menu.SetReceiver(receiver);
    menu.resize(150, 21);
    menu.AddItem(QStringLiteral("只有一行F1"), 10007);
    menu.LayoutItems();
    menu.Select(0);
    // With a single row both directions are at an end, so the selection stays at 0.
    menu.SelectPrevious();
    menu.SelectNext();
    EXPECT_EQ(menu.SelectedIndex(), 0);
    // True means that the list consumed the key. The choice reaches the receiver as a message with
    // the row's id in wParam.
    EXPECT_TRUE(menu.PreTranslateMessage(platform::MSG{nullptr, WM_KEYDOWN, VK_RETURN, 0}));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].message, WM_WELMARC_MENU_CHOICE);
    EXPECT_EQ(received[0].wParam, 10007u);
    EXPECT_EQ(received[0].lParam, 0);
    // Other keys are not the list's.
    EXPECT_FALSE(menu.PreTranslateMessage(platform::MSG{nullptr, WM_KEYDOWN, VK_ESCAPE, 0}));

    // Clearing removes the rows but keeps the receiver, which the second half of the test depends
    // on.
    menu.Clear();
    menu.resize(150, 63);
    for (int id : {10001, 10002, 10003}) menu.AddItem(QStringLiteral("row"), id);
    menu.LayoutItems();
    menu.Select(0);
    menu.SelectPrevious();
    EXPECT_EQ(menu.SelectedIndex(), 0);
    // Three steps over three rows go to 1, 2 and 2 again: the selection does not wrap round.
    menu.SelectNext();
    menu.SelectNext();
    menu.SelectNext();
    EXPECT_EQ(menu.SelectedIndex(), 2);
    EXPECT_EQ(menu.Item(2).selected, 1);
    EXPECT_EQ(menu.Item(0).selected, 0);
    // The keyboard as the open pop-up gets it.
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    // sendEvent delivers at once, so the selection has moved from row 2 to row 1 before Return is
    // sent. That is why 10002 arrives and not 10003.
    QCoreApplication::sendEvent(&menu, &up);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&menu, &enter);
    // The count includes the message from the first half of the test.
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].wParam, 10002u);
}

TEST_F(PopupList, SelectedRowPaintsInTheSelectionColours)
{
    CWelmarcMenu menu(&parent);
    menu.resize(150, 42);
    menu.SetColors(RGB(240, 240, 240), RGB(0, 0, 0), RGB(0, 0, 128), RGB(255, 255, 255));
    // Empty captions keep letters off the sampled pixels.
    menu.AddItem(QString(), 1);
    menu.AddItem(QString(), 2);
    menu.LayoutItems();
    menu.Select(1);
    const QImage image = menu.Render();
    EXPECT_EQ(image.pixelColor(5, 5), QColor(240, 240, 240));
    // Two rows share 42 pixels, so y 30 falls in the second, selected row and y 5 in the first.
    EXPECT_EQ(image.pixelColor(5, 30), QColor(0, 0, 128));
}

}  // namespace
