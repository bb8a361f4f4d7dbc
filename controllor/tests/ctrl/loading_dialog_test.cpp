/*
 * Checks the loading dialog against the window messages that a program run sends it, first
 * directly and then through the Qt dialog host. Begin, line and path messages are sent and show in
 * the labels and the progress bar at once, while the closing message is posted and takes effect
 * when the event loop delivers it. The fixture counts calls of the stop function, so a test can
 * tell a run that ended by itself from one the user stopped. The host test adds a second thread,
 * which plays the run while the dialog's modal loop holds the GUI thread.
 */
#include "controller/dialogs/controllor_app.h"
#include "controller/dialogs/dlg_loading.h"
#include "controller/dialogs/qt_run_dialog_host.h"
#include "dialog_test_support.h"

#include <lomdrak/Lomdrak.h>
#include <platform/message.h>
#include <platform/qt/qt_dispatcher.h>

#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

namespace {

class LoadingDialogTest : public DialogTest {
protected:
    // Delivers what was posted to the dialog.
    static void ProcessPosted() { QCoreApplication::processEvents(); }

    // A label that cannot be found gives "<missing>", so the comparison fails with a readable text
    // instead of a crash.
    static QString Text(const CDlgLoading& dialog, const char* name)
    {
        const auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(name));
        return label != nullptr ? label->text() : QStringLiteral("<missing>");
    }
    // Looks the bar up by type alone, so it needs a dialog that holds one.
    static QProgressBar& Progress(const CDlgLoading& dialog) { return *dialog.findChild<QProgressBar*>(); }

    // GoogleTest builds a new fixture for each test, so the count starts from 0 every time.
    // countStop refers to this fixture, which therefore has to outlive the dialogs given it.
    std::atomic<int> stops{0};
    std::function<void()> countStop = [this] { ++stops; };
};

}  // namespace

TEST_F(LoadingDialogTest, TheRunsMessagesDriveRangePositionPhaseAndClose)
{
    CDlgLoading dialog(countStop);
    dialog.show();
    const HWND hwnd = platform::qt::windowOf(&dialog);
    ASSERT_TRUE(platform::IsWindow(hwnd));

    platform::SendMessage(hwnd, WM_CODE_PARSE_BEGIN, 250, 0);
    EXPECT_EQ(Progress(dialog).minimum(), 1);
    EXPECT_EQ(Progress(dialog).maximum(), 250);
    EXPECT_EQ(Text(dialog, "phaseText"), "Reading");
    EXPECT_EQ(Text(dialog, "lineCountText"), "/250");

    // The message carries an index from zero and the dialog shows a line number from one: 9
    // becomes 10.
    platform::SendMessage(hwnd, WM_CODE_PARSE_LINE, 9, 0);
    EXPECT_EQ(Progress(dialog).value(), 10);
    EXPECT_EQ(Text(dialog, "lineText"), "10");
    // A line index is signed as the interpreter sent it.
    platform::SendMessage(hwnd, WM_CODE_PARSE_LINE, static_cast<WPARAM>(-5), 0);
    // The cast turns -5 into a huge unsigned WPARAM; the dialog has to read it back as signed
    // before adding one, which gives -4.
    EXPECT_EQ(Text(dialog, "lineText"), "-4");

    platform::SendMessage(hwnd, WM_CODE_PATH_BEGIN, 0, 0);
    EXPECT_EQ(Text(dialog, "phaseText"), "Building path");
    platform::SendMessage(hwnd, WM_CODE_PARSE_REQUEST, 0, 0);
    EXPECT_EQ(Text(dialog, "phaseText"), "Loading");
    EXPECT_TRUE(dialog.isVisible());

    ASSERT_TRUE(platform::PostMessage(hwnd, WM_CODE_AUTORUN_BEGIN, 0, 0));
    EXPECT_TRUE(dialog.isVisible());  // posted: closes when delivered
    ProcessPosted();
    EXPECT_FALSE(dialog.isVisible());
    // Accepted marks the close as the run's own, and the stop function must not be called for it.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(stops, 0);
}

TEST_F(LoadingDialogTest, AProgramOfNoLinesShowsSlashZero)
{
    // The dialog is never shown here: its window takes messages before that. A count of 0 lies
    // below the bar's lower end, which has to stay at 1.
    CDlgLoading dialog(countStop);
    platform::SendMessage(platform::qt::windowOf(&dialog), WM_CODE_PARSE_BEGIN, 0, 0);
    EXPECT_EQ(Text(dialog, "lineCountText"), "/0");
    EXPECT_EQ(Progress(dialog).minimum(), 1);
}

