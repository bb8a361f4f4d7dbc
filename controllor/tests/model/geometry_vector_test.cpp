// The model's point operations, the planar rotation and whole-outline moves.
#include <controllor/geometry.h>
#include <controllor/surface_vertex.h>
#include <controllor/vector3d.h>

#include <gtest/gtest.h>

#include "vector_expect.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;


TEST(geometry_Vector, ToIntegerXYTruncatesTowardZero) {
    struct Case {
        VECTOR3D v;
        int scale;
        std::int64_t x;
        std::int64_t y;
    };
    const Case cases[] = {
        {{1.234567891, -2.5, 9.0}, 100000, 123456, -250000},
        {{-0.999999, 0.999999, 0.0}, 1, 0, 0},
        {{-1.75, 3.99, 0.0}, 10, -17, 39},
        // Beyond the 64-bit range and NaN give defined answers.
        {{1e300, -1e300, 0.0}, 1000, std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()},
        {{std::nan(""), 2.0, 0.0}, 3, 0, 6},
    };
    for (const Case& c : cases) {
        const IntegerXY result = ToIntegerXY(c.v, c.scale);
        // The streamed component names the failing case, since the loop gives all cases the same
        // line.
        EXPECT_EQ(result.x, c.x) << c.v.x;
        EXPECT_EQ(result.y, c.y) << c.v.y;
    }
}

// The distance is the return value, and the foot of the perpendicular comes back through the last
// argument. Starting foot at (7, 7, 7) makes it visible whether the call wrote to it.
TEST(geometry_Vector, DistanceToLine) {
    VECTOR3D foot(7.0, 7.0, 7.0);
    EXPECT_DOUBLE_EQ(DistanceToLine({0, 5, 0}, {0, 0, 0}, {1, 0, 0}, foot), 5.0);
    ExpectNear(foot, {0, 0, 0});

    // The line runs along x through (1, 1, 2), so the foot takes x from the point and y and z from
    // the line, which leaves |3 - 1| = 2.
    EXPECT_DOUBLE_EQ(DistanceToLine({4, 3, 2}, {1, 1, 2}, {1, 0, 0}, foot), 2.0);
    ExpectNear(foot, {4, 1, 2});

    // A zero direction: the distance to the line's point; the foot is untouched.
    foot = VECTOR3D(7.0, 7.0, 7.0);
    EXPECT_DOUBLE_EQ(DistanceToLine({3, 4, 0}, {0, 0, 0}, {0, 0, 0}, foot), 5.0);
    ExpectNear(foot, {7, 7, 7});
    // Negative zeros count as a zero direction too, so this is again the distance to the line's
    // point, 3 - 1 = 2.
    EXPECT_DOUBLE_EQ(DistanceToLine({1, 2, 3}, {1, 2, 1}, {-0.0, 0.0, -0.0}, foot), 2.0);
}

// The comparison is exact, without a tolerance: -0.0 equals zero, but 1e-300 does not.
TEST(geometry_Vector, IsZeroOnlyForAllThreeZero) {
    EXPECT_TRUE(IsZero(VECTOR3D()));
    EXPECT_TRUE(IsZero(VECTOR3D(-0.0, 0.0, -0.0)));
    EXPECT_FALSE(IsZero(VECTOR3D(1.0, 0.0, 0.0)));
    EXPECT_FALSE(IsZero(VECTOR3D(0.0, 0.0, 1e-300)));
}

TEST(geometry_Vector, SmallOperations) {
    VECTOR3D v;
    // 1.5 and -2.25 are exact in binary, so they can be compared as doubles; 0.1f is not.
    Set(v, 1.5f, -2.25f, 0.1f);
    EXPECT_EQ(v.x, 1.5);
    EXPECT_EQ(v.y, -2.25);
    EXPECT_EQ(v.z, static_cast<double>(0.1f));  // widened, not re-rounded

    ExpectNear(Negate({1, -2, 3}), {-1, 2, -3});

    VECTOR3D moved(1, 1, 1);
    // The direction is scaled and added, not normalised first: 1 + 2.5 * -2 = -4.
    MoveAlong(moved, 2.5, {0, 0, -2});
    ExpectNear(moved, {1, 1, -4});

    VECTOR3D turned(2, 0, 5);
    RotateZ(turned, kPi / 2);
    ExpectNear(turned, {0, 2, 5});

    VECTOR3D mirrored(1, 3, 2);
    // The coordinate becomes 10 - y, so 3 goes to 7. The argument is the sum of old and new y, not
    // the position of the mirror plane.
    MirrorY(mirrored, 10);
    ExpectNear(mirrored, {1, 7, 2});
}

TEST(geometry_Vector, Rotate2DIsCounterClockwise) {
    const CGeometry<double> geometry;
    double x = 0;
    double y = 0;
    geometry.Rotate2D(1.0, 0.0, kPi / 2, x, y);
    // The double nearest to pi / 2 is not exact, so its cosine is a tiny non-zero number and x
    // needs a tolerance.
    EXPECT_NEAR(x, 0.0, 1e-15);
    EXPECT_NEAR(y, 1.0, 1e-15);
    geometry.Rotate2D(3.0, 4.0, kPi, x, y);
    EXPECT_NEAR(x, -3.0, 1e-14);
    EXPECT_NEAR(y, -4.0, 1e-14);
}

// A translation also flips the normal, here from (0, 1, 0) to (0, -1, 0), so moving a vertex twice
// gives the first normal back.
TEST(geometry_Vertex, TranslateTurnsTheNormalRound) {
    SurfaceVertex vertex(1, 2, 3);
    vertex.SetNormal({0, 1, 0});
    vertex.Translate({10, 0, -1});
    ExpectNear(vertex.Position(), {11, 2, 2});
    ExpectNear(vertex.Normal(), {0, -1, 0});
}

TEST(geometry_Vertex, RotationsAboutTheAxes) {
    SurfaceVertex about_y(1, 7, 0);
    about_y.RotateY(kPi / 2);  // (x, z) turned: x goes to z
    ExpectNear(about_y.Position(), {0, 7, 1});

    const SurfaceVertex about_z = SurfaceVertex::TurnedAboutZ({2, 0, 9}, kPi);
    // The angle is taken as a float, so the result is off by float rounding.
    ExpectNear(about_z.Position(), {-2, 0, 9}, 1e-6);

    // Unlike TurnedAboutZ, which returns a new vertex, this turns the vertices of the list in
    // place.
    SurfaceVertexList outline{{1, 0, 0}, {0, 0, 1}};
    RotateOutlineY(outline, kPi);
    ExpectNear(outline[0].Position(), {-1, 0, 0});
    ExpectNear(outline[1].Position(), {0, 0, -1});
}

// The sizes cover an empty list, a single vertex, an even count and an odd count whose middle
// vertex stays put. Vertex m starts with x = m, so with n = 4 index 0 must end up holding 3.
TEST(geometry_Vertex, ReverseOutline) {
    for (const int n : {0, 1, 4, 5}) {
        SurfaceVertexList outline;
        for (int m = 0; m < n; ++m) outline.emplace_back(m, 0, 0);
        ReverseOutline(outline);
        // A wrong size has to stop the test here, because the next loop indexes up to n - 1.
        ASSERT_EQ(static_cast<int>(outline.size()), n);
        for (int m = 0; m < n; ++m) EXPECT_EQ(outline[m].x(), n - 1 - m) << "n " << n << " at " << m;
    }
}

}  // namespace
