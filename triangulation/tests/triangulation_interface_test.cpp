// The two exports: argument errors, the convex fan, the result's ownership and
// growth, and the worked examples of the non-convex paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "TTriangles2DBase.h"
#include "Triangulation.h"
#include "TriangulationTestSupport.h"

using tri_test::ContainsTriangle;
using tri_test::FilledArea;
using tri_test::Pt;
using tri_test::Tri;
using tri_test::Triangulate;

namespace {

std::vector<TPoint2D<double>> ToPoints(const std::vector<Pt>& ring)
{
    std::vector<TPoint2D<double>> points;
    for (const Pt& p : ring) points.push_back({p.x, p.y});
    return points;
}

// The corners run counterclockwise from (radius, 0), and the first one is not repeated at the end.
std::vector<Pt> RegularPolygon(int n, double radius)
{
    std::vector<Pt> ring;
    for (int i = 0; i < n; ++i) {
        double angle = 2 * M_PI * i / n;
        ring.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return ring;
}

// Each step turns by 144 degrees, two fifths of a circle, so the ring skips a corner each time and
// its five edges cross one another.
std::vector<Pt> Pentagram()
{
    std::vector<Pt> ring;
    for (int k = 0; k < 5; ++k) {
        double angle = M_PI / 2 + k * 4 * M_PI / 5;
        ring.push_back({10 * std::cos(angle), 10 * std::sin(angle)});
    }
    return ring;
}

// CoverageFault returns an empty string when nothing is wrong; comparing with "" makes a failure
// print the fault itself.
void ExpectCoversFilledArea(const std::vector<Pt>& ring, int rule, const tri_test::Outcome& outcome)
{
    EXPECT_EQ(tri_test::CoverageFault(ring, rule, outcome), "");
}

}  // namespace

TEST(TriangulationExport, RefusesBadArgumentsAndLeavesTheResultUntouched)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        std::vector<Pt> ring;
        std::int32_t count;  // given count, may differ from the ring's size
    };
    // Each row breaks one condition. In the last one all coordinates are finite, but 1e200 * 1e200
    // would be 1e400, beyond the largest double of about 1.8e308, so a finiteness check on the
    // coordinates alone would let it through.
    const std::vector<Case> cases = {
        {"no points", {}, 0},
        {"two points", {{0, 0}, {1, 1}}, 2},
        {"negative count", {{0, 0}, {1, 0}, {0, 1}}, -3},
        {"not a number", {{0, 0}, {nan, 0}, {0, 1}}, 3},
        {"infinite", {{0, 0}, {1, 0}, {0, -inf}}, 3},
        {"too large to multiply", {{0, 0}, {1e200, 0}, {0, 1}, {1, 1}}, 4},
    };
    for (const Case& c : cases) {
        std::vector<TPoint2D<double>> points = ToPoints(c.ring);
        TPolygon2D<double> polygon{points.data(), c.count};
        // The result pointer starts at a known object instead of null, so a refused call that
        // stored either null or a new list would be noticed.
        TTriangles2D<double> sentinel{};
        TTriangles2D<double>* result = &sentinel;
        EXPECT_EQ(Triangulation(&polygon, 0, &result), -1) << c.name;
        EXPECT_EQ(result, &sentinel) << c.name;
    }

    std::vector<TPoint2D<double>> points = ToPoints({{0, 0}, {1, 0}, {0, 1}});
    TPolygon2D<double> polygon{points.data(), 3};
    TTriangles2D<double>* result = nullptr;
    EXPECT_EQ(Triangulation(nullptr, 0, &result), -1);
    EXPECT_EQ(Triangulation(&polygon, 0, nullptr), -1);
    // The count is valid here, so the null point array alone has to cause the refusal.
    TPolygon2D<double> noPoints{nullptr, 3};
    EXPECT_EQ(Triangulation(&noPoints, 0, &result), -1);
    EXPECT_EQ(result, nullptr);
    ReleaseTriangulation(nullptr);  // ignored
}

