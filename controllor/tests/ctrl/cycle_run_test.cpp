// Cycle start, feed hold and cycle stop around real automatic runs: the
// program is parsed and replayed by the interpreter on worker thread 4, the
// loading dialog is the headless host, time is the manual clock.
#include "motion_fixture.h"

#include "controller/execution/interpreter_callbacks.h"
#include "controller/exports/controller_instance.h"
#include "controller/language_text.h"
#include "controller/run/headless_run_dialog_host.h"

#include <controllor/messages.h>
#include <lomdrak/Lomdrak.h>
#include <platform/message.h>
#include <platform/notifier.h>
#include <platform/paths.h>
#include <testing/recording_window.h>
#include <testing/temp_dir.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using recording_window::Notice;
using recording_window::RecordingWindow;

// The spin thread would pace the manual clock too: the tests keep it out.
void NoSpin(CMachineControllor&) {}

// Adds to the motion fixture what an automatic run needs: language texts, a worker table without
// the spindle spin, the interpreter with its callbacks, and a window and notifier that record what
// the controller sends. A test loads text with Program, calls CycleStart and then waits with
// RunEnds.
class CycleRunTest : public MotionFixture {
protected:
    void SetUp() override
    {
        MotionFixture::SetUp();
        platform::setProgramFolderOverride(NCSIM_BIN_DIR);
        // The empty L"" in front turns the narrow folder macro into a wide string, since adjacent
        // literals join. Language 1 supplies the English texts that the box and report checks
        // compare.
        InitLanguageText(1, L"" NCSIM_BIN_DIR);
        previousNotifier_ = platform::installNotifier(boxes);
        // Only the spin entry of the default table is replaced, so the automatic run keeps its
        // real worker. Bind makes a new controller, so the mode and the registered instance have
        // to be set after it.
        WorkerJobs jobs = DefaultWorkerJobs();
        jobs[kThreadSpindleSpin] = NoSpin;
        Bind(jobs);
        HostLinks().systemWindow = window.handle();
        controller->State().SetMode(kModeMem);
        conSetController(controller.get());
        short flag = 1;
        int language = 1;
        Code_Initialize(&flag, &OnCodeMotion, &OnCodeError, &OnCodeSetAxis, &OnCodeToolOffset, &language);
        Code_SwitchRule(L"coderule\\ostrel.cmt", L"coderule\\ostrel_macro.cmt");
        Code_SwitchData(data.path().wstring().c_str(), L"mill");
    }

    void TearDown() override
    {
        // The observers capture locals of the test body by reference, and those are gone once the
        // body has returned. The clock therefore drops its observer before anything else is taken
        // down.
        clock->setObserver(nullptr);
        MotionFixture::TearDown();
        // Takes back the instance registered with conSetController. RunExportsTest relies on
        // finding none.
        TakeControllerInstance();
        platform::installNotifier(previousNotifier_);
        platform::setProgramFolderOverride({});
    }

    // The program buffer holds text, as loaded from a file.
    void Program(const std::string& text)
    {
        const auto file = data.write("O0001.cnc", text);
        ASSERT_NE(controller->LoadProgram(file.parent_path().wstring(), L"O0001.cnc", L"O0001", true, true),
                  nullptr);
        // Loading sends the program text to the system window. Those notices are dropped here, so
        // a test counts only what its own steps cause.
        window.flush();
        window.clear();
    }

    std::vector<Notice> Notices(UINT id) { return window.arrived(id); }

    // Also true when no run was ever started, so it proves something only after CycleStart has
    // returned 0.
    bool RunEnds() { return WaitUntil([&] { return !controller->IsWorkerThreadRunning(kThreadAutoRun); }); }

    testing_support::TempDir data{"ncsim-cycle-run"};
    RecordingWindow window{conFree};
    std::shared_ptr<platform::RecordingNotifier> boxes = std::make_shared<platform::RecordingNotifier>();

private:
    // Holds what installNotifier returned in SetUp, so TearDown can put it back whatever a test
    // installed in between.
    std::shared_ptr<platform::Notifier> previousNotifier_;
};

