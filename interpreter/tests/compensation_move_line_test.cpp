// Cutter radius compensation of straight moves: start-up, corners along the
// contour, the look-ahead past moves of the third axis, cancel, rounding and
// chamfer of compensated corners, and corners that do not exist.
#include "compensation_move_support.h"

#include "instructions/instruction_line.h"

#include <numbers>

using recording_interp::ErrorRecords;

namespace {

struct CornerCase {
    const wchar_t* compensation;  // the start-up block's code and D word
    const wchar_t* second;        // the move after X10
    VECTOR3D startUp;             // where the start-up move ends
    VECTOR3D corner;              // where the X10 move ends
};

TEST_F(CompensationMoveTest, CornersLieWhereTheOffsetMovesMeet) {
    const CornerCase cases[] = {
        {L"G41 D1", L"G01 Y10", {0, 5, 0}, {5, 5, 0}},
        {L"G42 D1", L"G01 Y10", {0, -5, 0}, {15, -5, 0}},
        {L"G41 D1", L"G01 X20", {0, 5, 0}, {10, 5, 0}},  // straight on
        {L"G41 D2", L"G01 Y10", {0, 2, 0}, {8, 2, 0}},   // D2: radius 2
        {L"G42 D1", L"G01 X20 Y-10", {0, -5, 0}, {10 - 5 * std::tan(std::numbers::pi / 8), -5, 0}},  // inside
    };
    for (const CornerCase& c : cases) {
        SCOPED_TRACE(std::string(c.compensation, c.compensation + std::wcslen(c.compensation)) + " " +
                     std::string(c.second, c.second + std::wcslen(c.second)));
        auto program = Parse(L"G00 X-10 Y-10\n" + std::wstring(c.compensation) + L" G01 X0 Y0 F100\nG01 X10\n" + c.second +
                             L"\nG40 G01 X30 Y30");
        BuildAndReplay(*program);
        ASSERT_FALSE(program->Blocks()[3]->HasErrors());
        const auto& startUp = Points(*program, 2);
        ASSERT_EQ(startUp.size(), 2u);
        ExpectNear(startUp[0], -10, -10);
        ExpectNear(startUp[1], c.startUp.x, c.startUp.y);
        const auto& along = Points(*program, 3);
        ASSERT_EQ(along.size(), 2u);
        ExpectNear(along[0], c.startUp.x, c.startUp.y);
        ExpectNear(along[1], c.corner.x, c.corner.y);
        ExpectNear(Motion(*program, 3).GetCompensatedEnd(), c.corner.x, c.corner.y);
        const ToolPathElement& element = Element(*program, 3);
        EXPECT_EQ(element.style.colour.r, 1.0f);
        EXPECT_EQ(element.style.colour.g, 0.0f);
        EXPECT_EQ(element.style.width, 1.0f);
        EXPECT_EQ(element.style.kind, -1);
        EXPECT_EQ(element.style.count, 2);
    }
}

TEST_F(CompensationMoveTest, TheReplayFollowsTheCompensatedPath) {
    auto program = Parse(L"G00 X-10 Y-10\nG41 G01 X0 Y0 D1 F300\nG01 X10\nG01 Y10\nG40 G01 X30 Y30");
    BuildAndReplay(*program);
    const auto reports = LineReports(2);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].values[0], 10.0);  // the programmed end point
    EXPECT_EQ(reports[0].values[1], 0.0);
    ExpectNear(ReportedPoint(reports[0]), 5, 5);
    EXPECT_EQ(reports[0].feed, 300.0);
}

