// Straight moves: their path elements, corner rounding and chamfer, and the
// reports of the replay.
#include "program_test_fixture.h"

#include "instructions/corner_geometry.h"
#include "instructions/instruction_line.h"

#include <cmath>
#include <cwchar>
#include <numbers>

using recording_interp::MotionRecords;

namespace {

class LineTest : public ProgramTest {
protected:
    // The points of the first element of a block's path entry.
    static const PathPoints& Points(const CGCProgram& program, size_t block) {
        // PathList is called through a const_cast because the helper takes a const program. Entry
        // 0 lies in front of the program text, so the first line's path is entry 1. The entry must
        // hold at least one element, since index 0 is read without a check.
        return (*const_cast<CGCProgram&>(program).PathList()[block])[0]->points;
    }
};

// Compares each axis within 1e-9, which absorbs the rounding of sines and roots. Plane tests leave
// z out and so also require that the path stays at height 0.
void ExpectPoint(const VECTOR3D& p, double x, double y, double z = 0.0) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
    EXPECT_NEAR(p.z, z, 1e-9);
}

TEST_F(LineTest, APlainMoveDrawsFromItsStartToItsEnd) {
    auto program = Parse(L"G00 X1 Y2 Z3\nG01 X4 F100");
    BuildAndReplay(*program);
    const auto& rapid = Points(*program, 1);
    ASSERT_EQ(rapid.size(), 2u);
    ExpectPoint(rapid[1], 1, 2, 3);
    const auto& line = Points(*program, 2);
    // G01 names only X, so Y2 and Z3 must carry over from the rapid move before it.
    ExpectPoint(line[0], 1, 2, 3);
    ExpectPoint(line[1], 4, 2, 3);
    const auto* element = (*program->PathList()[2])[0];
    EXPECT_EQ(element->style.count, 2);
    EXPECT_EQ(element->style.width, 1.5f);
    EXPECT_EQ((*program->PathList()[1])[0]->style.kind, 0);
}

// The path runs from (0,0) to (10,0) and turns 90 degrees towards (10,10). Radius 2 then takes 2
// off each leg: the tangent points are (8,0) and (10,2), and the centre is (8,2).
TEST_F(LineTest, ARoundedCornerRunsAroundTheFilletInFiveDegreeSteps) {
    auto program = Parse(L"G01 X10 R2 F100\nG01 Y10");
    BuildAndReplay(*program);
    const auto& first = Points(*program, 1);
    // The count is 1 + 1 + 19 + 1 = 22, because the steps from 0 to 90 degrees include both ends.
    // The tangent point and the end of the sweep therefore each appear twice. ASSERT is used since
    // the indexes below depend on the size.
    ASSERT_EQ(first.size(), 22u);  // start, tangent point, 19 steps and the end of the sweep
    ExpectPoint(first[0], 0, 0);
    ExpectPoint(first[1], 8, 0);
    for (size_t i = 2; i < first.size(); ++i) {
        EXPECT_NEAR(std::hypot(first[i].x - 8.0, first[i].y - 2.0), 2.0, 1e-9) << i;
    }
    const double a = 5.0 * std::numbers::pi / 180.0;
    // The angle counts from the point straight below the centre. Index 2 is the step at 0 degrees,
    // so index 3 is the one at 5 degrees, about (8.174, 0.008).
    ExpectPoint(first[3], 8.0 + 2.0 * std::sin(a), 2.0 - 2.0 * std::cos(a));
    ExpectPoint(first.back(), 10, 2);
    ExpectPoint(Points(*program, 2)[0], 10, 2);  // the next move starts behind the fillet

    const auto moves = Reports(InstructionLineInterpolation);
    // The 22 points give reports for indexes 1, 3 and so on up to 21, which makes 11. The second
    // move has two points and adds one.
    ASSERT_EQ(moves.size(), 12u);  // every second point of the first move, then the second move
    // Values 0 to 2 hold the programmed target and stay at the sharp corner X10, while values 3 to
    // 5 follow the drawn path.
    EXPECT_EQ(moves[0].values[0], 10.0);  // the programmed end point
    EXPECT_NEAR(moves[0].values[3], 8.0, 1e-9);
    EXPECT_NEAR(moves[10].values[3], 10.0, 1e-9);
    EXPECT_NEAR(moves[10].values[4], 2.0, 1e-9);
}

// The direction changes by 45 degrees here, so the steps from 0 to 45 give ten points and the
// whole move 1 + 1 + 10 + 1 = 13.
TEST_F(LineTest, AnOddNumberOfPointsStillReportsTheLastOne) {
    auto program = Parse(L"G01 X10 R2 F100\nG01 X20 Y10");
    BuildAndReplay(*program);
    const auto& first = Points(*program, 1);
    ASSERT_EQ(first.size() % 2, 1u);
    const auto moves = Reports(InstructionLineInterpolation);
    // With 13 points the odd indexes 1 to 11 give six reports. Index 12 would be passed over, so
    // it gets a seventh of its own; without it the replay would end short of the fillet's end.
    const size_t reportsOfFirst = first.size() / 2 + 1;
    ASSERT_EQ(moves.size(), reportsOfFirst + 1);
    EXPECT_NEAR(moves[reportsOfFirst - 1].values[3], first.back().x, 1e-12);
    EXPECT_NEAR(moves[reportsOfFirst - 1].values[4], first.back().y, 1e-12);
}