TEST_F(CycleRunTest, ACycleStartThatIsRefusedStartsAndPostsNothing)
{
    struct Refusal {
        const char* name;
        std::function<void(CMachineControllor&)> arrange;
    };
    const Refusal refusals[] = {
        {"JOG mode", [](CMachineControllor& c) { c.State().SetMode(kModeJog); }},
        {"power off", [](CMachineControllor& c) { c.State().SetPowered(false); }},
        {"emergency stop", [](CMachineControllor& c) { c.State().ToggleEStop(); }},
        {"axis alarm", [](CMachineControllor& c) { c.Drive(1)->SetLimitAlarm(1); }},
    };
    Program("O0001\nG91 G01 X-1 F600\nM30\n");
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        TakeControllerInstance();  // before Bind replaces the controller
        // Each case gets a new controller, so an alarm or power state from the case before cannot
        // be what refuses this one. The instance and the mode are given to it again, as in SetUp.
        Bind();
        HostLinks().systemWindow = window.handle();
        conSetController(controller.get());
        controller->State().SetMode(kModeMem);
        // Runs after MEM is selected; the other way round, the JOG case would be overwritten and
        // the start accepted.
        refusal.arrange(*controller);
        // Arranging a case may itself send notices, for example for an alarm. They are removed so
        // that the empty check below covers CycleStart alone.
        window.flush();
        window.clear();
        EXPECT_NE(controller->CycleStart(), 0);
        EXPECT_FALSE(controller->IsWorkerThreadRunning(kThreadAutoRun));
        EXPECT_FALSE(controller->IsProgramRunning());
        // Without this flush a notice still on its way would be missed and the empty check would
        // pass wrongly.
        window.flush();
        EXPECT_TRUE(window.notices().empty());
        EXPECT_EQ(Position(0), 0.0);
    }
    // The recorder is not cleared between the cases, so this one check covers all four refusals.
    EXPECT_TRUE(boxes->requests().empty());
}

TEST_F(CycleRunTest, WithTheDoorOpenCycleStartOnlyRaisesItsAlarm)
{
    Program("O0001\nG91 G01 X-1 F600\nM30\n");
    controller->ToggleDoor();
    window.flush();
    window.clear();
    EXPECT_NE(controller->CycleStart(), 0);
    EXPECT_FALSE(controller->IsWorkerThreadRunning(kThreadAutoRun));
    EXPECT_TRUE(controller->State().IsAlarm(kAlarmCycleStartDoorOpen));
    const auto notices = Notices(WM_CON_ALARM);
    ASSERT_EQ(notices.size(), 1u);
    // The high word is 1 and the low word is the alarm number: 65536 plus the number.
    EXPECT_EQ(notices[0].wParam, static_cast<WPARAM>(1u << 16 | kAlarmCycleStartDoorOpen));  // raised
    // The alarm is the only notice of any kind, so no cycle state was announced either.
    EXPECT_EQ(window.notices().size(), 1u);
}

TEST_F(CycleRunTest, InInstantModeCycleStartAsksToLeaveItFirst)
{
    Program("O0001\nG91 G01 X-1 F600\nM30\n");
    controller->SetInstantMode(1);
    EXPECT_NE(controller->CycleStart(), 0);
    const auto shown = boxes->requests();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, L"Leave the path preview first.");
    EXPECT_FALSE(controller->IsWorkerThreadRunning(kThreadAutoRun));
    window.flush();
    // Nothing is cleared after SetInstantMode, so this shows that neither entering instant mode
    // nor the refused start posts a notice.
    EXPECT_TRUE(window.notices().empty());
}

