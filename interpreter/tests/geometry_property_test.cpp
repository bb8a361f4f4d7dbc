// Properties of the arc calculations over many random cases (fixed seed).
#include "geometry/geometry.h"
#include "geometry/profile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kCases = 2000;

// Supplies the random cases. The test framework builds a new fixture for each test, so each one
// starts from the same seed, and the index printed on failure identifies the same case in a
// repeated run of the same build.
class GeometryPropertyTest : public ::testing::Test {
protected:
    double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }
    bool Coin() { return std::bernoulli_distribution(0.5)(random_); }
    // Z is 0, so the three-dimensional distances used in the checks equal the distances in the
    // plane.
    VECTOR3D Point() { return VECTOR3D(Uniform(-100, 100), Uniform(-100, 100), 0); }

    std::mt19937 random_{20240511u};
};

TEST_F(GeometryPropertyTest, RadiusArcsReachBothEndsOnTheChosenSide)
{
    CGeometry<double> g;
    for (int i = 0; i < kCases; ++i) {
        const VECTOR3D start = Point();
        VECTOR3D end = Point();
        const double chord = VECTOR3D::Distance(start, end);
        // Points that nearly coincide give no reliable chord direction, so such a case is skipped.
        if (chord < 1e-3) continue;
        // The radius is at least 1.0001 times half the chord, so a solution exists in each case.
        // Factors up to 20 add very flat arcs, whose centre lies far from the chord.
        const double magnitude = chord / 2 * Uniform(1.0001, 20);
        const double r = Coin() ? magnitude : -magnitude;
        const bool clockwise = Coin();
        double cx = 0, cy = 0, sweep = 0;
        ASSERT_TRUE(g.ArcFromRadius(start.x, start.y, end.x, end.y, r, clockwise, cx, cy, sweep, true)) << i;
        const VECTOR3D centre(cx, cy, 0);
        // Rounding errors grow with the radius, which can exceed 2000 here, so the tolerance is
        // relative to it.
        const double tolerance = 1e-9 * magnitude;
        EXPECT_NEAR(VECTOR3D::Distance(centre, start), magnitude, tolerance) << i;
        EXPECT_NEAR(VECTOR3D::Distance(centre, end), magnitude, tolerance) << i;
        const bool right = VECTOR3D::Cross2D(end - start, centre - start) < 0;
        // The radius is never zero here, so this is the same side rule as in the sign table: right
        // for clockwise with a positive radius or counter-clockwise with a negative one.
        EXPECT_EQ(right, clockwise == (r > 0)) << i;
        EXPECT_EQ(sweep < 0, clockwise) << i;
        // A positive radius selects the arc of at most half a turn and a negative one the arc of
        // at least half a turn. The slack covers sweeps that round to just past 180 degrees.
        if (r > 0) EXPECT_LE(std::fabs(sweep), kPi + 1e-12) << i;
        else EXPECT_GE(std::fabs(sweep), kPi - 1e-12) << i;

        // The arc from the same data sweeps the same angle and its profile
        // stays on the circle, ending exactly at the end point.
        auto arc = std::make_unique<CGraphicCircle>(start, end, centre, VECTOR3D(), r, 0, clockwise, 0);
        ASSERT_TRUE(arc->UpdateSweep());
        EXPECT_NEAR(arc->sweep, sweep, 1e-8) << i;
        CProfileCircle profile(std::move(arc));
        PathPoints points;
        ASSERT_TRUE(profile.Generate(points));
        // The conversion cuts off the unfinished step. A sweep of 1 radian, about 57.3 degrees,
        // has 11 whole steps: 12 points with the start, then the closing point and the end point,
        // 14 in all.
        const std::size_t steps = static_cast<std::size_t>(std::fabs(sweep) / (kPi / 36));
        ASSERT_EQ(points.size(), steps + 3) << i;
        for (const VECTOR3D& p : points) EXPECT_NEAR(VECTOR3D::Distance(centre, p), magnitude, tolerance) << i;
        // The last point but one is calculated from the sweep, so it meets the end within the
        // tolerance only; the last is the given end itself and is compared exactly.
        EXPECT_NEAR(VECTOR3D::Distance(points[points.size() - 2], end), 0, tolerance) << i;
        EXPECT_EQ(points.back().x, end.x);
        EXPECT_EQ(points.back().y, end.y);
    }
}

TEST_F(GeometryPropertyTest, CentreOffsetArcsRecoverTheirSweep)
{
    for (int i = 0; i < kCases; ++i) {
        const VECTOR3D centre = Point();
        const double radius = Uniform(0.01, 50);
        const double a0 = Uniform(-kPi, kPi);
        // The sweep keeps 0.01 away from zero and from a full turn. There the ends nearly meet,
        // and a rounding error could turn a tiny arc into a full circle or the reverse.
        const double magnitude = Uniform(0.01, 2 * kPi - 0.01);
        const bool clockwise = Coin();
        const double sweep = clockwise ? -magnitude : magnitude;
        const VECTOR3D start = centre + VECTOR3D(std::cos(a0), std::sin(a0), 0) * radius;
        const VECTOR3D end = centre + VECTOR3D(std::cos(a0 + sweep), std::sin(a0 + sweep), 0) * radius;
        // The centre argument is left at the origin, so the arc can find the real centre only
        // through the offset from the start point.
        CGraphicCircle arc(start, end, VECTOR3D(), centre - start, 0, 0, clockwise, 0);
        ASSERT_TRUE(arc.FromCentreOffset()) << i;
        EXPECT_NEAR(arc.radius, radius, 1e-9) << i;
        EXPECT_NEAR(arc.sweep, sweep, 1e-8) << i;
    }
}

}  // namespace