TEST_F(LoadingDialogTest, KeysDoNotCloseIt)
{
    CDlgLoading dialog(countStop);
    dialog.show();
    dialog.activateWindow();
    // By default QDialog rejects on Escape and clicks its default button on Return or Enter, and
    // Space clicks a focused button; each of these could close the dialog or stop the run.
    for (const int key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        // No widget may have the focus, for instance when the window was not activated; the dialog
        // itself then gets the key.
        QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &dialog;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        // Both halves of the key stroke are needed, since a button clicks on Space only at the
        // release.
        QCoreApplication::sendEvent(target, &press);
        QCoreApplication::sendEvent(target, &release);
        ProcessPosted();
        EXPECT_TRUE(dialog.isVisible()) << "key " << key;
    }
    EXPECT_EQ(stops, 0);
}

TEST_F(LoadingDialogTest, StopCallsTheStopFunctionOnceAndCloses)
{
    CDlgLoading dialog(countStop);
    dialog.show();
    auto* stop = dialog.findChild<QPushButton*>(QStringLiteral("stopButton"));
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(stop->text(), "Stop");
    stop->click();
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(dialog.isVisible());
}

// The run thread sends its progress and posts the close while the dialog's
// modal loop runs; the host returns, and the window is gone afterwards. The
// dialog belongs to the system window.
TEST_F(LoadingDialogTest, TheQtHostReturnsOnceTheRunThreadPostsTheClose)
{
    auto host = CControllorApp::MakeRunDialogHost();
    ASSERT_NE(host, nullptr);
    QWidget systemWindow;
    // The host takes the dialog's owner from the system window, so this has to be set before
    // ShowLoading.
    conSetSystemHwnd(platform::qt::bindWindow(&systemWindow, [](UINT, WPARAM, LPARAM) -> LRESULT { return 0; }));

    // A hang becomes a failure: the watchdog closes whatever is modal.
    bool timedOut = false;
    // The modal loop runs on this thread and still serves timers, so the watchdog can fire while
    // ShowLoading blocks.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&timedOut] {
        timedOut = true;
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            modal->reject();
    });
    watchdog.start(10000);

    HWND shown = nullptr;
    QWidget* owner = nullptr;
    std::vector<LRESULT> answers;
    std::thread run;
    host->ShowLoading(
        [&](HWND dialog) {
            shown = dialog;
            // The owner is read while the dialog exists; once ShowLoading has returned, its window
            // is gone.
            if (auto* widget = qobject_cast<QWidget*>(platform::qt::objectOf(dialog)))
                owner = widget->parentWidget();
            // The window handle is captured by value because the callback's parameter ends before
            // the thread does.
            run = std::thread([dialog, &answers] {
                answers.push_back(platform::SendMessage(dialog, WM_CODE_PARSE_BEGIN, 3, 0));
                for (WPARAM line = 0; line < 3; ++line)
                    answers.push_back(platform::SendMessage(dialog, WM_CODE_PARSE_LINE, line, 0));
                answers.push_back(platform::SendMessage(dialog, WM_CODE_PATH_BEGIN, 0, 0));
                platform::PostMessage(dialog, WM_CODE_AUTORUN_BEGIN, 0, 0);
            });
        },
        countStop);
    // Only the run thread writes answers, and the join comes before they are read, so no lock is
    // needed.
    run.join();

    EXPECT_FALSE(timedOut);
    ASSERT_NE(shown, nullptr);
    // One begin, three lines and one path message make five answers; the posted close gives none.
    EXPECT_EQ(answers.size(), 5u);
    EXPECT_EQ(owner, &systemWindow);
    EXPECT_FALSE(platform::IsWindow(shown));
    EXPECT_EQ(stops, 0);
}

TEST_F(LoadingDialogTest, OffTheGuiThreadThereIsNoQtHost)
{
    // launch::async forces a separate thread; with the default policy the call could be deferred
    // to get() and run on the GUI thread.
    EXPECT_FALSE(std::async(std::launch::async, [] { return CControllorApp::MakeRunDialogHost() != nullptr; }).get());
}
