// Straight and circular elements and the plane calculator.
#include "geometry/geometry.h"
#include "geometry/graphic_circle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

void ExpectNear(const VECTOR3D& v, double x, double y, double z, double tolerance = 1e-12)
{
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
    EXPECT_NEAR(v.z, z, tolerance);
}

// Builds an arc in plane 0 whose centre is given directly. The centre offset and sweep stay zero,
// so a test must call FromRadius or UpdateSweep before it can rely on the sweep.
CGraphicCircle Arc(VECTOR3D start, VECTOR3D end, VECTOR3D centre, bool clockwise, double radius = 0.0)
{
    return CGraphicCircle(start, end, centre, VECTOR3D(), radius, 0.0, clockwise, 0);
}

TEST(GraphicTest, OffsetMovesToTheLeftForPositiveDistances)
{
    struct Case {
        VECTOR3D start, end;
        double d;
        VECTOR3D offStart, offEnd;
    };
    // Left is the travel direction turned by 90 degrees counter-clockwise. In the fourth row the
    // direction (-3, -4) has length 5 and its left normal is (4, -3) / 5, so a distance of 5 moves
    // both ends by (4, -3). Z is never changed. An element without length in the plane still
    // moves: towards -Y if it runs along Z, towards -X if its ends coincide.
    const Case cases[] = {
        {{0, 0, 0}, {10, 0, 0}, 2, {0, 2, 0}, {10, 2, 0}},
        {{0, 0, 0}, {10, 0, 0}, -2, {0, -2, 0}, {10, -2, 0}},
        {{0, 0, 0}, {0, 10, 0}, 2, {-2, 0, 0}, {-2, 10, 0}},
        {{0, 0, 3}, {-3, -4, 3}, 5, {4, -3, 3}, {1, -7, 3}},
        // Along the perpendicular axis only, and no length at all.
        {{1, 1, 5}, {1, 1, 0}, 2, {1, -1, 5}, {1, -1, 0}},
        {{1, 1, 5}, {1, 1, 5}, 2, {-1, 1, 5}, {-1, 1, 5}},
    };
    for (const Case& c : cases) {
        CGraphic line(c.start, c.end, 0);
        line.Offset(c.d);
        ExpectNear(line.start, c.offStart.x, c.offStart.y, c.offStart.z);
        ExpectNear(line.end, c.offEnd.x, c.offEnd.y, c.offEnd.z);
        EXPECT_EQ(line.kind, kGraphicLine);
    }
}

TEST(GraphicTest, ReverseVectorAngleAndFlatness)
{
    // The end differs in Z by 1e-17, which still counts as flat; the 1e-9 further down does not.
    const CGraphic line(VECTOR3D(1, 1, 0), VECTOR3D(0, 2, 1e-17), 2);
    // The reverse vector is start minus end, (1, -1), so its angle is -45 degrees.
    ExpectNear(line.ReverseVector(), 1, -1, -1e-17);
    EXPECT_DOUBLE_EQ(line.ReverseAngle(), -kPi / 4);
    EXPECT_TRUE(line.IsFlat());
    EXPECT_FALSE(CGraphic(VECTOR3D(0, 0, 0), VECTOR3D(0, 0, 1e-9), 0).IsFlat());
    EXPECT_EQ(line.plane, 2);
    // A copy through the base keeps its class.
    const CGraphicCircle arc = Arc({10, 0, 0}, {0, 10, 0}, {0, 0, 0}, false, 10);
    // The cast makes the call go through the base class, so the copy is a full arc only if Clone
    // dispatches on the real type.
    const auto copy = static_cast<const CGraphic&>(arc).Clone();
    ASSERT_NE(dynamic_cast<CGraphicCircle*>(copy.get()), nullptr);
    EXPECT_EQ(copy->kind, kGraphicArc);
}

