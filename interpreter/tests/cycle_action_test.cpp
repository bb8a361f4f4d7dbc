// The steps of a canned cycle and the run of a script: moves, pecks,
// returns by the return flag, repetitions, and the errors a cycle reports.
#include "cycles/actions_hole.h"
#include "cycles/script.h"

#include "cycle_test_support.h"

#include <lomdrak/Lomdrak.h>

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using namespace cycle_test;

namespace {

struct RunResult {
    std::vector<Sub> subs;
    std::vector<std::wstring> errors;
    CGCCoord previous;
    double xStep = 0.0;
    double yStep = 0.0;
};

// Runs the steps (one action of type 0) from a previous position at (0, 0,
// previousDepth), with that depth as the initial level.
struct Runner {
    std::wstring steps{};
    short returnFlag = 0;
    double previousDepth = 50.0;
    double xStep = 0.0;
    double yStep = 0.0;
    bool polar = false;
    VECTOR3D centre{};
    std::wstring script{};  // a whole script instead of steps

    RunResult operator()(const CycleWords& c) const {
        CScript s;
        EXPECT_TRUE(s.LoadText(script.empty() ? L"action={" + steps + L"}" : script));
        s.CreateActions(0.0);
        s.SetInitialLevel(previousDepth);
        s.SetSpindleSpeed(800.0);
        RunResult r;
        r.previous = CGCCoord(VECTOR3D(0.0, 0.0, previousDepth));
        r.xStep = xStep;
        r.yStep = yStep;
        lomdrak::SubInstructionList list;
        s.Run(list, MakeWords(c), r.previous, returnFlag, polar, r.errors, r.xStep, r.yStep, centre);
        r.subs = View(list);
        return r;
    }
};

std::wstring Steps(std::initializer_list<const wchar_t*> names) {
    std::wstring text;
    for (const wchar_t* name : names) text += std::wstring(L"subact={name=") + name + L"}";
    return text;
}

const std::wstring kDrill = Steps({L"positioning", L"move2r", L"machiningHole", L"return2initP"});

}  // namespace

TEST(CycleSteps, DrillsFromTheInitialLevelToZAndBack) {
    const RunResult r = Runner{kDrill}({.x = 10, .y = 5});
    const std::vector<Sub> expected = {Rapid(10, 5, 50), Rapid(10, 5, 2), Feed(10, 5, -10), Rapid(10, 5, 50)};
    EXPECT_EQ(r.subs, expected);
    EXPECT_EQ(r.subs[0].from.x, 0.0);  // the plane move starts where the previous position was
    EXPECT_EQ(r.subs[0].from.z, 50.0);
    EXPECT_EQ(r.previous.ActualAt(2), 50.0);
    EXPECT_TRUE(r.errors.empty());
}

TEST(CycleSteps, PeckDrillingEndsExactlyAtZ) {
    const std::wstring torque = Steps({L"positioning", L"move2r", L"machiningHoleTorque"});
    const std::wstring plain = Steps({L"positioning", L"move2r", L"machiningHole"});
    const struct {
        const std::wstring* steps;
        double z;
        std::vector<Sub> holeMoves;  // after the two approach moves
    } cases[] = {
        // Pecks without retract: the feed in pieces of Q.
        {&plain, -10, {Peck(0, 0, -2), Peck(0, 0, -6), Peck(0, 0, -10)}},
        {&plain, -9, {Peck(0, 0, -2), Peck(0, 0, -6), Peck(0, 0, -9)}},
        {&plain, 0, {Peck(0, 0, 0)}},
        // Pecks with a full retract to R and a rapid back to 1 above the
        // last bottom; no retract after the last peck.
        {&torque, -10,
         {Peck(0, 0, -2), Rapid(0, 0, 2), Rapid(0, 0, -1), Peck(0, 0, -6), Rapid(0, 0, 2), Rapid(0, 0, -5),
          Peck(0, 0, -10)}},
        {&torque, -9,
         {Peck(0, 0, -2), Rapid(0, 0, 2), Rapid(0, 0, -1), Peck(0, 0, -6), Rapid(0, 0, 2), Rapid(0, 0, -5),
          Peck(0, 0, -9)}},
    };
    for (const auto& c : cases) {
        const RunResult r = Runner{*c.steps}({.z = c.z, .q = 4});
        ASSERT_GE(r.subs.size(), 2u);
        EXPECT_EQ(std::vector<Sub>(r.subs.begin() + 2, r.subs.end()), c.holeMoves) << "Z " << c.z;
        EXPECT_TRUE(r.errors.empty());
    }
}