TEST_F(CompensationMoveTest, TheCancelMoveRunsFromTheCompensatedEnd) {
    auto program = Parse(L"G41 G01 X0 Y0 D1 F100\nG01 X10\nG01 Y10\nG40 G01 X20 Y20\nG41 G01 X0 Y0\nG01 X10\nG01 Y10\n"
                         L"G40 G01 Z10");
    BuildAndReplay(*program);
    // The last move along the contour ends beside its end.
    ExpectNear(Motion(*program, 3).GetCompensatedEnd(), 5, 10);
    const ToolPathElement& cancel = Element(*program, 4);
    EXPECT_EQ(cancel.style.colour.g, 1.0f);
    EXPECT_EQ(cancel.style.colour.b, 1.0f);
    EXPECT_EQ(cancel.style.colour.r, 0.0f);
    EXPECT_EQ(cancel.style.kind, 0);
    ASSERT_EQ(cancel.points.size(), 2u);
    ExpectNear(cancel.points[0], 5, 10);
    ExpectNear(cancel.points[1], 20, 20);
    // A cancel block that moves only Z keeps the compensated X and Y.
    const auto& lift = Points(*program, 8);
    ASSERT_EQ(lift.size(), 2u);
    ExpectNear(lift[0], 5, 10, 0);
    ExpectNear(lift[1], 5, 10, 10);
    const auto reports = LineReports(7);
    ASSERT_EQ(reports.size(), 1u);
    ExpectNear(ReportedPoint(reports[0]), 5, 10, 10);
}

TEST_F(CompensationMoveTest, TheCornerIsTakenPastMovesOfTheThirdAxisOnly) {
    auto program = Parse(L"G41 G01 X0 Y0 D1 F100\nG01 X10\nG01 Z-5\nG01 Z-6\nG01 Y10\nG40 G01 X20 Y20");
    BuildAndReplay(*program);
    ExpectNear(Points(*program, 2)[1], 5, 5, 0);
    const auto& down = Points(*program, 3);
    ExpectNear(down[0], 5, 5, 0);
    ExpectNear(down[1], 5, 5, -5);
    ExpectNear(Points(*program, 4)[1], 5, 5, -6);
    const auto& along = Points(*program, 5);
    ExpectNear(along[0], 5, 5, -6);
    ExpectNear(along[1], 5, 10, -6);
    // A start-up followed by a plunge arrives beside the first move along the contour.
    auto plunge = Parse(L"G00 X-10 Y-10\nG41 G01 X0 Y0 D1 F100\nG01 Z-5\nG01 X10\nG40 G01 X20");
    BuildAndReplay(*plunge);
    ExpectNear(Points(*plunge, 2)[1], 0, 5, 0);
    ExpectNear(Points(*plunge, 3)[1], 0, 5, -5);
}

TEST_F(CompensationMoveTest, AMoveWithNothingAfterItIsStillDrawnAndReplayed) {
    // A start-up with no later motion, and a move along the contour at the
    // end of the program: both end beside their own end.
    for (const wchar_t* text : {L"G00 X-10\nG41 G01 X10 Y0 D1 F100", L"G00 X-10\nG41 G01 X0 Y0 D1 F100\nG01 X10"}) {
        SCOPED_TRACE(std::string(text, text + std::wcslen(text)));
        recording_interp::ResetInterpreterRecords();
        auto program = Parse(text);
        BuildAndReplay(*program);
        const size_t last = program->Blocks().size() - 1;
        const auto& points = Points(*program, last);
        ASSERT_EQ(points.size(), 2u);
        ExpectNear(points[1], 10, 5);
        const auto reports = LineReports(static_cast<int>(last) - 1);
        ASSERT_EQ(reports.size(), 1u);
        ExpectNear(ReportedPoint(reports[0]), 10, 5);
    }
}

struct RoundingCase {
    const wchar_t* program;
    VECTOR3D firstTangent;
    VECTOR3D secondTangent;
    VECTOR3D centre;
    double radius;
};

TEST_F(CompensationMoveTest, ACompensatedRoundingGrowsOrShrinksByTheToolRadius) {
    const RoundingCase cases[] = {
        // Inside the turn the fillet shrinks: R8 - 5.
        {L"G41 G01 X0 Y0 D1 F100\nG01 X10 R8\nG01 Y10\nG40 G01 X20 Y20", {2, 5, 0}, {5, 8, 0}, {2, 8, 0}, 3},
        // Outside it grows: R2 + 5.
        {L"G42 G01 X0 Y0 D1 F100\nG01 X10 R2\nG01 Y10\nG40 G01 X20 Y20", {8, -5, 0}, {15, 2, 0}, {8, 2, 0}, 7},
    };
    for (const RoundingCase& c : cases) {
        SCOPED_TRACE(std::string(c.program, c.program + std::wcslen(c.program)));
        auto program = Parse(c.program);
        BuildAndReplay(*program);
        const auto& points = Points(*program, 2);
        ASSERT_GT(points.size(), 4u);
        ExpectNear(points[1], c.firstTangent.x, c.firstTangent.y);
        for (size_t i = 1; i < points.size(); ++i) {
            EXPECT_NEAR(DistanceTo(points[i], c.centre.x, c.centre.y), c.radius, 1e-9) << i;
        }
        ExpectNear(points.back(), c.secondTangent.x, c.secondTangent.y);
        // The next move goes on from the end of the fillet.
        ExpectNear(Points(*program, 3)[0], c.secondTangent.x, c.secondTangent.y);
    }
    // A fillet smaller than the tool inside the turn: the tool keeps its corner.
    auto program = Parse(L"G41 G01 X0 Y0 D1 F100\nG01 X10 R2\nG01 Y10\nG40 G01 X20 Y20");
    BuildAndReplay(*program);
    ASSERT_EQ(Points(*program, 2).size(), 2u);
    ExpectNear(Points(*program, 2)[1], 5, 5);
}

