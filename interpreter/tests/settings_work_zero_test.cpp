// Settings that move the work zero: the coordinate system setting from the
// current position and the local coordinate setting; and what global
// settings report.
#include "program_test_fixture.h"

namespace {

class WorkZeroSettingTest : public ProgramTest {
protected:
    std::vector<recording_interp::MotionRecord> RunMoves(const std::wstring& text) {
        auto program = Parse(text);
        BuildAndReplay(*program);
        return Reports(InstructionLineInterpolation);
    }
};

TEST_F(WorkZeroSettingTest, APartZeroSettingTakesTheOffsetFromThePosition) {
    struct Case {
        const wchar_t* text;
        double offsetX;
        double endX;
    };
    const Case cases[] = {
        {L"G01 X100 Y50 Z0 F100\nG92 X0 Y0\nG01 X0 Y0", 100.0, 100.0},
        {L"G01 X100 Y50 Z0 F100\nG92 X30 Y0\nG01 X0 Y0", 70.0, 70.0},
        // In inches the programmed coordinate is converted before it is
        // taken from the position: 100 mm - 1 in.
        {L"G01 X100 Y50 Z0 F100\nG20 G92 X1. Y0\nG01 X1. Y0", 74.6, 100.0},
    };
    for (const Case& c : cases) {
        recording_interp::ResetInterpreterRecords();
        const auto moves = RunMoves(c.text);
        const auto settings = Reports(InstructionChangeG92);
        ASSERT_EQ(settings.size(), 1u);
        EXPECT_NEAR(settings[0].values[0], c.offsetX, 1e-9);
        EXPECT_NEAR(settings[0].values[3], c.offsetX, 1e-9);
        EXPECT_EQ(settings[0].values[1], 50.0);
        EXPECT_EQ(settings[0].values[2], 0.0);
        EXPECT_EQ(settings[0].values[6], -1.0);
        ASSERT_EQ(moves.size(), 2u);
        EXPECT_NEAR(moves[1].values[3], c.endX, 1e-9);
        EXPECT_EQ(moves[1].values[4], 50.0);
    }
}

TEST_F(WorkZeroSettingTest, ALocalSettingMovesTheCurrentWorkZero) {
    auto systems = lomdrak::dataTables().Current().coordinates;
    systems->SetValue(1, 0, 150.0);  // G54 X
    systems->SetValue(0, 0, 50.0);   // external offset X
    const auto moves = RunMoves(L"G52 X10 Y-5\nG01 X0 Y0 Z0 F100\nG52 X0 Y0\nG01 X0 Y0");
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].values[3], 210.0);
    EXPECT_EQ(moves[0].values[4], -5.0);
    EXPECT_EQ(moves[1].values[3], 200.0);
    EXPECT_EQ(moves[1].values[4], 0.0);
    // The local setting reports its new offsets as values 1 to 3, 0 as 4 to 6.
    const auto settings = Reports(InstructionChangeWCS);
    ASSERT_EQ(settings.size(), 3u);  // the preamble's selection and two local settings
    EXPECT_EQ(settings[1].values[0], 210.0);
    EXPECT_EQ(settings[1].values[3], 0.0);
}

TEST_F(WorkZeroSettingTest, ALocalSettingInInchesOrAfterAPartZeroSetting) {
    lomdrak::dataTables().Current().coordinates->SetValue(1, 0, 100.0);
    // 1 inch from the system's origin.
    auto inch = RunMoves(L"G20\nG52 X1.\nG01 X0 Y0 Z0 F100");
    ASSERT_EQ(inch.size(), 1u);
    EXPECT_NEAR(inch[0].values[3], 125.4, 1e-9);

    // After G92 the local setting still puts the zero at origin + value.
    recording_interp::ResetInterpreterRecords();
    auto afterPartZero = RunMoves(L"G01 X7 Y0 Z0 F100\nG92 X0\nG52 X10\nG01 X0");
    ASSERT_EQ(afterPartZero.size(), 2u);
    EXPECT_EQ(afterPartZero[1].values[3], 110.0);
}

TEST_F(WorkZeroSettingTest, GlobalSettingsReportTheirWordsButNotTheirValue) {
    auto program = Parse(L"G51 X10 Y10 P2000\nG51.1 X5\nG50.1");
    BuildAndReplay(*program);
    const auto scaling = Reports(InstructionScale);
    ASSERT_EQ(scaling.size(), 1u);
    EXPECT_EQ(scaling[0].values[0], 10.0);
    EXPECT_EQ(scaling[0].values[1], 10.0);
    EXPECT_EQ(scaling[0].values[3], 0.0);  // actual values stay 0
    EXPECT_EQ(scaling[0].values[4], 0.0);
    EXPECT_EQ(scaling[0].values[10], 2000.0);  // P
    const auto mirrors = Reports(InstructionMirror);
    ASSERT_EQ(mirrors.size(), 2u);
    EXPECT_EQ(mirrors[0].values[0], 5.0);
    EXPECT_EQ(mirrors[0].values[3], 0.0);
    EXPECT_EQ(program->ModalValue(InstructionMirror), 0);
    EXPECT_TRUE(program->IsModalActive(InstructionScale));
}

}  // namespace
