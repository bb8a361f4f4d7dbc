// Programs whose tool path once came out wrong without a word: each with the
// motion reports (or the one error) it must give. Reports of one arc are
// compared by their last point; the report count catches an arc that turns
// into a circle.
#include "compensation_move_support.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr double kRapid = 3000.0;

// One motion report: kind, end point (machine X, Y, Z) and feed.
struct Move {
    short kind;
    double x, y, z;
    double feed;
};

struct TraceCase {
    const char* name;
    const wchar_t* program;
    std::vector<Move> moves;     // the reports of kinds 1 to 4, an arc's by its last point
    int reports = -1;            // how many reports of kinds 1 to 4 in all (-1: not checked)
    const wchar_t* errorKey = nullptr;  // the one error expected
    int errorLine = 0;
};

// The reports of motions, in order, with consecutive reports of one arc
// kept as their last one.
std::vector<recording_interp::MotionRecord> MotionReports(int& all) {
    std::vector<recording_interp::MotionRecord> result;
    all = 0;
    for (const auto& record : recording_interp::MotionRecords()) {
        const short kind = record.instructionType;
        if (kind < 1 || kind > 4) continue;
        ++all;
        const bool arc = kind == 3 || kind == 4;
        if (arc && !result.empty() && result.back().instructionType == kind &&
            result.back().lineIndex == record.lineIndex) {
            result.back() = record;
        } else {
            result.push_back(record);
        }
    }
    return result;
}