TEST(TriangulationExport, FansConvexRingsFromTheFirstPointWhateverTheRule)
{
    // 7 is neither of the two fill rules used elsewhere, yet a convex ring must succeed with it
    // and give the same fan.
    for (int rule : {0, 1, 7}) {
        // The second triangle runs clockwise. The fan must keep its corner order and not turn it
        // round.
        for (const std::vector<Pt>& ring :
             {std::vector<Pt>{{0, 0}, {1, 0}, {0, 1}}, std::vector<Pt>{{0, 0}, {0, 1}, {1, 0}}, RegularPolygon(7, 3)}) {
            tri_test::Outcome outcome = Triangulate(ring, rule);
            ASSERT_EQ(outcome.status, 0);
            // The loop below indexes the triangles by ring position, so a wrong size has to end
            // the test here.
            ASSERT_EQ(outcome.triangles.size(), ring.size() - 2);
            // Triangle i takes corners 0, i + 1 and i + 2: seven points give five triangles, the
            // last from corners 0, 5 and 6. Writing i + 2 < size avoids subtracting from an
            // unsigned size.
            for (std::size_t i = 0; i + 2 < ring.size(); ++i) {
                const Tri& t = outcome.triangles[i];
                EXPECT_TRUE(t.a == ring[0] && t.b == ring[i + 1] && t.c == ring[i + 2]) << "rule " << rule;
            }
        }
    }
}

