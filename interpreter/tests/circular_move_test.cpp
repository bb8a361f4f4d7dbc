// Circular moves: the centre from R or from I, J, K, full and helical arcs,
// the three planes, arcs reversed by mirror and negative scaling, the points
// of their path and their reports, and the arcs that cannot be made.
#include "program_test_fixture.h"

#include "instructions/instruction_circular.h"

#include <cmath>
#include <numbers>

using recording_interp::ErrorRecords;
using recording_interp::MotionRecords;

namespace {

constexpr double kPi = std::numbers::pi;

// Tests parse a short program and then look at it on two levels. ArcOf gives the arc's geometry,
// which exists once the text is parsed. Points and ArcReports need BuildAndReplay first, since
// they read the drawn path and the recorded reports. Comparing the two shows that what is reported
// lies on what is drawn.
class CircularTest : public ProgramTest {
protected:
    // The arc of a program block (block 0 is the program's preamble).
    static const CGCInstructionCircular& ArcOf(const CGCProgram& program, size_t block) {
        // The arc is taken to be the last instruction of its block. The cast is to a reference, so
        // a different instruction there throws std::bad_cast and fails the test.
        const auto& instructions = program.Blocks()[block]->Instructions();
        EXPECT_FALSE(instructions.empty());
        return dynamic_cast<const CGCInstructionCircular&>(*instructions.back());
    }
    static const PathPoints& Points(CGCProgram& program, size_t block) {
        return (*program.PathList()[block])[0]->points;
    }
    // One arc leaves a whole series of reports, one for each reported point, so a test counts
    // points here and not arcs.
    std::vector<recording_interp::MotionRecord> ArcReports() const {
        std::vector<recording_interp::MotionRecord> result;
        for (const auto& record : MotionRecords()) {
            if (record.instructionType == InstructionCircleCW || record.instructionType == InstructionCircleCCW) {
                result.push_back(record);
            }
        }
        return result;
    }
};

void ExpectPoint(const VECTOR3D& p, double x, double y, double z, double tolerance = 1e-9) {
    EXPECT_NEAR(p.x, x, tolerance);
    EXPECT_NEAR(p.y, y, tolerance);
    EXPECT_NEAR(p.z, z, tolerance);
}

struct CentreCase {
    const wchar_t* program;  // from (10, 0)
    double centreX;
    double centreY;
    double sweepDegrees;  // negative clockwise
};

TEST_F(CircularTest, TheCentreComesFromTheRadiusOrFromTheCentreOffsets) {
    // Two circles of radius 10 join (10, 0) and (0, 10), about (0, 0) and about (10, 10). G03 with
    // R10 takes the 90 degrees about the first, and R-10 the 270 degrees about the second; for G02
    // the centres change places. With I-10 the centre is simply 10 - 10 = 0 in X, and the
    // direction alone decides the sweep.
    const CentreCase cases[] = {
        {L"G03 X0 Y10 I-10 F100", 0, 0, 90},
        {L"G02 X0 Y10 I-10 F100", 0, 0, -270},
        {L"G02 X0 Y10 R10 F100", 10, 10, -90},
        {L"G03 X0 Y10 R10 F100", 0, 0, 90},
        {L"G02 X0 Y10 R-10 F100", 0, 0, -270},  // a negative R takes the longer way
        {L"G03 X0 Y10 R-10 F100", 10, 10, 270},
        {L"G03 X0 Y10 I-10 R-10 F100", 10, 10, 270},  // R wins over I, J
        {L"G91 G03 X-10 Y10 I-10 F100", 0, 0, 90},     // incremental end, same relative centre
        {L"G03 X0 Y10 I-10 J0 K5 F100", 0, 0, 90},    // K is no part of an XY arc
    };
    for (const CentreCase& c : cases) {
        SCOPED_TRACE(std::string(c.program, c.program + std::wcslen(c.program)));
        auto program = Parse(std::wstring(L"G00 X10 Y0\n") + c.program);
        ASSERT_FALSE(program->Blocks()[2]->HasErrors());
        const CGraphicCircle* arc = ArcOf(*program, 2).Arc();
        ASSERT_NE(arc, nullptr);
        EXPECT_NEAR(arc->centre.x, c.centreX, 1e-9);
        EXPECT_NEAR(arc->centre.y, c.centreY, 1e-9);
        EXPECT_NEAR(arc->sweep, c.sweepDegrees * kPi / 180.0, 1e-9);
    }
}

TEST_F(CircularTest, CentreOffsetsAndRadiusAreDistancesInEitherMode) {
    // The first arc ends at (0, 10). The second one's J-10, counted from there, puts the centre at
    // (0, 0) under G90 too; taken as an absolute position it would lie at Y-10.
    auto program = Parse(L"G91 G00 X10\nG03 X-10 Y10 I-10 F100\nG90 G03 X-10 Y0 J-10");
    EXPECT_EQ(ArcOf(*program, 2).ProgrammedAt(3), -10.0);
    EXPECT_EQ(ArcOf(*program, 2).ActualAt(3), -10.0);
    EXPECT_EQ(ArcOf(*program, 3).ActualAt(4), -10.0);
    const CGraphicCircle* second = ArcOf(*program, 3).Arc();
    ASSERT_NE(second, nullptr);
    ExpectPoint(second->centre, 0, 0, 0);
}

TEST_F(CircularTest, InchWordsAreMillimetresInside) {
    // The offset has to be converted along with the end point: 25.4 - 25.4 puts the centre at 0,
    // while an unconverted I-1 would leave it at 24.4.
    auto program = Parse(L"G20\nG00 X1 Y0\nG03 X0 Y1 I-1 F100");
    const CGraphicCircle* arc = ArcOf(*program, 3).Arc();
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->radius, 25.4, 1e-9);
    ExpectPoint(arc->centre, 0, 0, 0);
}

