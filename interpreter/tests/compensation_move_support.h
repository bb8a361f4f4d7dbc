#pragma once
// A program environment with tool radii in the offset table (D1 5, D2 2) and
// access to the compensated path of a block.
#include "program_test_fixture.h"

#include "data/tool_offsets.h"

#include <cmath>

class CompensationMoveTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        const auto offsets = lomdrak::dataTables().Current().offsets;
        offsets->SetValue(1, lomdrak::CDataComp::kRadiusGeometry, 5.0);
        offsets->SetValue(2, lomdrak::CDataComp::kRadiusGeometry, 2.0);
    }

    // The one element of a block's path entry.
    static const ToolPathElement& Element(CGCProgram& program, size_t block) {
        const ToolPathElementArray& entry = *program.PathList().at(block);
        EXPECT_EQ(entry.size(), 1u);
        return *entry.at(0);
    }
    static const PathPoints& Points(CGCProgram& program, size_t block) {
        return Element(program, block).points;
    }
    // The motion of a block (block 0 is the program's preamble).
    static const CGCInstruction& Motion(const CGCProgram& program, size_t block) {
        return *program.Blocks().at(block)->Instructions().back();
    }
    // The reports of the motions of one program line.
    static std::vector<recording_interp::MotionRecord> LineReports(int line) {
        std::vector<recording_interp::MotionRecord> result;
        for (const auto& record : recording_interp::MotionRecords()) {
            if (record.lineIndex == line && record.instructionType >= 1 && record.instructionType <= 4) {
                result.push_back(record);
            }
        }
        return result;
    }
};

inline void ExpectNear(const VECTOR3D& p, double x, double y, double z = 0.0, double tolerance = 1e-9) {
    EXPECT_NEAR(p.x, x, tolerance);
    EXPECT_NEAR(p.y, y, tolerance);
    EXPECT_NEAR(p.z, z, tolerance);
}

inline VECTOR3D ReportedPoint(const recording_interp::MotionRecord& record) {
    return VECTOR3D(record.values[3], record.values[4], record.values[5]);
}

inline double DistanceTo(const VECTOR3D& p, double cx, double cy) {
    return std::hypot(p.x - cx, p.y - cy);
}
