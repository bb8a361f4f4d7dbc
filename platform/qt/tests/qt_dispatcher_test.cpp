// Messages to Qt objects: delivered by the GUI thread's event loop, sent
// synchronously from other threads, and gone with the object.
#include <platform/qt/dialog_units.h>
#include <platform/qt/qt_dispatcher.h>
#include <platform/window_object.h>

#include <testing/gui_application.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using platform::qt::bindWindow;
using platform::qt::objectOf;
using platform::qt::unbindWindow;
using platform::qt::windowOf;

// Makes the GUI application before the first test, so the thread running the tests is the GUI
// thread and its queued calls run only while a test spins an event loop.
class QtDispatcherTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing_support::ensureGuiApplication(); }
    // Runs the event loop for about ms milliseconds, delivering what was queued for the GUI
    // thread; without it posted messages would stay pending.
    static void spin(int ms = 20)
    {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }
};

TEST_F(QtDispatcherTest, PostedMessagesArriveInOrderOnTheGuiThread)
{
    QObject object;
    std::vector<UINT> seen;
    bool onGui = true;
    HWND hwnd = bindWindow(&object, [&](UINT msg, WPARAM, LPARAM) -> LRESULT {
        onGui = onGui && QThread::currentThread() == QCoreApplication::instance()->thread();
        seen.push_back(msg);
        return 0;
    });
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(windowOf(&object), hwnd);
    EXPECT_EQ(objectOf(hwnd), &object);
    std::thread poster([hwnd] {
        for (UINT m = 1; m <= 3; ++m)
            platform::PostMessage(hwnd, m, 0, 0);
    });
    // Joining first is fine because posting does not wait for the handler. All three messages are
    // queued by now, and seen is touched by the GUI thread alone.
    poster.join();
    spin();
    EXPECT_EQ(seen, (std::vector<UINT>{1, 2, 3}));
    EXPECT_TRUE(onGui);
}

TEST_F(QtDispatcherTest, SendFromAWorkerWaitsForTheHandlersResult)
{
    QObject object;
    // The result depends on both arguments, so 40 + 2 = 42 and 7 + 3 = 10 show that they arrive
    // and that the handler's own result comes back.
    HWND hwnd = bindWindow(&object, [](UINT msg, WPARAM w, LPARAM) -> LRESULT { return msg + w; });
    EXPECT_EQ(platform::SendMessage(hwnd, 40, 2, 0), 42);  // on the GUI thread: a direct call
    std::atomic<LRESULT> fromWorker{0};
    std::atomic<bool> done{false};
    std::thread sender([&] {
        fromWorker = platform::SendMessage(hwnd, 7, 3, 0);
        done = true;
    });
    // The worker is blocked until this thread runs the handler, so joining before spinning would
    // deadlock. The loop ends as soon as done is set, or after 200 rounds of 5 ms, about a second.
    for (int i = 0; i < 200 && !done; ++i)
        spin(5);
    sender.join();
    EXPECT_EQ(fromWorker.load(), 10);
}

TEST_F(QtDispatcherTest, ADestroyedOrUnboundObjectIsNoLongerAWindow)
{
    HWND first = nullptr;
    {
        // The inner scope destroys the object while it is still bound, so the cleanup has to come
        // from its destroyed signal; the second half takes the explicit unbindWindow path.
        QObject object;
        first = bindWindow(&object, [](UINT, WPARAM, LPARAM) -> LRESULT { return 1; });
        EXPECT_TRUE(platform::IsWindow(first));
    }
    EXPECT_FALSE(platform::IsWindow(first));
    EXPECT_EQ(objectOf(first), nullptr);
    EXPECT_FALSE(platform::PostMessage(first, 1, 0, 0));

    QObject object;
    HWND second = bindWindow(&object, [](UINT, WPARAM, LPARAM) -> LRESULT { return 1; });
    unbindWindow(&object);
    EXPECT_FALSE(platform::IsWindow(second));
    EXPECT_EQ(windowOf(&object), nullptr);
    EXPECT_EQ(objectOf(second), nullptr);
}

// A plug-in module carries its own copy of this adapter: the binding must be
// found through the shared platform library, not the adapter's own state.
TEST_F(QtDispatcherTest, TheBoundObjectIsKeptWhereEveryModuleFindsIt)
{
    HWND hwnd = nullptr;
    {
        QObject object;
        hwnd = bindWindow(&object, [](UINT, WPARAM, LPARAM) -> LRESULT { return 1; });
        // Asks the platform library directly instead of objectOf, which belongs to the adapter.
        EXPECT_EQ(platform::windowObject(hwnd), &object);
    }
    EXPECT_EQ(platform::windowObject(hwnd), nullptr);
}

TEST(DialogUnitsTest, UnitsScaleByAQuarterAndAnEighthOfTheBaseWithRounding)
{
    // With base 6 x 13, x is units * 6 / 4 and y is units * 13 / 8. In the rect, y = 4 gives 6.5
    // and rounds up to 7.
    const platform::qt::DialogUnits du(6, 13);
    EXPECT_EQ(du.x(4), 6);
    EXPECT_EQ(du.x(10), 15);
    EXPECT_EQ(du.y(8), 13);
    EXPECT_EQ(du.y(14), 23);  // 22.75
    EXPECT_EQ(du.x(-10), -15);
    EXPECT_EQ(du.rect(2, 4, 40, 14), QRect(3, 7, 60, 23));
}

TEST_F(QtDispatcherTest, TheDialogFontGivesPlausibleBaseUnits)
{
    const auto du = platform::qt::DialogUnits::forDialogFont();
    // Only ranges are checked, since the exact base units depend on the metrics of the font in
    // use.
    EXPECT_GE(du.baseX(), 4);
    EXPECT_LE(du.baseX(), 12);
    EXPECT_GE(du.baseY(), 10);
    EXPECT_LE(du.baseY(), 24);
}

}  // namespace
