// The screen strips and keys as their owner draws them: the key-in line's
// typing and cursor, the soft-key bar's items and pressing, the title bar's
// cells, the two-line key caption and the round lamp.
#include "keys/cc_button_st.h"
#include "plugin/layout_metrics.h"
#include "screen/edit_box.h"
#include "screen/main_menu.h"
#include "screen/round_lamp.h"
#include "screen/title_bar.h"

#include <panelframe/custom_button_st.h>
#include <panelframe/gdi.h>

#include <testing/widget_application.h>

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace {

// Tests each screen strip and key alone, without the system window around it. The fixture provides
// the widget application that the font, image and widget tests need; tests of plain layout and
// state use TEST without it. LineOf, Type and DrawnCursor prepare a key-in line, feed it and read
// back its cursor, and the tests compare exact pixel positions derived from font metrics or from
// round sizes.
class Strips : public testing::Test {
protected:
    void SetUp() override { testing_support::ensureWidgetApplication(); }
};

TEST(TarviskMetrics, DefaultsAndHostSizes)
{
    const TarviskLayoutMetrics defaults;
    EXPECT_EQ(defaults.windowWidth, 695);
    EXPECT_EQ(defaults.windowHeight, 380);
    EXPECT_EQ(defaults.screenWidth, 404);
    EXPECT_EQ(defaults.screenHeight, 318);
    EXPECT_EQ(defaults.screenLeft, 25);
    EXPECT_EQ(defaults.screenTop, 30);
    EXPECT_EQ(defaults.rowHeight, 18);
    EXPECT_EQ(defaults.lineHeight, 15);
    EXPECT_FALSE(defaults.hostSized);

    // A host size replaces the defaults: the screen moves to the corner, and rows and fonts are
    // worked out anew.
    const TarviskLayoutMetrics sized = SizedLayoutMetrics(404, 600);
    EXPECT_EQ(sized.rowHeight, 48);
    EXPECT_EQ(sized.lineHeight, 42);
    EXPECT_EQ(sized.largeFontHeight, 43);
    EXPECT_EQ(sized.smallFontHeight, 31);
    EXPECT_EQ(sized.inputFontHeight, 40);
    EXPECT_EQ(sized.windowWidth, 554);
    EXPECT_EQ(sized.windowHeight, 750);
    EXPECT_EQ(sized.screenLeft, 0);
    EXPECT_EQ(sized.screenTop, 0);
    EXPECT_TRUE(sized.hostSized);
}

// A line of the given capacity in the stock font, laid out.
CEditBox LineOf(int capacity)
{
    CEditBox line;
    const int w = QFontMetrics(panelframe::StockFixedFont()).averageCharWidth();
    // The box is exactly capacity average characters wide. Empty captions take no room from it,
    // but they must be set, because the line has no length limit of its own before that.
    line.Create(nullptr, RECT{0, 0, capacity * w, 20});
    line.SetCaptions(QString(), QString());
    return line;
}

void Type(CEditBox& line, const wchar_t* text)
{
    // Feeds the text one character at a time, as the keys do, so the cursor rules apply to each.
    for (const wchar_t* c = text; *c != 0; ++c) line.InsertChar(*c);
}

RECT DrawnCursor(CEditBox& line)
{
    QImage image(400, 40, QImage::Format_RGB32);
    QPainter dc(&image);
    // The cursor rectangle is read only after the line has been activated and drawn.
    line.Activate();
    line.Draw(dc);
    return line.CursorRect();
}

TEST_F(Strips, KeyInLineTypesRightAlignedAndDeletesBehindTheCursor)
{
    CEditBox line = LineOf(10);
    Type(line, L"123");
    EXPECT_EQ(line.Text(), "123");
    const int w = QFontMetrics(panelframe::StockFixedFont()).averageCharWidth();
    // The cursor value counts from the right, with 0 on the last character and -1 behind it. At -1
    // the mark is still drawn on the last character.
    EXPECT_EQ(DrawnCursor(line).left, line.TextRect().right - w) << "on the 3";
    line.DeleteChar();
    EXPECT_EQ(line.Text(), "12");
    EXPECT_EQ(line.Cursor(), -1);
    EXPECT_EQ(DrawnCursor(line).left, line.TextRect().right - w) << "on the 2, the last character now";
    // A line end is not taken as text.
    line.InsertChar(L'\n');
    EXPECT_EQ(line.Text(), "12");
}

TEST_F(Strips, KeyInLineCursorPlacesDecideReplaceInsertAndPush)
{
    struct Case {
        const char* name;
        int capacity;
        const wchar_t* before;
        int cursor;
        wchar_t typed;
        const char* after;
        int cursorAfter;
    };
    // On "1234" cursor 3 is the 1 and cursor 4 lies in front of it. Typing 9 at 3 gives "9234" and
    // moves the cursor right to 2. At 4 it gives "91234", with the cursor now on the old 1. A full
    // line typed at its end drops its first character.
    const Case cases[] = {
        {"full line pushes the first out", 4, L"1234", -1, L'5', "2345", -1},
        {"cursor on the first replaces it", 6, L"1234", 3, L'9', "9234", 2},
        {"cursor before the text inserts in front", 6, L"1234", 4, L'9', "91234", 3},
        {"cursor 0 replaces the last", 6, L"1234", 0, L'9', "1239", -1},
        {"full line with cursor inside replaces", 4, L"1234", 1, L'9', "1294", 0},
    };
    for (const Case& c : cases) {
        CEditBox line = LineOf(c.capacity);
        // Whether a line counts as full depends on this, so a wrong capacity would make the case
        // meaningless.
        ASSERT_EQ(line.Capacity(), c.capacity) << c.name;
        Type(line, c.before);
        // Typing moves the cursor, so it is placed after the text is in.
        line.SetCursor(c.cursor);
        line.InsertChar(c.typed);
        EXPECT_EQ(line.Text(), QString::fromLatin1(c.after)) << c.name;
        EXPECT_EQ(line.Cursor(), c.cursorAfter) << c.name;
    }
}

TEST_F(Strips, KeyInLineBeforeCaptionsKeepsItsLength)
{
    CEditBox line;
    line.Create(nullptr, RECT{0, 0, 100, 20});
    // Until captions are set the limit is -1 and typing cannot lengthen the text: an empty line
    // stays empty, and "12" takes the 3 only by losing its 1.
    EXPECT_EQ(line.MaxLength(), -1);
    line.InsertChar(L'1');
    EXPECT_EQ(line.Text(), "");
    line.SetText(QStringLiteral("12"));
    line.InsertChar(L'3');
    EXPECT_EQ(line.Text(), "23");
}

TEST_F(Strips, KeyInLineCaptionsAreCutAndNarrowTheText)
{
    CEditBox line;
    line.Create(nullptr, RECT{0, 0, 300, 20});
    line.SetCaptions(QString(40, QLatin1Char('p')), QStringLiteral(")"));
    // A prompt of 40 characters is cut to 31.
    EXPECT_EQ(line.Prompt().size(), 31);
    const int w = QFontMetrics(panelframe::StockFixedFont()).averageCharWidth();
    EXPECT_EQ(line.TextRect().left, 31 * w);
    EXPECT_EQ(line.TextRect().right, 300 - w);
    EXPECT_EQ(line.CaptionRect().right, 300 - w);
    // The prompt narrows the text from the left and the one-character suffix from the right. With
    // characters 8 pixels wide the text would run from 248 to 292 and hold 44 / 8 = 5 of them.
    EXPECT_EQ(line.Capacity(), (300 - w - 31 * w) / w);
}

TEST(TarviskSoftKeyBar, ItemsAndPressing)
{
    CMainMenu bar;
    bar.Select(1, 1);  // no items yet: nothing
    bar.Create(nullptr, nullptr, 0, 300, 408, 318);
    ASSERT_EQ(bar.Items().size(), 5u);
    // Five items of 80 pixels with gaps of 2 fill the 408: the last runs from 328 to 408.
    const int lefts[] = {0, 82, 164, 246, 328};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(bar.Items()[k].rect.left, lefts[k]);
        EXPECT_EQ(bar.Items()[k].rect.right - bar.Items()[k].rect.left, 80);
    }
    bar.SetItems({QStringLiteral("ABS"), QStringLiteral("REL")});
    // A shorter list replaces only the labels it has, so "REL" stays in the second item.
    bar.SetItems({QStringLiteral("ALL")});
    EXPECT_EQ(bar.Items()[0].label, "ALL");
    EXPECT_EQ(bar.Items()[1].label, "REL");

    auto pressed = [&] {
        std::string marks;
        for (const auto& item : bar.Items()) marks += item.pressed ? '1' : '0';
        return marks;
    };
    // Pressing one item releases the other, so only index 2 remains down. Releasing item 3, which
    // is not down, changes nothing.
    bar.Select(1, 1);
    bar.Select(2, 1);
    EXPECT_EQ(pressed(), "00100");
    bar.Select(3, 0);
    EXPECT_EQ(pressed(), "00100");
    bar.Select(2, 0);
    EXPECT_EQ(pressed(), "00000");
}