TEST(GeometryTest, CentreFromRadiusChordTolerances)
{
    CGeometry<double> g;
    double cx = 99, cy = 99;
    // The chord of 10 equals the diameter, so the centre can only be the midpoint, and both
    // directions give the same answer.
    ASSERT_TRUE(g.CentreFromRadius(0, 0, 10, 0, 5, true, cx, cy));
    EXPECT_DOUBLE_EQ(cx, 5);
    EXPECT_DOUBLE_EQ(cy, 0);
    ASSERT_TRUE(g.CentreFromRadius(0, 0, 10, 0, 5, false, cx, cy));
    EXPECT_DOUBLE_EQ(cx, 5);
    EXPECT_DOUBLE_EQ(cy, 0);

    ASSERT_TRUE(g.CentreFromRadius(0, 0, 10, 0, 5.00001, true, cx, cy));
    EXPECT_NEAR(cx, 5, 1e-12);
    // The centre sits sqrt(5.00001^2 - 5^2), about 0.01, off the chord: a radius error of 1e-5
    // moves it a thousand times as far. The side is left open here by taking the absolute value.
    EXPECT_NEAR(std::fabs(cy), 0.0100, 1e-6);

    // A chord longer than the diameter by 2e-5 is still reached, at the middle.
    ASSERT_TRUE(g.CentreFromRadius(0, 0, 10.00002, 0, 5, true, cx, cy));
    // Half the chord is longer than the radius here, so the height above the chord is taken as
    // zero and the centre is the midpoint, 10.00002 / 2.
    EXPECT_DOUBLE_EQ(cx, 5.00001);
    EXPECT_DOUBLE_EQ(cy, 0);

    // These values must survive all four failures below: a refused calculation leaves the caller's
    // centre alone.
    cx = cy = 99;
    // Half of 10.1 exceeds the radius by 0.05, far beyond the 1e-5 that was still accepted above.
    EXPECT_FALSE(g.CentreFromRadius(0, 0, 10.1, 0, 5, true, cx, cy));
    EXPECT_FALSE(g.CentreFromRadius(0, 0, 10, 0, 0, true, cx, cy));    // no radius
    EXPECT_FALSE(g.CentreFromRadius(3, 4, 3, 4, 5, true, cx, cy));     // no chord
    EXPECT_FALSE(g.CentreFromRadius(0, 0, 1e-6, 0, 0, false, cx, cy));
    EXPECT_EQ(cx, 99);
    EXPECT_EQ(cy, 99);
}

TEST(GeometryTest, CentreFromRadiusSidesFollowDirectionAndSign)
{
    CGeometry<double> g;
    double cx = 0, cy = 0;
    // The chord runs along +X, so right of it is negative Y. Clockwise with a positive radius puts
    // the centre on the right, at y = -sqrt(100 - 25), about -8.66; changing either the direction
    // or the sign of the radius moves it across.
    ASSERT_TRUE(g.CentreFromRadius(0, 0, 10, 0, 10, true, cx, cy));
    EXPECT_LT(cy, 0);
    ASSERT_TRUE(g.CentreFromRadius(0, 0, 10, 0, 10, false, cx, cy));
    EXPECT_GT(cy, 0);
    ASSERT_TRUE(g.CentreFromRadius(0, 0, 10, 0, -10, true, cx, cy));
    EXPECT_GT(cy, 0);
    ASSERT_TRUE(g.CentreFromRadius(0, 0, 10, 0, -10, false, cx, cy));
    EXPECT_LT(cy, 0);

    // Every row of the sign table: the centre is at |R| from both points, to
    // the right of the chord for a clockwise arc with R >= 0, to the left for
    // a counter-clockwise one, and the other way round for R < 0.
    const VECTOR3D ends[] = {{10, 3, 0},  {10, -3, 0}, {-10, 3, 0}, {-10, -3, 0},
                             {0, 10, 0},  {0, -10, 0}, {10, 0, 0},  {-10, 0, 0}};
    // The start lies away from the origin, so a formula that mixes up absolute and relative
    // coordinates fails. The longest chord, sqrt(109) or about 10.4, stays below the diameter of
    // 16, so each row has a solution.
    const VECTOR3D start(2, -1, 0);
    for (const VECTOR3D& offset : ends) {
        const VECTOR3D end = start + offset;
        for (bool clockwise : {true, false}) {
            for (double r : {8.0, -8.0}) {
                ASSERT_TRUE(g.CentreFromRadius(start.x, start.y, end.x, end.y, r, clockwise, cx, cy));
                const VECTOR3D centre(cx, cy, 0);
                EXPECT_NEAR(VECTOR3D::Distance(centre, start), 8.0, 1e-12);
                EXPECT_NEAR(VECTOR3D::Distance(centre, end), 8.0, 1e-12);
                // A negative cross product means that the centre lies to the right of the
                // direction from start to end.
                const double side = VECTOR3D::Cross2D(end - start, centre - start);
                // The centre is on the right when both conditions hold or neither does: clockwise
                // with R >= 0, or counter-clockwise with R < 0.
                const bool expectRight = clockwise == (r >= 0);
                EXPECT_EQ(side < 0, expectRight) << offset.x << "," << offset.y << " cw " << clockwise << " R " << r;
            }
        }
    }
}