TEST_F(CircularTest, AQuarterCircleDrawsTwentyOnePointsAndReportsEverySecond) {
    auto program = Parse(L"G00 X10 Y0\nG03 X0 Y10 I-10 F200");
    BuildAndReplay(*program);
    const auto& points = Points(*program, 2);
    // Steps of 5 degrees from 0 to 90 make 19 points. The closing point of the sweep and the
    // programmed end point follow, and both lie at (0, 10) here.
    ASSERT_EQ(points.size(), 21u);
    const ToolPathElement& element = *(*program->PathList()[2])[0];
    EXPECT_EQ(element.style.count, 21);
    EXPECT_EQ(element.style.colour.r, 1.0f);
    EXPECT_EQ(element.style.colour.g, 1.0f);
    EXPECT_EQ(element.style.colour.b, 0.0f);
    EXPECT_EQ(element.style.width, 1.5f);
    for (size_t i = 0; i <= 18; ++i) {
        const double a = static_cast<double>(i) * 5.0 * kPi / 180.0;
        ExpectPoint(points[i], 10 * std::cos(a), 10 * std::sin(a), 0);
    }
    ExpectPoint(points[19], 0, 10, 0);
    ExpectPoint(points[20], 0, 10, 0);

    const auto reports = ArcReports();
    // The reports take points 1, 3, 5 and so on up to 19. The start is left out because the tool
    // already stands there, and point 19 is already the end of the arc.
    ASSERT_EQ(reports.size(), 10u);
    for (size_t i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i].instructionType, InstructionCircleCCW);
        EXPECT_EQ(reports[i].values[0], 0.0);  // the programmed end point
        EXPECT_EQ(reports[i].values[1], 10.0);
        EXPECT_EQ(reports[i].feed, 200.0);
        // Values 3 to 5 move along the arc while values 0 and 1 keep the programmed end: report 0
        // is the point at 5 degrees, report 4 the one at 45.
        ExpectPoint(VECTOR3D(reports[i].values[3], reports[i].values[4], reports[i].values[5]),
                    points[2 * i + 1].x, points[2 * i + 1].y, points[2 * i + 1].z);
    }
}

