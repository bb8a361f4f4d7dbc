/*
 * Checks the softkey button from its layout arithmetic up to its painted pixels. The first three
 * tests call free functions that split a caption, place its lines and divide the face, and compare
 * plain numbers without building a button. The later tests configure a CCtrlButtonCustom with
 * colours, a picture or a size, and a caption, then read the result from BackBuffer. Where presses
 * matter, mouse events are sent to the widget, so the pressed state, the shifted picture and the
 * click count are checked along one path.
 */
#include <panelframe/ctrl_button_custom.h>
#include <panelframe/gdi.h>
#include <panelframe/png_stream_map.h>
#include <panelframe/window_pos.h>

#include <testing/widget_application.h>

#include <gtest/gtest.h>

#include "mouse_clicks.h"

#include <QBuffer>

namespace {

using panelframe::ButtonFace;
using panelframe::SecondPictureLayout;

// The buttons are locals of the test bodies, so they are built after SetUp has made sure of the
// application they need.
class softkey_button : public ::testing::Test {
protected:
    void SetUp() override { testing_support::ensureWidgetApplication(); }
};

TEST_F(softkey_button, CaptionSplitsAtTheFirstLineFeed) {
    struct Case {
        const char* caption;
        const char* first;
        const char* second;  // null: one line
    };
    // A line feed with nothing after it still means one line, while a leading one keeps an empty
    // first line. Only the first line feed splits; a later one stays inside the second line.
    const Case cases[] = {
        {"AB\nCD", "AB", "CD"}, {"AB\n", "AB", nullptr}, {"AB", "AB", nullptr},
        {"A\nB\nC", "A", "B\nC"}, {"\nCD", "", "CD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        const panelframe::CaptionLines lines = panelframe::SplitCaption(c.caption);
        EXPECT_EQ(lines.first, c.first);
        // A mismatch ends the test here, so the dereference below never reads an empty optional.
        ASSERT_EQ(lines.second.has_value(), c.second != nullptr);
        if (c.second) {
            EXPECT_EQ(*lines.second, c.second);
        }
    }
}

TEST_F(softkey_button, TwoLinesTakeTheHalvesOneLineTheWholeFace) {
    // The height is odd: half is 29 / 2 = 14, which leaves 14 rows for the first line and 15 for
    // the second.
    const RECT area{0, 0, 60, 29};
    // One line: the whole caption area.
    const panelframe::CaptionPlacement one = panelframe::PlaceCaption(area, false, QSize());
    EXPECT_EQ(one.firstLine, area);
    EXPECT_FALSE(one.twoLines);
    // Two lines: the first in the upper half, the second centred below half 14.
    const panelframe::CaptionPlacement two = panelframe::PlaceCaption(area, true, QSize(20, 9));
    EXPECT_EQ(two.firstLine, (RECT{0, 0, 60, 14}));
    EXPECT_TRUE(two.twoLines);
    EXPECT_EQ(two.secondX, 20);  // (60 - 20) / 2
    EXPECT_EQ(two.secondY, 17);  // 14 + (29 - 14 - 9) / 2
    // The last two arguments shift the second line right by 3 and up by 1, after it has been
    // centred.
    const panelframe::CaptionPlacement shifted = panelframe::PlaceCaption(area, true, QSize(21, 8), 3, -1);
    EXPECT_EQ(shifted.secondX, 22);  // trunc(19.5) + 3
    EXPECT_EQ(shifted.secondY, 16);  // trunc(17.5) - 1
}

TEST_F(softkey_button, PressShiftsFaceByOneAndCaptionByTwo) {
    const RECT client{0, 0, 29, 29};
    const ButtonFace released = panelframe::ButtonFaceLayout(client, false, SecondPictureLayout::None);
    EXPECT_EQ(released.face, client);
    EXPECT_EQ(released.caption, client);
    const ButtonFace pressed = panelframe::ButtonFaceLayout(client, true, SecondPictureLayout::None);
    // The pressed face is moved, not shrunk, so its right and bottom edges lie one past the
    // client's 29.
    EXPECT_EQ(pressed.face, (RECT{1, 1, 30, 30}));

    // Split layouts of the second picture.
    const ButtonFace left = panelframe::ButtonFaceLayout(RECT{0, 0, 100, 40}, false, SecondPictureLayout::LeftPart);
    // Picture and caption share the coordinate 30. A RECT's right edge is exclusive, so the two
    // parts meet without gap or overlap.
    EXPECT_EQ(left.picture.right, 30);
    EXPECT_EQ(left.caption.left, 30);
    const ButtonFace upper = panelframe::ButtonFaceLayout(RECT{0, 0, 100, 41}, false, SecondPictureLayout::UpperHalf);
    // 41 / 2 is cut to 20, so the odd row goes to the caption.
    EXPECT_EQ(upper.picture.bottom, 20);
    EXPECT_EQ(upper.caption.top, 20);
}

// A 28 x 28 white face picture with a red top-left pixel.
QByteArray FacePicture() {
    QImage face(28, 28, QImage::Format_ARGB32);
    face.fill(Qt::white);
    // The single red pixel marks the picture's origin, so its position tells whether the picture
    // has moved.
    face.setPixelColor(0, 0, Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    face.save(&buffer, "PNG");
    return bytes;
}

TEST_F(softkey_button, PressedFaceShowsTheBorderStripAndMovedPicture) {
    // QBuffer works on this array without copying it, so the array has to outlive the stream.
    QByteArray bytes = FacePicture();
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    CCtrlButtonCustom button;
    // The second colour is the border's. It appears nowhere else in this test, so finding it
    // proves that the strip was painted.
    button.SetColors(RGB(68, 69, 73), RGB(1, 2, 3), RGB(68, 69, 73), RGB(0, 0, 0));
    button.SetPngStream(&stream);
    // The button is one pixel larger each way than the 28 x 28 picture, which leaves room for the
    // picture to move by one when pressed.
    EXPECT_EQ(button.size(), QSize(29, 29));
    const QColor border = panelframe::ToQColor(RGB(1, 2, 3));

    QImage face = button.BackBuffer();
    EXPECT_EQ(face.pixelColor(0, 0), QColor(Qt::red));
    // Released, the face covers the pixel beside and below the picture.
    EXPECT_EQ(face.pixelColor(28, 28), panelframe::ToQColor(RGB(68, 69, 73)));

    int clicks = 0;
    QObject::connect(&button, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    panel_tests::SendLeftMouse(button, QEvent::MouseButtonPress);
    EXPECT_TRUE(button.IsPressed());
    face = button.BackBuffer();
    EXPECT_EQ(face.pixelColor(1, 1), QColor(Qt::red));
    // With the picture moved to (1, 1), row 0 and column 0 are uncovered. The points sample both,
    // including the far end of the row.
    for (const QPoint strip : {QPoint(0, 0), QPoint(0, 15), QPoint(15, 0), QPoint(28, 0)})
        EXPECT_EQ(face.pixelColor(strip), border) << strip.x() << "," << strip.y();
    panel_tests::SendLeftMouse(button, QEvent::MouseButtonRelease);
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(clicks, 1);
    // A double click is a second press, so a second click.
    panel_tests::SendLeftMouse(button, QEvent::MouseButtonDblClick);
    // Qt delivers the second press of a fast pair as a double click event instead of a press, so a
    // button ignoring it would lose that click.
    EXPECT_TRUE(button.IsPressed());
    panel_tests::SendLeftMouse(button, QEvent::MouseButtonRelease);
    EXPECT_EQ(clicks, 2);
}

TEST_F(softkey_button, WithoutAPictureNoPressedLook) {
    // No colours are set here, so the last check reads the default face colour.
    CCtrlButtonCustom button;
    button.SetPngStream(nullptr);
    // SWP_NOMOVE makes the two zeros count for nothing; only the size is applied.
    button.SetWindowPos(0, 0, 40, 20, SWP_NOMOVE);
    EXPECT_EQ(button.size(), QSize(40, 20));
    button.SetPressed(1);
    EXPECT_FALSE(button.IsPressed());
    // The face colour fills the released face.
    EXPECT_EQ(button.BackBuffer().pixelColor(5, 5), panelframe::ToQColor(RGB(0, 125, 125)));
}

TEST_F(softkey_button, CaptionLinesLandInTheirHalves) {
    CCtrlButtonCustom button;
    QFont font;
    font.setPixelSize(9);
    button.SetFonts(&font, &font);
    // A black face and white text, so that the ink is easy to find.
    button.SetColors(RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 0, 0), RGB(255, 255, 255));
    button.SetWindowPos(0, 0, 60, 40, SWP_NOMOVE);
    // Lists, from top to bottom, the rows holding at least one bright pixel. Each row is entered
    // once, so front and back are the first and last rows with ink.
    const auto inkRows = [&button] {
        std::vector<int> rows;
        const QImage face = button.BackBuffer();
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x)
                if (face.pixelColor(x, y).lightness() > 128) {
                    rows.push_back(y);
                    break;
                }
        return rows;
    };
    button.SetCaption("AB\nCD");
    std::vector<int> rows = inkRows();
    // front and back are undefined on an empty vector, so the test must stop here if nothing was
    // drawn.
    ASSERT_FALSE(rows.empty());
    EXPECT_LT(rows.front(), 20);
    EXPECT_GE(rows.back(), 20);
    const bool upper = std::any_of(rows.begin(), rows.end(), [](int y) { return y < 20; });
    const bool lower = std::any_of(rows.begin(), rows.end(), [](int y) { return y >= 20; });
    EXPECT_TRUE(upper && lower);

    button.SetCaption("AB\n");
    rows = inkRows();
    ASSERT_FALSE(rows.empty());
    // One line centred on the whole face: it straddles the middle.
    EXPECT_LT(rows.front(), 20);
    EXPECT_GT(rows.back(), 20);
    // Two lines would be centred near rows 10 and 30, so ink spanning fewer than 14 rows can only
    // be one line.
    EXPECT_LT(rows.back() - rows.front(), 14);
}

}  // namespace