TEST(GeometryTest, ArcFromRadiusSweeps)
{
    CGeometry<double> g;
    struct Case {
        double r;
        bool clockwise;
        double sweep;
    };
    // With a radius equal to the chord of 10, the ends and the centre form an equilateral
    // triangle, so the short arc sweeps 60 degrees and the negative radius picks the other 300.
    // The sign of the sweep comes from the direction alone, not from the sign of the radius.
    const Case cases[] = {
        {5, false, kPi},           {5, true, -kPi},
        {10, false, kPi / 3},      {10, true, -kPi / 3},
        {-10, false, 5 * kPi / 3}, {-10, true, -5 * kPi / 3},
    };
    for (const Case& c : cases) {
        double cx = 0, cy = 0, sweep = 0;
        ASSERT_TRUE(g.ArcFromRadius(0, 0, 10, 0, c.r, c.clockwise, cx, cy, sweep, true));
        EXPECT_NEAR(sweep, c.sweep, 1e-12) << c.r << " " << c.clockwise;
    }
    double cx = 1, cy = 2, sweep = 3;
    ASSERT_TRUE(g.ArcFromRadius(0, 0, 10, 0, 10, true, cx, cy, sweep, false));
    EXPECT_EQ(sweep, 3);  // not asked for, not written
    cx = 1, cy = 2;
    // The chord of 30 exceeds the diameter of 20. Centre and sweep must all keep their old values,
    // even though the sweep was asked for this time.
    EXPECT_FALSE(g.ArcFromRadius(0, 0, 30, 0, 10, true, cx, cy, sweep, true));
    EXPECT_EQ(cx, 1);
    EXPECT_EQ(cy, 2);
    EXPECT_EQ(sweep, 3);
}

TEST(GeometryTest, AnglesAndSweepAngle)
{
    CGeometry<double> g;
    EXPECT_DOUBLE_EQ(g.AngleBetween(VECTOR3D(1, 0, 0), VECTOR3D(0, 2, 0)), kPi / 2);
    EXPECT_DOUBLE_EQ(g.AngleBetween(VECTOR3D(1, 0, 0), VECTOR3D(-3, 0, 0)), kPi);
    // The true angle is about 1e-5, but its cosine differs from 1 by just 5e-11. EXPECT_EQ demands
    // exactly zero, so nearly parallel vectors count as parallel.
    EXPECT_EQ(g.AngleBetween(VECTOR3D(1, 0, 0), VECTOR3D(1, 1e-5, 0)), 0.0);  // cosine snapped to 1
    // A vector without length has no direction; the answer is a right angle instead of NaN.
    EXPECT_DOUBLE_EQ(g.AngleBetween(VECTOR3D(), VECTOR3D(1, 0, 0)), kPi / 2);
    // Only the plane counts for a sweep.
    EXPECT_DOUBLE_EQ(g.SweepAngle(VECTOR3D(1, 0, 5), VECTOR3D(1, 0, -5), 1), 2 * kPi);
    // The third argument gives the direction, and the result is a positive magnitude: from +X to
    // +Y is 90 degrees counter-clockwise, so going clockwise takes 270.
    EXPECT_DOUBLE_EQ(g.SweepAngle(VECTOR3D(1, 0, 0), VECTOR3D(0, 1, 0), -1), 1.5 * kPi);
    EXPECT_DOUBLE_EQ(g.Distance(0, 0, 6, 8), 10);
}

