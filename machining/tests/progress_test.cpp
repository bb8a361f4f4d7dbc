/*
 * Runs the progress dialog with its worker threads around a scripted load. A test that needs
 * workers builds three of them, hands their address to the dialog and blocks in exec() until the
 * dialog closes; the assertions then read the counter and the bar that the dialog kept. The
 * script's failAfter and pause are static and shared between tests, so a test that depends on them
 * sets both first. The percentage and bar arithmetic is checked separately, with no dialog.
 */
#include "shell_fixtures.h"

#include "loading/dialog_progress.h"
#include "view/dravensk_view.h"

#include <platform/notifier.h>

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>

namespace {

constexpr int kTotal = 26;

// Loads by advancing the dialog's counter step after step, failing after
// failAfter steps (or never for a value past the total).
struct ScriptedLoad {
    // The default can never trigger a failure, as step stops at kTotal.
    static inline int failAfter = kTotal + 1;
    static inline std::chrono::milliseconds pause{0};

    static DWORD Run(CWorkerThread* task) {
        auto* dialog = static_cast<CDialogProgress*>(task->Argument());
        for (int step = 1; step <= kTotal; ++step) {
            // Checked before Advance, so a failing load leaves the counter at failAfter: with 4,
            // step 5 ends the load and Steps() is 4.
            if (step > failAfter) {
                EndSceneLoad(dialog, false);
                return 1;
            }
            std::this_thread::sleep_for(pause);
            dialog->Progress().Advance();
        }
        EndSceneLoad(dialog, true);
        return 0;
    }
};

// The workers are made with a null argument, and Run dereferences its own, so the dialog has to be
// put there before they execute.
LoaderThreads ScriptedThreads() {
    LoaderThreads threads;
    threads.push_back(std::make_unique<CWorkerThread>(&InstantAnalysisTask, nullptr));
    threads.push_back(std::make_unique<CWorkerThread>(&ScriptedLoad::Run, nullptr));
    threads.push_back(std::make_unique<CWorkerThread>(&ProgressTask, nullptr));
    return threads;
}

// clock() covers the processor time of the whole process, worker threads included, while time
// spent asleep adds next to nothing.
double ProcessCpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

class LoadingDialog : public ::testing::Test {
protected:
    void SetUp() override { shell_test::ensureWidgetsApplication(); }
    shell_test::FakeController controller;
};

}  // namespace

TEST(ProgressFigures, PercentagesAreTruncatedAndTheFullBarSpansItsWidth) {
    for (int n = 1; n <= kTotal; ++n) EXPECT_EQ(ProgressPercent(n, kTotal), 100 * n / kTotal) << n;
    // 100 / 26 is 3.84, cut to 3 and not rounded to 4.
    EXPECT_EQ(ProgressPercentText(1, kTotal), "3%");
    EXPECT_EQ(ProgressPercentText(kTotal, kTotal), "100%");
    const ProgressBarLayout layout = LayOutProgressBar(QSize(398, 180));
    // 398 * 0.9 is 358.2, so the frame is 358 wide; its top comes to 90 + 30 = 120.
    const int width = static_cast<int>(398 * 0.9);
    EXPECT_EQ(layout.frame.width(), width);
    EXPECT_EQ(layout.frame.height(), 30);
    EXPECT_EQ(layout.frame.top(), 90 + (90 - 30) / 2);
    EXPECT_EQ(layout.bar.left(), layout.frame.left() + 1);
    EXPECT_EQ(layout.bar.width(), 0);
    EXPECT_EQ(ProgressBarRight(layout, width, kTotal, kTotal), layout.bar.left() + width);
    EXPECT_EQ(ProgressBarRight(layout, width, 0, kTotal), layout.bar.left());
}

// The whole load shown: 100 % and the full bar when the dialog closes, and no
// thread spins while the counter waits (about 2 s of load).
TEST_F(LoadingDialog, ShowsTheWholeLoadWithoutSpinning) {
    ScriptedLoad::failAfter = kTotal + 1;
    // Integer division gives 76 ms a step, 26 * 76 = 1976 ms in all; one thread spinning that long
    // would use far more than the 0.8 s allowed below.
    ScriptedLoad::pause = std::chrono::milliseconds(2000 / kTotal);
    LoaderThreads threads = ScriptedThreads();
    CDialogProgress dialog(&threads, CDialogProgress::kSceneLoading, nullptr);
    dialog.SetRange(0, kTotal);
    const double cpuBefore = ProcessCpuSeconds();
    dialog.exec();
    const double cpuUsed = ProcessCpuSeconds() - cpuBefore;
    EXPECT_TRUE(dialog.Progress().Done());
    EXPECT_EQ(dialog.PercentText()->text(), "100%");
    EXPECT_EQ(dialog.BarLayout().bar.width(), dialog.BarWidth());
    EXPECT_LT(cpuUsed, 0.8) << "a thread spins while the load waits";
}

TEST_F(LoadingDialog, LoadFailingAtStepFiveClosesTheDialogAndTheBoxNamesIt) {
    ScriptedLoad::failAfter = 4;
    ScriptedLoad::pause = std::chrono::milliseconds(0);
    LoaderThreads threads = ScriptedThreads();
    {
        CDialogProgress dialog(&threads, CDialogProgress::kSceneLoading, nullptr);
        dialog.SetRange(0, kTotal);
        dialog.exec();
        EXPECT_TRUE(dialog.Progress().Done());
        EXPECT_EQ(dialog.Progress().Steps(), 4);
    }
    auto notifier = std::make_shared<platform::RecordingNotifier>();
    auto previous = platform::installNotifier(notifier);
    ReportSceneLoadFailure(L"/missing/nm.x");
    // Restored before the first assertion, since a failing ASSERT returns at once and would leave
    // the recorder installed for later tests.
    platform::installNotifier(previous);
    ASSERT_EQ(notifier->requests().size(), 1u);
    EXPECT_EQ(notifier->requests()[0].text, L"APP_LOAD_FAILED\n/missing/nm.x");
}

TEST_F(LoadingDialog, EscapeDoesNotCloseIt) {
    LoaderThreads threads;  // no tasks: nothing closes it
    CDialogProgress dialog(&threads, CDialogProgress::kSceneLoading, nullptr);
    dialog.show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &escape);
    // Tries the other way out as well; the pending events are then processed so that a delayed
    // close would show.
    dialog.close();
    QApplication::processEvents();
    EXPECT_TRUE(dialog.isVisible());
    dialog.hide();
}

// The instant-analysis box analyses the program only while the controller is
// in instant mode, and closes either way.
TEST_F(LoadingDialog, InstantAnalysisRunsOnlyInInstantModeAndTheBoxCloses) {
    for (const bool instant : {false, true}) {
        controller.instantMode = instant;
        fakecon::ClearLog();
        LoaderThreads threads = ScriptedThreads();
        CDialogProgress dialog(&threads, CDialogProgress::kInstantAnalysis, nullptr);
        dialog.exec();
        const std::vector<std::string> calls = controller.Calls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "InstantAnalysis"), instant ? 1 : 0) << instant;
    }
}

int main(int argc, char** argv) {
    shell_test::ensureWidgetsApplication();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
