// The CHECK screen on the real controller: a program of the shipped sample
// data runs in MEM mode from cycle start, and the screen ends on its final
// positions.
#include "running_controller.h"

#include "plugin/plugin_state.h"
#include "plugin/screen_layout.h"
#include "system/ostrel_system.h"

#include <panelframe/mode_selection.h>

#include <engine/d3dx_math.h>

#include <chrono>

namespace {

class CheckPageRunTest : public RunningController {
protected:
    void SetUp() override
    {
        RunningController::SetUp();
        PluginLayout() = ScreenLayout::Defaults();
        Plugin().machineType = 1;
        // A machine without a scene: stand-in frames for the X carrier, the
        // table and the spindle head (600 above the table's top), bound
        // before the travel limits.
        D3DXMatrixTranslation(&frames[0], 0.0f, 0.0f, 0.0f);
        D3DXMatrixTranslation(&frames[1], 0.0f, 0.0f, 0.0f);
        D3DXMatrixTranslation(&frames[2], 0.0f, 600.0f, 0.0f);
        D3DXVECTOR3 a(-10.0f, -10.0f, -10.0f);
        D3DXVECTOR3 b(10.0f, 10.0f, 10.0f);
        unsigned char kind = 0;
        for (int id = 0; id < 3; ++id)
            conAddPart(&id, &frames[id], &kind, &a, &b);
        conInitCtrlData(nullptr, D3DXVECTOR3(420.0f, 0.0f, 225.0f), D3DXVECTOR3(-420.0f, -80.0f, -225.0f),
                        D3DXVECTOR3(70.0f, 147.0f, 70.0f), D3DXVECTOR3(-70.0f, -147.0f, -70.0f));
        // The host copies the controls' starter data into the user's folder
        // before a control starts.
        const wchar_t* names[] = {L"Ostrel"};
        int count = 1;
        ASSERT_EQ(conCopySysData(names, &count), 1);
    }

    static bool Running() { return conIsAutoRun() != 0 || conIsFeedHold() != 0; }

    D3DXMATRIX frames[3];
};

TEST_F(CheckPageRunTest, SampleProgramEndsOnItsFinalPositions)
{
    OstrelSystem window(L"ostrel\\0imd", 2, 0);
    window.Create(OstrelSystem::kTemplateId, nullptr);
    window.resize(720, 426);
    window.show();
    // O0001 faces a block and ends at X60 Y40 with Z back at its reference.
    conSysSetLastOpenedCNC(1);
    window.OnPowerOn();
    CPagePrg& page = *window.ProgramPage();
    ASSERT_TRUE(page.IsProgramOpen());
    EXPECT_EQ(window.TitleStrip().GetCellText(0, 1), "O0001");

    ASSERT_TRUE(panelframe::SelectRefMode(&window));
    for (unsigned char axis = 0; axis < 3; ++axis) {
        conOnTravelAxis(axis, 0);
        Spin(500);
        conStopTravelAxis(1);
    }
    ASSERT_TRUE(panelframe::SelectAutoMode(&window));
    window.OnCommand(OstrelSystem::kProgKey);
    window.OnCommand(OstrelSystem::kSoftKeyPrevious);      // the menu the program opened with
    window.OnCommand(OstrelSystem::kSoftKeyPrevious + 2);  // CHECK
    window.OnCommand(OstrelSystem::kSoftKeyPrevious + 1);  // ABS
    CPagePrgCheck& check = *page.CheckPage();
    ASSERT_TRUE(check.isVisible());
    ASSERT_GT(check.ProgramView().Layout().lineCount, 20);

    double feed = 20.0;  // the feeds twenty times over: the run takes seconds
    conSetFeedrate(&feed);
    window.OnCycleStart();
    ASSERT_TRUE(Running());
    const auto start = std::chrono::steady_clock::now();
    // About ten seconds on an idle machine; a loaded one slows the motion
    // clock's ticks, so the limit only guards against a run that never ends.
    while (Running() && std::chrono::steady_clock::now() - start < std::chrono::minutes(4))
        Spin(50);
    ASSERT_FALSE(Running());
    Spin(300);  // the last readouts

    CWelmarcCoordinateStatic& block = check.PositionBlock();
    EXPECT_EQ(block.GetCellText(0, 0), "(ABSOLUTE)");
    EXPECT_EQ(block.GetCellText(1, 1).trimmed(), "60.000");
    EXPECT_EQ(block.GetCellText(2, 1).trimmed(), "40.000");
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(block.GetCellText(row, 3).trimmed(), "0.000") << row;
    // The last M code of the program.
    EXPECT_EQ(check.ValueBlock().GetCellText(2, 7), "30");
}

}  // namespace
