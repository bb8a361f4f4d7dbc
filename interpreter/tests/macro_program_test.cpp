// Macro programs run end to end: parsed with loops and jumps, their tool
// path built and replayed into the recording controller.
#include "program_test_fixture.h"

#include "block/macro_hooks.h"

#include <platform/codec.h>

#include <cmath>
#include <numbers>

using recording_interp::ErrorRecords;

namespace {

struct Point {
    double x, y, z;
};

class MacroProgramTest : public ProgramTest {
protected:
    // The end points of the reports of one instruction kind, in order.
    static std::vector<Point> EndPoints(short kind) {
        std::vector<Point> points;
        // Values 3 to 5 of a report are taken as X, Y and Z.
        for (const auto& report : Reports(kind)) points.push_back({report.values[3], report.values[4], report.values[5]});
        return points;
    }
    // The size check returns from this helper at a mismatch, before the loop could index past the
    // shorter list; the calling test itself runs on.
    static void ExpectPoints(const std::vector<Point>& actual, const std::vector<Point>& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i) {
            EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9) << i;
            EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9) << i;
            EXPECT_NEAR(actual[i].z, expected[i].z, 1e-9) << i;
        }
    }
};

TEST_F(MacroProgramTest, NestedLoopsRunEveryInnerPassForEveryOuterPass) {
    // #2 goes back to 0 inside the outer loop; without that the inner condition would fail from
    // the second outer pass on and just the first two points would appear.
    auto program = Parse(
        L"#1=0\n"
        L"#3=0\n"
        L"WHILE [#1 LT 3] DO 1\n"
        L"#2=0\n"
        L"WHILE [#2 LT 2] DO 2\n"
        L"#3=#3+1\n"
        L"G01 X#1 Y#2 F100\n"
        L"#2=#2+1\n"
        L"END 2\n"
        L"#1=#1+1\n"
        L"END 1\n"
        L"G00 Z10\n"
        L"M30");
    // The loops have already run when Parse returns: 3 outer times 2 inner passes count #3 up to 6
    // before the replay.
    EXPECT_EQ(program->Variable(3), 6.0);
    BuildAndReplay(*program);
    EXPECT_TRUE(ErrorRecords().empty());
    ExpectPoints(EndPoints(InstructionLineInterpolation),
                 {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}, {2, 0, 0}, {2, 1, 0}});
    ExpectPoints(EndPoints(InstructionRapidTraverse), {{2, 1, 10}});
}

TEST_F(MacroProgramTest, GotoLeavesALoopForTheLineBehindIt) {
    auto program = Parse(
        L"#1=0\n"
        L"WHILE [#1 LT 10] DO 1\n"
        L"#1=#1+1\n"
        L"IF [#1 EQ 3] GOTO 100\n"
        L"G01 X#1 F100\n"
        L"END 1\n"
        L"G01 X99\n"
        L"N100 G01 Y5\n"
        L"M30");
    // #1 is 3 when the jump is taken, before the move of that pass, so X3 and the skipped X99 must
    // not appear. The last move keeps X2 and changes Y to 5.
    EXPECT_EQ(program->Variable(1), 3.0);
    BuildAndReplay(*program);
    EXPECT_TRUE(ErrorRecords().empty());
    ExpectPoints(EndPoints(InstructionLineInterpolation), {{1, 0, 0}, {2, 0, 0}, {2, 5, 0}});
}

TEST_F(MacroProgramTest, ABoltCircleIsDrilledAtItsComputedPoints) {
    // #7 steps by 360/6 = 60 degrees from 15, so the first hole lies at X 50+20*cos 15 = 69.319
    // and Y 30+20*sin 15 = 35.176.
    auto program = Parse(
        L"#1=50 (CENTRE X)\n"
        L"#2=30 (CENTRE Y)\n"
        L"#3=20 (RADIUS)\n"
        L"#4=6 (HOLES)\n"
        L"#5=15 (FIRST ANGLE)\n"
        L"#6=0\n"
        L"G00 Z5\n"
        L"WHILE [#6 LT #4] DO 1\n"
        L"#7 = #5 + #6 * 360 / #4\n"
        L"G00 X[#1 + #3 * COS[#7]] Y[#2 + #3 * SIN[#7]]\n"
        L"G01 Z-5 F100\n"
        L"G00 Z5\n"
        L"#6 = #6 + 1\n"
        L"END 1\n"
        L"M30");
    BuildAndReplay(*program);
    EXPECT_TRUE(ErrorRecords().empty());
    std::vector<Point> holes;
    for (int i = 0; i < 6; ++i) {
        const double angle = (15.0 + 60.0 * i) * std::numbers::pi / 180.0;
        // The moves between holes are rapids, which the line interpolation filter leaves out, so
        // one point with Z -5 remains for each hole.
        holes.push_back({50.0 + 20.0 * std::cos(angle), 30.0 + 20.0 * std::sin(angle), -5.0});
    }
    ExpectPoints(EndPoints(InstructionLineInterpolation), holes);
}

TEST_F(MacroProgramTest, AnErrorInsideALoopEndsTheParseAndIsReported) {
    const struct {
        const wchar_t* line;
        std::wstring error;
    } cases[] = {
        {L"#2=1/[#1-1]", Text(L"DLL_ALARM_ERROR_MACRO_DIVBYZERO")},
        {L"IF [[#1 GT 1] GOTO 9", Text(L"DLL_ALARM_ERROR_MACRO_MISSING_RBRACKET")},
        {L"END", Text(L"DLL_ALARM_ERROR_MACRO_ENDERR")},
    };
    for (const auto& c : cases) {
        // Records of the previous case would otherwise add to the error count and the points.
        recording_interp::ResetInterpreterRecords();
        // The case's line stands behind the move, so the first pass still reaches X1; there #1 is
        // 1, and 1/[#1-1] divides by zero.
        auto program = Parse(std::wstring(L"#1=0\nWHILE [#1 LT 5] DO 1\n#1=#1+1\nG01 X#1 F100\n") + c.line +
                             L"\nEND 1\nG01 X99");
        BuildAndReplay(*program);
        ASSERT_EQ(ErrorRecords().size(), 1u) << platform::wideToUtf8(c.line);
        EXPECT_EQ(ErrorRecords()[0].text, c.error) << platform::wideToUtf8(c.line);
        // The path stops at the failing block: the first pass's move only.
        ExpectPoints(EndPoints(InstructionLineInterpolation), {{1, 0, 0}});
    }
}

}  // namespace
