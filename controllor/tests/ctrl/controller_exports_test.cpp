// The machine-operation and machine-model exports of the controller: neutral
// answers before the controller exists, state queries, readouts, the
// interpreter's tables and the machine parts.
#include "initialized_controller.h"

#include "controller/exports/controller_instance.h"
#include "controller/system_controller.h"

#include <controllor/messages.h>
#include <lomdrak/Lomdrak.h>
#include <testing/recording_window.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Each export with harmless arguments; the answer it gives.
struct NeutralCase {
    // Printed on failure, as the loop checks all exports with one and the same line.
    const char* name;
    // The answer as a number. An export without a result is wrapped to give 0, so for those the
    // case mainly shows that the call returns.
    std::function<double()> call;
};

TEST(ControllerExportsBeforeInitialization, AnswerNeutrallyAndTouchNothing)
{
    // The test depends on having no controller in the process, so a test that ran before must have
    // removed its own.
    ASSERT_EQ(conGetController(), nullptr);
    int row = 1, column = 0, axis = 0, width = 640, height = 480;
    unsigned char byteAxis = 0;
    double value = 3.0;
    // Shared by the cases that take an output pointer. It must still be 12.5 at the end, which
    // shows that none of them wrote through it.
    double out = 12.5;
    float f = 1.0f;
    D3DXMATRIX world{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    D3DXVECTOR3 corner(1.0f, 1.0f, 1.0f);
    unsigned char kind = 0;
    // Turns a call without a result into one that gives 0. The action is copied into the returned
    // function, but what it captured by reference still refers to the variables of this test,
    // which outlive the loop.
    const auto none = [](auto act) {
        return [act]() -> double {
            act();
            return 0.0;
        };
    };
    // Answers that are not numbers are mapped so that the neutral one is 0: a null part, an empty
    // time report, and the very matrix that was passed in. The order matters little, since no call
    // may create a controller, not even the setup calls.
    const std::vector<NeutralCase> cases = {
        {"conIsPowerOn", [] { return conIsPowerOn(); }},
        {"conIsEStop", [] { return conIsEStop(); }},
        {"conIsOverTravel", [] { return conIsOverTravel(); }},
        {"conIsFeedrate0", [] { return conIsFeedrate0(); }},
        {"conIsMSRotating", [] { return conIsMSRotating(); }},
        {"conIsToolChanging", [] { return conIsToolChanging(); }},
        {"conIsAutoRun", [] { return conIsAutoRun(); }},
        {"conIsFeedHold", [] { return conIsFeedHold(); }},
        {"conIsSbk", [] { return conIsSbk(); }},
        {"conIsDry", [] { return conIsDry(); }},
        {"conIsWater", [] { return conIsWater(); }},
        {"conIsRapid", [] { return conIsRapid(); }},
        {"conHasAlarms", [] { return conHasAlarms(); }},
        {"conGetDoorState", [] { return conGetDoorState(); }},
        {"conGetSpRate", [] { return conGetSpRate(); }},
        {"conGetFeedRate", [] { return conGetFeedRate(); }},
        {"conIsInstantMode", [] { return conIsInstantMode(); }},
        {"conCmpPosDisplayMode", [] { return conCmpPosDisplayMode(0); }},
        {"conClampWidth", [] { return conClampWidth(); }},
        {"conIsShowIn2D", [] { return conIsShowIn2D(); }},
        {"conReturn2MacZero", [] { return conReturn2MacZero(1); }},
        {"conSysGetWorkcoord", [&] { return conSysGetWorkcoord(&row, &byteAxis); }},
        {"conSysGetOffsetValue", [&] { return conSysGetOffsetValue(&row, &column); }},
        {"conSysAddOffsetValue", [&] { return conSysAddOffsetValue(&row, &column, &value); }},
        {"conNewPart", [&] { return conNewPart(&world, nullptr, &corner, &corner, 0) != nullptr ? 1.0 : 0.0; }},
        {"conGetTimeReport", [] { return std::wstring(conGetTimeReport()).size(); }},
        {"conOnFrameMoveTrace", [&] { return conOnFrameMoveTrace(&world) == &world ? 0.0 : 1.0; }},
        {"conInputWorkCoord", none([&] { conInputWorkCoord(row, 0, 1.0, &out, 1); })},
        {"conSetWorkCoord", none([&] { conSetWorkCoord(row, 0, 1.0, &out); })},
        {"conCInputOffsetValue", none([&] { conCInputOffsetValue(&axis, &row, &column, &out); })},
        {"conSysSetOffsetValue", none([&] { conSysSetOffsetValue(&row, &column, &value); })},
        {"conSetRelPos", none([&] { conSetRelPos(&byteAxis, &value, 0); })},
        {"conUpdatePos", none([] { conUpdatePos(5); })},
        {"conUpdatePosDef", none([] { conUpdatePosDef(); })},
        {"conSetPosDisplayMode", none([] { conSetPosDisplayMode(2); })},
        {"conGetAlarmInfo", none([] {
             // Filled beforehand, since leaving the buffer untouched is the expected answer and an
             // emptied one would be wrong.
             wchar_t text[8] = L"kept";
             conGetAlarmInfo(text, 8);
             EXPECT_STREQ(text, L"kept");
         })},
        {"conInitPos", none([] { conInitPos(); })},
        {"conResetControlParam", none([] { conResetControlParam(); })},
        {"conSwitchSystem", none([] { conSwitchSystem(L"sys", L"", L""); })},
        {"conQuitControllerThreads", none([] { conQuitControllerThreads(); })},
        {"conUninitializeController", none([] { conUninitializeController(); })},
        {"conAddAssembly", none([&] { conAddAssembly(&row, &f); })},
        {"conAddPart", none([&] { conAddPart(&row, &world, &kind, &corner, &corner); })},
        {"conAddPart2", none([&] { conAddPart2(&row, new CMachinePart()); })},
        {"conAddClampBase", none([&] { conAddClampBase(&world, &kind, &corner, &corner, 0); })},
        {"conAddClampPackage", none([&] { conAddClampPackage(&row, &world, &kind, &corner, &corner, 0); })},
        {"conClampTrans", none([&] { conClampTrans(&f, &f, &f); })},
        {"conClampPlace", none([&] { conClampPlace(&row, &f); })},
        {"conClampLoad", none([] { conClampLoad(); })},
        {"conClampClear", none([] { conClampClear(); })},
        {"conInitCtrlData", none([&] { conInitCtrlData(nullptr, corner, corner, corner, corner); })},
        {"conOnFrameMove", none([&] {
             double elapsed = 0.5;
             conOnFrameMove(&elapsed, &world);
         })},
        {"conOnFrameMoveWP", none([&] { conOnFrameMoveWP(nullptr, &world); })},
        {"conTurretOnFrameMove", none([&] { conTurretOnFrameMove(nullptr, &world); })},
        {"conOnRender", none([] { conOnRender(nullptr); })},
        {"conOnLostDevice", none([] { conOnLostDevice(); })},
        {"conOnResetDevice", none([] { conOnResetDevice(); })},
        {"conOnResize", none([&] { conOnResize(&width, &height); })},
        {"conSetShowTrace", none([] { conSetShowTrace(0); })},
        {"conOnClearBuffer", none([] { conOnClearBuffer(); })},
        {"conSet3DMatrix", none([] { conSet3DMatrix(1, 2); })},
    };
    for (const NeutralCase& c : cases)
        EXPECT_EQ(c.call(), 0.0) << c.name;
    // Checked apart from the table because its neutral answer is 255 and not 0; axis 0 is a real
    // axis.
    EXPECT_EQ(conGetCurAxis(), 255);  // none
    EXPECT_EQ(out, 12.5);
    EXPECT_EQ(conGetController(), nullptr);
}

class ControllerExportsTest : public InitializedController {
protected:
    void SetUp() override
    {
        InitializedController::SetUp();
        // The drives are bound before the window is connected, so the window's first notices
        // already describe a bound machine.
        Bind();
        conSetSystemHwnd(window.handle());
    }

    // Alarm notices point into the system controller's texts: the window goes
    // (dropping what is still queued) before the teardown destroys them.
    void TearDown() override
    {
        window.close();
        InitializedController::TearDown();
    }

    // Delivers what is queued, then forgets everything recorded.
    void ClearWindow()
    {
        // Clearing alone would miss what is still queued, and those notices would then be counted
        // with the next step.
        window.flush();
        window.clear();
    }

    std::vector<recording_window::Notice> Notices(UINT id)
    {
        // Delivers the queue and picks by kind without clearing. Repeated calls therefore return
        // the same notices, and counts add up until ClearWindow is called.
        window.flush();
        std::vector<recording_window::Notice> found;
        for (const auto& notice : window.notices())
            if (notice.id == id)
                found.push_back(notice);
        return found;
    }

    // The interpreter's tables of a fresh control system "sys".
    void SwitchToFreshSystem()
    {
        CSystemController* system = conSysGetSysController();
        // A failed check leaves only this helper: the switch is then skipped, but the calling test
        // goes on.
        ASSERT_TRUE(system->CopySysData(nullptr, 0));
        conSwitchSystem(L"sys", L"", L"");
    }

    recording_window::RecordingWindow window;
};

// Changes the state through the controller's own objects and reads it through the exports, which
// shows that both look at the same data. The steps build on one another, as power, alarm and door
// stay as the earlier lines left them.
TEST_F(ControllerExportsTest, StateQueriesFollowTheControlState)
{
    CControlState& state = controller->State();
    EXPECT_EQ(conIsPowerOn(), 0);
    EXPECT_EQ(conGetCurAxis(), 255);
    EXPECT_EQ(conGetDoorState(), 1);
    // Power is needed first, since all switches in the table but the program lock ignore their
    // toggle without it.
    state.SetPowered(true);
    EXPECT_EQ(conIsPowerOn(), 1);

    // The lambdas capture nothing, so they convert to plain function pointers and can sit beside
    // the exports in one table.
    struct SwitchCase {
        const char* name;
        unsigned char (*toggle)(CControlState&);
        unsigned char (*query)();
    };
    const SwitchCase switches[] = {
        {"single block", [](CControlState& s) { return s.ToggleSingleBlock(); }, conIsSbk},
        {"block skip", [](CControlState& s) { return s.ToggleBlockSkip(); }, conIsSkip},
        {"optional stop", [](CControlState& s) { return s.ToggleOptionalStop(); }, conIsM01},
        {"program stop", [](CControlState& s) { return s.ToggleProgramStop(); }, conIsM00Stop},
        {"machine lock", [](CControlState& s) { return s.ToggleMachineLock(); }, conIsLatheLock},
        {"dry run", [](CControlState& s) { return s.ToggleDryRun(); }, conIsDry},
        {"coolant", [](CControlState& s) { return s.ToggleCoolant(); }, conIsWater},
        {"Z lock", [](CControlState& s) { return s.ToggleZLock(); }, conIsZal},
        {"MST lock", [](CControlState& s) { return s.ToggleMstLock(); }, conIsMstLock},
        {"program lock", [](CControlState& s) { return s.ToggleProgramLock(); }, conIsPrgLock},
    };
    for (const SwitchCase& c : switches) {
        // Compared with the value before, not with 1, because program stop and program lock start
        // switched on and go off here.
        const unsigned char before = c.query();
        const unsigned char now = c.toggle(state);
        EXPECT_NE(now, before) << c.name;
        EXPECT_EQ(c.query(), now) << c.name;
    }
    state.SetRapid(1);
    EXPECT_EQ(conIsRapid(), 1);

    // Three different values, so an export that returned the wrong override would be noticed.
    state.SetSpindleOverride(0.5);
    state.SetRapidOverride(0.25);
    state.SetFeedOverride(1.2);
    EXPECT_EQ(conGetSpRate(), 0.5);
    EXPECT_EQ(conGetRapidRate(), 0.25);
    EXPECT_EQ(conGetFeedRate(), 1.2);

    EXPECT_EQ(conHasAlarms(), 0);
    // The feed override is 1.2 at this point, yet conIsFeedrate0 answers 1: it follows the alarm
    // and not the override's value.
    state.SetAlarm(kAlarmFeedOverrideZero, true);
    EXPECT_EQ(conIsFeedrate0(), 1);
    EXPECT_EQ(conHasAlarms(), 1);

    EXPECT_EQ(conIsOverTravel(), 0);
    // The door starts closed, so one toggle opens it. Over-travel was 0 just before, although an
    // alarm was already raised.
    controller->ToggleDoor();
    EXPECT_EQ(conGetDoorState(), 0);
    EXPECT_EQ(conIsOverTravel(), 1);  // the open door counts

    controller->SetSpindleState(2);
    EXPECT_EQ(conIsMSRotating(), 1);
    controller->SetInstantMode(1);
    EXPECT_EQ(conIsInstantMode(), 1);
    controller->Interpolation().SetRunning(1);
    EXPECT_EQ(conIsAutoRun(), 1);
    controller->Interpolation().SetRunning(0);
    state.ToggleEStop();
    EXPECT_EQ(conIsEStop(), 1);
}

TEST_F(ControllerExportsTest, TheDisplayModeIsStoredAndEveryAxisPostsItsReadoutAgain)
{
    EXPECT_EQ(conCmpPosDisplayMode(1), 1);
    // SetUp has already brought one round of readouts into the window; without this the counts
    // below would include them.
    ClearWindow();
    conSetPosDisplayMode(2);
    EXPECT_EQ(conCmpPosDisplayMode(2), 1);
    EXPECT_EQ(conCmpPosDisplayMode(1), 0);
    // One notice for each of the three axes. Mode 2 shows the machine position, so no absolute
    // readout is posted along with it.
    EXPECT_EQ(Notices(WM_CON_POS_MACHINE).size(), 3u);
    EXPECT_TRUE(Notices(WM_CON_POS_ABSOLUTE).empty());
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_EQ(controller->Drive(axis)->GetDisplayMode(), 2);

    // The same mode again: the texts were forgotten, so all three come again.
    ClearWindow();
    conSetPosDisplayMode(2);
    EXPECT_EQ(Notices(WM_CON_POS_MACHINE).size(), 3u);

    // Without forgetting, unchanged positions post nothing new.
    ClearWindow();
    conUpdatePosDef();
    EXPECT_TRUE(Notices(WM_CON_POS_MACHINE).empty());
    // Nothing has moved since the last readouts, yet both kinds come for all three axes, in
    // contrast to conUpdatePosDef.
    conUpdatePos(5);
    EXPECT_EQ(Notices(WM_CON_POS_ABSOLUTE).size(), 3u);
    EXPECT_EQ(Notices(WM_CON_POS_RELATIVE).size(), 3u);
}

TEST_F(ControllerExportsTest, TheSystemWindowStartsWithTheRunTimeAndEveryReadout)
{
    // SetUp connects the window as its last step and the test adds nothing, so these ten notices
    // come from conSetSystemHwnd itself: one run time, and three kinds of position for three axes.
    EXPECT_EQ(Notices(WM_CON_RUN_TIME).size(), 1u);
    for (UINT id : {WM_CON_POS_ABSOLUTE, WM_CON_POS_RELATIVE, WM_CON_POS_MACHINE})
        EXPECT_EQ(Notices(id).size(), 3u) << id;
}

TEST_F(ControllerExportsTest, TheRelativePositionIsSetOrClearedAndPosted)
{
    unsigned char axis = 1;
    double value = 12.5;
    ClearWindow();
    // The last argument chooses between storing the value and clearing: with 1 the position
    // becomes 0 although 12.5 is still passed. Only the named axis posts, with its index in
    // wParam.
    conSetRelPos(&axis, &value, 0);
    EXPECT_EQ(controller->Drive(1)->GetRelativePosition(), 12.5);
    ASSERT_EQ(Notices(WM_CON_POS_RELATIVE).size(), 1u);
    EXPECT_EQ(Notices(WM_CON_POS_RELATIVE)[0].wParam, 1u);
    conSetRelPos(&axis, &value, 1);
    EXPECT_EQ(controller->Drive(1)->GetRelativePosition(), 0.0);
    // The drives are 0 to 2, so 3 is the first number past them, and the call has to return
    // without using it.
    unsigned char noAxis = 3;
    conSetRelPos(&noAxis, &value, 0);  // nothing to set
}

TEST_F(ControllerExportsTest, TablesAreReachedThroughTheSwitchedSystemAndRefuseCellsOutsideThem)
{
    // Set before the switch, so that the empty folder checked afterwards is the work of the switch
    // and not just the starting state.
    ASSERT_TRUE(conSysGetSysController()->SetCurFolder(L"parts"));
    SwitchToFreshSystem();
    EXPECT_STREQ(Code_GetCurSysName(), L"sys");
    EXPECT_TRUE(conSysGetSysController()->CurFolder().empty());  // a new system starts at its program folder

    double out = 0.0;
    // A last argument of 1 replaces the stored value and 0 adds to it: 40, then 40 + 2.5 = 42.5.
    // The new value is handed back through the pointer.
    conInputWorkCoord(1, 0, 40.0, &out, 1);
    EXPECT_EQ(out, 40.0);
    conInputWorkCoord(1, 0, 2.5, &out, 0);
    EXPECT_EQ(out, 42.5);
    int row = 1;
    unsigned char x = 0;
    EXPECT_EQ(conSysGetWorkcoord(&row, &x), 42.5);
    // The work zero follows at once.
    EXPECT_DOUBLE_EQ(controller->Drive(0)->GetWorkPosition(), controller->Drive(0)->GetMachinePosition() - 42.5);

    int offsetRow = 1, column = 0;
    double length = 100.0, delta = -0.5;
    conSysSetOffsetValue(&offsetRow, &column, &length);
    // Adds to the stored offset and returns the sum, 100 - 0.5 = 99.5, which the next line finds
    // in the table as well.
    EXPECT_EQ(conSysAddOffsetValue(&offsetRow, &column, &delta), 99.5);
    EXPECT_EQ(conSysGetOffsetValue(&offsetRow, &column), 99.5);

    struct Cell {
        int row;
        int column;
    };
    // Work coordinates have columns 0 to 2 for the axes, so 3 is just outside. The column is
    // passed as a byte, which turns -1 into 255.
    for (const Cell bad : {Cell{-1, 0}, Cell{1, 3}, Cell{100000, 0}, Cell{1, -1}}) {
        SCOPED_TRACE("work coordinates " + std::to_string(bad.row) + "," + std::to_string(bad.column));
        // A refused call leaves the output alone, while the reading export answers 0, the same as
        // for an empty cell.
        double kept = 7.0;
        conInputWorkCoord(bad.row, static_cast<unsigned char>(bad.column), 1.0, &kept, 1);
        conSetWorkCoord(bad.row, static_cast<unsigned char>(bad.column), 1.0, &kept);
        EXPECT_EQ(kept, 7.0);
        int r = bad.row;
        unsigned char c = static_cast<unsigned char>(bad.column);
        EXPECT_EQ(conSysGetWorkcoord(&r, &c), 0.0);
    }
    // Tool offsets take the column as an int, so here -1 arrives as a negative number and must be
    // refused as such.
    for (const Cell bad : {Cell{-1, 0}, Cell{1, 1000}, Cell{100000, 0}, Cell{1, -1}}) {
        SCOPED_TRACE("tool offsets " + std::to_string(bad.row) + "," + std::to_string(bad.column));
        int r = bad.row, c = bad.column;
        conSysSetOffsetValue(&r, &c, &length);
        EXPECT_EQ(conSysAddOffsetValue(&r, &c, &delta), 0.0);
        EXPECT_EQ(conSysGetOffsetValue(&r, &c), 0.0);
        double kept = 7.0;
        int axis = 0;
        conCInputOffsetValue(&axis, &r, &c, &kept);
        EXPECT_EQ(kept, 7.0);
    }
    // A bad axis is refused before it reaches the table.
    double kept = 7.0;
    // As a byte, 256 would become 0 and pass for the first axis, so it has to be checked before it
    // is narrowed. Row and column are valid here, which leaves the axis as the reason for the
    // refusal.
    int badAxis = 256;
    conCInputOffsetValue(&badAxis, &offsetRow, &column, &kept);
    EXPECT_EQ(kept, 7.0);
    // The good cells still hold their values after all the refused calls, so none of those landed
    // in them.
    EXPECT_EQ(conSysGetWorkcoord(&row, &x), 42.5);
    EXPECT_EQ(conSysGetOffsetValue(&offsetRow, &column), 99.5);
}

TEST_F(ControllerExportsTest, PartsAndViseAreRegisteredFromTheScenesFrames)
{
    D3DXMATRIX frame{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    D3DXVECTOR3 low(0.0f, 0.0f, 0.0f), high(30.0f, 10.0f, 5.0f), wide(80.0f, 10.0f, 5.0f);
    int viseId = 3;
    float slope = 0.0f;
    unsigned char kind = 0;
    // The assembly is registered before its parts, which find it by this number.
    conAddAssembly(&viseId, &slope);
    conAddPart(&viseId, &frame, &kind, &low, &high);
    // A part made this way belongs to no assembly yet. Its sub-part is attached while the pointer
    // is still ours; after conAddPart2 the part must not be used through it any more.
    CMachinePart* part = conNewPart(&frame, nullptr, &low, &wide, 0);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->GetKind(), 7);
    conAddSubPart(part, &frame, &kind, &low, &high, 1);
    conAddPart2(&viseId, part);  // the library deletes it

    const CMachineAssembly* vise = controller->Parts().FindAssembly(viseId);
    ASSERT_NE(vise, nullptr);
    ASSERT_EQ(vise->PartCount(), 2);
    // Index 1 is the part handed over last, and it arrives together with its sub-part.
    EXPECT_EQ(vise->GetParts()[1].GetSubParts().size(), 1u);
    // The width is the x extent of the wider part, 80 - 0, and not the 30 of the part added first.
    EXPECT_EQ(conClampWidth(), 80.0);

    int jaw = 0;
    float angle = 30.0f;
    conAddClampPart(&jaw, &angle);
    conAddClampPackage(&jaw, &frame, &kind, &low, &high, 0);
    // The jaws are kept in the vise's own collection, apart from the machine parts that assembly 3
    // was added to.
    ASSERT_NE(controller->Vise().FindAssembly(jaw), nullptr);
    EXPECT_EQ(controller->Vise().FindAssembly(jaw)->PartCount(), 1);
    conClampClear();
    // The assembly itself is gone, not merely emptied, so a jaw has to be registered again before
    // parts are added to it.
    EXPECT_EQ(controller->Vise().FindAssembly(jaw), nullptr);
}

TEST_F(ControllerExportsTest, WithoutAControlSystemThePartZeroIsMissingAndTheWorkZerosStay)
{
    // A work zero other than 0, so that a reset by mistake would show in the work position below.
    controller->Drive(0)->SetWorkZero(5.0);
    ClearWindow();
    conInitPos();
    // The interpreter has no tables yet: it says so and gives no part zero.
    ASSERT_FALSE(boxes->requests().empty());
    EXPECT_EQ(boxes->requests().back().text, L"Data of part zero lost!");
    EXPECT_DOUBLE_EQ(controller->Drive(0)->GetWorkPosition(), controller->Drive(0)->GetMachinePosition() - 5.0);
    // The displays are posted all the same.
    EXPECT_EQ(Notices(WM_CON_RUN_TIME).size(), 1u);

    // With tables in place the same call succeeds. A fresh system has a part zero of 0, which
    // replaces the 5, so work and machine position agree.
    SwitchToFreshSystem();
    conInitPos();
    EXPECT_DOUBLE_EQ(controller->Drive(0)->GetWorkPosition(), controller->Drive(0)->GetMachinePosition());
}

}  // namespace