TEST(TarviskTitleBar, CellsFromWidthsUpToTheFirstNonPositive)
{
    CTitleBar bar;
    // Cells are laid side by side with inclusive right edges: 30 pixels from 100 end at 129 and
    // the next cell starts at 130. The -1 ends the list, so the 50 behind it makes no cell.
    bar.Create(nullptr, RECT{100, 0, 300, 18}, {30, 30, 10, 20, 10, -1, 50});
    ASSERT_EQ(bar.Cells().size(), 5u);
    const std::pair<int, int> spans[] = {{100, 129}, {130, 159}, {160, 169}, {170, 189}, {190, 199}};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(bar.Cells()[k].rect.left, spans[k].first);
        EXPECT_EQ(bar.Cells()[k].rect.right, spans[k].second);
    }
    bar.SetCellColours(2, 0xC0C032, 0xC80000);
    EXPECT_EQ(bar.Cells()[2].backColour, 0xC0C032u);
    // The inverted colour is not the plain complement of 0xC80000, which would be 0x37FFFF.
    EXPECT_EQ(bar.Cells()[2].invertedTextColour, 0x00FFFFu);
    // An index beyond the last cell is ignored.
    bar.SetCellText(7, QStringLiteral("ignored"));
    bar.SetCellText(1, QStringLiteral("12:00:00"));
    EXPECT_EQ(bar.Cells()[1].text, "12:00:00");
}