const TraceCase kCases[] = {
    // A reference return is one-shot: the blocks after it move under the
    // motion code before it.
    {"AxisWordsAfterAReferenceReturnMoveUnderTheCodeBeforeIt",
     L"G00 X0 Y0 Z50\nG28 Z0\nZ50\nX10",
     {{1, 0, 0, 50, kRapid}, {1, 0, 0, 0, kRapid}, {1, 0, 0, 50, kRapid}, {1, 10, 0, 50, kRapid}}},
    {"TheLengthCompensationApproachAfterAReferenceReturnMoves",
     L"G00 X0 Y0 Z50\nG28 Z0\nG43 Z50 H01\nX10",
     {{1, 0, 0, 50, kRapid}, {1, 0, 0, 0, kRapid}, {1, 0, 0, 50, kRapid}, {1, 10, 0, 50, kRapid}}},
    {"AFeedMoveGoesOnAfterAReferenceReturn",
     L"G01 X5 F100\nG28 Z0\nX10",
     {{2, 5, 0, 0, 100}, {1, 5, 0, 0, kRapid}, {2, 10, 0, 0, 100}}},
    // Only the written axes go through the intermediate point to the
    // reference point.
    {"AReferenceReturnThroughAnIntermediatePointLeavesUnwrittenAxes",
     L"G00 X10 Y20 Z30\nG90 G28 Z20",
     {{1, 10, 20, 30, kRapid}, {1, 10, 20, 20, kRapid}, {1, 10, 20, 0, kRapid}}},
    {"ASecondReferenceReturnLeavesUnwrittenAxes",
     L"G00 X10 Y20 Z30\nG30 X5 Z20",
     {{1, 10, 20, 30, kRapid}, {1, 5, 20, 20, kRapid}, {1, 0, 20, 0, kRapid}}},
    // An R arc is a full turn only when it ends where it starts.
    {"AShortArcOnALargeRadiusStaysShort",
     L"G02 X0.1 Y0 R1000 F100",
     {{3, 0.1, 0, 0, 100}},
     1},
    {"ANegativeRadiusTakesTheLongWayRound",
     L"G02 X0.1 Y0 R-1000 F100",
     {{3, 0.1, 0, 0, 100}},
     37},
    // The end point of an I, J, K arc must lie on its circle.
    {"AnArcWhoseEndIsOffItsCircleIsAnError",
     L"G01 X10 Y0 F100\nG02 X30 Y1 I10 J0\nX40",
     {{2, 10, 0, 0, 100}},
     -1,
     L"DLL_ALARM_ERROR_ARC_END",
     1},
    {"AnArcEndWithinHundredthOfAMillimetreIsAccepted",
     L"G01 X10 Y0 F100\nG02 X20.005 Y0 I5 J0",
     {{2, 10, 0, 0, 100}, {3, 20.005, 0, 0, 100}}},
    {"ALargeArcEndWithinAThousandthOfItsRadiusIsAccepted",
     L"G01 X100 Y0 F100\nG03 X0 Y100.05 I-100 J0",
     {{2, 100, 0, 0, 100}, {4, 0, 100.05, 0, 100}}},
    // A coordinate system setting changes only the written axes.
    {"ACoordinateSystemSettingChangesOnlyTheWrittenAxes",
     L"G10 L2 P1 X5. Y7. Z1.\nG54 G0 X10. Y10. Z5.\nG92 X50.\nG0 X60. Y12.",
     {{1, 15, 17, 6, kRapid}, {1, 25, 19, 6, kRapid}}},
    {"ACoordinateSystemSettingInTheZXPlaneTakesTheMachineAxis",
     L"G18 G00 X10 Y20 Z30\nG92 Z0\nG00 Z5",
     {{1, 10, 20, 30, kRapid}, {1, 10, 20, 35, kRapid}}},
    // Across plane changes, words of the neighbouring blocks are read by
    // machine axis.
    {"APolarCentreInTheZXPlaneIsTheCurrentPosition",
     L"G90 G18 G00 X10 Y20 Z5\nG91 G16\nG01 X10 Z90 F200",
     {{1, 10, 20, 5, kRapid}, {2, 10, 20, 15, 200}}},
    {"APolarCentreInTheYZPlaneIsTheCurrentPosition",
     L"G90 G19 G00 X10 Y20 Z5\nG91 G16\nG01 Y10 Z90 F200",
     {{1, 10, 20, 5, kRapid}, {2, 10, 20 + 90 * 0.17364817766693033, 5 + 90 * 0.984807753012208, 200}}},
    {"ACannedCycleInTheZXPlaneRepeatsKTimes",
     L"G90 G18 G00 X0 Y50 Z0\nG91 G81 X10 Y-5 R-3 K2 F100\nG80",
     {{1, 0, 50, 0, kRapid},
      {1, 10, 50, 0, kRapid}, {1, 10, 47, 0, kRapid}, {2, 10, 42, 0, 100}, {1, 10, 50, 0, kRapid},
      {1, 20, 50, 0, kRapid}, {1, 20, 47, 0, kRapid}, {2, 20, 42, 0, 100}, {1, 20, 50, 0, kRapid}}},
    {"ACannedCycleInTheYZPlaneRepeatsKTimes",
     L"G90 G19 G00 X50 Y0 Z0\nG91 G81 Z10 X-5 R-3 K2 F100\nG80",
     {{1, 50, 0, 0, kRapid},
      {1, 50, 0, 10, kRapid}, {1, 47, 0, 10, kRapid}, {2, 42, 0, 10, 100}, {1, 50, 0, 10, kRapid},
      {1, 50, 0, 20, kRapid}, {1, 47, 0, 20, kRapid}, {2, 42, 0, 20, 100}, {1, 50, 0, 20, kRapid}}},
    {"NoCornerIsRoundedTowardsAMoveOfAnotherPlaneThatLeavesTheCornerInThisOne",
     L"G17 G90 G01 X0 Y0 Z0 F100\nG01 X10 R2\nG18 G01 Z10",
     {{2, 0, 0, 0, 100}, {2, 10, 0, 0, 100}, {2, 10, 0, 10, 100}}},
    // Two codes of one group in a block: the last one written is carried
    // out, with the words written before it.
    {"OfARapidAndAFeedCodeTheLastIsCarriedOut",
     L"G00 G01 X5 F100",
     {{2, 5, 0, 0, 100}}},
    {"AFeedCodeWrittenAfterAxisWordsTakesThem",
     L"G91 G00 X5 G01 Y3 F100",
     {{2, 5, 3, 0, 100}}},
    {"ARapidCodeWrittenLastMakesARapid",
     L"G01 X5 F100 G00 Y3",
     {{1, 5, 3, 0, kRapid}}},
    {"ACannedCycleWrittenAfterAFeedCodeIsTheOnlyMotion",
     L"G00 X0 Y0 Z50\nG01 G81 X10 Y10 Z-5 R2 F100\nG80",
     {{1, 0, 0, 50, kRapid},
      {1, 10, 10, 50, kRapid}, {1, 10, 10, 2, kRapid}, {2, 10, 10, -5, 100}, {1, 10, 10, 50, kRapid}}},
    // Canned-cycle rapids go at the rapid feed.
    {"CannedCycleRapidsAreReportedWithTheRapidFeed",
     L"G00 X0 Y0 Z50\nG81 X10 Y10 Z-5 R2 F100\nG80",
     {{1, 0, 0, 50, kRapid},
      {1, 10, 10, 50, kRapid}, {1, 10, 10, 2, kRapid}, {2, 10, 10, -5, 100}, {1, 10, 10, 50, kRapid}}},
};

