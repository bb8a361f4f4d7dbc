// Coordinate transforms in programs: the order of the list, switching a
// transform on and off, and their meeting with the work offsets.
#include "program_test_fixture.h"

#include <cmath>

namespace {

// Rotated end points carry rounding from sine and cosine, so points are compared with a margin.
constexpr double kTolerance = 1e-9;

class TransformProgramTest : public ProgramTest {
protected:
    // The machine end points of the linear moves after a full run.
    std::vector<VECTOR3D> MoveEnds(const std::wstring& text) {
        // Clears the reports of an earlier run. A test that calls this in a loop would otherwise
        // count the former program's moves too.
        recording_interp::ResetInterpreterRecords();
        auto program = Parse(text);
        BuildAndReplay(*program);
        std::vector<VECTOR3D> ends;
        // Values 3 to 5 of a report are the machine position, after all transforms and work
        // offsets.
        for (const auto& report : Reports(InstructionLineInterpolation)) {
            ends.emplace_back(report.values[3], report.values[4], report.values[5]);
        }
        return ends;
    }
    static void ExpectPoint(const VECTOR3D& p, double x, double y, double z) {
        EXPECT_NEAR(p.x, x, kTolerance);
        EXPECT_NEAR(p.y, y, kTolerance);
        EXPECT_NEAR(p.z, z, kTolerance);
    }
};

TEST_F(TransformProgramTest, MirrorIsAppliedBeforeRotation) {
    // Mirror first: (15, 0) -> (5, 0) -> (0, 5). Rotation first would give
    // (20, 15).
    for (const wchar_t* text : {L"G51.1 X10\nG68 X0 Y0 R90\nG01 X15 Y0 Z0 F100",
                                L"G68 X0 Y0 R90\nG51.1 X10\nG01 X15 Y0 Z0 F100"}) {
        // Both texts must give the same end point: the order of the transforms is fixed and does
        // not follow the order in which the program switches them on.
        const auto ends = MoveEnds(text);
        ASSERT_EQ(ends.size(), 1u);
        ExpectPoint(ends[0], 0.0, 5.0, 0.0);
    }
}

TEST_F(TransformProgramTest, PolarThenScaleThenWorkOffset) {
    lomdrak::dataTables().Current().coordinates->SetValue(1, 0, 100.0);  // G54 X
    const auto ends = MoveEnds(L"G16\nG51 X0 Y0 P2000\nG01 X10 Y90 Z1 F100");
    ASSERT_EQ(ends.size(), 1u);
    // Radius 10 at 90 degrees is (0, 10, 1), doubled it is (0, 20, 2), and the offset then adds
    // 100 to X. An offset added before the scaling would be doubled to 200.
    ExpectPoint(ends[0], 100.0, 20.0, 2.0);
}

TEST_F(TransformProgramTest, CancellingATransformLeavesTheBlocksAlreadyMade) {
    auto program = Parse(L"G51.1 X10\nG01 X15 Y4 Z0 F100\nG50.1\nG01 X15 Y4");
    BuildAndReplay(*program);
    const auto moves = Reports(InstructionLineInterpolation);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].values[3], 5.0);
    EXPECT_EQ(moves[1].values[3], 15.0);
    // Block 0 comes before the first program line, so the index equals the line's number counted
    // from 1. The move is the last instruction of its block.
    const CGCInstruction* first = program->Blocks()[2]->Instructions().back().get();
    // Each instruction keeps its own transforms, so G50.1 affects later blocks only. The mirrored
    // end stays 2 * 10 - 15 = 5.
    EXPECT_NE(first->FindTransform(CGCTransform::kMirror), nullptr);
    const CGCInstruction* second = program->Blocks()[4]->Instructions().back().get();
    EXPECT_EQ(second->FindTransform(CGCTransform::kMirror), nullptr);
    // Cancelling removes the mirror alone and leaves the other transforms in the list.
    EXPECT_NE(second->FindTransform(CGCTransform::kReferencePoint), nullptr);
}

TEST_F(TransformProgramTest, AnAxisNotGivenKeepsThePreviousMachinePosition) {
    // Scaled to (20, 20, 2); X5 alone moves X only, Y and Z stay where the
    // tool is.
    const auto ends = MoveEnds(L"G51 X0 Y0 P2000\nG01 X10 Y10 Z1 F100\nX5");
    ASSERT_EQ(ends.size(), 2u);
    // X is 5 * 2 = 10. Y and Z are already machine values, and sending them through the scaling
    // again would give 40 and 4.
    ExpectPoint(ends[1], 10.0, 20.0, 2.0);
}

TEST_F(TransformProgramTest, AnIncrementalAngleAddsToTheFormerOne) {
    auto program = Parse(L"G68 X0 Y0 R30\nG91 G68 R45\nG90 G01 X10 Y0 Z0 F100\nG68 R45");
    const auto angleAfterBlock = [&](size_t block) {
        for (const auto& instruction : program->Blocks()[block]->Instructions()) {
            if (instruction->Kind() == InstructionRotation) return instruction->ProgrammedAt(6);
        }
        // NaN equals nothing, so a block without a rotation fails the comparison whatever angle is
        // expected.
        return std::nan("");
    };
    // Under G91 the angle is added, 30 + 45 = 75. The last G68 runs under G90 and replaces the sum
    // with 45.
    EXPECT_EQ(angleAfterBlock(2), 75.0);
    EXPECT_EQ(angleAfterBlock(4), 45.0);
    BuildAndReplay(*program);
    const auto moves = Reports(InstructionLineInterpolation);
    ASSERT_EQ(moves.size(), 1u);
    // The move stands before the last G68, so it is still turned by 75 degrees.
    EXPECT_NEAR(moves[0].values[3], 10.0 * std::cos(75.0 * M_PI / 180.0), kTolerance);
    EXPECT_NEAR(moves[0].values[4], 10.0 * std::sin(75.0 * M_PI / 180.0), kTolerance);
}

TEST_F(TransformProgramTest, WorkCoordinatesCannotChangeUnderAScalingRotationOrMirror) {
    for (const wchar_t* code : {L"G51 P2000", L"G68 R10", L"G51.1 X1"}) {
        for (const wchar_t* change : {L"G55", L"G92 X0"}) {
            auto program = Parse(std::wstring(code) + L"\n" + change);
            const CGCBlock* block = program->Blocks().back();
            // Stops the test before the first error is read from a list that might be empty.
            ASSERT_EQ(block->Errors().size(), 1u);
            EXPECT_EQ(block->Errors()[0], Text(L"DLL_ALARM_ERROR_MACRO_NOTWCS"));
        }
    }
    // Once G50 has ended the scaling, the same change of work system is accepted.
    auto program = Parse(L"G51 P2000\nG50\nG55");
    EXPECT_FALSE(program->Blocks().back()->HasErrors());
}

}  // namespace