TEST(TriangulationExport, FanKeepsRepeatedAndCollinearPoints)
{
    // The repeated first point is a zero-length step: still convex, and the
    // fan keeps its triangle with two equal corners.
    tri_test::Outcome square = Triangulate({{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}, 0);
    ASSERT_EQ(square.status, 0);
    // Five given points make 5 - 2 = 3 triangles, because the fan counts the repeated point like
    // the others. TTriangles2DBase::Append would have dropped the third one for its coinciding
    // corners.
    ASSERT_EQ(square.triangles.size(), 3u);
    EXPECT_TRUE(square.triangles[2].a == (Pt{0, 0}) && square.triangles[2].c == (Pt{0, 0}));

    tri_test::Outcome line = Triangulate({{0, 0}, {1, 1}, {2, 2}}, 0);
    ASSERT_EQ(line.status, 0);
    ASSERT_EQ(line.triangles.size(), 1u);
    // The points have small whole coordinates, so the area can be compared with exactly zero.
    EXPECT_EQ(line.triangles[0].SignedArea(), 0.0);
}

TEST(TriangulationExport, ResultHoldsAtLeastItsTrianglesAndGrowsInSteps)
{
    // A convex ring of 200 points gives 198 triangles, more than one growth step of 128, so the
    // capacity can show that the list was sized for the fan in advance.
    std::vector<Pt> ring = RegularPolygon(200, 10);
    std::vector<TPoint2D<double>> points = ToPoints(ring);
    TPolygon2D<double> polygon{points.data(), 200};
    TTriangles2D<double>* result = nullptr;
    ASSERT_EQ(Triangulation(&polygon, 0, &result), 0);
    EXPECT_EQ(result->count, 198);
    // Capacity is not part of the plain struct handed to the caller; the cast goes to the list
    // type that the export really creates.
    EXPECT_EQ(static_cast<TTriangles2DBase<double>*>(result)->Capacity(), 198);
    // The caller owns the list. It must be released before result is reused below, or the first
    // list would leak.
    ReleaseTriangulation(result);

    // A comb with 100 teeth needs more than 128 triangles.
    std::vector<Pt> comb{{0, 0}, {201, 0}};
    // The loop walks back from right to left, adding a tip at height 5 and then a valley at height
    // 1. It adds 202 points to the first two, and after the last valley is removed 203 remain,
    // which makes 201 triangles.
    for (int i = 100; i >= 0; --i) {
        comb.push_back({2.0 * i + 1, 5});
        comb.push_back({2.0 * i, 1});
    }
    comb.pop_back();
    points = ToPoints(comb);
    polygon = {points.data(), static_cast<std::int32_t>(points.size())};
    ASSERT_EQ(Triangulation(&polygon, 0, &result), 0);
    EXPECT_EQ(result->count, static_cast<std::int32_t>(comb.size()) - 2);
    EXPECT_GT(result->count, 128);
    // The comb is not convex, so its list grows in whole steps of 128, unlike the fan's exact 198
    // above.
    EXPECT_EQ(static_cast<TTriangles2DBase<double>*>(result)->Capacity() % 128, 0);
    ReleaseTriangulation(result);
}

TEST(TriangulationExport, LShapedHexagonIsSplitAtItsReflexCorner)
{
    std::vector<Pt> ring{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    tri_test::Outcome outcome = Triangulate(ring, 0);
    ExpectCoversFilledArea(ring, 0, outcome);
    // A ring of six points without crossings needs 6 - 2 = 4 triangles, wherever the diagonals
    // fall.
    ASSERT_EQ(outcome.triangles.size(), 4u);
    // The piece cut off by the diagonal from (1,1) to (0,2).
    EXPECT_TRUE(ContainsTriangle(outcome.triangles, {{0, 2}, {1, 1}, {1, 2}}));
}

TEST(TriangulationExport, ConcaveRingWithItsFirstPointRepeatedGivesTheSameTriangles)
{
    std::vector<Pt> ring{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    std::vector<Pt> repeated = ring;
    // Repeating the first point makes the closing edge zero-length. That point has to merge with
    // the first one, or the triangle count would differ.
    repeated.push_back(ring.front());
    tri_test::Outcome plain = Triangulate(ring, 0);
    tri_test::Outcome closed = Triangulate(repeated, 0);
    ASSERT_EQ(closed.status, 0);
    // With equal counts, finding each plain triangle in the other list is enough; no search the
    // other way is needed.
    ASSERT_EQ(plain.triangles.size(), closed.triangles.size());
    for (const Tri& t : plain.triangles) EXPECT_TRUE(ContainsTriangle(closed.triangles, t));
}

TEST(TriangulationExport, MergeVertexIsJoinedToTheNextVertexBetweenItsPipelines)
{
    // (2,2) closes a notch from the left: both its neighbours come before it.
    std::vector<Pt> ring{{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 3}, {2, 2}, {0, 1}};
    tri_test::Outcome outcome = Triangulate(ring, 0);
    ExpectCoversFilledArea(ring, 0, outcome);
    EXPECT_EQ(outcome.triangles.size(), ring.size() - 2);
    bool joined = false;
    for (const Tri& t : outcome.triangles) {
        const Pt corners[3] = {t.a, t.b, t.c};
        bool hasMerge = std::find(std::begin(corners), std::end(corners), Pt{2, 2}) != std::end(corners);
        // After (2,2) the sweep next reaches x = 4, where (4,0) comes before (4,4) by its smaller
        // y. A triangle with both corners shows that the diagonal between them was drawn. Exact
        // comparison works if given corners come back unchanged.
        bool hasNext = std::find(std::begin(corners), std::end(corners), Pt{4, 0}) != std::end(corners);
        joined = joined || (hasMerge && hasNext);
    }
    EXPECT_TRUE(joined);
}

TEST(TriangulationExport, HoleInsideTheLastCornerOfAPieceIsCutOut)
{
    // Both outline edges of the triangle end at (9,8.6); the hole lies in the
    // wedge between them, to the left of their common end.
    std::vector<Pt> ring{{9, 8.6}, {2.3, 2.0}, {0.5, 0.4}, {0, 0.7}, {2.3, 2.0}, {9, 8.6}, {-1, 0}, {0, -1}};
    for (int rule : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "rule " << rule);
        ExpectCoversFilledArea(ring, rule, Triangulate(ring, rule));
    }
}

TEST(TriangulationExport, BowTieSplitsAtItsCrossingUnderBothRules)
{
    // The diagonals cross at (1,1), which is not a given point. The left loop runs
    // counterclockwise and the right one clockwise, so their winding numbers are 1 and -1: both
    // odd and both nonzero, and each rule fills both loops.
    std::vector<Pt> ring{{0, 0}, {2, 2}, {2, 0}, {0, 2}};
    for (int rule : {0, 1}) {
        tri_test::Outcome outcome = Triangulate(ring, rule);
        ASSERT_EQ(outcome.status, 0) << "rule " << rule;
        ASSERT_EQ(outcome.triangles.size(), 2u) << "rule " << rule;
        EXPECT_TRUE(ContainsTriangle(outcome.triangles, {{0, 0}, {0, 2}, {1, 1}})) << "rule " << rule;
        EXPECT_TRUE(ContainsTriangle(outcome.triangles, {{1, 1}, {2, 2}, {2, 0}})) << "rule " << rule;
    }
}

TEST(TriangulationExport, PentagramCentreIsAHoleOnlyByTheEvenOddRule)
{
    std::vector<Pt> star = Pentagram();
    tri_test::Outcome evenOdd = Triangulate(star, 0);
    ExpectCoversFilledArea(star, 0, evenOdd);
    // The ring winds twice round the centre. Two is even, so the pentagon in the middle stays open
    // and the five points are left as separate triangles.
    EXPECT_EQ(evenOdd.triangles.size(), 5u);  // the five points

    tri_test::Outcome nonzero = Triangulate(star, 1);
    ExpectCoversFilledArea(star, 1, nonzero);
    // Two is also nonzero, so the whole star is filled. Its outline has five tips and five
    // crossings, and ten vertices give 10 - 2 = 8 triangles.
    EXPECT_EQ(nonzero.triangles.size(), 8u);  // the outline of ten vertices
    // Checks the expected areas themselves: if FilledArea ignored the rule, the coverage checks
    // above could not tell the rules apart.
    EXPECT_GT(FilledArea(star, 1), FilledArea(star, 0));
}

TEST(TriangulationExport, RingWithoutCrossingsGivesTheSameTrianglesByBothRules)
{
    // Without crossings the winding number is 0 outside and the same odd value, 1 or -1, inside,
    // so the rules have to agree. The eight points give six triangles.
    std::vector<Pt> ring{{0, 0}, {6, 0}, {6, 4}, {4, 4}, {4, 1}, {2, 1}, {2, 5}, {0, 5}};
    tri_test::Outcome evenOdd = Triangulate(ring, 0);
    tri_test::Outcome nonzero = Triangulate(ring, 1);
    ASSERT_EQ(evenOdd.status, 0);
    ASSERT_EQ(nonzero.status, 0);
    ASSERT_EQ(evenOdd.triangles.size(), ring.size() - 2);
    ASSERT_EQ(nonzero.triangles.size(), evenOdd.triangles.size());
    for (const Tri& t : evenOdd.triangles) EXPECT_TRUE(ContainsTriangle(nonzero.triangles, t));
}

TEST(TriangulationExport, EdgeThroughAVertexMakesNoNewPoint)
{
    // (2,0) lies on the edge from (0,0) to (4,0).
    std::vector<Pt> ring{{0, 0}, {4, 0}, {4, 4}, {2, 0}, {0, 4}};
    for (int rule : {0, 1}) {
        tri_test::Outcome outcome = Triangulate(ring, rule);
        ExpectCoversFilledArea(ring, rule, outcome);
        for (const Tri& t : outcome.triangles) {
            for (const Pt& corner : {t.a, t.b, t.c}) {
                // Compares exactly, so even a computed crossing that misses (2,0) by a rounding
                // error would fail. The edge has to be split at the vertex already there.
                EXPECT_NE(std::find(ring.begin(), ring.end(), corner), ring.end()) << "rule " << rule;
            }
        }
    }
}

TEST(TriangulationExport, DegenerateRingsAreFilledCorrectly)
{
    struct Case {
        const char* name;
        std::vector<Pt> ring;
    };
    // The rules differ where the ring winds twice. The square walked twice is empty by the
    // even-odd rule and has area 16 by the nonzero rule; the two laps give 16 - 4 = 12 and 16. The
    // bridged hole runs against its outline, so it has winding number 0 and is open under both.
    const std::vector<Case> cases = {
        // A hole joined to the outline by a bridge walked both ways.
        {"hole by bridge", {{0, 0}, {4, 4}, {4, 6}, {6, 6}, {6, 4}, {4, 4}, {0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        // A zero-width spike pointing left, and one pointing right.
        {"spike left", {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 2}, {-2, 2}, {0, 2}}},
        {"spike right", {{0, 0}, {4, 0}, {4, 2}, {8, 2}, {4, 2}, {4, 4}, {0, 4}}},
        // A spike whose return stops short of its start.
        {"uneven spike", {{0, 0}, {6, 0}, {6, 2}, {2, 0}, {3, -3}}},
        // Two loops touching at one point.
        {"touching loops", {{0, 0}, {2, 2}, {4, 0}, {4, 4}, {2, 2}, {0, 4}}},
        // The same square walked twice.
        {"square twice", {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}, {4, 0}, {4, 4}, {0, 4}}},
        // A second, larger lap around the first one.
        {"two laps", {{1, 1}, {3, 1}, {3, 3}, {1, 3}, {1, 1}, {0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}}},
    };
    for (const Case& c : cases) {
        for (int rule : {0, 1}) {
            // Adds the case and the rule to a failure, which is raised inside a shared helper and
            // would otherwise not show which input caused it.
            SCOPED_TRACE(testing::Message() << c.name << ", rule " << rule);
            ExpectCoversFilledArea(c.ring, rule, Triangulate(c.ring, rule));
        }
    }
}

TEST(TriangulationExport, ConcaveRingBehindARepeatedPointIsNotFanned)
{
    // The reflex corner at (2,1) is visited twice in a row.
    std::vector<Pt> ring{{0, 0}, {4, 0}, {2, 1}, {2, 1}, {4, 4}, {0, 4}};
    for (int rule : {0, 1}) ExpectCoversFilledArea(ring, rule, Triangulate(ring, rule));
}

TEST(TriangulationExport, SmallAndFarAwayPolygonsKeepTheirShape)
{
    // Tolerances follow the coordinates' size: a concave ring a millionth of
    // a unit wide is not taken for a line, nor one far from the origin.
    const std::vector<Pt> shape{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    for (double scale : {1e-6, 1.0, 1e6}) {
        for (double offset : {0.0, 1e4}) {
            std::vector<Pt> ring;
            // Near 1e4 doubles are about 1.8e-12 apart, so the smallest shape, 2e-6 wide, still
            // spans about a million steps but has slightly moved corners.
            for (const Pt& p : shape) ring.push_back({offset + p.x * scale, offset + p.y * scale});
            for (int rule : {0, 1}) {
                tri_test::Outcome outcome = Triangulate(ring, rule);
                ASSERT_EQ(outcome.status, 0);
                // Taken from the ring after rounding, not from the ideal area of 3 * scale *
                // scale, which the moved corners no longer enclose exactly.
                double expected = FilledArea(ring, rule);
                // The tolerance is relative, because the areas range from about 3e-12 to 3e12 and
                // no fixed one would suit both ends.
                EXPECT_NEAR(tri_test::TotalArea(outcome.triangles), expected, expected * 1e-9)
                    << "scale " << scale << " offset " << offset << " rule " << rule;
            }
        }
    }
}
