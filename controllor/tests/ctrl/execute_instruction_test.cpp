// Each interpreted instruction acting on the machine: single block, program
// stops, MST lock, program ends, spindle, dwell and work zeros, driven as the
// interpreter drives them and watched through a recording system window.
#include "motion_fixture.h"

#include "controller/execution/interpreter_callbacks.h"
#include "controller/exports/controller_instance.h"

#include <controllor/con.h>
#include <controllor/messages.h>
#include <platform/notifier.h>
#include <lomdrak/Lomdrak.h>
#include <testing/recording_window.h>
#include <testing/temp_dir.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using recording_window::Notice;
using recording_window::RecordingWindow;

// Type numbers as ExecuteInstruction takes them; the gaps are types that no test here runs.
enum : int {
    kRapid = 1,
    kLine = 2,
    kChangeWcs = 6,
    kChangeG92 = 7,
    kChangeTool = 8,
    kCoolant = 9,
    kSpindleCw = 10,
    kOpenSub = 13,
    kStopAuto = 15,
    kDwell = 16,
    kAbsRel = 19,
};

// One instruction for RunReleasingHolds. Values that are not given are zero, which is enough for
// steps that only matter by their line.
struct Step {
    int line;
    int type;
    InstructionValues values{};
};

// Runs instructions on the controller of MotionFixture with recorders where the user would be: the
// window catches the posted notices, and a message box becomes an entry in a list instead of a
// dialog waiting for a click.
class ExecuteInstructionTest : public MotionFixture {
protected:
    void SetUp() override
    {
        MotionFixture::SetUp();
        // The notifier is shared by the whole process, so the one in use before is kept and put
        // back in TearDown.
        previousNotifier_ = platform::installNotifier(boxes);
        HostLinks().systemWindow = window.handle();
        StartCycle();
    }

    void TearDown() override
    {
        // The base goes down first, while the recording notifier is still installed, so a box
        // raised on the way is recorded and not shown.
        MotionFixture::TearDown();
        platform::installNotifier(previousNotifier_);
    }

    bool Execute(int line, int type, InstructionValues values = {}, double feed = 600.0, int n = 10)
    {
        // The result tells whether the run goes on: it is false for a dwell of zero and for an end
        // that follows M30. The line number is what single block compares, and n is the number
        // posted as the sequence number.
        return controller->ExecuteInstruction(n, line, 0, type, values, feed);
    }

    static InstructionValues Value4(double v)
    {
        InstructionValues values{};
        // Index 3 has a meaning for each type: the M number of a stop, the S of a spindle start,
        // on or off for the coolant, the X target of a move, the program number of a call.
        values[3] = v;
        return values;
    }

    // Forgets what was posted so far, once it has arrived.
    void ClearWindow()
    {
        window.flush();
        window.clear();
    }

    // The notices of one message id, in order.
    std::vector<Notice> Notices(UINT id) { return window.arrived(id); }

    std::vector<WPARAM> WParams(UINT id)
    {
        std::vector<WPARAM> out;
        for (const Notice& notice : Notices(id))
            out.push_back(notice.wParam);
        return out;
    }

    // Runs the steps on a run thread and answers every hold with cycle
    // start; returns how many steps had run at each hold.
    std::vector<int> RunReleasingHolds(const std::vector<Step>& steps)
    {
        std::atomic<int> executed{0};
        std::atomic<bool> finished{false};
        // A step that holds does not return from Execute until the hold is released, so the steps
        // need a thread of their own while this one plays the operator.
        std::thread run([&] {
            for (const Step& step : steps) {
                Execute(step.line, step.type, step.values);
                // Counted only after the step has returned, so the count seen during a hold leaves
                // out the step that is waiting.
                ++executed;
            }
            finished = true;
        });
        std::vector<int> holds;
        while (!finished) {
            if (controller->IsFeedHold()) {
                // The count is read before the release. The other way round, the waiting step
                // could finish first and be counted too.
                holds.push_back(executed);
                controller->ReleaseHold();
            }
            std::this_thread::yield();
        }
        // The thread uses locals of this function by reference, so it must have ended before they
        // go away.
        run.join();
        return holds;
    }

