// The render window under X: Qt's input arrives at the host's handler as
// window messages (a wheel notch all the way into the machine model's
// handling), and the window serves capture, cursors and its size.
#include "machine_scene_fixture.h"

#include <engine/render_surface.h>
#include <engine/render_window.h>

#include <testing/gui_application.h>

#include <QMouseEvent>
#include <QResizeEvent>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// One handler call, kept packed as it arrived, so that the tests unpack it with the same macros a
// window procedure uses.
struct Message {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class RenderWindowTest : public ::testing::Test {
protected:
    // Qt needs its application object before a window can be made, so that comes first. The
    // handler is set before a test sends input, so no message is missed.
    void SetUp() override {
        testing_support::ensureGuiApplication();
        window = std::make_unique<RenderWindow>();
        window->SetMessageHandler([this](UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
            messages.push_back({message, wParam, lParam});
            // An arbitrary result that a test can recognise when SendMessage passes it back.
            return 7;
        });
        ratio = window->devicePixelRatio();
    }

    void Mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Following Qt's convention, held is the state after the event: a press includes its own
        // button, a release does not.
        QMouseEvent event(type, at, window->mapToGlobal(at), button, held, modifiers);
        // sendEvent delivers at once and leaves ownership with the caller, so the event can live
        // on the stack and its messages can be checked straight afterwards.
        QCoreApplication::sendEvent(window.get(), &event);
    }

    // Qt reports logical positions and the messages carry device pixels. At a ratio of 1.5, 10
    // becomes 15, and -5 becomes -7.5, which rounds away from zero to -8.
    LONG Device(qreal logical) const { return static_cast<LONG>(std::lround(logical * ratio)); }

    std::unique_ptr<RenderWindow> window;
    std::vector<Message> messages;
    qreal ratio = 1.0;
};

TEST_F(RenderWindowTest, MouseInputBecomesButtonMessagesWithFlagsAndSignedPoints) {
    Mouse(QEvent::MouseButtonPress, {10, 20}, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    Mouse(QEvent::MouseMove, {-5, 7}, Qt::NoButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, {-5, 7}, Qt::LeftButton, Qt::NoButton);
    Mouse(QEvent::MouseButtonDblClick, {3, 4}, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonPress, {3, 4}, Qt::RightButton, Qt::RightButton, Qt::ControlModifier);
    Mouse(QEvent::MouseButtonRelease, {3, 4}, Qt::RightButton, Qt::NoButton);
    Mouse(QEvent::MouseButtonPress, {3, 4}, Qt::MiddleButton, Qt::MiddleButton | Qt::LeftButton);
    Mouse(QEvent::MouseButtonDblClick, {3, 4}, Qt::MiddleButton, Qt::MiddleButton);
    Mouse(QEvent::MouseButtonRelease, {3, 4}, Qt::MiddleButton, Qt::NoButton);
    Mouse(QEvent::MouseButtonDblClick, {3, 4}, Qt::RightButton, Qt::RightButton);
    Mouse(QEvent::MouseButtonPress, {3, 4}, Qt::BackButton, Qt::BackButton);  // no message for it

    const std::vector<std::pair<UINT, WPARAM>> expected = {
        {WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT}, {WM_MOUSEMOVE, MK_LBUTTON},
        {WM_LBUTTONUP, 0},                       {WM_LBUTTONDBLCLK, MK_LBUTTON},
        {WM_RBUTTONDOWN, MK_RBUTTON | MK_CONTROL}, {WM_RBUTTONUP, 0},
        {WM_MBUTTONDOWN, MK_MBUTTON | MK_LBUTTON}, {WM_MBUTTONDBLCLK, MK_MBUTTON},
        {WM_MBUTTONUP, 0},                       {WM_RBUTTONDBLCLK, MK_RBUTTON},
    };
    // Eleven events were sent and ten messages are expected, as the back button has none. A wrong
    // count stops the test here, before the loop indexes both lists.
    ASSERT_EQ(messages.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(messages[i].message, expected[i].first) << i;
        EXPECT_EQ(messages[i].wParam, expected[i].second) << i;
    }
    EXPECT_EQ(GET_X_LPARAM(messages[0].lParam), Device(10));
    EXPECT_EQ(GET_Y_LPARAM(messages[0].lParam), Device(20));
    // A drag can leave the window, so the coordinate must be read as a signed 16-bit value; read
    // unsigned, -5 would become 65531.
    EXPECT_EQ(GET_X_LPARAM(messages[1].lParam), Device(-5));
    EXPECT_EQ(GET_Y_LPARAM(messages[1].lParam), Device(7));
}

TEST_F(RenderWindowTest, AWheelNotchReachesTheMachineModelAsDelta120) {
    engine_test::MachineScene<CMachineModel> scene;
    ASSERT_TRUE(scene.created);
    CMachineModel& model = *scene.model;
    CMeshInfo* node = model.InsertChildMesh(nullptr, static_cast<const wchar_t*>(nullptr), L"node", true, false);
    model.MouseEventType(true);
    const HWND handle = window->Handle();
    // Replaces the fixture's handler: each message is still recorded, then goes on to the model,
    // whose result is returned.
    window->SetMessageHandler([&](UINT message, WPARAM wParam, LPARAM lParam) {
        messages.push_back({message, wParam, lParam});
        return model.HandleMessages(handle, message, wParam, lParam);
    });

    // The empty point is the pixel delta and (0, 120) the angle delta, where 120 is one notch of a
    // usual wheel.
    QWheelEvent notch(QPointF(5, 5), window->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window.get(), &notch);
    // The same turn on the horizontal axis has no vertical part and must send nothing, hence the
    // single message below.
    QWheelEvent sideways(QPointF(5, 5), window->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(120, 0), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window.get(), &sideways);

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, WM_MOUSEWHEEL);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(messages[0].wParam), 120);
    EXPECT_FLOAT_EQ(node->matWorld._11, 1.5f);  // one notch in host mode: half a step
}

