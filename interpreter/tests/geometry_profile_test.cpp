// Arcs turned into path points at 5-degree steps.
#include "geometry/profile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// Builds a counter-clockwise quarter circle of radius 10 around the origin with its sweep already
// calculated, as Generate needs it. The caller owns the arc and hands it to a profile. The check
// is an EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
std::unique_ptr<CGraphicCircle> QuarterArc(double startZ, double endZ, short plane = 0)
{
    auto arc = std::make_unique<CGraphicCircle>(VECTOR3D(10, 0, startZ), VECTOR3D(0, 10, endZ), VECTOR3D(),
                                                VECTOR3D(-10, 0, 0), 0, 0, false, plane);
    EXPECT_TRUE(arc->FromCentreOffset());
    return arc;
}

TEST(ProfileCircleTest, QuarterCircleGivesTwentyOnePoints)
{
    CProfileCircle profile(QuarterArc(0, 0));
    // This point is already in the list and must stay at index 0, so the arc's own points begin at
    // index 1.
    PathPoints points{VECTOR3D(-1, -1, -1)};
    ASSERT_TRUE(profile.Generate(points));
    ASSERT_EQ(points.size(), 1u + 21u);  // appended after what was there
    // 90 degrees in steps of 5 give 18 steps and so 19 points, counting the start. The closing
    // point and the end point bring the total to 21.
    for (int i = 0; i <= 18; ++i) {
        const double theta = i * kPi / 36;
        EXPECT_NEAR(points[1 + i].x, 10 * std::cos(theta), 1e-12) << i;
        EXPECT_NEAR(points[1 + i].y, 10 * std::sin(theta), 1e-12) << i;
    }
    EXPECT_NEAR(points[20].x, points[19].x, 1e-12);  // the closing point repeats 90 degrees
    EXPECT_NEAR(points[20].y, points[19].y, 1e-12);
    EXPECT_EQ(points[21].x, 0);  // the end point as given
    EXPECT_EQ(points[21].y, 10);
    // The profile also keeps the points in its own element, without the one the caller's list held
    // before.
    EXPECT_EQ(profile.Element().points.size(), 21u);
}

TEST(ProfileCircleTest, HelixDescendsEvenly)
{
    CProfileCircle profile(QuarterArc(0, -9));
    PathPoints points;
    ASSERT_TRUE(profile.Generate(points));
    ASSERT_EQ(points.size(), 21u);
    // The drop of 9 is spread over 18 steps, 0.5 each. The closing point and the end point then
    // both lie at the full depth.
    for (int i = 0; i <= 18; ++i) EXPECT_NEAR(points[i].z, -0.5 * i, 1e-12) << i;
    EXPECT_EQ(points[19].z, -9);
    EXPECT_EQ(points[20].z, -9);
}

TEST(ProfileCircleTest, ArcsShorterThanAStepAndFullCircles)
{
    // 12 degrees clockwise: 0, -5, -10, -12 and the end point.
    const double a = 12 * kPi / 180;
    auto arc = std::make_unique<CGraphicCircle>(VECTOR3D(10, 0, 0), VECTOR3D(10 * std::cos(a), -10 * std::sin(a), 0),
                                                VECTOR3D(), VECTOR3D(-10, 0, 0), 0, 0, true, 0);
    ASSERT_TRUE(arc->FromCentreOffset());
    CProfileCircle shortArc(std::move(arc));
    PathPoints points;
    ASSERT_TRUE(shortArc.Generate(points));
    ASSERT_EQ(points.size(), 5u);
    // Two whole steps fit into 12 degrees, which gives 0, -5 and -10; the closing point adds the
    // remaining 2 degrees. The fifth point, the end as given, is not in this list.
    const double expected[] = {0, -5, -10, -12};
    for (int i = 0; i < 4; ++i) {
        const double theta = expected[i] * kPi / 180;
        EXPECT_NEAR(points[i].x, 10 * std::cos(theta), 1e-12);
        EXPECT_NEAR(points[i].y, 10 * std::sin(theta), 1e-12);
    }

    // Start and end coincide, which FromCentreOffset reads as a sweep of 360 degrees.
    auto circle = std::make_unique<CGraphicCircle>(VECTOR3D(10, 0, 0), VECTOR3D(10, 0, 0), VECTOR3D(),
                                                   VECTOR3D(-10, 0, 0), 0, 0, false, 0);
    ASSERT_TRUE(circle->FromCentreOffset());
    CProfileCircle full(std::move(circle));
    points.clear();
    ASSERT_TRUE(full.Generate(points));
    EXPECT_EQ(points.size(), 75u);  // 73 steps, the closing point and the end point
}

