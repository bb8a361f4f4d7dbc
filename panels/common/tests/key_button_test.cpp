// The operator-panel key button: its shade, the press modes with their lamp,
// toggle and hold repeat, double clicks, the label parts, and what a paint
// shows (face, inner square, lamp, state picture, bevel, marks, picture).
#include <panelframe/button_st.h>
#include <panelframe/control_id.h>
#include <panelframe/gdi.h>

#include <platform/message.h>
#include <platform/qt/qt_dispatcher.h>
#include <testing/widget_application.h>

#include <gtest/gtest.h>

#include "mouse_clicks.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFocusEvent>

#include <vector>

namespace {

using panel_tests::SendLeftMouse;
using panelframe::ToQColor;

// A key whose optional marks a test can switch on, as derived keys do.
class Key : public CButtonST {
public:
    using CButtonST::CButtonST;
    using CButtonST::m_bevel;
    using CButtonST::m_elliptic;
    using CButtonST::m_faceBitmaps;
    using CButtonST::m_innerFace;
    using CButtonST::m_innerFaceColor;
    using CButtonST::m_labelVisible;
    using CButtonST::m_noBevel;
    using CButtonST::m_pictureBackground;
    using CButtonST::m_pictureImage;
    using CButtonST::m_pictureMask;
    using CButtonST::m_pulse;
    using CButtonST::m_pulseColor;
    using CButtonST::m_stateBitmaps;
    using CButtonST::m_toggleFace;
    using CButtonST::m_triangle;
    using CButtonST::m_triangleColor;
    using CButtonST::m_trianglePoints;
};

// The format has no alpha, so the picture is opaque and its pixels compare equal to plain colours.
QImage Filled(int width, int height, const QColor& colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

constexpr COLORREF kFace = RGB(111, 141, 141);  // shade RGB(81, 91, 91)

// The application must exist before the key does.
struct Application {
    Application() { testing_support::ensureWidgetApplication(); }
};

class KeyButton : public ::testing::Test {
protected:
    void SetUp() override {
        // The pixel positions in the paint tests are worked out for this size.
        key.resize(40, 30);
        key.SetColors(kFace, RGB(0, 0, 0));
        // The id comes back as the wParam of the repeat message.
        panelframe::SetControlId(&key, 2411);
    }

    // Renders the key afresh on each call, so a changed field or state shows without a paint
    // event. Alpha 0 means that nothing was painted there.
    QColor At(int x, int y) { return key.Render().pixelColor(x, y); }
    // Goes through the real mouse handling and so runs the press logic. The paint tests mostly use
    // setDown(), which only changes the pressed look and leaves lamp and toggle alone.
    void Press() { SendLeftMouse(key, QEvent::MouseButtonPress); }
    void Release() { SendLeftMouse(key, QEvent::MouseButtonRelease); }

    // Must stay above key, since members are constructed in the order they are declared.
    Application application;
    Key key;
};

TEST_F(KeyButton, ShadeIsTheFaceDarkenedWhereItCanBe) {
    struct Case {
        COLORREF face, shade;
    };
    // Red is lowered by 30, green and blue by 50, each only if it is at least that large: 250,
    // 250, 250 gives 220, 200, 200.
    const Case cases[] = {
        {RGB(250, 250, 250), RGB(220, 200, 200)},
        {RGB(20, 40, 40), RGB(20, 40, 40)},    // every part too dark to lower
        {RGB(29, 49, 49), RGB(29, 49, 49)},    // just below the limits
        {RGB(30, 50, 50), RGB(0, 0, 0)},       // just at them
        {RGB(101, 151, 141), RGB(71, 101, 91)},
        {RGB(0, 200, 10), RGB(0, 150, 10)},    // each part on its own
    };
    for (const Case& c : cases) {
        key.SetColors(c.face, RGB(1, 2, 3));
        EXPECT_EQ(key.GetShadeColor(), c.shade) << std::hex << c.face;
        // The picture background takes the face colour itself, not the shade.
        EXPECT_EQ(key.m_pictureBackground, c.face);
    }
}

TEST_F(KeyButton, LampFollowsTheMouseInModesZeroAndOneOnly) {
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        key.SetPressMode(mode);
        key.SetState(0);
        Press();
        EXPECT_EQ(key.GetState(), 1);
        Release();
        EXPECT_EQ(key.GetState(), 0);
    }
    // Mode 2 (the default) leaves the lamp to the program, either way.
    Key fresh;
    EXPECT_EQ(fresh.GetPressMode(), 2);
    key.SetPressMode(2);
    // Both start states are tried, so a press that set the lamp and a release that cleared it
    // would each be noticed.
    for (int state : {0, 1}) {
        key.SetState(state);
        Press();
        EXPECT_EQ(key.GetState(), state);
        Release();
        EXPECT_EQ(key.GetState(), state);
    }
    EXPECT_GT(key.PressTime(), 0);
    // Not strictly greater, as press and release can fall within the same clock tick.
    EXPECT_GE(key.ReleaseTime(), key.PressTime());
    // Any other mode does nothing with the lamp.
    key.SetPressMode(5);
    key.SetState(0);
    Press();
    EXPECT_EQ(key.GetState(), 0);
    Release();
}

TEST_F(KeyButton, EveryPressFlipsTheToggleAndAReleaseOverTheKeyClicks) {
    int clicks = 0;
    QObject::connect(&key, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    for (int mode : {0, 1, 2, 7}) {
        key.SetPressMode(mode);
        // The toggle carries over from one mode to the next, so the expected value is taken
        // relative to the state before the press.
        const int before = key.GetToggle();
        Press();
        EXPECT_NE(key.GetToggle(), before) << mode;
        Release();
        // The release leaves the toggle as the press set it.
        EXPECT_EQ(key.GetToggle(), before ? 0 : 1) << mode;
    }
    EXPECT_EQ(clicks, 4);
    // A release away from the key is no click.
    Press();
    // The point lies outside the 40 x 30 key. The press still flips the toggle, but the button
    // counts no click.
    SendLeftMouse(key, QEvent::MouseButtonRelease, QPointF(100, 100));
    EXPECT_EQ(clicks, 4);
}

TEST_F(KeyButton, DoubleClickIsOnePostedClickMore) {
    // In mode 0 the lamp follows the mouse, which makes it visible below that the double click ran
    // the press logic.
    key.SetPressMode(0);
    int clicks = 0;
    QObject::connect(&key, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    Press();
    Release();
    SendLeftMouse(key, QEvent::MouseButtonDblClick);
    EXPECT_EQ(key.GetState(), 1);   // the press logic ran
    EXPECT_EQ(key.GetToggle(), 0);  // flipped twice
    EXPECT_EQ(clicks, 1);           // the second click is posted, not sent
    Release();
    EXPECT_EQ(key.GetState(), 0);
    // Delivers the posted click, which brings the count from 1 to 2.
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks, 2);  // and the last release adds none
}

TEST_F(KeyButton, LabelPartsComeFromTheCaption) {
    struct Case {
        const char* caption;
        const char* first;
        const char* second;
    };
    // A caption without a line break is the second part, the one drawn in the corner. With three
    // lines the third is dropped.
    const Case cases[] = {
        {"K1", "", "K1"}, {"A\nB", "A", "B"}, {"\nB", "", "B"}, {"A\n", "A", ""}, {"A\nB\nC", "A", "B"}, {"", "", ""},
    };
    for (const Case& c : cases) {
        key.setText(QString::fromUtf8(c.caption));
        // The parts are split from the caption here, so the text has to be set first.
        key.PreSubclassWindow();
        EXPECT_EQ(key.FirstPart(), QString::fromUtf8(c.first)) << c.caption;
        EXPECT_EQ(key.SecondPart(), QString::fromUtf8(c.second)) << c.caption;
    }
}

// Holding the key repeats a message to a window while it is held.
class KeyRepeat : public KeyButton {
protected:
    void SetUp() override {
        KeyButton::SetUp();
        // The window belongs to the GUI dispatcher, so its messages arrive only while the event
        // loop runs. The handler uses this fixture and must be unregistered before the fixture
        // goes away.
        target = platform::registerWindow(platform::qt::guiDispatcher(), [this](UINT msg, WPARAM wParam, LPARAM lParam) {
            received.push_back({msg, wParam, lParam});
            return LRESULT{0};
        });
    }
    void TearDown() override { platform::unregisterWindow(target); }

    // Runs the event loop until a message arrives or a generous time is up.
    void WaitForRepeat() {
        // The limit makes a key that never repeats fail the test instead of hanging it.
        const QDeadlineTimer deadline(5000);
        while (received.empty() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Always runs for the full time, unlike WaitForRepeat(), because it is used to show that
    // nothing arrives.
    void Spin(int ms) {
        const QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    struct Message {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
    };
    HWND target = nullptr;
    std::vector<Message> received;
};

TEST_F(KeyRepeat, HeldKeyPostsTheRepeatMessageUntilReleased) {
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        received.clear();
        key.SetPressMode(mode);
        // Repeats every 10 ms with a message of the test's own choosing.
        key.SetRepeatTarget(target, 10, WM_USER + 7);
        Press();
        EXPECT_TRUE(key.IsRepeating());
        WaitForRepeat();
        // Must stop the test here, as front() of an empty vector is undefined.
        ASSERT_FALSE(received.empty());
        EXPECT_EQ(received.front().msg, WM_USER + 7);
        EXPECT_EQ(received.front().wParam, 2411u);
        EXPECT_EQ(received.front().lParam, 0);
        Release();
        EXPECT_FALSE(key.IsRepeating());
        QCoreApplication::processEvents();  // what was already posted
        // Counted after the queue is drained, so only a message posted after the release could
        // raise it.
        const size_t count = received.size();
        // Six repeat periods, enough for a timer still running to show itself.
        Spin(60);
        EXPECT_EQ(received.size(), count);
    }
}

TEST_F(KeyRepeat, NothingRepeatsWithoutATargetOrInModeZero) {
    key.SetRepeatTarget(nullptr, 10);
    for (int mode : {0, 1, 2}) {
        key.SetPressMode(mode);
        Press();
        EXPECT_FALSE(key.IsRepeating()) << mode;
        Spin(40);
        Release();
    }
    // Now the target is valid, so only the mode can hold the repeat back.
    key.SetRepeatTarget(target, 10);
    key.SetPressMode(0);
    Press();
    EXPECT_FALSE(key.IsRepeating());
    Spin(40);
    Release();
    // Covers the whole test: the window got nothing in any of the runs.
    EXPECT_TRUE(received.empty());
}

TEST_F(KeyRepeat, LosingTheFocusStopsTheRepeat) {
    key.SetPressMode(1);
    key.SetRepeatTarget(target, 10);
    Press();
    ASSERT_TRUE(key.IsRepeating());
    // Sent straight to the key, so the test needs neither a visible window nor real keyboard
    // focus.
    QFocusEvent focusOut(QEvent::FocusOut);
    QCoreApplication::sendEvent(&key, &focusOut);
    // The repeat ends while the button is still down, with no release having come.
    EXPECT_FALSE(key.IsRepeating());
    Release();
}

// ---- painting ----

TEST_F(KeyButton, FaceIsARoundedShapeThatLeavesTheCornersAlone) {
    EXPECT_EQ(At(20, 15), ToQColor(kFace));
    EXPECT_EQ(At(0, 0).alpha(), 0);
    EXPECT_EQ(At(39, 29).alpha(), 0);
    EXPECT_EQ(At(0, 15), ToQColor(kFace));  // the straight edges are face
    // The shape is now an ellipse with half axes 20 and 15. For (2, 2) the sum 18²/20² + 13²/15²
    // is about 1.56, outside; for (20, 1) it is 14²/15², about 0.87, inside.
    key.m_elliptic = 1;
    EXPECT_EQ(At(2, 2).alpha(), 0);
    EXPECT_EQ(At(20, 1), ToQColor(kFace));
}

TEST_F(KeyButton, InnerSquareSitsBelowTheTopAndMovesWhenPressed) {
    // Width 40: the square starts 4 in and 12 down and is 34 wide.
    key.m_innerFace = 1;
    key.m_innerFaceColor = RGB(250, 0, 0);
    const QColor inner = ToQColor(RGB(250, 0, 0));
    // Row 11 is the last one above the square, and column 3 below is the last one to its left.
    EXPECT_EQ(At(20, 11), ToQColor(kFace));
    EXPECT_EQ(At(20, 20), inner);
    EXPECT_EQ(At(4, 22), inner);
    EXPECT_EQ(At(3, 22), ToQColor(kFace));
    // Pressed, the square moves by one pixel each way, so column 4 and row 12 turn back into face.
    key.setDown(true);
    EXPECT_EQ(At(4, 22), ToQColor(kFace));
    EXPECT_EQ(At(5, 22), inner);
    EXPECT_EQ(At(20, 12), ToQColor(kFace));
}

TEST_F(KeyButton, LampShowsItsStateAtItsPlaceAndShape) {
    // The panel's lamp: size 2, offsets 32 and 1 -> (26, 3) to (31, 8).
    key.SetLampColors(RGB(200, 0, 0), RGB(190, 187, 179));
    struct Case {
        int shape;
        int lastX;  // rightmost lamp column on row 5
    };
    // Shape 2 reaches two columns further right than shape 1; the other edges checked are the
    // same.
    for (const Case& c : {Case{1, 30}, Case{2, 32}}) {
        key.SetLamp(1, 2, 32, 1, c.shape);
        key.SetState(0);
        EXPECT_EQ(At(26, 3), QColor(190, 187, 179)) << c.shape;
        EXPECT_EQ(At(25, 5), ToQColor(kFace)) << c.shape;
        EXPECT_EQ(At(c.lastX, 5), QColor(190, 187, 179)) << c.shape;
        EXPECT_EQ(At(c.lastX + 1, 5), ToQColor(kFace)) << c.shape;
        EXPECT_EQ(At(28, 7), QColor(190, 187, 179)) << c.shape;
        // Row 7 is the lamp's last one, so row 8 must be face again.
        EXPECT_EQ(At(28, 8), ToQColor(kFace)) << c.shape;
        key.SetState(1);
        EXPECT_EQ(At(28, 5), QColor(200, 0, 0)) << c.shape;
    }
    // A round lamp, pressed, sits one pixel lower and right.
    key.SetLamp(1, 2, 32, 1, 0);
    EXPECT_EQ(At(28, 5), QColor(200, 0, 0));
    EXPECT_EQ(At(31, 6), ToQColor(kFace));
    key.setDown(true);
    EXPECT_EQ(At(31, 6), QColor(200, 0, 0));
    // Hidden, nothing of it shows.
    key.setDown(false);
    key.SetLamp(0, 2, 32, 1, 0);
    EXPECT_EQ(At(28, 5), ToQColor(kFace));
}

TEST_F(KeyButton, StatePictureStandsInForAMissingLamp) {
    const QImage off = Filled(3, 3, Qt::red);
    const QImage on = Filled(3, 3, Qt::blue);
    // Indexed by the lamp state. The key keeps pointers to these local images, so they must
    // outlive each Render() that draws them.
    key.m_stateBitmaps = {&off, &on};
    // Default lamp offsets 3 and 2: the picture's corner at (6, 7).
    EXPECT_EQ(At(6, 7), QColor(Qt::red));
    EXPECT_EQ(At(5, 7), ToQColor(kFace));
    key.SetState(1);
    EXPECT_EQ(At(6, 7), QColor(Qt::blue));
    // Pixel (8, 9) is the last one of the 3 x 3 picture that starts at (6, 7).
    key.SetLamp(1, 3, 3, 2, 1);  // a lamp wins over the picture
    EXPECT_NE(At(8, 9), QColor(Qt::blue));
}

TEST_F(KeyButton, BevelIsLitTopLeftReleasedAndTheOtherWayPressed) {
    const QColor white(255, 255, 255);
    const QColor shade = ToQColor(RGB(81, 91, 91));
    key.m_bevel = 1;
    // The samples are taken at the middle of each edge, away from the rounded corners.
    EXPECT_EQ(At(0, 15), white);
    EXPECT_EQ(At(20, 0), white);
    EXPECT_EQ(At(39, 15), shade);
    EXPECT_EQ(At(20, 29), shade);
    key.setDown(true);
    EXPECT_EQ(At(0, 15), shade);
    EXPECT_EQ(At(20, 0), shade);
    EXPECT_EQ(At(39, 15), white);
    EXPECT_EQ(At(20, 29), white);
    // Wins over m_bevel, which is still set, so the edge shows the plain face.
    key.m_noBevel = 1;
    EXPECT_EQ(At(0, 15), ToQColor(kFace));
}

TEST_F(KeyButton, TriangleAndPulseMarksMoveWithThePress) {
    key.m_triangle = 1;
    key.m_triangleColor = RGB(255, 255, 0);
    key.m_trianglePoints = {POINT{10, 5}, POINT{30, 5}, POINT{20, 25}};
    EXPECT_EQ(At(20, 12), QColor(255, 255, 0));
    // Just below the triangle's top edge on row 5. Pressed, that edge moves to row 6 and its
    // outline covers this pixel.
    EXPECT_EQ(At(20, 6), QColor(255, 255, 0));
    key.setDown(true);
    EXPECT_EQ(At(20, 6), ToQColor(RGB(81, 91, 91)));  // the outline, one lower
    key.setDown(false);
    // Switched off so that only the pulse is drawn over the face from here on.
    key.m_triangle = 0;

    // 40 x 30: a step from x 5 up at x 15 to row 7, down at x 25, on to x 35.
    key.m_pulse = 1;
    key.m_pulseColor = RGB(0, 0, 255);
    const QColor pulse(0, 0, 255);
    EXPECT_EQ(At(10, 15), pulse);
    EXPECT_EQ(At(15, 11), pulse);
    EXPECT_EQ(At(20, 7), pulse);
    EXPECT_EQ(At(30, 15), pulse);
    // Between the two upright lines there is only face: the pulse is a line, not a filled shape.
    // Column 3 lies left of its start at x 5.
    EXPECT_EQ(At(20, 15), ToQColor(kFace));
    EXPECT_EQ(At(3, 15), ToQColor(kFace));
    key.setDown(true);
    // The top line moves from row 7 to row 8 and one column to the right.
    EXPECT_EQ(At(21, 8), pulse);
    EXPECT_EQ(At(20, 7), ToQColor(kFace));
}

TEST_F(KeyButton, MaskedPictureLetsTheFaceThroughWhereTheMaskIsWhite) {
    QImage image = Filled(4, 4, Qt::black);
    QImage mask = Filled(4, 4, Qt::white);
    // The right half is blue with a black mask and is drawn. The left half is black with a white
    // mask and must not show, not even as black.
    for (int y = 0; y < 4; ++y)
        for (int x = 2; x < 4; ++x) {
            image.setPixelColor(x, y, QColor(0, 0, 255));
            mask.setPixelColor(x, y, Qt::black);
        }
    key.m_pictureImage = image;
    key.m_pictureMask = mask;
    // Inner square (4, 12) 34 x 32: the picture at (19, 12 - 32 / 6).
    EXPECT_EQ(At(19, 7), ToQColor(kFace));
    EXPECT_EQ(At(21, 7), QColor(0, 0, 255));
    EXPECT_EQ(At(21, 6), ToQColor(kFace));
    EXPECT_EQ(At(22, 10), QColor(0, 0, 255));
    EXPECT_EQ(At(23, 10), ToQColor(kFace));
    EXPECT_EQ(At(22, 11), ToQColor(kFace));
}

TEST_F(KeyButton, FaceBitmapFollowsThePressOrTheToggle) {
    // The first bitmap is for released, the second for pressed. They fill the whole key, even the
    // corner that the rounded face leaves clear.
    key.m_faceBitmaps = {Filled(40, 30, Qt::green), Filled(40, 30, Qt::magenta)};
    EXPECT_EQ(At(0, 0), QColor(Qt::green));
    key.setDown(true);
    EXPECT_EQ(At(0, 0), QColor(Qt::magenta));
    key.setDown(false);
    // Still the first bitmap, because setDown() above did not flip the toggle.
    key.m_toggleFace = 1;
    EXPECT_EQ(At(0, 0), QColor(Qt::green));
    Press();
    Release();
    EXPECT_EQ(At(0, 0), QColor(Qt::magenta));  // toggled on, though released
}

// Where a label's ink lies on a 60 x 50 key with a dark text on white.
struct Ink {
    int pixels = 0;
    QRect bounds;
    int shadowPixels = 0;  // of the desktop's button shadow
};

// Counts as ink whatever is neither unpainted nor white, so it works only on a white face. Shadow
// pixels are counted in both totals.
Ink InkOf(const QImage& image) {
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() == 0 || c == QColor(255, 255, 255)) continue;
            // An exact match, so blended edge pixels of grey text count as ink but not as shadow.
            if (c == QColor(160, 160, 160)) ++ink.shadowPixels;
            ++ink.pixels;
            // The bounds start as a null rectangle, and uniting that with the first pixel gives
            // just the pixel.
            ink.bounds |= QRect(x, y, 1, 1);
        }
    return ink;
}

class KeyLabel : public KeyButton {
protected:
    void SetUp() override {
        KeyButton::SetUp();
        key.resize(60, 50);
        // The face must be white for InkOf() to leave it out.
        key.SetColors(RGB(255, 255, 255), RGB(200, 0, 0));
        key.m_faceBitmaps = {};
    }
    Ink Label(const char* caption) {
        key.setText(QString::fromUtf8(caption));
        key.PreSubclassWindow();
        return InkOf(key.Render());
    }
};

TEST_F(KeyLabel, OnePartSitsInTheBottomRightCorner) {
    const Ink ink = Label("W");
    ASSERT_GT(ink.pixels, 0);
    // On the 60 x 50 key the corner area starts at 60 - 30 = 30 across and 50 - 20 = 30 down.
    EXPECT_GE(ink.bounds.left(), 30);  // right - 30
    EXPECT_GE(ink.bounds.top(), 30);   // bottom - 20
}

TEST_F(KeyLabel, TwoPartsUseTheTopAndTheCorner) {
    const Ink two = Label("A\nW");
    const Ink corner = Label("W");
    // More ink than the corner label alone shows that the first part is drawn as well, not
    // instead.
    ASSERT_GT(two.pixels, corner.pixels);
    EXPECT_LT(two.bounds.top(), 20);  // the first part from 4 down
    // A third part has no place.
    EXPECT_EQ(Label("A\nW\nZZ").pixels, two.pixels);
}

TEST_F(KeyLabel, WholeTextIsCentredBelowTheTopAndCanBeHidden) {
    key.SetTextMode(1);
    const Ink whole = Label("W");
    ASSERT_GT(whole.pixels, 0);
    EXPECT_GE(whole.bounds.top(), 7);
    // Ink on both sides of column 30, the middle of the 60 pixel wide key, shows the centring.
    EXPECT_LT(whole.bounds.left(), 30);
    EXPECT_GT(whole.bounds.right(), 30);
    key.setDown(true);
    const Ink pressed = Label("W");
    EXPECT_EQ(pressed.bounds.topLeft(), whole.bounds.topLeft() + QPoint(1, 1));
    key.setDown(false);
    key.m_labelVisible = 0;
    EXPECT_EQ(Label("W").pixels, 0);
}

TEST_F(KeyLabel, DisabledLabelIsGreyedInTheShadowColour) {
    for (int whole : {0, 1}) {
        key.SetTextMode(whole);
        // The pass before left the key disabled.
        key.setEnabled(true);
        // Red text on white blends only into lighter reds, so the grey shadow colour cannot turn
        // up by chance.
        EXPECT_EQ(Label("A\nW").shadowPixels, 0) << whole;
        key.setEnabled(false);
        EXPECT_GT(Label("A\nW").shadowPixels, 0) << whole;
    }
}

}  // namespace