TEST_F(RenderWindowTest, ResizesArriveInDevicePixelsAndTheSurfaceFollows) {
    // Sent by hand, so the window need not be shown; the empty second size stands for no earlier
    // one.
    QResizeEvent resize(QSize(200, 100), QSize());
    QCoreApplication::sendEvent(window.get(), &resize);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, WM_SIZE);
    // WM_SIZE packs the width into the low word and the height into the high word, so the point
    // macros read them.
    EXPECT_EQ(GET_X_LPARAM(messages[0].lParam), Device(200));
    EXPECT_EQ(GET_Y_LPARAM(messages[0].lParam), Device(100));
    UINT width = 0, height = 0;
    // The surface size is looked up through the handle alone, the way code that knows no Qt window
    // would ask for it.
    ASSERT_TRUE(GetSurfaceSize(window->Handle(), &width, &height));
    EXPECT_EQ(width, static_cast<UINT>(Device(200)));
    EXPECT_EQ(height, static_cast<UINT>(Device(100)));
}

TEST_F(RenderWindowTest, MessagesSentToTheHandleReachTheHandler) {
    // The 7 is what the fixture's handler returns, which shows that the call waits for the handler
    // and passes its result back.
    EXPECT_EQ(platform::SendMessage(window->Handle(), WM_USER + 5, 1, 2), 7);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, WM_USER + 5);
}

TEST_F(RenderWindowTest, ServesCaptureAndTellsItsLossOnce) {
    EXPECT_EQ(FindWindowServices(window->Handle()), window.get());
    window->SetCapture();
    EXPECT_TRUE(window->HasCapture());
    window->ReleaseCapture();
    // The second release finds no capture to lose, so it must not send another message.
    window->ReleaseCapture();
    EXPECT_FALSE(window->HasCapture());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, WM_CAPTURECHANGED);
    // The parameter names the window that gains the capture; zero says that none does.
    EXPECT_EQ(messages[0].lParam, 0);

    // The handle is copied first because the window is destroyed on the next line; a lookup with
    // the old value must then find nothing.
    const HWND handle = window->Handle();
    window.reset();
    EXPECT_EQ(FindWindowServices(handle), nullptr);
    UINT width = 0, height = 0;
    EXPECT_FALSE(GetSurfaceSize(handle, &width, &height));
}

TEST_F(RenderWindowTest, MovesPutTheClassCursorBackUntilItIsCleared) {
    window->SetCursor(StandardCursor::Drag);
    // The drag cursor is a picture of its own and not a standard Qt shape, so Qt reports it as a
    // bitmap.
    EXPECT_EQ(window->cursor().shape(), Qt::BitmapCursor);
    window->SetCursor(StandardCursor::SizeAll);
    EXPECT_EQ(window->cursor().shape(), Qt::SizeAllCursor);
    // Without a capture, a move restores the class cursor, here the arrow, over the one just set.
    Mouse(QEvent::MouseMove, {5, 5}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor);

    // During a capture the cursor set stays.
    window->SetCursor(StandardCursor::SizeAll);
    window->SetCapture();
    Mouse(QEvent::MouseMove, {6, 5}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(window->cursor().shape(), Qt::SizeAllCursor);
    window->ReleaseCapture();

    // The window makes the handle and can later map it back to the Qt cursor, which the next call
    // relies on.
    const HICON cross = window->MakeCursor(QCursor(Qt::CrossCursor));
    window->SetCursor(cross);
    EXPECT_EQ(window->cursor().shape(), Qt::CrossCursor);
    // From here a move has no class cursor to put back, so the cross set above survives it.
    window->ClearClassCursor();
    Mouse(QEvent::MouseMove, {7, 5}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(window->cursor().shape(), Qt::CrossCursor);
    // An unknown handle is ignored and the current cursor stays.
    window->SetCursor(reinterpret_cast<HICON>(0x1234));  // not one of the window's
    EXPECT_EQ(window->cursor().shape(), Qt::CrossCursor);
}

}  // namespace