    RecordingWindow window{conFree};
    std::shared_ptr<platform::RecordingNotifier> boxes = std::make_shared<platform::RecordingNotifier>();

private:
    std::shared_ptr<platform::Notifier> previousNotifier_;
};

TEST_F(ExecuteInstructionTest, SingleBlockStopsBeforeEachNewLineIncludingABackwardJumpButNotAfterACall)
{
    controller->State().ToggleSingleBlock();
    const std::vector<Step> steps = {
        {3, kAbsRel}, {3, kAbsRel},  // the first line and more of it: no stop
        {4, kAbsRel},                // a new line: stop before it
        {4, kAbsRel},                // same line: no stop
        {2, kAbsRel},                // a jump back: stop before it
        {2, kOpenSub, Value4(0.0)},  // same line, a subprogram call
        {7, kAbsRel},                // the first line of the call: no stop
        {8, kAbsRel},                // stop
    };
    EXPECT_EQ(RunReleasingHolds(steps), (std::vector<int>{2, 4, 7}));
    // Each stop showed the cycle as stopped.
    EXPECT_EQ(WParams(WM_CON_CYCLE_STATE).size(), 3u);
}

TEST_F(ExecuteInstructionTest, M01WithOptionalStopOffOnlyPostsItsMCode)
{
    // The test relies on this being the starting state; the assertion catches a changed default
    // before the results below mislead.
    ASSERT_FALSE(controller->State().IsOptionalStop());
    EXPECT_TRUE(Execute(1, kStopAuto, Value4(1.0)));
    EXPECT_EQ(WParams(WM_CON_MCODE), (std::vector<WPARAM>{1}));
    EXPECT_TRUE(Notices(WM_CON_CYCLE_STATE).empty());
}

TEST_F(ExecuteInstructionTest, M00WithProgramStopOnHoldsUntilCycleStart)
{
    ASSERT_TRUE(controller->State().IsProgramStop());
    std::atomic<bool> finished{false};
    // M00 blocks inside Execute, so it runs on a second thread and this one gives the cycle start.
    std::thread run([&] {
        EXPECT_TRUE(Execute(1, kStopAuto, Value4(0.0)));
        finished = true;
    });
    ASSERT_TRUE(WaitUntil([&] { return controller->IsFeedHold(); }));
    // A moment of real time in which the run thread would get past the stop if it were not truly
    // waiting.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(finished);
    EXPECT_TRUE(WParams(WM_CON_MCODE).empty());  // posted only after the stop
    controller->ReleaseHold();
    run.join();
    EXPECT_EQ(WParams(WM_CON_MCODE), (std::vector<WPARAM>{0}));
}

TEST_F(ExecuteInstructionTest, MstLockSkipsSpindleCoolantAndToolButMoves)
{
    // Locked instructions still return true, so the program goes on; only their effect and their M
    // code are dropped.
    controller->State().ToggleMstLock();
    InstructionValues tool{};
    // The tool number travels in index 6, not in index 3 like the other single values.
    tool[6] = 5.0;
    EXPECT_TRUE(Execute(1, kSpindleCw, Value4(1000.0)));
    EXPECT_TRUE(Execute(2, kCoolant, Value4(1.0)));
    EXPECT_TRUE(Execute(3, kChangeTool, tool));
    InstructionValues target{};
    target[3] = -5.0;
    EXPECT_TRUE(Execute(4, kLine, target));

    EXPECT_EQ(controller->SpindleStateValue(), 0);
    EXPECT_EQ(controller->State().IsCoolant(), 0);
    EXPECT_EQ(controller->SpindleToolNumber(), 0);
    EXPECT_TRUE(WParams(WM_CON_MCODE).empty());
    // The line is not locked: X did reach its target.
    EXPECT_EQ(Position(0), -5.0);
}

// M30 and the end of a replay without it, in MDI.
struct ProgramEndCase {
    int m;
    std::vector<UINT> expectedIds;
    // In posting order, and empty where the end posts no M code at all.
    std::vector<WPARAM> expectedMCodes;
};