TEST_F(CircularTest, AnArcOfAnOddCountStillReportsItsEnd) {
    // 12 degrees: the points at 0, 5 and 10 degrees, at 12 degrees, and the
    // end point; a point count of 5 would end the reports at 12 degrees.
    const double a = 12.0 * kPi / 180.0;
    // std::to_wstring keeps six decimals, so the end is written as about X9.781476 Y2.079117 and
    // lies very slightly off the exact circle.
    const std::wstring end = L"X" + std::to_wstring(10 * std::cos(a)) + L" Y" + std::to_wstring(10 * std::sin(a));
    auto program = Parse(L"G00 X10 Y0\nG03 " + end + L" I-10 F100");
    BuildAndReplay(*program);
    const auto& points = Points(*program, 2);
    ASSERT_EQ(points.size(), 5u);
    const auto reports = ArcReports();
    // Taking every second point gives indices 1 and 3; the end at index 4 has to come as a third
    // report, or the tool would stop short of the programmed position.
    ASSERT_EQ(reports.size(), 3u);
    ExpectPoint(VECTOR3D(reports[2].values[3], reports[2].values[4], reports[2].values[5]), points[4].x,
                points[4].y, points[4].z);
}

TEST_F(CircularTest, AFullCircleRunsOnceRoundAndEndsWhereItBegan) {
    // The end equals the start, whether left out or written as X10 Y0, so the angle between them
    // is 0 and has to be read as a whole turn. In the third program the centre is (10, 10) instead
    // of (0, 0).
    for (const wchar_t* code : {L"G02 I-10 F100", L"G03 I-10 F100", L"G03 X10 Y0 J10 I0 F100"}) {
        SCOPED_TRACE(std::string(code, code + std::wcslen(code)));
        recording_interp::ResetInterpreterRecords();
        auto program = Parse(std::wstring(L"G00 X10 Y0\n") + code);
        BuildAndReplay(*program);
        const CGraphicCircle* arc = ArcOf(*program, 2).Arc();
        ASSERT_NE(arc, nullptr);
        // The sweep is negative for G02, so its size is compared.
        EXPECT_NEAR(std::fabs(arc->sweep), 2 * kPi, 1e-12);
        const auto& points = Points(*program, 2);
        ASSERT_EQ(points.size(), 75u);  // 73 steps, the closing point and the end point
        const auto reports = ArcReports();
        ASSERT_FALSE(reports.empty());
        ExpectPoint(VECTOR3D(reports.back().values[3], reports.back().values[4], reports.back().values[5]), 10, 0,
                    0);
    }
}

TEST_F(CircularTest, AHelicalArcSpreadsTheThirdAxisOverItsSteps) {
    auto program = Parse(L"G00 X10 Y0 Z0\nG03 X0 Y10 Z-9 I-10 F100");
    BuildAndReplay(*program);
    const auto& points = Points(*program, 2);
    ASSERT_EQ(points.size(), 21u);
    // The depth of 9 is shared by the 18 steps of 5 degrees, 0.5 for each, so point 6 is at Z-3.
    // The two closing points add no further depth.
    for (size_t i = 0; i <= 18; ++i) EXPECT_NEAR(points[i].z, -0.5 * static_cast<double>(i), 1e-9);
    EXPECT_NEAR(points[19].z, -9, 1e-12);
    EXPECT_NEAR(points[20].z, -9, 1e-12);
}

struct PlaneCase {
    const wchar_t* program;
    VECTOR3D probe;  // a machine point the arc passes through
    // Three quarters are 54 steps of 5 degrees, hence 55 points, and the closing and end points
    // bring them to 57.
    size_t points;   // 21 for the quarter, 57 for three quarters
};