TEST(CycleSteps, ChipBreakingPecksBackOffByTheClearance) {
    const RunResult r = Runner{Steps({L"positioning", L"move2r", L"machiningHoleWithC"})}({.z = -10, .q = 4});
    const std::vector<Sub> expected = {Rapid(0, 0, 50), Rapid(0, 0, 2),  Feed(0, 0, -2),  Rapid(0, 0, -1),
                                       Feed(0, 0, -5),  Rapid(0, 0, -4), Feed(0, 0, -8),  Rapid(0, 0, -7),
                                       Feed(0, 0, -10)};
    EXPECT_EQ(r.subs, expected);
}

TEST(CycleSteps, AQThatCannotFinishTheHoleIsAProgramError) {
    const std::wstring chip = Steps({L"move2r", L"machiningHoleWithC"});
    const std::wstring deep = Steps({L"move2r", L"machiningHoleTorque"});
    const struct {
        const std::wstring* steps;
        double q;
    } cases[] = {{&chip, 0.5}, {&chip, 1.0}, {&chip, 0.0}, {&chip, 1.0 + 1e-9}, {&deep, 1e-9}, {&deep, 1e-300}};
    for (const auto& c : cases) {
        const RunResult r = Runner{*c.steps}({.z = -10, .q = c.q});
        const std::vector<std::wstring> error = {L"Q value is too small!"};
        EXPECT_EQ(r.errors, error) << "Q " << c.q;
        EXPECT_EQ(r.subs.size(), 1u) << "Q " << c.q;  // the rapid to R only
    }
    // A negative Q drills nothing; a Q just large enough drills.
    EXPECT_EQ(Runner{deep}({.z = -10, .q = -4}).subs.size(), 1u);
    const RunResult fine = Runner{deep}({.z = -10, .q = 12.0 / lomdrak::kMaxPecksPerHole});
    EXPECT_TRUE(fine.errors.empty());
    EXPECT_EQ(fine.subs.back(), Peck(0, 0, -10));
}

TEST(CycleSteps, ChipBreakingEndsWhenThePositionHasNoDepthWord) {
    // The position never moves down, so the pecks would never reach Z.
    CActionMachiningHoleWithClearence chip;
    chip.SetInitialLevel(50.0);
    lomdrak::SubInstructionList list;
    CGCCoord current(2);
    CGCCoord cycle = MakeWords({.z = -10, .q = 4});
    std::vector<std::wstring> errors;
    chip.Execute(list, current, cycle, CGCCoord(VECTOR3D(0.0, 0.0, 50.0)), errors);
    EXPECT_EQ(errors, std::vector<std::wstring>{L"Q value is too small!"});
    EXPECT_LE(list.size(), 2u * lomdrak::kMaxPecksPerHole);
}

TEST(CycleSteps, PeckDrillingEndsWhenTheDepthIsNoNumber) {
    // Coordinates that overflowed: the remaining depth never shrinks.
    CActionMachiningHole peck;
    lomdrak::SubInstructionList list;
    CGCCoord current(VECTOR3D(0.0, 0.0, std::numeric_limits<double>::quiet_NaN()));
    CGCCoord cycle = MakeWords({.z = -10, .q = 4});
    std::vector<std::wstring> errors;
    peck.Execute(list, current, cycle, CGCCoord(VECTOR3D(0.0, 0.0, 50.0)), errors);
    EXPECT_EQ(errors, std::vector<std::wstring>{L"Q value is too small!"});
    EXPECT_LE(list.size(), lomdrak::kMaxPecksPerHole + 2u);
}

TEST(CycleSteps, ReturnActionPicksItsStepsByTheReturnFlag) {
    const std::wstring script =
        L"action={" + kDrill.substr(0, kDrill.find(L"subact={name=return2initP}")) +
        L"}action={info={name=back,type=8}subact={name=return2initP,type=1}subact={name=return2R,type=0}}";
    const RunResult initial = Runner{.returnFlag = 0, .script = script}({});
    const RunResult toR = Runner{.returnFlag = 1, .script = script}({});
    EXPECT_EQ(initial.subs.back(), Rapid(0, 0, 50));
    EXPECT_EQ(toR.subs.back(), Rapid(0, 0, 2));
    EXPECT_EQ(initial.subs.size(), toR.subs.size());
}