TEST_F(ExecuteInstructionTest, ProgramEndsInMdiPostInOrderAndCountThePart)
{
    const std::vector<UINT> ends = {WM_CON_MDI_END, WM_CON_PART_COUNT};
    // M30 first posts 9 for coolant off and 5 for spindle stop, then its own 30. The end without
    // M30 shares the other notices but has no M code to show.
    const ProgramEndCase cases[] = {
        {30,
         {WM_CON_CURRENT_LINE, WM_CON_SEQUENCE_NUMBER, WM_CON_CYCLE_STATE, WM_CON_MCODE, WM_CON_MCODE, WM_CON_MCODE,
          WM_CON_MDI_END, WM_CON_PART_COUNT},
         {9, 5, 30}},
        {kProgramEndWithoutM30,
         {WM_CON_CURRENT_LINE, WM_CON_SEQUENCE_NUMBER, WM_CON_CYCLE_STATE, WM_CON_MDI_END, WM_CON_PART_COUNT},
         {}},
    };
    for (const ProgramEndCase& c : cases) {
        SCOPED_TRACE(c.m);
        // The end of the previous case stopped the interpolation, so each case needs a start of
        // its own.
        StartCycle();
        controller->State().SetMode(kModeMdi);
        // The count carries on from one case to the next, so the check is against the value before
        // the end and not against 1.
        const std::int16_t before = controller->PartCount();
        // The line was already shown: the end posts only its own notices.
        Execute(5, kAbsRel);
        ClearWindow();

        EXPECT_TRUE(Execute(5, kStopAuto, Value4(c.m)));

        window.flush();
        std::vector<UINT> ids;
        // Program text notices are left out, so that the comparison covers just the order of the
        // end's own notices.
        for (const Notice& notice : window.notices())
            if (notice.id != WM_CON_PROGRAM_TEXT)
                ids.push_back(notice.id);
        EXPECT_EQ(ids, c.expectedIds);
        EXPECT_EQ(WParams(WM_CON_CURRENT_LINE), (std::vector<WPARAM>{0}));
        EXPECT_EQ(WParams(WM_CON_SEQUENCE_NUMBER), (std::vector<WPARAM>{0}));
        EXPECT_EQ(WParams(WM_CON_CYCLE_STATE), (std::vector<WPARAM>{0}));
        EXPECT_EQ(WParams(WM_CON_MCODE), c.expectedMCodes);
        EXPECT_EQ(controller->PartCount(), before + 1);
        EXPECT_EQ(WParams(WM_CON_PART_COUNT), (std::vector<WPARAM>{static_cast<WPARAM>(before + 1)}));
        EXPECT_FALSE(controller->Interpolation().IsRunning());
        // The end-of-replay call after M30 does nothing.
        ClearWindow();
        EXPECT_FALSE(Execute(5, kStopAuto, Value4(kProgramEndWithoutM30)));
        EXPECT_EQ(controller->PartCount(), before + 1);
    }
}

TEST_F(ExecuteInstructionTest, M30StopsATurningSpindleAndTheCoolant)
{
    Execute(1, kSpindleCw, Value4(1000.0));
    Execute(1, kCoolant, Value4(1.0));
    ASSERT_EQ(controller->SpindleStateValue(), kSpindleClockwise);
    ClearWindow();
    Execute(2, kStopAuto, Value4(30.0));
    EXPECT_EQ(controller->SpindleStateValue(), kSpindleStopped);
    EXPECT_EQ(controller->State().IsCoolant(), 0);
    // The window was cleared after the spindle start, so this single 0 can only come from M30.
    EXPECT_EQ(WParams(WM_CON_SPINDLE_STATE), (std::vector<WPARAM>{0}));
}

TEST_F(ExecuteInstructionTest, SpindleStartTurnsAtSAndS0NeverStarts)
{
    // S0 is not an error: the instruction succeeds and posts M code 3, but the state stays 0 and
    // is posted as such.
    EXPECT_TRUE(Execute(1, kSpindleCw, Value4(0.0)));
    EXPECT_EQ(controller->SpindleStateValue(), 0);
    EXPECT_EQ(controller->SpindleAngularSpeed(), 0.0);
    EXPECT_EQ(WParams(WM_CON_SPINDLE_STATE), (std::vector<WPARAM>{0}));
    EXPECT_EQ(WParams(WM_CON_MCODE), (std::vector<WPARAM>{3}));

    ClearWindow();
    EXPECT_TRUE(Execute(2, kSpindleCw, Value4(1000.0)));
    EXPECT_EQ(controller->SpindleStateValue(), kSpindleClockwise);
    // 1000 turns a minute are 16.67 a second, times 2 pi about 104.72 radians a second. The short
    // pi matters: one with more digits would be off by about 1.5e-6, far more than the 1e-9
    // allowed.
    EXPECT_NEAR(controller->SpindleAngularSpeed(), 1000.0 / 60.0 * 2.0 * 3.1415927, 1e-9);
    EXPECT_EQ(WParams(WM_CON_SPINDLE_STATE), (std::vector<WPARAM>{kSpindleClockwise}));
}