TEST_F(CompensationMoveTest, ACompensatedChamferIsTheChamferOffsetByTheToolRadius) {
    auto program = Parse(L"G42 G01 X0 Y0 D1 F100\nG01 X10 C2\nG01 Y10\nG40 G01 X20 Y20");
    BuildAndReplay(*program);
    const auto& points = Points(*program, 2);
    ASSERT_EQ(points.size(), 3u);
    const double s = std::sqrt(2.0);
    ExpectNear(points[1], 3 + 5 * s, -5);
    ExpectNear(points[2], 15, 7 - 5 * s);
    ExpectNear(Points(*program, 3)[0], 15, 7 - 5 * s);
    // Inside a turn a tool larger than the chamfer never reaches it.
    auto inside = Parse(L"G41 G01 X0 Y0 D1 F100\nG01 X10 C2\nG01 Y10\nG40 G01 X20 Y20");
    BuildAndReplay(*inside);
    ASSERT_EQ(Points(*inside, 2).size(), 2u);
    ExpectNear(Points(*inside, 2)[1], 5, 5);
}

TEST_F(CompensationMoveTest, ACornerThatCannotBeFoundIsAProgramError) {
    // Straight back along the same line, and an arc too small for the tool
    // inside it.
    for (const wchar_t* text : {L"G41 G01 X0 Y0 D1 F100\nG01 X10\nG01 X0\nG40 G01 X-10",
                                L"G41 G01 X0 Y0 D1 F100\nG01 X10\nG03 X10 Y6 J3\nG40 G01 X0"}) {
        SCOPED_TRACE(std::string(text, text + std::wcslen(text)));
        recording_interp::ResetInterpreterRecords();
        auto program = Parse(text);
        BuildAndReplay(*program);
        // Building the path again reports it again, but the block keeps one text.
        program->BuildPath();
        const auto errors = ErrorRecords();
        ASSERT_EQ(errors.size(), 2u);
        EXPECT_EQ(errors[0].text, Text(L"DLL_ALARM_ERROR_COMP_CORNER"));
        EXPECT_EQ(errors[0].lineIndex, 1);
        EXPECT_EQ(program->Blocks()[2]->Errors().size(), 1u);
    }
}

TEST_F(CompensationMoveTest, LeftIsSeenFromThePositiveNormalInEveryPlane) {
    // In G18 the plane is seen from +Y (Z to the right, X up): moving up X
    // with the tool on the left puts it at negative Z.
    auto program = Parse(L"G18\nG00 X-10 Y0 Z-10\nG41 G01 X0 Z0 D1 F100\nG01 X10\nG01 Z10\nG40 G01 X20 Z20");
    BuildAndReplay(*program);
    ExpectNear(Points(*program, 3)[1], 0, 0, -5);
    ExpectNear(Points(*program, 4)[1], 15, 0, -5);
    auto yz = Parse(L"G19\nG00 X0 Y-10 Z-10\nG41 G01 Y0 Z0 D1 F100\nG01 Y10\nG01 Z10\nG40 G01 Y20 Z20");
    BuildAndReplay(*yz);
    ExpectNear(Points(*yz, 3)[1], 0, 0, 5);  // seen from +X: left of +Y is +Z
    ExpectNear(Points(*yz, 4)[1], 0, 5, 5);
}

}  // namespace
