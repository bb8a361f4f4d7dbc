// Mouse input of the widgets that hold the plug-in's windows as the window
// messages the plug-in pre-translates.
#include "shell_fixtures.h"

#include "panelhost/input_message.h"

#include <platform/qt/qt_dispatcher.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Three nested widgets of which only the middle one, bound, has a window handle. Events on child
// must therefore be passed up to bound and their points shifted by the child's position.
class panelhost_input : public ::testing::Test {
protected:
    void SetUp() override {
        shell_test::ensureWidgetsApplication();
        window = std::make_unique<QWidget>();
        window->setGeometry(100, 50, 400, 300);
        // Owned by window through Qt's parent link, as child is through bound; the raw pointers
        // are only for access.
        bound = new QWidget(window.get());
        bound->setGeometry(30, 40, 300, 200);
        child = new QWidget(bound);
        // This offset of (10, 20) inside bound is what the expected points in the tests are
        // derived from.
        child->setGeometry(10, 20, 50, 50);
        // The handler only fills the parameter: the tests look at the message that
        // PaneInputMessage returns and send nothing to the handle.
        handle = platform::qt::bindWindow(bound, [](UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
    }

    // Derives the global position from the local one, so that both name the same spot whichever of
    // them the conversion uses.
    QMouseEvent Mouse(QEvent::Type type, QWidget* target, QPointF local, Qt::MouseButton button,
                      Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return QMouseEvent(type, local, target->mapToGlobal(local), button, buttons, modifiers);
    }

    std::unique_ptr<QWidget> window;
    QWidget* bound = nullptr;
    QWidget* child = nullptr;
    HWND handle = nullptr;
};

TEST_F(panelhost_input, MouseInputGoesToTheNearestWindowWithAHandleInItsPoints) {
    struct Case {
        const char* name;
        QEvent::Type type;
        QWidget* target;
        Qt::MouseButton button;
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers modifiers;
        platform::MSG expected;
    };
    // Each event is at (5, 6) in its target. On child that becomes (5 + 10, 6 + 20) = (15, 26) in
    // bound; on bound itself it stays (5, 6). wParam holds the buttons still down and the
    // modifiers, which is why the left release expects 0.
    const Case cases[] = {
        {"left press on the child", QEvent::MouseButtonPress, child, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier,
         {handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(15, 26)}},
        {"left release on the window", QEvent::MouseButtonRelease, bound, Qt::LeftButton, Qt::NoButton,
         Qt::NoModifier, {handle, WM_LBUTTONUP, 0, MAKELPARAM(5, 6)}},
        {"right double click", QEvent::MouseButtonDblClick, child, Qt::RightButton, Qt::RightButton,
         Qt::NoModifier, {handle, WM_RBUTTONDBLCLK, MK_RBUTTON, MAKELPARAM(15, 26)}},
        {"middle press", QEvent::MouseButtonPress, child, Qt::MiddleButton, Qt::MiddleButton, Qt::NoModifier,
         {handle, WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(15, 26)}},
        {"move with left and shift", QEvent::MouseMove, child, Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier,
         {handle, WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, MAKELPARAM(15, 26)}},
        {"move on the window with control", QEvent::MouseMove, bound, Qt::NoButton, Qt::NoButton,
         Qt::ControlModifier, {handle, WM_MOUSEMOVE, MK_CONTROL, MAKELPARAM(5, 6)}},
    };
    for (const Case& c : cases) {
        const QMouseEvent event = Mouse(c.type, c.target, QPointF(5, 6), c.button, c.buttons, c.modifiers);
        const std::optional<platform::MSG> message = PaneInputMessage(c.target, event);
        // Stops the test before the optional is dereferenced; the case name tells which row
        // failed.
        ASSERT_TRUE(message.has_value()) << c.name;
        EXPECT_EQ(message->hwnd, c.expected.hwnd) << c.name;
        EXPECT_EQ(message->message, c.expected.message) << c.name;
        EXPECT_EQ(message->wParam, c.expected.wParam) << c.name;
        EXPECT_EQ(message->lParam, c.expected.lParam) << c.name;
    }
    // Left of and above the window the point is negative.
    const QMouseEvent outside = Mouse(QEvent::MouseMove, child, QPointF(-20, -30), Qt::NoButton, Qt::NoButton);
    const std::optional<platform::MSG> message = PaneInputMessage(child, outside);
    ASSERT_TRUE(message.has_value());
    // (-20, -30) in child is (-20 + 10, -30 + 20) = (-10, -10) in bound. The coordinates are
    // 16-bit halves of lParam and need the sign-extending GET_X_LPARAM; a plain LOWORD would read
    // 65526.
    EXPECT_EQ(GET_X_LPARAM(message->lParam), -10);
    EXPECT_EQ(GET_Y_LPARAM(message->lParam), -10);
}

TEST_F(panelhost_input, WheelNoKeysAndWidgetsWithoutAHandle) {
    // Kept for the lParam check, since a wheel message carries screen coordinates even though
    // bound has a handle. With the window at its set position this is (100 + 30 + 10 + 5, 50 + 40
    // + 20 + 6) = (145, 116).
    const QPointF global = child->mapToGlobal(QPointF(5, 6));
    // The angle delta of -120 is one notch of a usual wheel, turned towards the user.
    const QWheelEvent wheel(QPointF(5, 6), global, QPoint(), QPoint(0, -120), Qt::NoButton, Qt::ControlModifier,
                            Qt::NoScrollPhase, false);
    std::optional<platform::MSG> message = PaneInputMessage(child, wheel);
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->message, WM_MOUSEWHEEL);
    // The delta is the signed high word of wParam and the key state is the low word, so the two
    // are checked apart.
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(message->wParam), -120);
    EXPECT_EQ(GET_KEYSTATE_WPARAM(message->wParam), static_cast<int>(MK_CONTROL));
    // The wheel's point is on the screen.
    EXPECT_EQ(message->lParam, MAKELPARAM(static_cast<int>(global.x()), static_cast<int>(global.y())));
    // All of the turn is in x and the vertical delta is 0, for which no message is made.
    const QWheelEvent sideways(QPointF(5, 6), global, QPoint(), QPoint(120, 0), Qt::NoButton, Qt::NoModifier,
                               Qt::NoScrollPhase, false);
    EXPECT_FALSE(PaneInputMessage(child, sideways).has_value());