TEST_F(CycleRunTest, AProgramRunsToM30AndASecondCycleStartRunsItAgain)
{
    Program("O0001\nG90 G01 X-10 Y-5 F600\nX-20\nM30\n");
    EXPECT_EQ(controller->CycleStart(), 0);
    ASSERT_TRUE(RunEnds());
    EXPECT_DOUBLE_EQ(Position(0), -20.0);
    EXPECT_DOUBLE_EQ(Position(1), -5.0);
    EXPECT_EQ(controller->PartCount(), 1);
    EXPECT_FALSE(controller->IsProgramRunning());
    EXPECT_FALSE(controller->Trace().Vertices().empty());  // the tool path stays shown
    const auto cycle = Notices(WM_CON_CYCLE_STATE);
    ASSERT_FALSE(cycle.empty());
    // wParam is 1 when the cycle starts and 0 when it stops. Only the first and last notices are
    // checked, which leaves room for others between them.
    EXPECT_EQ(cycle.front().wParam, 1u);
    EXPECT_EQ(cycle.back().wParam, 0u);

    // Single block on the second run stops before each line after the
    // first again: before both moves and before M30.
    controller->State().ToggleSingleBlock();
    EXPECT_EQ(controller->CycleStart(), 0);
    // The second run begins where the first ended. It is held at -20 before the first move, at -10
    // before the second, and at -20 again before M30. One CycleStart begins the run and three more
    // release the holds, the last of them letting M30 finish it.
    for (double heldAt : {-20.0, -10.0, -20.0}) {
        ASSERT_TRUE(WaitUntil([&] { return controller->IsFeedHold(); }));
        EXPECT_DOUBLE_EQ(Position(0), heldAt) << controller->LastLine();
        EXPECT_EQ(controller->CycleStart(), 0);
    }
    ASSERT_TRUE(RunEnds());
    EXPECT_EQ(controller->PartCount(), 2);
}

