/*
 * Checks a two-row strip at three levels: the cell rectangles from StripLayout, the texts and
 * colours the strip reports for a cell, and one rendered pixel. Row 0 holds status cells and row 1
 * the soft keys, in a boxed or a bracketed style that also decides whether the clock may run.
 * Texts have a place to go once SetFontAndLayout has built the rows, so Build runs first in the
 * tests that set them on a finished strip. Timer ticks are made by calling OnTimer directly, so no
 * test waits for real time.
 */
#include <panelframe/gdi.h>
#include <panelframe/main_static.h>

#include <testing/widget_application.h>

#include <gtest/gtest.h>

#include <QTimer>

namespace {

using panelframe::StripLook;

class main_static : public ::testing::Test {
protected:
    void SetUp() override { testing_support::ensureWidgetApplication(); }

    static int ActiveTimers(const CMainStatic& strip) {
        int count = 0;
        // isActive() adds 1 for a running timer. Stopped timers may remain as children, so
        // counting the children alone would not do.
        for (const QTimer* timer : strip.findChildren<QTimer*>()) count += timer->isActive();
        return count;
    }
    // A strip laid out at width x 40 in the given style.
    static void Build(CMainStatic& strip, int width, bool boxed) {
        strip.resize(width, 40);
        strip.SetBoxedStyle(boxed);
        // Builds the cells from the size and style set above, so it has to come after both.
        strip.SetFontAndLayout(nullptr);
        strip.SetColors(RGB(192, 192, 192), RGB(0, 0, 0));
    }
};

TEST_F(main_static, BoxedSoftKeyRowOfWidth400) {
    const auto rows = panelframe::StripLayout(400, 40, true);
    const auto& keys = rows[1];
    ASSERT_EQ(keys.size(), 15u);
    EXPECT_EQ(keys[0].text, "<");
    EXPECT_EQ(keys[0].rect.right, 20);
    // Labels start after the 20 wide "<" cell and are 73 wide, so the lefts are 20 + 73 * k.
    const int lefts[] = {20, 93, 166, 239, 312};
    for (std::size_t k = 0; k < 5; ++k) {
        const RECT& label = keys[panelframe::kSoftKeyCells[k]].rect;
        EXPECT_EQ(label.left, lefts[k]) << k;
        EXPECT_EQ(label.right - label.left, 73) << k;
        EXPECT_EQ(label.top, 20);
        EXPECT_EQ(label.bottom, 40);
    }
    EXPECT_EQ(keys[14].text, "+");
    // 20 + 5 * 73 = 385. The "+" cell is 20 wide like "<", so it ends at 405, five past the
    // strip's width of 400.
    EXPECT_EQ(keys[14].rect.left, 385);
    EXPECT_EQ(keys[14].rect.right, 405);
    // The placeholders between the labels have no width.
    for (const int placeholder : {2, 3, 5, 6, 8, 9, 11, 12})
        EXPECT_EQ(keys[placeholder].rect.left, keys[placeholder].rect.right) << placeholder;
}

TEST_F(main_static, StatusRowAndBracketRow) {
    // The odd height shows the rounding: the upper row ends at 41 / 2 = 20.
    const auto rows = panelframe::StripLayout(400, 41, false);
    const auto& status = rows[0];
    ASSERT_EQ(status.size(), 7u);
    // Five cells of 50, one of 100 and one of 30. The row ends at 380, so the last 20 units belong
    // to no cell.
    const int edges[][2] = {{0, 50}, {50, 100}, {100, 150}, {150, 200}, {200, 250}, {250, 350}, {350, 380}};
    for (std::size_t cell = 0; cell < status.size(); ++cell) {
        EXPECT_EQ(status[cell].rect.left, edges[cell][0]) << cell;
        EXPECT_EQ(status[cell].rect.right, edges[cell][1]) << cell;
        EXPECT_EQ(status[cell].rect.bottom, 20) << cell;
    }
    EXPECT_EQ(status[1].text, "* * * *");
    EXPECT_EQ(status[panelframe::kEmergencyCell].text, "* * *");

    // Fiftieths of 123 by integer division.
    const auto bracket = panelframe::StripLayout(123, 40, false)[1];
    ASSERT_EQ(bracket.size(), 15u);
    EXPECT_EQ(bracket[0].text, "[");
    EXPECT_EQ(bracket[0].rect.right, 2);   // 123 / 50
    // The product is taken before the division: 1107 / 50 = 22, whereas 123 / 50 * 9 would give
    // 18.
    EXPECT_EQ(bracket[1].rect.right, 22);  // 123 * 9 / 50
    EXPECT_EQ(bracket[2].text, "]");
    EXPECT_EQ(bracket[2].rect.right, 24);  // 123 / 5
    EXPECT_EQ(bracket[13].rect.left, 100); // 123 * 41 / 50
    EXPECT_EQ(bracket[14].rect.right, 123);
}

TEST_F(main_static, ClockRunsOnlyInTheBoxedStyle) {
    CMainStatic bracketed;
    Build(bracketed, 400, false);
    bracketed.EnableClock(true);
    EXPECT_EQ(bracketed.ClockTimerId(), 0);
    EXPECT_EQ(ActiveTimers(bracketed), 0);
    // Even a tick delivered by hand must not write the time in the bracketed style.
    bracketed.OnTimer(CMainStatic::kClockTimer);
    EXPECT_TRUE(bracketed.Row(0)[panelframe::kClockCell].text.isEmpty());

    CMainStatic boxed;
    Build(boxed, 400, true);
    boxed.EnableClock(true);
    EXPECT_EQ(boxed.ClockTimerId(), CMainStatic::kClockTimer);
    EXPECT_EQ(ActiveTimers(boxed), 1);
    boxed.OnTimer(CMainStatic::kClockTimer);
    EXPECT_EQ(boxed.Row(0)[panelframe::kClockCell].text.size(), 8);  // hh:mm:ss
    boxed.EnableClock(false);
    EXPECT_EQ(ActiveTimers(boxed), 0);
}

TEST_F(main_static, EmergencyBlinkKeepsOneTimerAndStopsClean) {
    CMainStatic strip;
    Build(strip, 400, true);
    strip.SetEmergencyBlink(true);
    // A repeated request must not start a second timer or change the phase: the blink is still in
    // its red half afterwards.
    strip.SetEmergencyBlink(true);
    EXPECT_EQ(ActiveTimers(strip), 1);
    EXPECT_EQ(strip.BlinkTimerId(), CMainStatic::kBlinkTimer);
    EXPECT_EQ(strip.CellLook(0, panelframe::kEmergencyCell).fill, panelframe::kStripAlertFill);
    strip.OnTimer(CMainStatic::kBlinkTimer);
    EXPECT_FALSE(strip.BlinkPhase());
    EXPECT_EQ(strip.CellLook(0, panelframe::kEmergencyCell).fill, RGB(192, 192, 192));
    strip.OnTimer(CMainStatic::kBlinkTimer);
    EXPECT_TRUE(strip.BlinkPhase());

    // Switched off while the phase is red, the case in which a leftover alert fill would show.
    strip.SetEmergencyBlink(false);
    EXPECT_EQ(ActiveTimers(strip), 0);
    EXPECT_EQ(strip.BlinkTimerId(), 0);
    const StripLook look = strip.CellLook(0, panelframe::kEmergencyCell);
    EXPECT_EQ(look.fill, RGB(192, 192, 192));
    EXPECT_EQ(look.text, RGB(0, 0, 0));
    // Drawn normally: the middle of the cell is the background, not red.
    const RECT cell = strip.Row(0)[panelframe::kEmergencyCell].rect;
    EXPECT_EQ(strip.Render().pixelColor(cell.left + 3, cell.top + 3), panelframe::ToQColor(RGB(192, 192, 192)));
}

TEST_F(main_static, AlarmTextColours) {
    CMainStatic strip;
    Build(strip, 400, true);
    strip.SetAlarmText("ALM", false);
    EXPECT_EQ(strip.Row(0)[panelframe::kAlarmCell].text, "ALM");
    StripLook look = strip.CellLook(0, panelframe::kAlarmCell);
    EXPECT_EQ(look.fill, RGB(192, 192, 192));
    EXPECT_EQ(look.text, RGB(0, 0, 0));
    // The text stays the same, so the flag alone accounts for the change of colours.
    strip.SetAlarmText("ALM", true);
    look = strip.CellLook(0, panelframe::kAlarmCell);
    EXPECT_EQ(look.fill, panelframe::kStripAlertFill);
    EXPECT_EQ(look.text, RGB(255, 255, 255));
}

TEST_F(main_static, HighlightedSoftKeyLook) {
    CMainStatic boxed;
    Build(boxed, 400, true);
    boxed.SetSoftKeyLabels("A", "B", "C", "D", "E");
    boxed.SetSoftKeyHighlights(0, 1, 0, 0, 0);
    // Labels sit in cells 1, 4, 7, 10 and 13, with placeholders between them, so the second label
    // is cell 4 and the fifth is cell 13.
    EXPECT_EQ(boxed.Row(1)[4].text, "B");
    EXPECT_EQ(boxed.CellLook(1, 4).frame, StripLook::Frame::Sunken);
    EXPECT_EQ(boxed.CellLook(1, 1).frame, StripLook::Frame::Raised);

    CMainStatic bracketed;
    Build(bracketed, 400, false);
    bracketed.SetSoftKeyHighlights(0, 0, 0, 0, 1);
    const StripLook look = bracketed.CellLook(1, 13);
    EXPECT_EQ(look.frame, StripLook::Frame::None);
    // Without frames the highlight is shown by colour: the fill takes the strip's black text
    // colour and the text turns white.
    EXPECT_EQ(look.fill, RGB(0, 0, 0));          // the highlight text colour
    EXPECT_EQ(look.text, RGB(255, 255, 255));    // the alert text colour
}

TEST_F(main_static, TextsBeforeTheLayoutAreDropped) {
    CMainStatic strip;
    strip.resize(400, 40);
    strip.SetModeText("MEM");
    strip.SetAlarmText("ALM", true);
    strip.SetSoftKeyLabels("A", "B", "C", "D", "E");
    EXPECT_TRUE(strip.Row(0).empty());
    EXPECT_TRUE(strip.Row(1).empty());
    strip.SetBoxedStyle(true);
    strip.SetFontAndLayout(nullptr);
    EXPECT_TRUE(strip.Row(0)[panelframe::kModeCell].text.isEmpty());
    // The alert flag was dropped along with the text. SetColors has not been called here, so this
    // grey is the strip's default.
    EXPECT_EQ(strip.CellLook(0, panelframe::kAlarmCell).fill, RGB(192, 192, 192));
}

}  // namespace
