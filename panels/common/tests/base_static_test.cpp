/*
 * Checks the text field by rendering it to an image and looking for pixels that differ from the
 * background. Exact glyph shapes depend on the installed font, so the tests compare positions with
 * generous bounds. The blinking test calls OnTimer directly and needs no running timer.
 */
#include <panelframe/base_static.h>
#include <panelframe/gdi.h>

#include <platform/drawtext_flags.h>

#include <testing/widget_application.h>

#include <gtest/gtest.h>

#include <QFontMetrics>

namespace {

using panelframe::ToQColor;

class base_static : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::ensureWidgetApplication();
        // A size in pixels keeps the text's extent independent of the screen resolution, which the
        // position bounds below count on.
        font.setPixelSize(16);
    }
    // White text on black at width x height.
    void Prepare(CBaseStatic& field, int width, int height) {
        field.resize(width, height);
        field.SetFont(&font);
        field.SetColors(RGB(0, 0, 0), RGB(255, 255, 255));
    }
    QFont font;
};

// The rows that hold any pixel other than the background.
std::pair<int, int> InkedRows(const QImage& image, QColor background) {
    // The value -1 in both places means that no row holds ink.
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != background) {
                if (first < 0) first = y;
                last = y;
                // Leaves the column loop only; the remaining rows must still be scanned to find
                // the last one.
                break;
            }
    return {first, last};
}

TEST_F(base_static, EmptyTextPaintsOnlyTheBackground) {
    CBaseStatic field;
    field.resize(80, 24);
    field.SetFont(&font);
    field.SetColors(RGB(10, 20, 30), RGB(255, 255, 255));
    const QImage image = field.Render();
    EXPECT_EQ(InkedRows(image, ToQColor(RGB(10, 20, 30))).first, -1);

    // Without a font it falls back to the fixed face and still paints text.
    CBaseStatic noFont;
    noFont.resize(80, 24);
    noFont.SetText("X");
    // The field keeps its default grey background here, so ink is measured against that colour.
    EXPECT_NE(InkedRows(noFont.Render(), ToQColor(RGB(192, 192, 192))).first, -1);
}

TEST_F(base_static, ALineBreakStaysOnOneCentredLine) {
    CBaseStatic field;
    Prepare(field, 200, 120);
    field.SetText("HHHH\nHHHH");
    const auto [top, bottom] = InkedRows(field.Render(), Qt::black);
    ASSERT_GE(top, 0);
    const int lineHeight = QFontMetrics(font).height();
    // Two stacked lines would spread the ink over more than one line height, so a smaller spread
    // proves that the break started no new line.
    EXPECT_LT(bottom - top, lineHeight);
    // Vertically centred: the ink sits around the middle.
    EXPECT_LT(top, 60);
    EXPECT_GT(bottom, 60);
}

TEST_F(base_static, FormatAlignsTheText) {
    CBaseStatic field;
    Prepare(field, 200, 30);
    field.SetText("H");
    // Scans column by column from the left, so the first hit is the leftmost inked pixel; -1 means
    // none.
    const auto leftmostInk = [&field] {
        const QImage image = field.Render();
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (image.pixelColor(x, y) != Qt::black) return x;
        return -1;
    };
    // In a field 200 wide, a single H starts near 0 when left aligned, beyond 170 when right
    // aligned and a little before 100 when centred.
    EXPECT_LT(leftmostInk(), 20);
    field.SetTextFormat(DT_RIGHT);
    EXPECT_GT(leftmostInk(), 170);
    field.SetTextFormat(DT_CENTER);
    EXPECT_GT(leftmostInk(), 80);
    EXPECT_LT(leftmostInk(), 110);
}

TEST_F(base_static, BlinkingInstancesShareOnePhase) {
    CBaseStatic first;
    CBaseStatic second;
    for (CBaseStatic* field : {&first, &second}) {
        // The two colours must differ from each other and from the initial black text, or a change
        // could go unseen.
        field->m_blinkColor1 = RGB(255, 0, 0);
        field->m_blinkColor2 = RGB(0, 0, 255);
    }
    // The ids are arbitrary; they only have to be nonzero and different, so that each field can be
    // ticked separately.
    first.m_blinkTimerId = 7;
    second.m_blinkTimerId = 9;

    // Another timer changes nothing.
    first.OnTimer(9);
    EXPECT_EQ(first.TextColor(), RGB(0, 0, 0));

    first.OnTimer(7);
    const COLORREF afterFirst = first.TextColor();
    // The shared phase outlives a single test, so either colour may come first. The following
    // checks therefore compare with this result instead of a fixed colour.
    ASSERT_TRUE(afterFirst == RGB(255, 0, 0) || afterFirst == RGB(0, 0, 255));
    // The second field's tick continues the same phase, so it takes the
    // other colour.
    second.OnTimer(9);
    EXPECT_NE(second.TextColor(), afterFirst);
    // A third tick flips the phase again, so the first field ends with the colour that the second
    // does not have.
    first.OnTimer(7);
    EXPECT_EQ(first.TextColor(), second.TextColor() == RGB(255, 0, 0) ? RGB(0, 0, 255) : RGB(255, 0, 0));
}

TEST_F(base_static, StartsWithDefinedColours) {
    CBaseStatic field;
    EXPECT_EQ(field.BackgroundColor(), RGB(192, 192, 192));
    EXPECT_EQ(field.TextColor(), RGB(0, 0, 0));
    EXPECT_EQ(field.m_blinkColor1, RGB(255, 0, 0));
    EXPECT_EQ(field.m_blinkColor2, field.TextColor());
    // The string starts filled to show that GetText replaces the old content, even with an empty
    // text.
    QString text = "x";
    field.GetText(text);
    EXPECT_TRUE(text.isEmpty());
}

}  // namespace