TEST(GeometryTest, FootOnLine)
{
    CGeometry<double> g;
    // The Z value is a marker: FootOnLine writes X and Y only, so 42 must remain after each call.
    VECTOR3D foot(0, 0, 42);
    double distance = -1;
    ASSERT_TRUE(g.FootOnLine(VECTOR3D(0, 0, 0), VECTOR3D(0, 10, 0), VECTOR3D(3, 4, 0), foot, distance));
    ExpectNear(foot, 0, 4, 42);
    EXPECT_DOUBLE_EQ(distance, 3);
    ASSERT_TRUE(g.FootOnLine(VECTOR3D(0, 0, 0), VECTOR3D(10, 10, 0), VECTOR3D(10, 0, 0), foot, distance));
    ExpectNear(foot, 5, 5, 42);
    EXPECT_NEAR(distance, std::sqrt(50.0), 1e-12);
    // The two line points differ in Z only, so in the plane the line has no direction and no foot
    // can be found.
    EXPECT_FALSE(g.FootOnLine(VECTOR3D(1, 1, 0), VECTOR3D(1, 1, 9), VECTOR3D(3, 4, 0), foot, distance));

    const CGraphicCircle arc = Arc({10, 0, 0}, {0, 10, 0}, {0, 0, 7}, false, 10);
    ASSERT_TRUE(arc.CentreFoot(VECTOR3D(-5, 3, 0), VECTOR3D(5, 3, 0), foot));
    // CentreFoot drops the perpendicular from the arc's centre and, unlike FootOnLine, also sets
    // Z, taking it from the centre.
    ExpectNear(foot, 0, 3, 7);
    EXPECT_FALSE(arc.CentreFoot(VECTOR3D(5, 3, 0), VECTOR3D(5, 3, 0), foot));
}

TEST(GraphicCircleTest, SweepFromCentreOffsetFollowsTheDirection)
{
    struct Case {
        VECTOR3D end;
        bool clockwise;
        double sweep;
    };
    // The start is (10, 0) and the centre the origin. A quarter turn one way is three quarters the
    // other way, so each end appears with both directions. Coinciding ends mean a full circle, not
    // an empty arc, and a different Z at the end does not alter the sweep.
    const Case cases[] = {
        {{0, -10, 0}, true, -kPi / 2},      {{0, -10, 0}, false, 1.5 * kPi},
        {{10, 0, 0}, true, -2 * kPi},       {{10, 0, 0}, false, 2 * kPi},
        {{-10, 0, 0}, false, kPi},          {{-10, 0, 0}, true, -kPi},
        {{0, 10, -4}, false, kPi / 2},      {{0, 10, -4}, true, -1.5 * kPi},
    };
    for (const Case& c : cases) {
        // The offset is measured from the start point, so (-10, 0, 0) puts the centre at the
        // origin.
        CGraphicCircle arc(VECTOR3D(10, 0, 0), c.end, VECTOR3D(), VECTOR3D(-10, 0, 0), 0, 0, c.clockwise, 0);
        ASSERT_TRUE(arc.FromCentreOffset());
        ExpectNear(arc.centre, 0, 0, 0);
        EXPECT_DOUBLE_EQ(arc.radius, 10);
        EXPECT_NEAR(arc.sweep, c.sweep, 1e-12) << c.end.x << "," << c.end.y << " cw " << c.clockwise;
    }
}

TEST(GraphicCircleTest, DegenerateArcsFailAndStayUnchanged)
{
    // The centre on the start point: no radius.
    CGraphicCircle arc(VECTOR3D(10, 0, 0), VECTOR3D(0, 10, 0), VECTOR3D(1, 2, 3), VECTOR3D(), 0, 0.5, false, 0);
    EXPECT_FALSE(arc.FromCentreOffset());
    ExpectNear(arc.centre, 1, 2, 3);
    EXPECT_EQ(arc.sweep, 0.5);
    // The centre on the end point.
    arc.centreOffset = VECTOR3D(-10, 10, 0);
    // Start (10, 0) plus the offset (-10, 10) gives (0, 10), which is the end point. The radius
    // must stay 0 although the distance from the start could be calculated.
    EXPECT_FALSE(arc.FromCentreOffset());
    EXPECT_EQ(arc.radius, 0);
    // An end point out of reach of the radius.
    CGraphicCircle far = Arc({0, 0, 0}, {30, 0, 0}, {1, 2, 3}, true, 10);
    // A marker value, to show that the failed call does not overwrite the sweep.
    far.sweep = 0.25;
    EXPECT_FALSE(far.FromRadius());
    ExpectNear(far.centre, 1, 2, 3);
    EXPECT_EQ(far.sweep, 0.25);
    // The centre lies on the start point, so there is no start direction to measure an angle from.
    EXPECT_FALSE(Arc({0, 0, 0}, {10, 0, 0}, {0, 0, 0}, true, 10).UpdateSweep());
}