// Clockwise is meant as seen from the positive end of the axis normal to the
// plane: from +Z in G17, from +Y in G18 and from +X in G19.
TEST_F(CircularTest, ArcsInEachPlaneTurnAsSeenFromThePositiveNormal) {
    // h is the coordinate at 45 degrees on a radius of 10, about 7.07. The short and the long arc
    // share start and end, so a probe in the middle of one tells them apart. Both middles, at 45
    // and at 135 degrees of sweep, fall on whole 5 degree steps, so a drawn point must match the
    // probe almost exactly.
    const double h = 10 / std::sqrt(2.0);
    const PlaneCase cases[] = {
        {L"G17\nG00 X10 Y0 Z5\nG03 X0 Y10 I-10 F100", {h, h, 5}, 21},
        {L"G17\nG00 X10 Y0 Z5\nG02 X0 Y10 I-10 F100", {-h, -h, 5}, 57},
        {L"G18\nG00 X10 Y5 Z0\nG02 X0 Z10 I-10 F100", {h, 5, h}, 21},
        {L"G18\nG00 X10 Y5 Z0\nG03 X0 Z10 I-10 F100", {-h, 5, -h}, 57},
        {L"G18\nG00 X10 Y5 Z0\nG02 X0 Z10 R10 F100", {h, 5, h}, 21},
        {L"G19\nG00 X5 Y10 Z0\nG03 Y0 Z10 J-10 F100", {5, h, h}, 21},
        {L"G19\nG00 X5 Y10 Z0\nG02 Y0 Z10 J-10 F100", {5, -h, -h}, 57},
        {L"G19\nG00 X5 Y10 Z0\nG03 Y0 Z10 R-10 F100", {5, 10 + h, 10 - h}, 57},  // about (Y10, Z10)
    };
    for (const PlaneCase& c : cases) {
        SCOPED_TRACE(std::string(c.program, c.program + std::wcslen(c.program)));
        recording_interp::ResetInterpreterRecords();
        auto program = Parse(c.program);
        BuildAndReplay(*program);
        // The plane code is a block of its own, which moves the arc from block 2 to block 3.
        ASSERT_FALSE(program->Blocks()[3]->HasErrors());
        const auto& points = Points(*program, 3);
        ASSERT_EQ(points.size(), c.points);
        bool passes = false;
        for (const VECTOR3D& p : points) passes = passes || VECTOR3D::Distance(p, c.probe) < 1e-9;
        EXPECT_TRUE(passes);
        const auto reports = ArcReports();
        ASSERT_FALSE(reports.empty());
        const VECTOR3D last(reports.back().values[3], reports.back().values[4], reports.back().values[5]);
        EXPECT_LT(VECTOR3D::Distance(last, points.back()), 1e-12);
    }
}

TEST_F(CircularTest, TheArcsWordsStayInPlaneOrderInTheZxPlane) {
    // In G18 the second and third axis and J and K change places, so that the
    // arc's words hold X, Z, Y and I, K, J.
    auto program = Parse(L"G18\nG00 X10 Y5 Z0\nG02 X0 Y5 Z10 I-10 J3 K0 F100");
    const CGCInstructionCircular& arc = ArcOf(*program, 3);
    // Index 1 holds Z10, index 2 Y5, index 4 K0 and index 5 J3. Code that reads index 1 as Y in
    // every plane would take Z for it here.
    EXPECT_EQ(arc.ProgrammedAt(1), 10.0);
    EXPECT_EQ(arc.ProgrammedAt(2), 5.0);
    EXPECT_EQ(arc.ProgrammedAt(4), 0.0);
    EXPECT_EQ(arc.ProgrammedAt(5), 3.0);
    BuildAndReplay(*program);
    const auto reports = ArcReports();
    ASSERT_FALSE(reports.empty());
    // The order is not undone on the way out, so whoever receives a report has to know the active
    // plane to tell Z from Y.
    EXPECT_EQ(reports.back().values[1], 10.0);  // reported in plane order
    EXPECT_EQ(reports.back().values[2], 5.0);
}

struct MirrorCase {
    const wchar_t* settings;
    double sweepDegrees;
};

TEST_F(CircularTest, MirrorAndNegativeScalingEachReverseTheArc) {
    // A mirror and a negative scale in one axis each flip the turning direction, so one of them
    // turns -270 into 270 and the two together cancel out.
    const MirrorCase cases[] = {
        {L"", -270},
        {L"G51.1 X0\n", 270},                  // mirrored about X0: counter-clockwise
        {L"G51 I-1000 J1000\n", 270},          // scaled by -1 in X: counter-clockwise
        {L"G51 I-1000 J1000\nG51.1 X0\n", -270},  // both: clockwise again
    };
    for (const MirrorCase& c : cases) {
        SCOPED_TRACE(std::string(c.settings, c.settings + std::wcslen(c.settings)));
        auto program = Parse(std::wstring(c.settings) + L"G00 X10 Y0\nG02 X0 Y10 I-10 F100");
        // The settings add zero, one or two blocks, so the arc is found from the end and not by a
        // fixed index.
        const CGCBlock* block = program->Blocks().back();
        ASSERT_FALSE(block->HasErrors());
        const auto& arc = dynamic_cast<const CGCInstructionCircular&>(*block->Instructions().back());
        ASSERT_NE(arc.Arc(), nullptr);
        // Clockwise() answers for the programmed code, while the sign of the sweep gives the
        // direction really travelled. Under a mirror the two disagree, so they must not be swapped
        // for one another.
        EXPECT_TRUE(arc.Clockwise());  // the instruction keeps its own direction
        EXPECT_NEAR(arc.Arc()->sweep, c.sweepDegrees * kPi / 180.0, 1e-9);
        EXPECT_NEAR(std::fabs(arc.Arc()->radius), 10.0, 1e-9);
    }
}