// A part is made when the program reached its end, and not when a refused
// block or a program error cut the run short.
TEST_F(CycleRunTest, OnlyARunThatReachesTheProgramsEndMakesAPart)
{
    struct Case {
        const char* name;
        const char* program;
        int parts;
    };
    // The axis keeps its position from case to case, so the targets alternate and the first three
    // runs really move: 0 to -10, on to -20, back to -10.
    const Case cases[] = {
        {"M30", "O0001\nG90 G01 X-10 F600\nM30\n", 1},
        {"M02", "O0001\nG90 G01 X-20 F600\nM02\n", 1},
        {"its last block", "O0001\nG90 G01 X-10 F600\n", 1},
        {"a dwell without a time at the first block", "O0001\nG04 X0\nG90 G01 X-20 F600\nM30\n", 0},
        {"a program error", "O0001\nG90 G01 X-10 F600\nG999\nM30\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Program(c.program);
        // The count goes on across the cases, so each one is judged by the difference.
        const int before = controller->PartCount();
        // The two failing programs are accepted as well: the start returns 0 and the run ends
        // early afterwards.
        ASSERT_EQ(controller->CycleStart(), 0);
        ASSERT_TRUE(RunEnds());
        EXPECT_EQ(controller->PartCount() - before, c.parts);
    }
}

TEST_F(CycleRunTest, StopInTheLoadingDialogLeavesTheMachineStoppedWithoutATrace)
{
    Program("O0001\nG90 G01 X-10 Y-5 F600\nM30\n");
    // Stop is pressed as soon as the parse begins.
    controller->SetRunDialogHost(std::make_unique<HeadlessRunDialogHost>(
        [](UINT message, const std::function<void()>& stop) {
            if (message == WM_CODE_PARSE_BEGIN)
                stop();
        }));
    // Stop in the dialog is not a refusal: the start still returns 0 and the worker then ends
    // without moving.
    EXPECT_EQ(controller->CycleStart(), 0);
    ASSERT_TRUE(RunEnds());
    EXPECT_EQ(Position(0), 0.0);
    EXPECT_FALSE(controller->IsProgramRunning());
    EXPECT_TRUE(controller->Trace().Vertices().empty());
    EXPECT_EQ(controller->PartCount(), 0);
    EXPECT_EQ(Notices(WM_CON_CYCLE_STATE).back().wParam, 0u);
}

// A long move: 100 units at F600 take 10 s, 10000 paces of 1 ms.
constexpr const char* kLongMove = "O0001\nG91 G01 X-100 F600\nM30\n";

TEST_F(CycleRunTest, FeedHoldThenCycleStartResumesButNotWhileTheOverrideIsZero)
{
    Program(kLongMove);
    // Each window is 0.5 ms wide and a pace is 1 ms, so at most one pace falls into it. A wider
    // window would hold the run again straight after the resume.
    clock->setObserver([this](double now) {
        if ((now >= 1.0 && now < 1.0005) || (now >= 2.0 && now < 2.0005))
            controller->FeedHold();
    });
    EXPECT_EQ(controller->CycleStart(), 0);
    ASSERT_TRUE(WaitUntil([&] { return controller->IsFeedHold(); }));
    // The manual clock says nothing about real time. This real pause lets the worker finish the
    // pace it was in before the position is read.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // F600 is 10 units per second, so a hold at 1 s leaves the axis near -10. The tolerance is two
    // steps of 0.01.
    EXPECT_NEAR(Position(0), -10.0, 0.02);
    EXPECT_EQ(Notices(WM_CON_CYCLE_STATE).back().wParam, 0u);
    // Used as an index below: the notice at this position is the first one sent after the resume.
    const size_t before = Notices(WM_CON_CYCLE_STATE).size();
    EXPECT_EQ(controller->CycleStart(), 0);
    // The resumed run may already be held again by the time the notices are
    // read: what counts is that the resume was announced.
    const auto resumed = Notices(WM_CON_CYCLE_STATE);
    ASSERT_GT(resumed.size(), before);
    EXPECT_EQ(resumed[before].wParam, 1u);

    // Held again; the override knob at 0 keeps it held against cycle start.
    ASSERT_TRUE(WaitUntil([&] { return controller->IsFeedHold(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const double heldAt = Position(0);
    EXPECT_NEAR(heldAt, -20.0, 0.05);  // the resume starts its timing afresh
    controller->SetFeedOverride(0.0);
    EXPECT_NE(controller->CycleStart(), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(controller->IsFeedHold());
    // Compared exactly, since a refused start must not move the axis by even one step.
    EXPECT_EQ(Position(0), heldAt);

    controller->SetFeedOverride(1.0);  // the knob back up resumes the run
    ASSERT_TRUE(RunEnds());
    EXPECT_DOUBLE_EQ(Position(0), -100.0);
    EXPECT_EQ(controller->PartCount(), 1);
}

TEST_F(CycleRunTest, TheFeedOverrideAtZeroHoldsARunAndBackAtFullResumesIt)
{
    Program(kLongMove);
    std::atomic<bool> turnedDown{false};
    clock->setObserver([&](double now) {
        if (now >= 1.0 && !turnedDown) {
            // Set before the override is touched, so this happens once. Otherwise the next pace
            // would turn the knob down again after the test has turned it up.
            turnedDown = true;
            controller->SetFeedOverride(0.0);
        }
    });
    EXPECT_EQ(controller->CycleStart(), 0);
    ASSERT_TRUE(WaitUntil([&] { return controller->IsFeedHold(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const double heldAt = Position(0);
    EXPECT_NEAR(heldAt, -10.0, 0.02);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // A second pause without any change shows that the run is held and not merely slow.
    EXPECT_EQ(Position(0), heldAt);
    controller->SetFeedOverride(1.0);
    // No wait here: the hold must be gone by the time SetFeedOverride returns.
    EXPECT_FALSE(controller->IsFeedHold());
    ASSERT_TRUE(RunEnds());
    EXPECT_DOUBLE_EQ(Position(0), -100.0);
}

// A system window that checks, for every program text it gets, whether the
// engine mutex was free while it was sent.
class LockProbeWindow {
public:
    explicit LockProbeWindow(platform::RecursiveMutex& mutex) : mutex_(mutex)
    {
        loop_.start();
        hwnd_ = platform::registerWindow(loop_, [this](UINT msg, WPARAM, LPARAM) -> LRESULT {
            if (msg == WM_CON_PROGRAM_TEXT) {
                // The mutex is recursive, so try_lock also succeeds on a thread that already owns
                // it. The answer means something only because this handler runs on the loop's
                // thread and not on the sender's.
                const bool free = mutex_.try_lock();
                if (free)
                    mutex_.unlock();
                // The handler writes texts_ while the test reads it through texts(), so both take
                // m_.
                std::lock_guard lock(m_);
                texts_.push_back(free);
            }
            return 0;
        });
    }
    ~LockProbeWindow()
    {
        // The handler captures this, so the window is unregistered before the loop and the members
        // it uses go away.
        platform::unregisterWindow(hwnd_);
        loop_.stop();
    }
    HWND handle() const { return hwnd_; }
    std::vector<bool> texts() const
    {
        std::lock_guard lock(m_);
        return texts_;
    }

private:
    platform::RecursiveMutex& mutex_;
    platform::MessageLoop loop_;
    HWND hwnd_ = nullptr;
    mutable std::mutex m_;
    std::vector<bool> texts_;
};

TEST_F(CycleRunTest, CycleStopDuringAMoveStopsWithinAStepAndSendsTheTextOnceWithTheLockFree)
{
    Program(kLongMove);
    // Created after Program, so the text sent by loading is not counted and the single entry
    // expected below comes from the stop.
    LockProbeWindow probe(engineMutex);
    HostLinks().systemWindow = probe.handle();
    controller->SetSpindleState(kSpindleClockwise);
    HostLinks().coolant = nullptr;
    controller->State().SetCoolant(1);
    std::atomic<bool> stopped{false};
    double stoppedAt = 0.0;
    clock->setObserver([&](double now) {
        if (now >= 1.0 && !stopped) {
            controller->StopCycle();
            // stoppedAt is a plain double. It is written before the atomic flag is set, and the
            // test reads it only after seeing the flag, so the value is complete.
            stoppedAt = Position(0);
            stopped = true;
        }
    });
    EXPECT_EQ(controller->CycleStart(), 0);
    ASSERT_TRUE(RunEnds());
    ASSERT_TRUE(stopped);
    EXPECT_LE(std::fabs(Position(0) - stoppedAt), 0.01 + 1e-9);  // one step at 10 units/s
    // The stop comes at 1 s, near -10, so this bound would catch a run that went on for another
    // 0.1 s.
    EXPECT_GT(Position(0), -11.0);
    EXPECT_EQ(controller->SpindleStateValue(), kSpindleStopped);
    EXPECT_EQ(controller->State().IsCoolant(), 0);
    EXPECT_TRUE(controller->Trace().Vertices().empty());
    EXPECT_FALSE(controller->IsProgramRunning());
    EXPECT_EQ(probe.texts(), (std::vector<bool>{true}));
}

TEST_F(CycleRunTest, LoadingAProgramSendsItsTextOnceWithTheLockFreeAndRefusesABadName)
{
    LockProbeWindow probe(engineMutex);
    HostLinks().systemWindow = probe.handle();
    const auto file = data.write("programs/O0007.cnc", "O0007\nG01 X1\nM30\n");
    const ProgramWordTable* table =
        controller->LoadProgram(file.parent_path().wstring(), L"O0007.cnc", L"O0007", true, true);
    ASSERT_NE(table, nullptr);
    EXPECT_GE(table->LineCount(), 3);
    int slot = 0;
    EXPECT_STREQ(Code_GetNCName(&slot), L"O0007.cnc");

    // A program name that would leave the program folder is refused.
    conSysInitializeSysController();
    EXPECT_EQ(controller->LoadProgram(L"", L"../O0007", L"O0007", false, false), nullptr);
    conSysUninitializeSysController();
    EXPECT_EQ(boxes->requests().size(), 1u);
    EXPECT_EQ(Code_GetNCName(&slot), std::wstring(L"O0007.cnc"));  // nothing loaded
    // Still one entry: the refused load sent no text.
    EXPECT_EQ(probe.texts(), (std::vector<bool>{true}));
}

TEST_F(CycleRunTest, InstantAnalysisOfAThousandUnitsAtF1000ReportsOneMinute)
{
    const auto file = data.write("O0002.cnc", "O0002\nG90 G01 X1000 F1000\nM30\n");
    controller->SetInstantMode(1);
    // Runs to its end before returning, without CycleStart or a wait, so the report can be read on
    // the next line. 1000 units at 1000 per minute give 00H01M00S.
    controller->InstantAnalysis(file.wstring(), L"O0002");
    // In the interface's language, English here.
    EXPECT_EQ(std::wstring(controller->RunClock().Report()),
              L"Program name: O0002\r\nMachining time: 00H01M00S\r\nFeed override: 100%");
    // Nothing moved, and the run is over.
    EXPECT_EQ(Position(0), 0.0);
    EXPECT_FALSE(controller->Interpolation().IsRunning());
    EXPECT_FALSE(controller->Interpolation().IsInstantRun());
}

// Shows each box after asking, from another thread, whether the engine
// mutex is free.
class LockCheckingNotifier final : public platform::Notifier {
public:
    explicit LockCheckingNotifier(platform::RecursiveMutex& mutex) : mutex_(mutex) {}
    platform::BoxAnswer show(const platform::MessageBoxRequest&) override
    {
        bool free = false;
        // Asked from a separate thread because the mutex is recursive: the thread showing the box
        // would get it even while holding it. The join comes before free is read, so the two
        // threads do not race.
        std::thread([&] {
            free = mutex_.try_lock();
            if (free)
                mutex_.unlock();
        }).join();
        freeAtBox.push_back(free);
        return platform::BoxAnswer::Ok;
    }
    // Posted boxes are not recorded; freeAtBox has one entry for each box passed to show.
    void post(const platform::MessageBoxRequest&) override {}
    std::vector<bool> freeAtBox;

private:
    platform::RecursiveMutex& mutex_;
};

TEST_F(CycleRunTest, AnInstantReplayShowsItsBoxesWithTheEngineMutexFree)
{
    auto notifier = std::make_shared<LockCheckingNotifier>(engineMutex);
    platform::installNotifier(notifier);
    // A dwell without a time stops the replay with a box.
    const auto file = data.write("O0003.cnc", "O0003\nG90 G01 X10 F1000\nG04 X0\nX20\nM30\n");
    controller->SetInstantMode(1);
    controller->InstantAnalysis(file.wstring(), L"O0003");
    EXPECT_EQ(notifier->freeAtBox, (std::vector<bool>{true}));
    // X20 comes after the failing dwell, so a target of 10 shows that the replay went no further.
    EXPECT_EQ(controller->LastMoveTarget().x, 10.0);  // the replay ended at the dwell
    platform::installNotifier(boxes);
}

}  // namespace

namespace {

TEST(RunExportsTest, WithoutAControllerTheyDoNothing)
{
    // A plain TEST without the fixture, so no controller is set up. Were one left registered by an
    // earlier test, the calls below would act on it and prove nothing.
    ASSERT_EQ(conGetController(), nullptr);
    conOnCycStart();
    conOnFeedHold();
    conOnCycStop();
    conSetInstantTraceCncCode(1);
    conSysInstantAnalysis();
    EXPECT_EQ(conGetController(), nullptr);
}

}  // namespace
