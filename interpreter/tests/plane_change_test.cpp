// Moves and canned cycles across plane changes: the controller is told
// machine X, Y, Z (report values 4 to 6) whichever plane a block works in,
// and a move in a new plane starts where the previous one ended.
#include "point_equality.h"
#include "program_test_fixture.h"

#include <lomdrak/Lomdrak.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// Equal to a nanometre (arc ends are computed with sines and cosines).
::testing::AssertionResult SamePoints(const std::vector<VECTOR3D>& actual, const std::vector<VECTOR3D>& expected) {
    bool same = actual.size() == expected.size();
    for (size_t i = 0; same && i < actual.size(); ++i) {
        for (int axis = 0; axis < 3; ++axis) same = same && std::abs(actual[i][axis] - expected[i][axis]) < 1e-9;
    }
    if (same) return ::testing::AssertionSuccess();
    auto result = ::testing::AssertionFailure() << "got";
    for (const VECTOR3D& p : actual) result << " (" << p.x << ", " << p.y << ", " << p.z << ")";
    result << ", expected";
    for (const VECTOR3D& p : expected) result << " (" << p.x << ", " << p.y << ", " << p.z << ")";
    return result;
}

// The index of a program text's last line.
int LastLine(const std::wstring& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), L'\n'));
}

std::string Narrow(const wchar_t* text) {
    return std::string(text, text + std::wcslen(text));
}

class PlaneChangeTest : public ProgramTest {
protected:
    std::unique_ptr<CGCProgramPath> Run(const std::wstring& text) {
        auto program = Parse(text);
        BuildAndReplay(*program);
        return program;
    }
    // The machine points (report values 4 to 6) of the moves reported for
    // one program line, in report order.
    static std::vector<VECTOR3D> MovesOfLine(int lineIndex) {
        std::vector<VECTOR3D> points;
        for (const auto& record : recording_interp::MotionRecords()) {
            if (record.lineIndex != lineIndex || !IsMotionKind(record.instructionType)) continue;
            points.emplace_back(record.values[3], record.values[4], record.values[5]);
        }
        return points;
    }
    static std::vector<recording_interp::ErrorRecord> Errors() { return recording_interp::ErrorRecords(); }
};

struct EndCase {
    const wchar_t* program;
    VECTOR3D end;  // machine X, Y, Z of the last line's move
};

TEST_F(PlaneChangeTest, AMoveInANewPlaneKeepsTheAxesItDoesNotGive) {
    const EndCase cases[] = {
        {L"G00 X10 Y5 Z0\nG18 G01 X0 F100", {0, 5, 0}},
        {L"G00 X10 Y5 Z0\nG18 G01 Z3 F100", {10, 5, 3}},
        {L"G00 X10 Y5 Z0\nG19 G01 Y0 F100", {10, 0, 0}},
        {L"G00 X10 Y5 Z0\nG19 G00 Z-2", {10, 5, -2}},
        {L"G18\nG00 X10 Y5 Z0\nG17 G01 X0 F100", {0, 5, 0}},
        {L"G19\nG00 X1 Y2 Z3\nG18 G00 Y7", {1, 7, 3}},
        {L"G18\nG00 X1 Y2 Z3\nG19 G00 X9", {9, 2, 3}},
        // The plane code after the motion code, and a word before both.
        {L"G00 X10 Y5 Z0\nG01 G18 Z3 F100", {10, 5, 3}},
        {L"G00 X10 Y5 Z0\nG00 Y7 G19", {10, 7, 0}},
        {L"G18\nG00 X1 Y2 Z3\nG00 Y7 G19", {1, 7, 3}},
        {L"G19\nG00 X1 Y2 Z3\nG00 X7 G18", {7, 2, 3}},
        {L"G00 X10 Y5 Z0\nY7 G18 G00", {10, 7, 0}},
        // No motion code: the modal one moves in the new plane.
        {L"G00 X10 Y5 Z0\nG18 X0", {0, 5, 0}},
        {L"G00 X10 Y5 Z0\nZ7 G19", {10, 5, 7}},
        // Incremental words add to the machine axis they name.
        {L"G00 X10 Y5 Z1\nG91 G18 G01 Z2 F100", {10, 5, 3}},
        {L"G00 X10 Y5 Z1\nG91 G19 G01 X2 F100", {12, 5, 1}},
        // An arc in the new plane starts at the previous end.
        {L"G00 X10 Y5 Z0\nG18 G02 X0 Z10 I-10 F100", {0, 5, 10}},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(Narrow(c.program));
        recording_interp::ResetInterpreterRecords();
        auto program = Run(c.program);
        EXPECT_TRUE(Errors().empty());
        const std::vector<VECTOR3D> moves = MovesOfLine(LastLine(c.program));
        ASSERT_FALSE(moves.empty());
        EXPECT_TRUE(SamePoints({moves.back()}, {c.end}));
    }
}