TEST_F(ExecuteInstructionTest, DwellWaitsOnTheClockAndDwellZeroEndsTheRunWithABox)
{
    InstructionValues half{};
    // A dwell takes its seconds from index 0.
    half[0] = 0.5;
    const double start = clock->now();
    EXPECT_TRUE(Execute(1, kDwell, half));
    EXPECT_NEAR(clock->now() - start, 0.5, clock->tick());
    EXPECT_TRUE(boxes->requests().empty());

    // All values zero means a dwell without a time: it returns false, and the user is told in one
    // box.
    EXPECT_FALSE(Execute(2, kDwell, {}));
    EXPECT_EQ(boxes->requests().size(), 1u);
}

TEST_F(ExecuteInstructionTest, DwellEndsAtOnceInInstantMode)
{
    controller->SetInstantMode(1);
    InstructionValues long_{};
    long_[0] = 100.0;
    const double start = clock->now();
    EXPECT_TRUE(Execute(1, kDwell, long_));
    // The 100 seconds are skipped, not run through quickly on the clock.
    EXPECT_LT(clock->now() - start, 0.01);
}

TEST_F(ExecuteInstructionTest, G92AndWorkCoordinatesSetTheWorkZeros)
{
    InstructionValues g92{};
    // G92 brings its three coordinates in indexes 3 to 5 and the work coordinate number in index
    // 6.
    g92[3] = 10.0;
    g92[4] = 20.0;
    g92[5] = 30.0;
    g92[6] = 2.0;  // the work coordinate the screens show (G55)
    ClearWindow();
    EXPECT_TRUE(Execute(1, kChangeG92, g92));
    window.flush();
    const std::vector<Notice> g92Notices = Notices(WM_CON_WORK_COORD);
    ASSERT_EQ(g92Notices.size(), 1u);
    EXPECT_EQ(g92Notices[0].wParam, 2u);
    // wParam is the number of the system and lParam its G code, 53 + 2 = 55.
    EXPECT_EQ(g92Notices[0].lParam, 55);
    // Without a tool the Z zero is taken from the spindle nose: 300 - 100.
    const double noseOffset = kSpindleHeight - kSpindleTop;
    EXPECT_DOUBLE_EQ(controller->Drive(0)->GetWorkPosition(), Position(0) - 10.0);
    EXPECT_DOUBLE_EQ(controller->Drive(1)->GetWorkPosition(), Position(1) - 20.0);
    // The Z zero becomes 30 - 200 = -170, so the work position lies 170 above the machine
    // position.
    EXPECT_DOUBLE_EQ(controller->Drive(2)->GetWorkPosition(), Position(2) - (30.0 - noseOffset));

    InstructionValues g54{};
    // Here the zeros come in indexes 0 to 2 and are taken as they are: Z gets no nose offset, so
    // -25 simply adds 25 to the work position.
    g54[0] = -100.0;
    g54[1] = -50.0;
    g54[2] = -25.0;
    g54[6] = 1.0;
    ClearWindow();
    EXPECT_TRUE(Execute(2, kChangeWcs, g54));
    EXPECT_EQ(WParams(WM_CON_WORK_COORD), (std::vector<WPARAM>{1}));
    EXPECT_DOUBLE_EQ(controller->Drive(0)->GetWorkPosition(), Position(0) + 100.0);
    EXPECT_DOUBLE_EQ(controller->Drive(2)->GetWorkPosition(), Position(2) + 25.0);
}