class PathFaultTraceTest : public ProgramTest, public ::testing::WithParamInterface<TraceCase> {};

TEST_P(PathFaultTraceTest, GivesTheExpectedReports) {
    const TraceCase& c = GetParam();
    auto program = Parse(c.program);
    BuildAndReplay(*program);

    const auto errors = recording_interp::ErrorRecords();
    if (c.errorKey != nullptr) {
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].text.rfind(Text(c.errorKey), 0), 0u) << errors[0].text.size();
        EXPECT_EQ(errors[0].lineIndex, c.errorLine);
    } else {
        EXPECT_TRUE(errors.empty()) << (errors.empty() ? 0 : errors[0].lineIndex);
    }

    int all = 0;
    const auto reports = MotionReports(all);
    if (c.reports >= 0) {
        EXPECT_EQ(all, c.reports);
    }
    ASSERT_EQ(reports.size(), c.moves.size());
    for (size_t i = 0; i < reports.size(); ++i) {
        const Move& m = c.moves[i];
        const auto& r = reports[i];
        SCOPED_TRACE("report " + std::to_string(i));
        EXPECT_EQ(r.instructionType, m.kind);
        EXPECT_NEAR(r.values[3], m.x, 1e-6);
        EXPECT_NEAR(r.values[4], m.y, 1e-6);
        EXPECT_NEAR(r.values[5], m.z, 1e-6);
        EXPECT_EQ(r.feed, m.feed);
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, PathFaultTraceTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TraceCase>& info) { return std::string(info.param.name); });

// --- cutter radius compensation ---

class CompensationPathTest : public CompensationMoveTest {
protected:
    // Every path point of the program, block by block.
    static std::vector<std::vector<VECTOR3D>> PathPoints(CGCProgramPath& program) {
        std::vector<std::vector<VECTOR3D>> blocks;
        for (const ToolPathElementArray* entry : program.PathList()) {
            std::vector<VECTOR3D> points;
            for (const ToolPathElement* element : *entry) {
                points.insert(points.end(), element->points.begin(), element->points.end());
            }
            blocks.push_back(std::move(points));
        }
        return blocks;
    }
};

// A boss cut from outside (G42) and a pocket cut from inside (G41), each
// with straight moves, convex and concave arcs by R and by I, J.
const wchar_t* const kContours[] = {
    L"G00 X-10 Y-10 Z5\n"
    L"G42 G01 X0 Y0 D2 F100\n"
    L"G01 X20 Y0\n"
    L"G03 X30 Y10 R10\n"
    L"G01 X30 Y25\n"
    L"G03 X20 Y35 I-10 J0\n"
    L"G01 X15 Y35\n"
    L"G02 X5 Y35 R5\n"
    L"G01 X0 Y35\n"
    L"G01 X0 Y0\n"
    L"G40 G01 X-10 Y-10\n",
    L"G00 X15 Y15 Z5\n"
    L"G41 G01 X10 Y5 D2 F100\n"
    L"G01 X30 Y5\n"
    L"G03 X35 Y10 I0 J5\n"
    L"G01 X35 Y30\n"
    L"G03 X30 Y35 R5\n"
    L"G01 X10 Y35\n"
    L"G01 X10 Y5\n"
    L"G40 G01 X15 Y15\n",
};

struct Mirror {
    const wchar_t* code;  // switched on before the contour
    double sx, sy;        // the mirror image of a point: (7 + sx (x - 7), 4 + sy (y - 4))
};