    // Keys are the frame's; other events are no input.
    const QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    const QKeyEvent release(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
    EXPECT_FALSE(PaneInputMessage(child, press).has_value());
    EXPECT_FALSE(PaneInputMessage(child, release).has_value());
    QEvent show(QEvent::Show);
    EXPECT_FALSE(PaneInputMessage(child, show).has_value());
    // The same wheel event gave a message for child, so here it is the null widget alone that
    // leads to an empty result.
    EXPECT_FALSE(PaneInputMessage(nullptr, wheel).has_value());

    // Nothing with a handle around it: no window, the point in the widget's own terms.
    platform::qt::unbindWindow(bound);
    // The same press on child as in the first case of the test above, now with no bound widget
    // among its parents.
    const QMouseEvent press2 = Mouse(QEvent::MouseButtonPress, child, QPointF(5, 6), Qt::LeftButton, Qt::LeftButton);
    message = PaneInputMessage(child, press2);
    ASSERT_TRUE(message.has_value());
    // A missing handle does not suppress the message: it comes with a null hwnd, and the point
    // stays (5, 6) instead of becoming (15, 26). Callers therefore cannot take a returned message
    // as proof of a target window.
    EXPECT_EQ(message->hwnd, nullptr);
    EXPECT_EQ(message->lParam, MAKELPARAM(5, 6));
}

}  // namespace
