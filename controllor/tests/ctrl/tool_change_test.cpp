// The animated tool change on a small magazine: the T code swaps the tools,
// a quit stops the arm where it is, a magazine key turns one pocket, and a
// T for a tool in no pocket stops the run.
#include "motion_fixture.h"

#include "../model/magazine_fixture.h"
#include "controller/threads/quit_flag.h"

#include <controllor/machine_turret.h>
#include <controllor/messages.h>
#include <testing/recording_window.h>

#include <cmath>
#include <cstring>

namespace {

using recording_window::Notice;
using recording_window::RecordingWindow;

constexpr int kChangeTool = 8;
constexpr double kPi = 3.14159265358979323846;

class ToolChangeTest : public MotionFixture {
protected:
    void SetUp() override
    {
        previousNotifier_ = platform::installNotifier(boxes);
        MotionFixture::SetUp();
        HostLinks().systemWindow = window.handle();
        library.Add(1);
        library.Add(5).GetToolInfo();
        TOOL_INFO five = *library.FindTool(5)->GetToolInfo();
        five.T_L = 120.0;
        five.T_D = 16.0;
        library.FindTool(5)->SetToolInfo(five);

        auto turret = std::make_unique<CMachineTurret>(library, texts, textMeshes, std::filesystem::path{});
        turret->SetMatrix(magazine_fixture::Translation(0.0f, -2.5f, 0.0f), magazine_fixture::Translation(0, 0, 0),
                          spindleFrame);
        turret->InitToolStationMesh(24, &discFrame, D3DXVECTOR3{20.0f, 60.0f, 5.0f},
                                    D3DXVECTOR3{-20.0f, -8.0f, -5.0f});
        ASSERT_TRUE(turret->PutTool(1, *library.FindTool(1)));
        ASSERT_TRUE(turret->PutTool(5, *library.FindTool(5)));
        magazine = turret.get();
        controller->SetMagazine(std::move(turret));
        StartCycle();
    }

    void TearDown() override
    {
        MotionFixture::TearDown();
        platform::installNotifier(previousNotifier_);
    }

    void AddParts() override
    {
        const D3DXVECTOR3 a(-1.0f, -1.0f, -1.0f);
        const D3DXVECTOR3 b(1.0f, 1.0f, 1.0f);
        CMachineAssembly& changer = controller->Parts().GetAssembly(kAssemblyToolChanger);
        changer.AddPart(CMachinePart(&discFrame, 0, a, b, true));
        changer.AddPart(CMachinePart(&armA, 1, a, b, true));
        changer.AddPart(CMachinePart(&armB, 2, a, b, true));
    }

    bool ToolCode(int tool)
    {
        InstructionValues values{};
        values[6] = tool;
        return controller->ExecuteInstruction(10, ++line, 0, kChangeTool, values, 600.0);
    }

    std::vector<WPARAM> MCodes()
    {
        window.flush();
        std::vector<WPARAM> out;
        for (const Notice& notice : window.notices())
            if (notice.id == WM_CON_MCODE)
                out.push_back(notice.wParam);
        return out;
    }

    std::shared_ptr<platform::RecordingNotifier> boxes = std::make_shared<platform::RecordingNotifier>();
    magazine_fixture::FakeLibrary library;
    magazine_fixture::FakeTexts texts;
    magazine_fixture::FakeTextMeshes textMeshes;
    D3DXMATRIX discFrame = Placed(0.0f, 0.0f, 0.0f);
    D3DXMATRIX armA = Placed(50.0f, 200.0f, 0.0f);
    D3DXMATRIX armB = Placed(50.0f, 200.0f, 0.0f);
    CMachineTurret* magazine = nullptr;
    RecordingWindow window{conFree};
    int line = 0;

private:
    std::shared_ptr<platform::Notifier> previousNotifier_;
};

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

TEST_F(ToolChangeTest, ATForAToolInNoPocketStopsTheRun)
{
    ASSERT_TRUE(ToolCode(1));
    EXPECT_FALSE(ToolCode(9));
    EXPECT_EQ(boxes->requests().size(), 1u);
    EXPECT_EQ(magazine->GetSpindleToolNumber(), 1);
    EXPECT_EQ(controller->SpindleToolNumber(), 1);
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