TEST_F(ExecuteInstructionTest, ReloadPartZeroTakesTheInterpretersPartZero)
{
    testing_support::TempDir data{"ncsim-part-zero"};
    Code_SwitchData(data.path().wstring().c_str(), L"mill");
    unsigned table = 1;  // work coordinate systems
    const double g54[3] = {50.0, 60.0, -70.0};
    // The table is written one cell at a time, with columns 0 to 2 for X, Y and Z. The call takes
    // addresses, so row and value have to be variables.
    for (int column = 0; column < 3; ++column) {
        int row = 1;  // G54
        double value = g54[column];
        Code_SetDataValue(&table, &row, &column, &value);
    }
    controller->ReloadPartZero();
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_DOUBLE_EQ(controller->Drive(axis)->GetWorkPosition(), Position(axis) - g54[axis]) << axis;
    // Every readout was posted again.
    EXPECT_EQ(Notices(WM_CON_POS_ABSOLUTE).size(), 3u);
}

TEST_F(ExecuteInstructionTest, OffsetEntriesOutsideTheTablesAreRefused)
{
    testing_support::TempDir data{"ncsim-offsets"};
    Code_SwitchData(data.path().wstring().c_str(), L"mill");
    struct Entry {
        int row;
        int column;
    };
    // Row 1 is G54, so row 7 is the first one past G59, and column 3 is the first one past Z.
    for (const Entry& bad : {Entry{-1, 0}, Entry{7, 0}, Entry{1, 3}, Entry{1000, 1}}) {
        // Packs the pair into one number for the failure message: row 1, column 3 shows as 103.
        SCOPED_TRACE(bad.row * 100 + bad.column);
        // A marker value that a refused entry must leave as it is.
        double out = 12.5;
        EXPECT_FALSE(controller->InputWorkCoord(bad.row, static_cast<unsigned char>(bad.column), 1.0, out, true));
        EXPECT_FALSE(controller->SetWorkCoord(bad.row, static_cast<unsigned char>(bad.column), 1.0, out));
        EXPECT_EQ(out, 12.5);
    }
    double out = 12.5;
    EXPECT_FALSE(controller->InputOffsetValue(0, 100000, 0, out));
    EXPECT_FALSE(controller->InputOffsetValue(0, 1, 99, out));
    EXPECT_EQ(out, 12.5);

    // In range: written, and the part zero follows for the current system.
    EXPECT_TRUE(controller->InputWorkCoord(1, 0, 40.0, out, true));
    EXPECT_EQ(out, 40.0);
    // The last argument chooses between replacing and adding: true stored 40, false adds 2.5 to it
    // and gives 42.5.
    EXPECT_TRUE(controller->InputWorkCoord(1, 0, 2.5, out, false));
    EXPECT_EQ(out, 42.5);
    EXPECT_DOUBLE_EQ(controller->Drive(0)->GetWorkPosition(), Position(0) - 42.5);
    // SetWorkCoord is given the reading wanted at the present position, so the zero it stores is
    // the position minus 10.
    EXPECT_TRUE(controller->SetWorkCoord(1, 2, 10.0, out));
    EXPECT_DOUBLE_EQ(out, Position(2) - 10.0);
}

TEST_F(ExecuteInstructionTest, LocatePutsTheSpindleNoseOnTheTableCentre)
{
    controller->Locate();
    const VECTOR3D& spindle = controller->SpindlePosition();
    const VECTOR3D& table = controller->TablePosition();
    // No stock, no tool, a vise without height: the nose sits on the table.
    EXPECT_NEAR(spindle.z - kSpindleTop - table.z, 0.0, 1e-9);
    EXPECT_NEAR(controller->ReferencePoint().x - table.x, 0.0, 1e-9);
    // The nose starts 300 - 100 = 200 above the table, so Z has to come down to -200.
    EXPECT_DOUBLE_EQ(Position(2), -(kSpindleHeight - kSpindleTop));
    EXPECT_DOUBLE_EQ(controller->Drive(2)->GetRelativePosition(), Position(2));
    EXPECT_EQ(Notices(WM_CON_POS_MACHINE).size(), 3u);
    // Locate leaves the manual stop set, which a drive sees when it asks its owner.
    EXPECT_TRUE(controller->IsManualStop());
}

