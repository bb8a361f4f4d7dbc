/*
 * Gives tests a running machine with a tool changer. SetUp records message boxes, lets the base
 * fixture do its own setup, stocks a turret from the fake library, hands it to the controller and
 * starts the cycle. A test then feeds tool changes in through ToolCode and reads the resulting M
 * codes back through MCodes, while magazine lets it look into the turret that the controller owns
 * by then.
 */
#pragma once
// A motion fixture with a tool changer: a 24-pocket magazine on the changer's
// disc with tools 1 (100 long, 10 across) and 5 (120 long, 16 across) in
// pockets 1 and 5, two arm halves, and a recording system window.
#include "motion_fixture.h"

#include "../model/magazine_fixture.h"

#include <controllor/machine_turret.h>
#include <controllor/messages.h>
#include <testing/recording_window.h>

#include <vector>

constexpr int kChangeToolInstruction = 8;

class ChangerFixture : public MotionFixture {
protected:
    void SetUp() override
    {
        // Installed before the base SetUp, so message boxes raised during that setup are recorded
        // too; the previous notifier is kept for TearDown to put back.
        previousNotifier_ = platform::installNotifier(boxes);
        MotionFixture::SetUp();
        HostLinks().systemWindow = window.handle();
        library.Add(1);
        library.Add(5);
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
        // Taken before the move, which leaves turret empty. The controller owns the magazine from
        // then on, so this pointer is good only while the controller keeps it.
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
        return controller->ExecuteInstruction(10, ++line, 0, kChangeToolInstruction, values, 600.0);
    }

    std::vector<WPARAM> MCodes()
    {
        // Delivers queued messages first. Nothing is cleared, so a later call returns the earlier
        // codes again.
        window.flush();
        std::vector<WPARAM> out;
        for (const recording_window::Notice& notice : window.notices())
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
    recording_window::RecordingWindow window{conFree};
    int line = 0;

private:
    std::shared_ptr<platform::Notifier> previousNotifier_;
};