TEST(CycleSteps, BoringStepsShiftDwellAndTurnTheSpindle) {
    const RunResult r = Runner{Steps({L"positioning", L"move2r", L"machiningHoleQOffset", L"dwell", L"ms_stop",
                                      L"shift", L"return2R", L"shiftback", L"ms_cw", L"ms_ccw"})}(
        {.x = 10, .q = 1.5, .p = 2500});
    const std::vector<Sub> expected = {
        Rapid(10, 0, 50),      Rapid(10, 0, 2),      Feed(10, 0, -10),       Command(InstructionDwell, 2.5),
        Command(InstructionSpindleStop), Rapid(10, 1.5, -10), Rapid(10, 1.5, 2), Rapid(10, 0, 2),
        Command(InstructionSpindleCW, 800), Command(InstructionSpindleCCW, 800)};
    EXPECT_EQ(r.subs, expected);
}

TEST(CycleSteps, UnknownStepsMakeNothing) {
    const RunResult r = Runner{Steps({L"drillFast", L"Positioning", L"move2R"})}({});
    EXPECT_TRUE(r.subs.empty());
}

TEST(CycleRepeat, KCountsTheRepetitions) {
    const struct {
        std::optional<double> k;
        std::size_t holes;
    } cases[] = {{std::nullopt, 1}, {0.0, 0}, {0.9, 0}, {-3.0, 1}, {1.0, 1}, {3.0, 3}, {3.7, 3}, {9999.0, 9999}};
    for (const auto& c : cases) {
        const RunResult r = Runner{kDrill}({.k = c.k});
        EXPECT_EQ(r.subs.size(), 4 * c.holes) << "K " << c.k.value_or(-1);
        EXPECT_TRUE(r.errors.empty());
    }
}

TEST(CycleRepeat, KAboveTheLimitIsAProgramError) {
    for (const double k : {10000.0, 65536.0, 70000.0, 1e12}) {
        const RunResult r = Runner{kDrill}({.x = 10, .k = k});
        EXPECT_TRUE(r.subs.empty()) << k;
        ASSERT_EQ(r.errors.size(), 1u) << k;
        EXPECT_EQ(r.xStep, 10.0);  // the programmed X stays where it was
    }
}

TEST(CycleRepeat, IncrementalStepsSpaceTheHolesAndEndAtTheLastOne) {
    // X10 given incrementally from 0: holes at 10, 20, 30.
    const RunResult r = Runner{.steps = kDrill, .xStep = 10}({.x = 10, .k = 3});
    ASSERT_EQ(r.subs.size(), 12u);
    for (int hole = 0; hole < 3; ++hole) {
        EXPECT_EQ(r.subs[static_cast<std::size_t>(4 * hole + 2)], Feed(10.0 * (hole + 1), 0, -10)) << hole;
    }
    EXPECT_EQ(r.subs[4].from.x, 10.0);  // each positioning starts at the hole before
    EXPECT_EQ(r.xStep, 30.0);           // the programmed X of the last hole
    EXPECT_EQ(r.yStep, 0.0);
    EXPECT_EQ(r.previous.ActualAt(0), 30.0);

    // Without K the cycle runs once and hands back its own X.
    const RunResult once = Runner{.steps = kDrill, .xStep = 10}({.x = 10});
    EXPECT_EQ(once.subs.size(), 4u);
    EXPECT_EQ(once.xStep, 10.0);
}

TEST(CycleRepeat, PolarStepsTurnAboutTheCentre) {
    // Radius 10 at 0 degrees, then 90 and 180 about (5, 5).
    const RunResult r =
        Runner{.steps = kDrill, .yStep = 90, .polar = true, .centre = {5, 5, 0}}({.x = 10, .y = 0, .k = 3});
    ASSERT_EQ(r.subs.size(), 12u);
    EXPECT_EQ(r.subs[2], Feed(10, 0, -10));  // the first hole as the transforms placed it
    EXPECT_EQ(r.subs[6], Feed(5, 15, -10));
    EXPECT_EQ(r.subs[10], Feed(-5, 5, -10));
    EXPECT_EQ(r.yStep, 180.0);
}