TEST_F(Strips, KeyCaptionLinesSplitTheKeyAndFollowThePress)
{
    CCButtonST key;
    key.setText(QStringLiteral("X\nU"));
    key.PreSubclassWindow();
    const RECT rect{0, 0, 40, 40};
    auto lines = key.CaptionLines(rect);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "X");
    // Two lines share the 40 pixel height, 20 each, and both sit 2 pixels lower: 2 to 22 and 22 to
    // 42.
    EXPECT_EQ(lines[0].rect.top, 2);
    EXPECT_EQ(lines[0].rect.bottom, 22);
    EXPECT_EQ(lines[1].rect.top, 22);
    EXPECT_EQ(lines[1].rect.bottom, 42);
    key.setDown(true);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // The key gets its size before the event is sent, so that the press at 5,5 falls inside it.
    key.resize(40, 40);
    QCoreApplication::sendEvent(&key, &press);
    lines = key.CaptionLines(rect);
    // While the key is pressed the caption moves one pixel right and down.
    EXPECT_EQ(lines[0].rect.top, 3);
    EXPECT_EQ(lines[0].rect.left, 1);
    EXPECT_EQ(lines[1].rect.top, 23);

    CCButtonST reset;
    reset.setText(QStringLiteral("RESET\n"));
    reset.PreSubclassWindow();
    lines = reset.CaptionLines(rect);
    // A line end with nothing behind it adds no empty second line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "RESET");
}

TEST_F(Strips, IndicatorStyleShowsTheSmallLamp)
{
    CCustomButtonST key;
    key.resize(40, 30);
    const QImage before = key.Render();
    key.SetIndicatorStyle();
    key.SetLampColors(0x0000FF, 0x0000FF);
    // Only a difference between the two pictures is asked for, not where or how the lamp is drawn.
    EXPECT_NE(key.Render(), before);
}

TEST_F(Strips, LampCaptionAndState)
{
    RoundLamp lamp;
    lamp.Create(0x007800, 10, 0x00FF00, RECT{450, 14, 460, 24}, 10, 0, 3);
    const QFontMetrics metrics(QFont(QStringLiteral("Arial")));
    // With the last argument 3 the caption starts 2 pixels right of the lamp's edge at 460; with
    // 0, as below, it stands above the lamp.
    EXPECT_EQ(lamp.CaptionOrigin(metrics).x(), 462);
    // Centres the text on the 10 pixel lamp: a line height of 16 would put it at 14 - 3 = 11.
    EXPECT_EQ(lamp.CaptionOrigin(metrics).y(), 14 - std::abs(metrics.height() + metrics.leading() - 10) / 2);
    RoundLamp above;
    above.Create(0x007800, 10, 0x00FF00, RECT{450, 14, 460, 24}, 10, 0, 0);
    EXPECT_EQ(above.CaptionOrigin(metrics), QPoint(450, -1));

    QWidget window;
    window.resize(500, 40);
    window.show();
    lamp.SetState(&window, true);
    // The lit colour is the third argument of Create and the unlit one the first.
    EXPECT_EQ(lamp.CurrentColour(), 0x00FF00u);
    lamp.SetState(&window, false);
    EXPECT_EQ(lamp.CurrentColour(), 0x007800u);
    QImage image(500, 40, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter dc(&image);
        lamp.Paint(dc, QStringLiteral("Ready"));
    }
    // This is the centre of the lamp's rectangle, and the last state set was unlit.
    EXPECT_EQ(image.pixelColor(455, 19), QColor(0, 0x78, 0));
}

}  // namespace

namespace {

TEST_F(Strips, PictureKeysShowTheirLegendInPlaceOfTheCaption)
{
    for (int id : {1, 2}) {
        CCButtonST key;
        // The key has a caption first, so the picture has something to take the place of.
        key.setText(QStringLiteral("F%1").arg(id));
        key.resize(40, 30);
        key.PreSubclassWindow();
        ASSERT_TRUE(key.SetBitmapResource(id)) << id;
        EXPECT_TRUE(key.HasKeyPicture());
    }
    CCButtonST missing;
    // An id without a picture is answered with false.
    EXPECT_FALSE(missing.SetBitmapResource(9));
}

}  // namespace