// Mirror axes at X7 and Y4; a scaling by -1 mirrors as well.
const Mirror kMirrors[] = {
    {L"G51.1 X7", -1, 1},
    {L"G51.1 Y4", 1, -1},
    {L"G51.1 X7 Y4", -1, -1},
    {L"G51 X7 Y4 I-1000 J1000", -1, 1},
    {L"G51 X7 Y4 I1000 J-1000", 1, -1},
};

TEST_F(CompensationPathTest, AMirroredCompensatedContourIsTheMirrorImageOfTheUnmirroredOne) {
    for (const wchar_t* contour : kContours) {
        auto plain = Parse(std::wstring(L"G90 G17\n") + contour);
        plain->BuildPath();
        ASSERT_TRUE(recording_interp::ErrorRecords().empty());
        const auto original = PathPoints(*plain);
        for (const Mirror& mirror : kMirrors) {
            SCOPED_TRACE(std::string(mirror.code, mirror.code + std::wcslen(mirror.code)));
            recording_interp::ResetInterpreterRecords();
            auto mirrored = Parse(std::wstring(L"G90 G17\n") + mirror.code + L"\n" + contour);
            mirrored->BuildPath();
            ASSERT_TRUE(recording_interp::ErrorRecords().empty());
            const auto image = PathPoints(*mirrored);
            // The mirrored program has one line more, before the contour:
            // the contour's blocks are compared from the end.
            ASSERT_EQ(image.size(), original.size() + 1);
            const auto lines = static_cast<size_t>(std::count(contour, contour + std::wcslen(contour), L'\n'));
            size_t compared = 0;
            for (size_t k = 1; k <= lines; ++k) {
                const size_t block = original.size() - k;
                const auto& a = original[block];
                const auto& b = image[block + 1];
                ASSERT_EQ(a.size(), b.size()) << "block " << block;
                if (!a.empty()) ++compared;
                for (size_t i = 0; i < a.size(); ++i) {
                    EXPECT_NEAR(b[i].x, 7 + mirror.sx * (a[i].x - 7), 1e-6) << "block " << block << " point " << i;
                    EXPECT_NEAR(b[i].y, 4 + mirror.sy * (a[i].y - 4), 1e-6) << "block " << block << " point " << i;
                    EXPECT_NEAR(b[i].z, a[i].z, 1e-9);
                }
            }
            EXPECT_GE(compared + 1, lines);
        }
    }
}

TEST_F(CompensationPathTest, AShortArcOnALargeRadiusStaysShortUnderCompensation) {
    auto program = Parse(L"G90 G17 G00 X-10 Y-10 Z0\nG41 G01 X0 Y0 D2 F100\nG01 X20 Y0\nG02 X20.1 Y0 R1000\n"
                         L"G01 X40 Y0\nG40 G01 X40 Y-10");
    BuildAndReplay(*program);
    EXPECT_TRUE(recording_interp::ErrorRecords().empty());
    const auto arc = LineReports(3);
    ASSERT_FALSE(arc.empty());
    EXPECT_LE(arc.size(), 2u);
    // Beside the arc's end, on the left of the travel along +X.
    EXPECT_NEAR(arc.back().values[3], 20.1, 1e-3);
    EXPECT_NEAR(arc.back().values[4], 2.0, 1e-3);
}

TEST_F(CompensationPathTest, ACompensatedPathStaysConnectedAcrossPlaneChanges) {
    auto program = Parse(L"G17 G90 G00 X-10 Y-10 Z0\nG41 G01 X0 Y0 D2 F100\nG01 X20 Y0\nG18 G01 X20 Z-5\n"
                         L"G17 G01 X20 Y20\nG40 G01 X30 Y30");
    BuildAndReplay(*program);
    EXPECT_TRUE(recording_interp::ErrorRecords().empty());
    const auto path = PathPoints(*program);
    // Each compensated move starts where the one before it ended.
    for (size_t block = 3; block <= 6; ++block) {
        ASSERT_FALSE(path[block - 1].empty());
        ASSERT_FALSE(path[block].empty());
        const VECTOR3D& end = path[block - 1].back();
        const VECTOR3D& start = path[block].front();
        EXPECT_NEAR(start.x, end.x, 1e-9) << "block " << block;
        EXPECT_NEAR(start.y, end.y, 1e-9) << "block " << block;
        EXPECT_NEAR(start.z, end.z, 1e-9) << "block " << block;
    }
}

}  // namespace