TEST(ProfileCircleTest, PointsAreStoredInMachineOrder)
{
    struct Case {
        short plane;
        int xFrom, yFrom, zFrom;  // which plane coordinate lands in X, Y, Z
    };
    // Plane 1 exchanges the second and third coordinates and plane 2 the first and third, so the
    // plane point (10, 0, 3) is stored as (10, 3, 0) and (3, 0, 10).
    const Case cases[] = {{0, 0, 1, 2}, {1, 0, 2, 1}, {2, 2, 1, 0}};
    for (const Case& c : cases) {
        CProfileCircle profile(QuarterArc(3, 3, c.plane));
        PathPoints points;
        ASSERT_TRUE(profile.Generate(points));
        const VECTOR3D plane(10, 0, 3);  // the first point in plane coordinates
        EXPECT_NEAR(points[0].x, plane[c.xFrom], 1e-12);
        EXPECT_NEAR(points[0].y, plane[c.yFrom], 1e-12);
        EXPECT_NEAR(points[0].z, plane[c.zFrom], 1e-12);
    }
}

TEST(ProfileCircleTest, UnusableSweepsGenerateNothing)
{
    // Besides the values that give no usable number of steps, -7 is refused because it goes beyond
    // one full turn of about 6.283.
    for (double sweep : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300,
                         -7.0}) {
        auto arc = QuarterArc(0, 0);
        // The arc is valid until here, so the sweep alone can be the reason for the refusal.
        arc->sweep = sweep;
        CProfileCircle profile(std::move(arc));
        PathPoints points;
        EXPECT_FALSE(profile.Generate(points)) << sweep;
        EXPECT_TRUE(points.empty());
    }
}

TEST(ProfileTest, StyleAndOwnership)
{
    // The arguments are the style's kind, the line width and the colour. The colour comes as three
    // components, so alpha keeps its default of 0.
    CProfileCircle profile(-1, 1.0f, VECTOR3D(1, 0, 0), QuarterArc(0, 0, 2));
    EXPECT_EQ(profile.Element().style.colour.r, 1.0f);
    EXPECT_EQ(profile.Element().style.colour.a, 0.0f);
    EXPECT_EQ(profile.Element().style.width, 1.0f);
    EXPECT_EQ(profile.Element().style.primitive, 3);
    EXPECT_EQ(profile.Element().style.kind, -1);
    ASSERT_NE(profile.GetGraphic(), nullptr);
    EXPECT_EQ(profile.GetGraphic()->plane, 2);

    CProfile plain(std::make_unique<CGraphic>(VECTOR3D(), VECTOR3D(1, 2, 3), 1));
    PathPoints points;
    // The base profile has no rule for making points from its element, so it reports failure;
    // points can still be added one by one.
    EXPECT_FALSE(plain.Generate(points));
    plain.AddPoint(VECTOR3D(1, 2, 3));
    ASSERT_EQ(plain.Element().points.size(), 1u);
    // AddPoint converts to machine order as well: plane 1 exchanges Y and Z, so (1, 2, 3) is
    // stored as (1, 3, 2).
    EXPECT_EQ(plain.Element().points[0].y, 3);
    EXPECT_EQ(plain.Element().points[0].z, 2);
}

}  // namespace