TEST_F(PlaneChangeTest, TheToolPathOfAPlaneChangeStartsAtThePreviousEnd) {
    auto program = Run(L"G00 X10 Y5 Z0\nG18 G01 X0 F100");
    // Entry 0 belongs to the preamble; the second line is entry 2.
    const ToolPathElementArray& entry = *program->PathList().at(2);
    ASSERT_EQ(entry.size(), 1u);
    ASSERT_EQ(entry[0]->points.size(), 2u);
    EXPECT_EQ(entry[0]->points[0], VECTOR3D(10, 5, 0));
    EXPECT_EQ(entry[0]->points[1], VECTOR3D(0, 5, 0));
}

struct CycleCase {
    const wchar_t* program;
    std::vector<VECTOR3D> moves;  // machine X, Y, Z of the cycle line's moves
};

TEST_F(PlaneChangeTest, ACannedCycleReportsMachineAxesInEveryPlane) {
    // A drilling cycle from the initial level: over the hole, down to R, feed
    // to the bottom, back up to the initial level, along the plane's normal.
    const CycleCase cases[] = {
        {L"G00 X10 Y20 Z30\nG81 X5 Y6 Z-4 R2 F100", {{5, 6, 30}, {5, 6, 2}, {5, 6, -4}, {5, 6, 30}}},
        {L"G18\nG00 X10 Y20 Z30\nG81 X5 Z6 Y-4 R2 F100", {{5, 20, 6}, {5, 2, 6}, {5, -4, 6}, {5, 20, 6}}},
        {L"G19\nG00 X30 Y10 Z20\nG81 Y5 Z6 X-4 R2 F100", {{30, 5, 6}, {2, 5, 6}, {-4, 5, 6}, {30, 5, 6}}},
        // Positioned in another plane: the initial level is the machine
        // position on the new plane's normal.
        {L"G00 X10 Y20 Z30\nG18 G81 X5 Z6 Y-4 R2 F100", {{5, 20, 6}, {5, 2, 6}, {5, -4, 6}, {5, 20, 6}}},
        {L"G00 X30 Y10 Z20\nG19 G81 Y5 Z6 X-4 R2 F100", {{30, 5, 6}, {2, 5, 6}, {-4, 5, 6}, {30, 5, 6}}},
        {L"G18\nG00 X30 Y10 Z20\nG19 G81 Y5 Z6 X-4 R2 F100", {{30, 5, 6}, {2, 5, 6}, {-4, 5, 6}, {30, 5, 6}}},
        {L"G19\nG00 X10 Y20 Z30\nG18 G81 X5 Z6 Y-4 R2 F100", {{5, 20, 6}, {5, 2, 6}, {5, -4, 6}, {5, 20, 6}}},
    };
    for (const CycleCase& c : cases) {
        SCOPED_TRACE(Narrow(c.program));
        recording_interp::ResetInterpreterRecords();
        auto program = Run(c.program);
        EXPECT_TRUE(Errors().empty());
        EXPECT_TRUE(SamePoints(MovesOfLine(LastLine(c.program)), c.moves));
    }
}

TEST_F(PlaneChangeTest, AMoveAfterACycleInG19StartsAtTheCyclesEnd) {
    Run(L"G19\nG00 X30 Y10 Z20\nG81 Y5 Z6 X-4 R2 F100\nG80\nG17 G00 Z9");
    const std::vector<VECTOR3D> moves = MovesOfLine(4);
    EXPECT_TRUE(SamePoints(moves, {{30, 5, 9}}));
}

}  // namespace