TEST_F(ExecuteInstructionTest, ATurningMachinePostsNoYReadouts)
{
    // The type is changed before Bind(), so that the controller is bound as a turning machine; the
    // window is then linked again for the posts checked below.
    conGetMachineParams()->machineType = 0;
    Bind();
    HostLinks().systemWindow = window.handle();
    StartCycle();
    InstructionValues g92{};
    g92[3] = 1.0;
    g92[4] = 2.0;
    g92[5] = 3.0;
    Execute(1, kChangeG92, g92);
    controller->RefreshDisplays();
    for (UINT id : {WM_CON_POS_ABSOLUTE, WM_CON_POS_RELATIVE, WM_CON_POS_MACHINE}) {
        const auto notices = Notices(id);
        // Without this check, a window that received nothing would pass the loop unnoticed.
        EXPECT_FALSE(notices.empty());
        for (const Notice& notice : notices)
            EXPECT_NE(notice.wParam, 1u);  // wParam: the axis
    }
    EXPECT_EQ(controller->Drive(1)->GetWorkPosition(), Position(1));  // the zero stayed 0
}

TEST_F(ExecuteInstructionTest, TheOffsetCallbackGivesTheReferencePointAndTheNoseOffset)
{
    conSetController(controller.get());
    unsigned char tool = 0;
    // Starting at 1.0 shows that the callback really writes all three values.
    double x = 1.0, y = 1.0, z = 1.0;
    OnCodeToolOffset(&tool, &x, &y, &z);
    EXPECT_DOUBLE_EQ(x, controller->ReferencePoint().x);
    // The second offset is the reference point's z, not its y.
    EXPECT_DOUBLE_EQ(y, controller->ReferencePoint().z);
    EXPECT_DOUBLE_EQ(z, kSpindleHeight - kSpindleTop);
    // Empties the instance slot again, so that the callbacks no longer reach a controller the
    // fixture is about to destroy.
    TakeControllerInstance();
}

TEST_F(ExecuteInstructionTest, TheMotionCallbackRunsTheInstructionAndStopsWithoutAController)
{
    conSetController(controller.get());
    int n = 7, line = 1;
    short type = kRapid;
    // Index 3 is the X target, as in the direct calls above.
    double v[12] = {0, 0, 0, -3.0, 0, 0, 0, 0, 0, 0, 0, 0};
    double feed = 100.0;
    EXPECT_EQ(OnCodeMotion(&n, &line, &type, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9],
                           &v[10], &v[11], &feed),
              1);
    EXPECT_EQ(Position(0), -3.0);
    EXPECT_EQ(WParams(WM_CON_SEQUENCE_NUMBER), (std::vector<WPARAM>{7}));
    TakeControllerInstance();
    // The same call with no controller set returns 0 where it gave 1 before, which tells the
    // interpreter to stop.
    EXPECT_EQ(OnCodeMotion(&n, &line, &type, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9],
                           &v[10], &v[11], &feed),
              0);
}

TEST_F(ExecuteInstructionTest, ASubprogramCallSendsNoNumberWhereATableIsExpected)
{
    EXPECT_TRUE(Execute(1, kOpenSub, Value4(1234.0)));
    const auto texts = Notices(WM_CON_PROGRAM_TEXT);
    ASSERT_EQ(texts.size(), 1u);
    // The 1234 of the call must not turn up here, since a receiver would take the number for a
    // table.
    EXPECT_EQ(texts[0].wParam, 0u);
}

TEST(ProgramErrorTextTest, ABadTranslationCannotOverrunTheBox)
{
    // Without language texts the formats are empty: the box still holds
    // the name and the error.
    const std::wstring text = ProgramErrorText(L"O0001", 12, 340, L"bad word");
    EXPECT_NE(text.find(L"O0001"), std::wstring::npos);
    EXPECT_NE(text.find(L"bad word"), std::wstring::npos);
    const std::wstring longName(5000, L'n');
    // Two texts of 5000 characters go in, and at most 4 * 512 + 12 = 2060 characters may come out.
    EXPECT_LE(ProgramErrorText(longName.c_str(), 1, 1, longName.c_str()).size(), 4u * 512u + 3u * 4u);
}

}  // namespace
