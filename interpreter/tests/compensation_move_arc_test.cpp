// Cutter radius compensation of arcs: offset circles on either side, smooth,
// inside and outside corners with straight moves, the arc that starts or ends
// the compensation, full and helical arcs.
#include "compensation_move_support.h"

namespace {

// Every point of the element from first on lies on the circle.
void ExpectOnCircle(const PathPoints& points, size_t first, size_t end, double cx, double cy,
                    double radius) {
    for (size_t i = first; i < end; ++i) EXPECT_NEAR(DistanceTo(points[i], cx, cy), radius, 1e-9) << i;
}

struct SideCase {
    const wchar_t* program;
    double radius;  // of the compensated arc
    VECTOR3D start;
    VECTOR3D end;
};

TEST_F(CompensationMoveTest, AnArcGrowsOrShrinksByTheToolRadius) {
    // X10, then a quarter circle about (10, 10) or (10, -10) that the line
    // enters smoothly, then a line that leaves it smoothly.
    const SideCase cases[] = {
        {L"G41 G01 X0 Y0 D1 F100\nG01 X10\nG03 X20 Y10 R10\nG01 Y20\nG40 G01 X30", 5, {10, 5, 0}, {15, 10, 0}},
        {L"G42 G01 X0 Y0 D1 F100\nG01 X10\nG03 X20 Y10 R10\nG01 Y20\nG40 G01 X30", 15, {10, -5, 0}, {25, 10, 0}},
        {L"G41 G01 X0 Y0 D1 F100\nG01 X10\nG02 X20 Y-10 R10\nG01 Y-20\nG40 G01 X30", 15, {10, 5, 0}, {25, -10, 0}},
        {L"G42 G01 X0 Y0 D1 F100\nG01 X10\nG02 X20 Y-10 R10\nG01 Y-20\nG40 G01 X30", 5, {10, -5, 0}, {15, -10, 0}},
    };
    for (const SideCase& c : cases) {
        SCOPED_TRACE(std::string(c.program, c.program + std::wcslen(c.program)));
        recording_interp::ResetInterpreterRecords();
        auto program = Parse(c.program);
        BuildAndReplay(*program);
        ASSERT_FALSE(program->Blocks()[3]->HasErrors());
        ExpectNear(Points(*program, 2).back(), c.start.x, c.start.y);
        const auto& arc = Points(*program, 3);
        ASSERT_EQ(arc.size(), 21u);
        const double cy = c.end.y > 0 ? 10 : -10;
        ExpectOnCircle(arc, 0, arc.size(), 10, cy, c.radius);
        ExpectNear(arc.front(), c.start.x, c.start.y);
        ExpectNear(arc.back(), c.end.x, c.end.y);
        ExpectNear(Motion(*program, 3).GetCompensatedEnd(), c.end.x, c.end.y);
        ExpectNear(Points(*program, 4).front(), c.end.x, c.end.y);
        const ToolPathElement& element = Element(*program, 3);
        EXPECT_EQ(element.style.colour.r, 1.0f);
        EXPECT_EQ(element.style.colour.g, 0.0f);
        EXPECT_EQ(element.style.count, 21);
        // The replay follows the compensated arc to its end.
        const auto reports = LineReports(2);
        ASSERT_EQ(reports.size(), 10u);
        ExpectNear(ReportedPoint(reports.back()), c.end.x, c.end.y);
    }
}

TEST_F(CompensationMoveTest, AnOutsideCornerGoesRoundOnTheTangents) {
    // Up to (0, 0), then a counter-clockwise arc about (0, 10) that sets off
    // along +X: a turn to the right with the tool on the left.
    auto program = Parse(L"G00 X-10 Y-20\nG41 G01 X0 Y-10 D1 F100\nG01 Y0\nG03 X10 Y10 R10\nG01 Y20\nG40 G01 X20");
    BuildAndReplay(*program);
    ASSERT_FALSE(program->Blocks()[3]->HasErrors());
    ExpectNear(Points(*program, 3).back(), -5, 5);
    const auto& arc = Points(*program, 4);
    ExpectNear(arc[0], -5, 5);
    ExpectNear(arc[1], 0, 5);
    ExpectOnCircle(arc, 1, arc.size(), 0, 10, 5);
    ExpectNear(arc.back(), 5, 10);
}

TEST_F(CompensationMoveTest, AnOutsideCornerBeyondTheReachOfTheOffsetArcStillHasACorner) {
    // A quarter circle about the origin with the tool inside it, then a turn
    // of 120 degrees to the right: the offset line passes the offset circle.
    auto program = Parse(L"G00 X-20 Y-10\nG41 G01 X0 Y-10 D1 F100\nG03 X10 Y0 R10\nG01 X18.660254 Y-5\nG40 G01 X30");
    BuildAndReplay(*program);
    ASSERT_TRUE(recording_interp::ErrorRecords().empty());
    const auto& arc = Points(*program, 3);
    ExpectOnCircle(arc, 0, arc.size() - 1, 0, 0, 5);
    ExpectNear(arc[arc.size() - 2], 5, 0);
    ExpectNear(arc.back(), 5, 5 * std::sqrt(3.0), 0, 1e-6);
    ExpectNear(Points(*program, 4).front(), 5, 5 * std::sqrt(3.0), 0, 1e-6);
}

TEST_F(CompensationMoveTest, AnInsideCornerEndsTheArcWhereTheOffsetsCross) {
    // The arc about (0, 10) ends at (10, 10) heading +Y; the line turns left.
    auto program = Parse(L"G00 X-10 Y-20\nG41 G01 X0 Y-10 D1 F100\nG01 Y0\nG03 X10 Y10 R10\nG01 X0 Y20\nG40 G01 X-10");
    BuildAndReplay(*program);
    ASSERT_FALSE(program->Blocks()[4]->HasErrors());
    const auto& arc = Points(*program, 4);
    ExpectOnCircle(arc, 1, arc.size(), 0, 10, 5);
    const VECTOR3D corner = arc.back();
    // On the offset line too: 5 from the line x + y = 20, on its left.
    EXPECT_NEAR((20 - corner.x - corner.y) / std::sqrt(2.0), 5, 1e-9);
    EXPECT_LT(corner.y, 10);  // short of the arc's own end
    ExpectNear(Points(*program, 5).front(), corner.x, corner.y);
}

TEST_F(CompensationMoveTest, AnArcThatStartsTheCompensationArrivesSquareToItsStart) {
    auto program = Parse(L"G00 X0 Y0\nG41 G03 X10 Y10 R10 D1 F100\nG01 Y20\nG40 G01 X0");
    BuildAndReplay(*program);
    const auto& arc = Points(*program, 2);
    ASSERT_GT(arc.size(), 3u);
    ExpectNear(arc[0], 0, 0);
    ExpectNear(arc[1], 0, 5);
    ExpectOnCircle(arc, 1, arc.size(), 0, 10, 5);
    ExpectNear(arc.back(), 5, 10);
    EXPECT_FALSE(LineReports(1).empty());
}

TEST_F(CompensationMoveTest, AnArcWithNothingAfterItEndsBesideItsEnd) {
    auto program = Parse(L"G41 G01 X0 Y0 D1 F100\nG01 X10\nG03 X20 Y10 R10");
    BuildAndReplay(*program);
    const auto& arc = Points(*program, 3);
    ExpectNear(arc.back(), 15, 10);
    const auto reports = LineReports(2);
    ASSERT_FALSE(reports.empty());
    ExpectNear(ReportedPoint(reports.back()), 15, 10);
}

TEST_F(CompensationMoveTest, AnArcAfterWhichCompensationIsOffComesBackFromTheCompensatedEnd) {
    auto program = Parse(L"G41 G01 X0 Y0 D1 F100\nG01 X10\nG40 G03 X20 Y10 R10");
    BuildAndReplay(*program);
    ExpectNear(Points(*program, 2).back(), 10, 5);
    const ToolPathElement& arc = Element(*program, 3);
    EXPECT_EQ(arc.style.colour.r, 1.0f);  // the arc's own yellow
    EXPECT_EQ(arc.style.colour.g, 1.0f);
    ASSERT_EQ(arc.points.size(), 22u);
    ExpectNear(arc.points[0], 10, 5);
    ExpectNear(arc.points[1], 10, 0);
    ExpectOnCircle(arc.points, 1, arc.points.size(), 10, 10, 10);
}

TEST_F(CompensationMoveTest, AFullCircleIsRunOnceRoundTheOffsetCircle) {
    auto program = Parse(L"G00 X-20 Y0\nG41 G01 X-10 Y0 D1 F100\nG02 I10\nG40 G01 X-20 Y0");
    BuildAndReplay(*program);
    ExpectNear(Points(*program, 2).back(), -15, 0);
    const auto& circle = Points(*program, 3);
    ASSERT_EQ(circle.size(), 75u);
    ExpectOnCircle(circle, 0, circle.size(), 0, 0, 15);
    ExpectNear(circle.front(), -15, 0);
    ExpectNear(circle[18], 0, 15);  // clockwise from the left: over the top
    ExpectNear(circle.back(), -15, 0);
    ExpectNear(Points(*program, 4).front(), -15, 0);
}

TEST_F(CompensationMoveTest, AHelicalArcKeepsItsHeightsWhenCompensated) {
    auto program = Parse(L"G41 G01 X0 Y0 D1 F100\nG01 X10\nG03 X20 Y10 Z-9 R10\nG01 Y20\nG40 G01 X30");
    BuildAndReplay(*program);
    const auto& arc = Points(*program, 3);
    ASSERT_EQ(arc.size(), 21u);
    EXPECT_NEAR(arc.front().z, 0, 1e-12);
    EXPECT_NEAR(arc[2].z, -1, 1e-9);
    EXPECT_NEAR(arc.back().z, -9, 1e-12);
    ExpectNear(Points(*program, 4).front(), 15, 10, -9);
}

TEST_F(CompensationMoveTest, RoundingBeforeAnArcLeavesTheCornerButDrawsTheMove) {
    auto program = Parse(L"G41 G01 X0 Y0 D1 F100\nG01 X10 R2\nG03 X20 Y10 R10\nG40 G01 X30");
    BuildAndReplay(*program);
    const auto& line = Points(*program, 2);
    ASSERT_EQ(line.size(), 2u);
    ExpectNear(line[1], 10, 5);
    ASSERT_EQ(LineReports(1).size(), 1u);
}

}  // namespace