TEST_F(CircularTest, ARotatedArcTurnsItsCentreWithTheProgram) {
    // Turned by 90 degrees, (10, 0) becomes (0, 10) and (0, 10) becomes (-10, 0). The offset I-10
    // must turn as well, into -10 along Y; left as it is, it would put the centre at (-10, 10). A
    // rotation does not flip the direction, so the sweep stays at 90 degrees.
    auto program = Parse(L"G68 X0 Y0 R90\nG00 X10 Y0\nG03 X0 Y10 I-10 F100");
    const CGCBlock* block = program->Blocks().back();
    ASSERT_FALSE(block->HasErrors());
    const auto& arc = dynamic_cast<const CGCInstructionCircular&>(*block->Instructions().back());
    ASSERT_NE(arc.Arc(), nullptr);
    ExpectPoint(arc.Arc()->start, 0, 10, 0);
    ExpectPoint(arc.Arc()->end, -10, 0, 0);
    ExpectPoint(arc.Arc()->centre, 0, 0, 0);
    EXPECT_NEAR(arc.Arc()->sweep, kPi / 2, 1e-9);
}

// The expected message is the text found under the key with the words added behind it; a missing
// or unusable centre adds nothing.
struct ErrorCase {
    const wchar_t* program;  // from (0, 0)
    const wchar_t* key;
    const wchar_t* words;
};

TEST_F(CircularTest, AnArcThatCannotBeMadeIsAProgramErrorNotAChord) {
    // In the first case the chord of 30 is longer than the diameter of 10. In the third, start and
    // end coincide, so circles of radius 5 in endless number pass through them. In the last, the
    // centre at X10 is also the end, which leaves a radius of 0 there.
    const ErrorCase cases[] = {
        {L"G02 X30 Y0 R5 F100", L"DLL_ALARM_ERROR_ARC_RADIUS", L"R5"},  // out of reach
        {L"G02 X10 R0 F100", L"DLL_ALARM_ERROR_ARC_RADIUS", L"R0"},
        {L"G02 X0 Y0 R5 F100", L"DLL_ALARM_ERROR_ARC_RADIUS", L"R5"},  // a full circle has no radius form
        {L"G02 X10 F100", L"DLL_ALARM_ERROR_ARC_CENTRE", L""},         // no centre words
        {L"G02 X10 I10 F100", L"DLL_ALARM_ERROR_ARC_CENTRE", L""},     // centre on the end point
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(std::string(c.program, c.program + std::wcslen(c.program)));
        recording_interp::ResetInterpreterRecords();
        // The G01 after the arc is a marker: if the run went on past the bad block, its move would
        // turn up among the reports.
        auto program = Parse(std::wstring(L"G00 X0 Y0\n") + c.program + L"\nG01 X50 F100");
        const CGCBlock* block = program->Blocks()[2];
        ASSERT_EQ(block->Errors().size(), 1u);
        EXPECT_EQ(block->Errors()[0], Text(c.key) + c.words);
        BuildAndReplay(*program);
        ASSERT_EQ(ErrorRecords().size(), 1u);
        EXPECT_EQ(ErrorRecords()[0].lineIndex, 1);
        EXPECT_TRUE(ArcReports().empty());
        // This rules out both the marker move and a straight chord put in place of the arc.
        EXPECT_TRUE(Reports(InstructionLineInterpolation).empty());
    }
}

}  // namespace