TEST(GraphicCircleTest, FromRadiusSetsCentreAndSweep)
{
    CGraphicCircle arc = Arc({0, 0, 4}, {10, 0, 4}, {}, true, 10);
    ASSERT_TRUE(arc.FromRadius());
    EXPECT_NEAR(arc.centre.x, 5, 1e-12);
    // Clockwise with a positive radius puts the centre to the right of the chord, at 5 along it
    // and sqrt(10^2 - 5^2) below it.
    EXPECT_NEAR(arc.centre.y, -std::sqrt(75.0), 1e-12);
    // The ends lie at Z 4, but FromRadius works in the plane only and leaves the centre's Z as it
    // was.
    EXPECT_EQ(arc.centre.z, 0);
    EXPECT_NEAR(arc.sweep, -kPi / 3, 1e-12);
}

TEST(GraphicCircleTest, GrowRadiusKeepsTheSignAndProjectsTheEnds)
{
    CGraphicCircle arc = Arc({10, 0, 1}, {0, 10, 2}, {0, 0, 5}, false, 10);
    // Both ends move outwards along their own radius, from 10 to 15, and take the centre's Z of 5
    // in place of their own 1 and 2.
    ASSERT_TRUE(arc.GrowRadius(5));
    EXPECT_EQ(arc.radius, 15);
    ExpectNear(arc.start, 15, 0, 5);
    ExpectNear(arc.end, 0, 15, 5);

    // The sign of the radius only marks the long arc, so growth applies to the magnitude: -10
    // grown by 5 gives -15, and shrunk by 12 gives -3. Adding to the signed value would give -5
    // instead.
    CGraphicCircle larger = Arc({10, 0, 0}, {0, 10, 0}, {0, 0, 0}, false, -10);
    ASSERT_TRUE(larger.GrowRadius(5));
    EXPECT_EQ(larger.radius, -15);
    ASSERT_TRUE(larger.GrowRadius(-12));
    EXPECT_EQ(larger.radius, -3);
    ExpectNear(larger.start, 3, 0, 0);

    // A tool that does not fit inside the arc.
    CGraphicCircle small = Arc({3, 0, 0}, {0, 3, 0}, {0, 0, 0}, true, 3);
    // A remaining radius of exactly zero is refused just like a negative one, and radius and ends
    // stay as they were.
    EXPECT_FALSE(small.GrowRadius(-3));
    EXPECT_FALSE(small.GrowRadius(-5));
    EXPECT_EQ(small.radius, 3);
    ExpectNear(small.start, 3, 0, 0);

    VECTOR3D p(0, -2, 9);
    // The point keeps its direction from the centre and moves to the magnitude of the radius; the
    // minus sign does not throw it to the opposite side. Z becomes that of the centre.
    arc.ProjectToRadius(-4, p);
    ExpectNear(p, 0, -4, 5);
}

TEST(GraphicCircleTest, CopyForgetsTheProgrammedOffset)
{
    const CGraphicCircle arc(VECTOR3D(1, 0, 0), VECTOR3D(0, 1, 0), VECTOR3D(0, 0, 0), VECTOR3D(-1, 0, 0), 1,
                             kPi / 2, false, 1);
    // The copy keeps the calculated centre, radius and sweep but not the offset, so
    // FromCentreOffset cannot be repeated on it until an offset is set again.
    const CGraphicCircle copy(arc);
    ExpectNear(copy.centreOffset, 0, 0, 0);
    EXPECT_EQ(copy.radius, 1);
    EXPECT_EQ(copy.sweep, kPi / 2);
    EXPECT_EQ(copy.plane, 1);
    EXPECT_EQ(copy.kind, kGraphicArc);
    ExpectNear(copy.StartVector(), 1, 0, 0);
    ExpectNear(copy.EndVector(), 0, 1, 0);
}

}  // namespace