TEST_F(LineTest, AChamferCutsTheCornerOnBothMoves) {
    auto program = Parse(L"G01 X10 C2 F100\nG01 Y10");
    BuildAndReplay(*program);
    const auto& first = Points(*program, 1);
    // A chamfer has the same layout as a rounding without the arc steps: start, the cut's first
    // point twice, and the cut's end. C2 takes 2 off each leg, hence (8,0) and (10,2).
    ASSERT_EQ(first.size(), 4u);
    ExpectPoint(first[1], 8, 0);
    ExpectPoint(first[2], 8, 0);
    ExpectPoint(first[3], 10, 2);
    const auto moves = Reports(InstructionLineInterpolation);
    // Indexes 1 and 3 of the first move are reported, then the end of the second move.
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_NEAR(moves[0].values[3], 8.0, 1e-12);
    EXPECT_NEAR(moves[1].values[4], 2.0, 1e-12);
    EXPECT_NEAR(moves[2].values[3], 10.0, 1e-12);
    EXPECT_NEAR(moves[2].values[4], 10.0, 1e-12);
}

TEST_F(LineTest, CornersWithoutAStraightNextMoveOrWithoutAFilletStaySharp) {
    // The three cases are no next block, a next block without a move, and a next move that runs
    // straight back, where no circle can touch both legs.
    for (const std::wstring text : {L"G01 X10 R2 F100", L"G01 X10 R2 F100\nM30", L"G01 X10 R2 F100\nG01 X0"}) {
        // All three programs run inside one test, so the records of the previous one are cleared
        // by hand.
        recording_interp::ResetInterpreterRecords();
        auto program = Parse(text);
        BuildAndReplay(*program);
        const auto& first = Points(*program, 1);
        ASSERT_EQ(first.size(), 2u) << std::string(text.begin(), text.end());
        ExpectPoint(first[1], 10, 0);
    }
}

// A rounded or chamfered corner moves the end of its move while the path is
// built: each later build starts from the computed corner again, so every
// build draws the same path, also where the compensation ends.
TEST_F(LineTest, EveryPathBuildDrawsTheSameCorners) {
    // The first program has a rounding and a chamfer without compensation. The other two put the
    // corner on the G40 move that ends a left (G41) or right (G42) compensation.
    const wchar_t* const programs[] = {
        L"G01 X10 R2 F100\nG01 Y10\nG01 X0 C1\nG01 Y0",
        L"G00 X-5 Y-5\nG41 G01 X0 Y0 D2 F100\nG01 X20\nG01 Y20\nG40 G01 X30 Y30 R3\nG01 X40",
        L"G00 X-5 Y-5\nG42 G01 X0 Y0 D2 F100\nG01 X20\nG40 G01 X30 Y30 C2\nG01 X40",
    };
    // Flattens all elements of all entries into one list in path order, so two builds can be
    // compared point by point.
    const auto allPoints = [](CGCProgramPath& program) {
        std::vector<VECTOR3D> points;
        for (const ToolPathElementArray* entry : program.PathList()) {
            for (const ToolPathElement* element : *entry) {
                points.insert(points.end(), element->points.begin(), element->points.end());
            }
        }
        return points;
    };
    for (const wchar_t* text : programs) {
        SCOPED_TRACE(std::string(text, text + std::wcslen(text)));
        auto program = Parse(text);
        program->BuildPath();
        const std::vector<VECTOR3D> first = allPoints(*program);
        // The first build is the reference. A corner that started from the already shortened end
        // would move a little further with each build and show up here.
        for (int build = 2; build <= 3; ++build) {
            program->BuildPath();
            const std::vector<VECTOR3D> again = allPoints(*program);
            ASSERT_EQ(again.size(), first.size()) << "build " << build;
            for (size_t i = 0; i < first.size(); ++i) {
                ExpectPoint(again[i], first[i].x, first[i].y, first[i].z);
            }
        }
    }
}

// Without a change of direction the tangent length is zero, so both tangent points fall on the
// corner. This counts as success with a degenerate arc, not as a failure.
TEST(CornerGeometry, ACollinearCornerHasAnEmptyFillet) {
    lomdrak::CornerRounding fillet;
    ASSERT_TRUE(lomdrak::RoundCorner({0, 0, 0}, {10, 0, 0}, {20, 0, 0}, 2.0, fillet));
    ExpectPoint(fillet.firstTangent, 10, 0);
    ExpectPoint(fillet.secondTangent, 10, 0);
    // The fillet shrinks to the corner itself: every point of it is there.
    ASSERT_FALSE(fillet.arc.empty());
    for (const VECTOR3D& p : fillet.arc) ExpectPoint(p, 10, 0);
    // A full reversal and a first leg of zero length have no fillet, and RoundCorner says so by
    // returning false.
    EXPECT_FALSE(lomdrak::RoundCorner({0, 0, 0}, {10, 0, 0}, {0, 0, 0}, 2.0, fillet));
    EXPECT_FALSE(lomdrak::RoundCorner({10, 0, 0}, {10, 0, 0}, {10, 5, 0}, 2.0, fillet));
}

TEST(CornerGeometry, AClockwiseCornerTurnsTheFilletTheOtherWay) {
    lomdrak::CornerRounding fillet;
    ASSERT_TRUE(lomdrak::RoundCorner({0, 0, 0}, {10, 0, 0}, {10, -10, 0}, 2.0, fillet));
    ExpectPoint(fillet.centre, 8, -2);
    ExpectPoint(fillet.arc.front(), 8, 0);
    ExpectPoint(fillet.arc.back(), 10, -2);
    // The arc starts at (8,0), so its next point must already lie below zero. A sweep in the wrong
    // direction would still have the right centre but rise here.
    EXPECT_LT(fillet.arc[1].y, 0.0);
}

}  // namespace
