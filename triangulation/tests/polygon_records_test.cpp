// Vertex and edge records, their checks, the records built from a ring, the
// convexity test and the triangulation of one monotone piece.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TPolygon2DComplexE.h"
#include "TPolygon2DConvex.h"
#include "TPolygon2DMonotone.h"

namespace {

using Vertex = TVertex2D<double>;
using Edge = TEdge2D<double>;
using Base = TPolygon2DBase<double>;

// The edge links keep their defaults, which Classify reads as Isolated until a test sets them.
Vertex MakeVertex(double x, double y, unsigned copy = 0)
{
    Vertex v;
    v.x = v.outX = x;
    v.y = v.outY = y;
    v.copy = copy;
    return v;
}

bool IsConvex(const std::vector<TPoint2D<double>>& ring)
{
    return TPolygon2DConvex<double>::IsConvex(ring.data(), static_cast<std::int32_t>(ring.size()));
}

}  // namespace

TEST(PolygonRecords, EdgeChecksRaiseTheFormattedInternalError)
{
    Vertex a = MakeVertex(0, 0);
    Vertex b = MakeVertex(1, 0);
    // A separate object with the same position and copy number as a, so the two ends tie in sweep
    // order although their addresses differ.
    Vertex twin = MakeVertex(0, 0, 0);
    Edge e;
    try {
        Base::SetEnds(&e, &a, nullptr, false);
        // Reached if SetEnds returns normally; without it a missing exception would let the test
        // pass.
        FAIL() << "no error";
    } catch (const TTriangulationError& error) {
        // Searching backwards from position 0 can match at the very start alone, so a result of 0
        // means the text begins with this prefix.
        EXPECT_EQ(error.Text().rfind("exception happens at file ", 0), 0u);
        EXPECT_NE(error.Text().find("TPolygon2DBase"), std::string::npos);
        EXPECT_NE(error.Text().find(" on line "), std::string::npos);
    }
    // The last argument decides whether ends that coincide are accepted: the same pair throws with
    // false and passes with true.
    EXPECT_THROW(Base::SetEnds(&e, &a, &twin, false), TTriangulationError);
    EXPECT_NO_THROW(Base::SetEnds(&e, &a, &twin, true));
    // The ends are given in reverse, and SetEnds sorts them: a at x = 0 becomes lower and b at x =
    // 1 upper.
    Base::SetEnds(&e, &b, &a, false);
    EXPECT_EQ(e.lower, &a);
    EXPECT_EQ(e.upper, &b);
    Vertex c = MakeVertex(2, 2);
    // From here the edge runs from a to b, and c is neither end, so asking for the end opposite c
    // or replacing c must fail.
    EXPECT_THROW(Base::OtherEnd(&c, &e), TTriangulationError);
    EXPECT_THROW(Base::ReplaceEnd(&e, &c, &a), TTriangulationError);
    // The upper end has to come strictly after the lower one. Here a already is the lower end, and
    // the next vertex, at x = -1, comes before it.
    EXPECT_THROW(Base::SetUpperEnd(&e, &a), TTriangulationError);
    Vertex before = MakeVertex(-1, 0);
    EXPECT_THROW(Base::SetUpperEnd(&e, &before), TTriangulationError);
    // c has no edges, so there is no link to e that could be replaced.
    EXPECT_THROW(Base::ReplaceEdge(&c, &e, &e), TTriangulationError);
}

TEST(PolygonRecords, ReplacingAnEndKeepsTheWayTheRingRuns)
{
    Vertex a = MakeVertex(0, 0);
    Vertex b = MakeVertex(2, 0);
    Vertex past = MakeVertex(-1, 0);
    Edge e;
    Base::SetEnds(&e, &a, &b, false);
    e.direction = 1;  // the ring runs from a to b
    // The new end at x = -1 comes before a, so a changes from lower to upper end. The sign of
    // direction has to flip with it, or the ring would seem to run towards a.
    Base::ReplaceEnd(&e, &b, &past);
    EXPECT_EQ(e.lower, &past);
    EXPECT_EQ(e.upper, &a);
    EXPECT_EQ(e.direction, -1);  // still from a to the new end
}

TEST(PolygonRecords, ClassifiesByTheNeighboursSweepOrder)
{
    Vertex v = MakeVertex(1, 1);
    Vertex left = MakeVertex(0, 5);
    Vertex right = MakeVertex(2, 0);
    Vertex above = MakeVertex(1, 2);  // equal x: later by y
    Edge e1, e2;
    EXPECT_EQ(Base::Classify(&v), TVertexKind::Isolated);
    v.edge1 = &e1;
    v.edge2 = &e2;
    Base::SetEnds(&e1, &left, &v, false);
    Base::SetEnds(&e2, &v, &right, false);
    // One neighbour comes before v and one after it, so the boundary passes through v in sweep
    // order.
    EXPECT_EQ(Base::Classify(&v), TVertexKind::Regular);
    Base::SetEnds(&e1, &above, &v, false);
    // Both neighbours now come later: right by its x, above by its larger y at equal x.
    EXPECT_EQ(Base::Classify(&v), TVertexKind::Minimum);
    Base::SetEnds(&e1, &left, &v, false);
    // Both edges now lead to the same earlier vertex, yet they remain two records, and Classify
    // looks at where their other ends lie.
    Base::SetEnds(&e2, &left, &v, false);
    EXPECT_EQ(Base::Classify(&v), TVertexKind::Maximum);
}

