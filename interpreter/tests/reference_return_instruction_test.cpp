// The reference-point returns: axis by axis to the reference point, through
// an intermediate point, back from it, and the check.
#include "point_equality.h"
#include "program_test_fixture.h"

#include "instructions/instruction_reference_return.h"

namespace {

// A controller whose reference height is 400 and whose tool n is n mm long;
// the empty spindle (tool 0) answers 0, so that work Z and machine Z agree
// until a tool is chosen.
void ReferenceHeight(unsigned char* tool, double* x, double* y, double* z) {
    *x = 0.0;
    *y = 0.0;
    *z = *tool == 0 ? 0.0 : 400.0 - *tool;
}

class ReferenceReturnTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        lomdrak::Library().offset = &ReferenceHeight;
    }
    std::unique_ptr<CGCProgramPath> Run(const std::wstring& text) {
        auto program = Parse(text);
        BuildAndReplay(*program);
        return program;
    }
    // The path points of the last block with a path.
    static std::vector<VECTOR3D> PathOfBlock(CGCProgramPath& program, size_t block) {
        std::vector<VECTOR3D> points;
        for (const ToolPathElement* element : *program.PathList().at(block)) {
            points.insert(points.end(), element->points.begin(), element->points.end());
        }
        return points;
    }
    static std::vector<VECTOR3D> ReportedPoints(short kind) {
        std::vector<VECTOR3D> points;
        for (const auto& report : Reports(kind)) points.emplace_back(report.values[3], report.values[4], report.values[5]);
        return points;
    }
    using Points = std::vector<VECTOR3D>;
};

TEST_F(ReferenceReturnTest, AllWordsZeroReturnsAxisByAxisToTheReferencePoint) {
    auto program = Run(L"G00 X10 Y20 Z30\nT100\nG28 X0 Y0 Z0");
    const auto* ret = dynamic_cast<const CGCInstructionReturnRef*>(program->Blocks().back()->Instructions().back().get());
    ASSERT_NE(ret, nullptr);
    EXPECT_TRUE(ret->AxisByAxis());
    ASSERT_EQ(ret->GetSubMoveCount(), 3);
    const Points expected = {{0, 20, 30}, {0, 0, 30}, {0, 0, 300}};
    // The move to (10, 20, 30), then the three sub-moves; the return itself
    // is not reported.
    Points reported = ReportedPoints(InstructionRapidTraverse);
    ASSERT_EQ(reported.size(), 4u);
    EXPECT_EQ(Points(reported.begin() + 1, reported.end()), expected);
    EXPECT_EQ(Reports(InstructionRapidTraverse)[1].nNumber, 0);  // a sub-move has no block
    EXPECT_EQ(Reports(InstructionRapidTraverse)[1].feed, 3000.0);
    EXPECT_EQ(PathOfBlock(*program, 3), (Points{{10, 20, 30}, {0, 20, 30}, {0, 0, 30}, {0, 0, 300}}));
    EXPECT_EQ(program->PathList().at(3)->front()->style.kind, 3);
}

TEST_F(ReferenceReturnTest, OnlyTheGivenAxesReturn) {
    // Incremental words start at 0 as well: the common G91 G28 Z0.
    for (const std::wstring line : {L"G28 Z0", L"G91 G28 Z0"}) {
        recording_interp::ResetInterpreterRecords();
        auto program = Run(L"G00 X10 Y20 Z30\nT100\n" + line);
        const Points reported = ReportedPoints(InstructionRapidTraverse);
        ASSERT_EQ(reported.size(), 2u);
        EXPECT_EQ(reported[1], VECTOR3D(10, 20, 300));
        EXPECT_EQ(PathOfBlock(*program, 3), (Points{{10, 20, 30}, {10, 20, 300}}));
    }
}

TEST_F(ReferenceReturnTest, ANonZeroWordReturnsThroughTheIntermediatePoint) {
    auto program = Run(L"G00 X10 Y20 Z30\nG28 X10 Y0 Z0\nG29 X5 Y5\nG27 X1 Y2 Z3");
    const Points reported = ReportedPoints(InstructionRapidTraverse);
    // G00; the sub-move to the intermediate point and the return to the
    // origin; G29's target; G27's point.
    EXPECT_EQ(reported, (Points{{10, 20, 30}, {10, 0, 0}, {0, 0, 0}, {5, 5, 0}, {1, 2, 3}}));
    EXPECT_EQ(PathOfBlock(*program, 2), (Points{{10, 20, 30}, {10, 0, 0}, {0, 0, 0}}));
    // G29 comes back through the stored intermediate point.
    EXPECT_EQ(PathOfBlock(*program, 3), (Points{{0, 0, 0}, {10, 0, 0}, {5, 5, 0}}));
    EXPECT_EQ(PathOfBlock(*program, 4), (Points{{5, 5, 0}, {1, 2, 3}}));
    EXPECT_EQ(program->ReferenceReturnPoint(), VECTOR3D(10, 0, 0));
}

TEST_F(ReferenceReturnTest, TheReferenceHeightIsTheMachineZInEveryPlane) {
    auto program = Run(L"G18\nG00 X10 Y20 Z30\nT100\nG28 Z0\nG00 X1");
    const Points reported = ReportedPoints(InstructionRapidTraverse);
    ASSERT_EQ(reported.size(), 3u);
    EXPECT_EQ(reported[1], VECTOR3D(10, 20, 300));
    EXPECT_EQ(PathOfBlock(*program, 4), (Points{{10, 20, 30}, {10, 20, 300}}));
    EXPECT_EQ(PathOfBlock(*program, 5).back(), VECTOR3D(1, 20, 300));
}

}  // namespace
