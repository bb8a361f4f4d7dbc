// The animated tool change on a small magazine: the T code swaps the tools,
// a quit stops the arm where it is, a magazine key turns one pocket, and a
// T for a tool in no pocket stops the run.
#include "changer_fixture.h"
#include "controller/threads/quit_flag.h"

#include <controllor/machine_turret.h>
#include <controllor/messages.h>
#include <testing/recording_window.h>

#include <cmath>
#include <cstring>

namespace {

constexpr double kPi = 3.14159265358979323846;

using ToolChangeTest = ChangerFixture;

TEST_F(ToolChangeTest, T5AfterT1LeavesTool5InTheSpindleWithItsSize)
{
    ASSERT_TRUE(ToolCode(1));
    ASSERT_EQ(magazine->GetSpindleToolNumber(), 1);
    const D3DXMATRIX armBefore = armA;
    ASSERT_TRUE(ToolCode(5));

    EXPECT_EQ(magazine->GetSpindleToolNumber(), 5);
    EXPECT_EQ(controller->SpindleToolNumber(), 5);
    EXPECT_TRUE(magazine->HasToolNumber(1));  // back in the magazine
    EXPECT_FALSE(controller->IsToolChanging());
    // The spindle tool's length sets the Z offset from the spindle nose.
    EXPECT_NEAR(controller->ToolOffsetValue(), magazine->GetSpindleNoseHeight() - 120.0, 1e-4);
    EXPECT_NEAR(magazine->GetSpindleToolTipHeight(), magazine->GetSpindleNoseHeight() - 120.0, 1e-3);
    EXPECT_EQ(*magazine->GetSpindleToolDiameter(), 16.0);
    EXPECT_EQ(MCodes(), (std::vector<WPARAM>{6, 6}));
    // The arm is back at its height, a half turn on: its two grippers have
    // changed places (float steps add up to a little drift).
    EXPECT_NEAR(armA._42, armBefore._42, 1e-3);
    EXPECT_NEAR(armA._11, -armBefore._11, 1e-3);
    EXPECT_NEAR(armA._13, -armBefore._13, 1e-3);
}

TEST_F(ToolChangeTest, QuittingMidSwingReturnsAndLeavesTheToolsWhereTheyWere)
{
    ASSERT_TRUE(ToolCode(1));
    bool quitted = false;
    clock->setObserver([&](double) {
        // The arm has left its rest: stop in the middle of the swing.
        if (!quitted && std::fabs(armA._11 - 1.0f) > 0.1f) {
            quitted = true;
            SetQuitFlag();
        }
    });
    ToolCode(5);
    clock->setObserver(nullptr);
    EXPECT_TRUE(quitted);
    EXPECT_EQ(magazine->GetSpindleToolNumber(), 1);
    EXPECT_FALSE(controller->IsToolChanging());
    // The arm stopped short of its quarter turn.
    EXPECT_GT(std::fabs(armA._11), 0.05f);
    ClearQuitFlag();
}

TEST_F(ToolChangeTest, OneMagazineKeyTurnsTheDiscBy15Degrees)
{
    const unsigned char pocket = magazine->GetCurrentPocket();
    controller->TurnMagazineOnePocket(1);
    ASSERT_TRUE(WaitUntil([&] { return !controller->IsWorkerThreadRunning(kThreadMagazine); }));
    const double turned = std::atan2(-discFrame._23, discFrame._22);
    EXPECT_NEAR(std::fabs(turned), kPi / 12.0, 1e-5);
    EXPECT_NE(magazine->GetCurrentPocket(), pocket);
}

TEST_F(ToolChangeTest, TheToolChangeKeyTakesTheToolAtTheChangePosition)
{
    ASSERT_TRUE(controller->ReadyTool(5));
    controller->State().SetMode(kModeJog);
    controller->ChangeToolKey();
    ASSERT_TRUE(WaitUntil([&] { return !controller->IsWorkerThreadRunning(kThreadMagazine); }));
    EXPECT_EQ(magazine->GetSpindleToolNumber(), 5);
    EXPECT_EQ(controller->SpindleToolNumber(), 5);
}

TEST_F(ToolChangeTest, ATForAToolInNoPocketStopsTheRun)
{
    ASSERT_TRUE(ToolCode(1));
    EXPECT_FALSE(ToolCode(9));
    EXPECT_EQ(boxes->requests().size(), 1u);
    EXPECT_EQ(magazine->GetSpindleToolNumber(), 1);
    EXPECT_EQ(controller->SpindleToolNumber(), 1);
}

// Instant mode estimates the time of the whole program: a tool it does not
// know only costs a change.
TEST_F(ToolChangeTest, InInstantModeATForAToolInNoPocketGoesOn)
{
    ASSERT_TRUE(ToolCode(1));
    controller->SetInstantMode(1);
    EXPECT_TRUE(ToolCode(9));
    controller->SetInstantMode(0);
    EXPECT_TRUE(boxes->requests().empty());
    EXPECT_EQ(magazine->GetSpindleToolNumber(), 1);
}

TEST_F(ToolChangeTest, ATForTheSpindleToolMovesNothing)
{
    ASSERT_TRUE(ToolCode(1));
    const D3DXMATRIX disc = discFrame;
    const double before = clock->now();
    EXPECT_TRUE(ToolCode(1));
    EXPECT_EQ(magazine->GetSpindleToolNumber(), 1);
    EXPECT_EQ(std::memcmp(&disc, &discFrame, sizeof disc), 0);
    EXPECT_EQ(clock->now(), before);
}

}  // namespace