TEST(PolygonRecords, RingMergesPointsThatCoincideAndDropsARepeatedFirstPoint)
{
    struct Case {
        const char* name;
        std::vector<TPoint2D<double>> ring;
        std::size_t vertices;
    };
    // Doubles just above 1 are about 2.2e-16 apart, so 1 + 2.2e-15 is still a different number
    // from 1. The second case therefore merges through a tolerance and not through rounding, and
    // the third shows that 3e-15 is already outside it.
    const std::vector<Case> cases = {
        {"plain", {{0, 0}, {1, 0}, {1, 1}, {0.5, 0.2}, {0, 1}}, 5},
        {"within 2.2e-15", {{0, 0}, {1, 0}, {1 + 2.2e-15, 2.2e-15}, {1, 1}, {0.5, 0.2}, {0, 1}}, 5},
        {"3e-15 apart", {{0, 0}, {1, 0}, {1 + 3e-15, 0}, {1, 1}, {0.5, 0.2}, {0, 1}}, 6},
        {"first repeated", {{0, 0}, {1, 0}, {1, 1}, {0.5, 0.2}, {0, 1}, {0, 0}}, 5},
    };
    for (const Case& c : cases) {
        TPolygon2DComplexE<double> polygon(c.ring.data(), static_cast<std::int32_t>(c.ring.size()), false);
        EXPECT_EQ(polygon.Vertices().size(), c.vertices) << c.name;
        // A closed ring has as many edges as vertices, so a merged point must take its edge with
        // it.
        EXPECT_EQ(polygon.Edges().size(), c.vertices) << c.name;
        for (const auto& v : polygon.Vertices()) {
            // This has to stop the test on a null link, because the next check hands both edges to
            // HasEnd.
            ASSERT_TRUE(v->edge1 != nullptr && v->edge2 != nullptr) << c.name;
            EXPECT_TRUE(HasEnd(v->edge1, v.get()) && HasEnd(v->edge2, v.get())) << c.name;
        }
    }
}

TEST(PolygonRecords, ConvexityTest)
{
    struct Case {
        const char* name;
        std::vector<TPoint2D<double>> ring;
        bool convex;
    };
    // Turning the same way at each corner is not enough to be convex: the pentagram turns 5 times
    // by 144 degrees and the double square 8 times by 90, which is 720 degrees instead of 360. The
    // doubled reflex corner has a zero-length step beside each visit, so neither visit shows the
    // turn from its immediate neighbours.
    const std::vector<Case> cases = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true},
        {"square, first point repeated", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, true},
        {"collinear points on the sides", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 1}}, true},
        {"three points on a line", {{0, 0}, {1, 1}, {2, 2}}, true},
        {"a line walked back", {{0, 0}, {2, 0}, {1, 0}}, true},
        {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, false},
        {"pentagram", {{0, 10}, {5.9, -8.1}, {-9.5, 3.1}, {9.5, 3.1}, {-5.9, -8.1}}, false},
        {"square walked twice", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {1, 0}, {1, 1}, {0, 1}}, false},
        {"reflex corner visited twice in a row", {{0, 0}, {4, 0}, {2, 1}, {2, 1}, {4, 4}, {0, 4}}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsConvex(c.ring), c.convex) << c.name;
}

TEST(PolygonRecords, MonotonePieceIsTriangulatedFromItsTwoChains)
{
    // Chains a-b (upper) and a-c-b (lower).
    Vertex a = MakeVertex(0, 0);
    Vertex b = MakeVertex(3, 0);
    Vertex c = MakeVertex(1, -2);
    Edge ab, ac, cb;
    Base::SetEnds(&ab, &a, &b, false);
    Base::SetEnds(&ac, &a, &c, false);
    Base::SetEnds(&cb, &c, &b, false);
    // Both edges start at a, the first vertex of the piece; the last argument differs for each
    // piece built here.
    TPolygon2DMonotone<double> piece(&ab, &ac, 0);
    // cb carries the lower chain on from c, where ac ends, while ab is still the edge of the upper
    // chain.
    ASSERT_TRUE(piece.Advance(&cb, &ab, false));
    // Closing has to come before Triangulate; the piece left open at the end of this test throws.
    piece.Close();
    TTriangles2DBase<double> result(0);
    piece.Triangulate(result);
    ASSERT_EQ(result.count, 1);
    const TTriangle2D<double>& t = result.triangles[0];
    // Half the absolute cross product, since the triangle may run either way round. For (0,0),
    // (3,0), (1,-2) this is |3 * -2 - 0 * 1| / 2 = 3.
    EXPECT_DOUBLE_EQ(std::fabs((t.b.x - t.a.x) * (t.c.y - t.a.y) - (t.b.y - t.a.y) * (t.c.x - t.a.x)) / 2, 3.0);

    // Two chains along the same edges enclose nothing.
    Edge again;
    Base::SetEnds(&again, &a, &b, false);
    TPolygon2DMonotone<double> flat(&ab, &again, 1);
    flat.Close();
    TTriangles2DBase<double> none(0);
    flat.Triangulate(none);
    EXPECT_EQ(none.count, 0);

    TPolygon2DMonotone<double> open(&ab, &ac, 2);
    EXPECT_THROW(open.Triangulate(none), TTriangulationError);
}
