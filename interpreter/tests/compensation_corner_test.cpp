// Corner points of cutter radius compensation.
#include "compensation/compensation.h"
#include "compensation/compensation_c2c.h"
#include "compensation/compensation_c2l.h"
#include "compensation/compensation_l2c.h"
#include "compensation/side_offset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Hand-built lines and arcs go in pairs through the compensators for line-line, line-arc, arc-line
// and arc-arc corners, after the side offsets have been checked alone. A constructor does the
// whole calculation: it takes the two elements, the signed tool radius and the side, and writes
// the point where the offset paths meet into the caller's corner. IsValid then tells whether there
// is one. Arcs are also changed in place, so tests build new ones for each call and check some of
// them afterwards.
constexpr double kPi = std::numbers::pi;
// Lies far outside the coordinates used here, so a corner whose x still equals it after a failed
// calculation was not written.
const VECTOR3D kUnwritten(-999, -999, -999);

CGraphic Line(double x1, double y1, double x2, double y2, double z1 = 0, double z2 = 0)
{
    return CGraphic(VECTOR3D(x1, y1, z1), VECTOR3D(x2, y2, z2), 0);
}

// An arc from start to end about centre, its radius and sweep computed.
CGraphicCircle Arc(VECTOR3D start, VECTOR3D end, VECTOR3D centre, bool clockwise)
{
    // The centre, radius and sweep go in as zeros and FromCentreOffset derives them from the
    // offset, which is why the centre is passed relative to the start.
    CGraphicCircle arc(start, end, VECTOR3D(), centre - start, 0, 0, clockwise, 0);
    EXPECT_TRUE(arc.FromCentreOffset());
    return arc;
}

// Leaves z out of the comparison, so a test that cares about height has to check it separately.
void ExpectPoint(const VECTOR3D& p, double x, double y, double tolerance = 1e-12)
{
    EXPECT_NEAR(p.x, x, tolerance);
    EXPECT_NEAR(p.y, y, tolerance);
}

TEST(SideOffsetTest, ArcsGrowOrShrinkByTheSide)
{
    // All arcs have radius 10 and the tool 5. The left of a clockwise arc is its outer side,
    // giving 15, and the left of a counter-clockwise arc faces the centre, giving 5. No
    // compensation and the unknown side 7 both succeed and leave the radius at 10.
    struct Case {
        bool clockwise;
        short side;
        double radius;
    };
    const Case cases[] = {
        {true, kCompensateLeft, 15},  {false, kCompensateLeft, 5},  {true, kCompensateRight, 5},
        {false, kCompensateRight, 15}, {true, kCompensateNone, 10},  {false, 7, 10},
    };
    for (const Case& c : cases) {
        CGraphicCircle arc = Arc({10, 0, 0}, {0, c.clockwise ? -10.0 : 10.0, 0}, {0, 0, 0}, c.clockwise);
        // The radius carries the side in its sign, negative on the right, and the side is still
        // passed next to it. Callers must keep the two in agreement.
        const double signedRadius = c.side == kCompensateRight ? -5 : 5;
        ASSERT_TRUE(OffsetArcBySide(arc, signedRadius, c.side));
        EXPECT_DOUBLE_EQ(arc.radius, c.radius) << "cw " << c.clockwise << " side " << c.side;
        EXPECT_NEAR(VECTOR3D::Distance(arc.start, arc.centre), c.radius, 1e-12);
    }
    // Shrinking radius 3 by 5 would give -2, so the offset is refused.
    CGraphicCircle tight = Arc({3, 0, 0}, {0, 3, 0}, {0, 0, 0}, false);
    EXPECT_FALSE(OffsetArcBySide(tight, 5, kCompensateLeft));

    CGraphic line = Line(0, 0, 10, 0);
    OffsetLineBySide(line, -5, kCompensateRight);
    ExpectPoint(line.start, 0, -5);
    // Without a side the call adds nothing, and the line stays at the -5 of the call before.
    OffsetLineBySide(line, 5, kCompensateNone);
    ExpectPoint(line.start, 0, -5);
}

TEST(LineLineCornerTest, EdgeCases)
{
    struct Case {
        CGraphic current, next;
        double signedRadius;
        short side;
        VECTOR3D corner;
    };
    // In the first row the offsets are y = 5 and x = 5 and cross at (5, 5). On the right they are
    // y = -5 and x = 15. The collinear pair shares one offset line, and its corner is the common
    // end point moved sideways.
    const Case cases[] = {
        {Line(0, 0, 10, 0), Line(10, 0, 10, 10), 5, kCompensateLeft, {5, 5, 0}},
        {Line(0, 0, 10, 0), Line(10, 0, 10, 10), -5, kCompensateRight, {15, -5, 0}},
        {Line(0, 0, 10, 0), Line(10, 0, 20, 0), 5, kCompensateLeft, {10, 5, 0}},
        {Line(0, 0, 10, 0, 3, 3), Line(10, 0, 10, 10, 3, 3), 5, kCompensateLeft, {5, 5, 3}},
        {Line(0, 0, 10, 0), Line(10, 0, 10, 10), 5, kCompensateNone, {10, 0, 0}},
        // A current move without length starts the next one at its offset start.
        {Line(10, 0, 10, 0), Line(10, 0, 10, 10), 5, kCompensateLeft, {5, 0, 0}},
    };
    for (const Case& c : cases) {
        CGraphic current = c.current;
        CGraphic next = c.next;
        VECTOR3D corner = kUnwritten;
        // The final true says that next is still as programmed and has to be offset here.
        const CGCCompensation compensation(current, next, c.signedRadius, c.side, corner, true);
        ASSERT_TRUE(compensation.IsValid());
        ExpectPoint(corner, c.corner.x, c.corner.y);
        EXPECT_EQ(corner.z, c.corner.z);
    }
}

TEST(LineLineCornerTest, CornersThatCannotBeFoundAreReported)
{
    // Coincident offsets give a corner only if the next move starts where the current one ends.
    // The pair from (10, 0) to (20, 0) above does so, while the one starting at (20, 0) leaves a
    // gap of 10.
    const CGraphic cases[][2] = {
        {Line(0, 0, 10, 0), Line(10, 0, 0, 0)},         // turning back: parallel offsets
        {Line(0, 0, 10, 10), Line(10, 10, 0, 0)},       // the same at 45 degrees
        {Line(0, 0, 10, 0), Line(10, 0, 10, 0, 0, 5)},  // the next move leaves the plane
        {Line(0, 0, 10, 0), Line(10, 0, 10, 0)},        // the next move has no length
        {Line(0, 0, 10, 0), Line(20, 0, 30, 0)},        // collinear but not continued
        {Line(5, 5, 5, 5), Line(10, 0, 20, 0)},         // no length and not continued
    };
    for (const auto& c : cases) {
        CGraphic current = c[0];
        CGraphic next = c[1];
        VECTOR3D corner = kUnwritten;
        const CGCCompensation compensation(current, next, 5, kCompensateLeft, corner, true);
        EXPECT_FALSE(compensation.IsValid()) << next.end.x << "," << next.end.y;
        EXPECT_EQ(corner.x, kUnwritten.x);
    }
}

TEST(LineLineCornerTest, NextElementAlreadyOffset)
{
    CGraphic current = Line(0, 0, 10, 0);
    CGraphic next = Line(10, 0, 10, 10);
    // Moves next to x = 5 beforehand, so the constructor gets false. Offsetting it a second time
    // would put it at x = 0 and the corner at (0, 5).
    next.Offset(5);
    VECTOR3D corner;
    const CGCCompensation compensation(current, next, 5, kCompensateLeft, corner, false);
    ASSERT_TRUE(compensation.IsValid());
    ExpectPoint(corner, 5, 5);
    ExpectPoint(next.start, 5, 0);
}

TEST(NearerPointTest, TiesGoToTheSecondPoint)
{
    // Both points are 1 away from the origin, so the first wins only when it is strictly nearer.
    // The 99 in z adds the same to both distances and cannot change the choice.
    const PointPair pair{VECTOR3D(1, 0, 0), VECTOR3D(-1, 0, 0)};
    EXPECT_EQ(CGCCompensation::NearerPoint(pair, VECTOR3D(0, 0, 0)), 1);
    EXPECT_EQ(CGCCompensation::NearerPoint(pair, VECTOR3D(0.1, 0, 0)), 0);
    EXPECT_EQ(CGCCompensation::NearerPoint(pair, VECTOR3D(-0.1, 0, 99)), 1);
}

TEST(LineArcCornerTest, TangentAndCrossingCorners)
{
    // A line running into a clockwise arc tangentially: the offsets touch.
    CGraphic line = Line(-10, 10, 0, 10);
    CGraphicCircle arc = Arc({0, 10, 0}, {10, 0, 0}, {0, 0, 0}, true);
    VECTOR3D corner = kUnwritten;
    const CGCCompensationL2C tangent(line, arc, 5, kCompensateLeft, VECTOR3D(-10, 15, 0), corner, true);
    ASSERT_TRUE(tangent.IsValid());
    ExpectPoint(corner, 0, 15);
    EXPECT_DOUBLE_EQ(arc.radius, 15);
    // The arc no longer spans its programmed quarter after the call: its end is the corner and its
    // start is the point that was passed in.
    ExpectPoint(arc.end, 0, 15);
    ExpectPoint(arc.start, -10, 15);

    // A right turn into a counter-clockwise arc of radius 5, tool radius 2.
    CGraphic line2 = Line(-10, 0, 0, 0);
    CGraphicCircle arc2 = Arc({0, 0, 0}, {5, -5, 0}, {5, 0, 0}, false);
    // The arc shrinks to radius 3 and the line rises to y = 2, so they cross at x = 5 - sqrt(5)
    // and x = 5 + sqrt(5), about 2.76 and 7.24. The expected one is nearer the programmed corner
    // (0, 0).
    const CGCCompensationL2C crossing(line2, arc2, 2, kCompensateLeft, VECTOR3D(-10, 2, 0), corner, true);
    ASSERT_TRUE(crossing.IsValid());
    ExpectPoint(corner, 5 - std::sqrt(5.0), 2);
}

TEST(LineArcCornerTest, FullCircles)
{
    // Entered radially from the centre: the start on the offset circle.
    CGraphic radial = Line(0, 0, 10, 0);
    // Equal start and end points mean a full turn, not an empty arc.
    CGraphicCircle circle = Arc({10, 0, 0}, {10, 0, 0}, {0, 0, 0}, false);
    VECTOR3D corner = kUnwritten;
    // Crossing the offsets y = 2 and radius 8 would give about (7.75, 2). For a full circle the
    // corner is instead its start moved radially, from (10, 0) to (8, 0).
    const CGCCompensationL2C entry(radial, circle, 2, kCompensateLeft, VECTOR3D(0, 0, 0), corner, true);
    ASSERT_TRUE(entry.IsValid());
    ExpectPoint(corner, 8, 0);

    // Entered tangentially: the same rule, not the line as programmed.
    CGraphic tangential = Line(-10, 10, 0, 10);
    CGraphicCircle circle2 = Arc({0, 10, 0}, {0, 10, 0}, {0, 0, 0}, true);
    const CGCCompensationL2C entry2(tangential, circle2, 5, kCompensateLeft, VECTOR3D(-10, 15, 0), corner, true);
    ASSERT_TRUE(entry2.IsValid());
    ExpectPoint(corner, 0, 15);
}

TEST(LineArcCornerTest, ToolLargerThanTheArcIsReported)
{
    CGraphic line = Line(-10, 0, 0, 0);
    // Radius 3 less the tool's 5 is negative, so there is no offset arc to meet.
    CGraphicCircle arc = Arc({0, 0, 0}, {3, 3, 0}, {0, 3, 0}, false);
    VECTOR3D corner = kUnwritten;
    const CGCCompensationL2C compensation(line, arc, 5, kCompensateLeft, VECTOR3D(), corner, true);
    EXPECT_FALSE(compensation.IsValid());
    EXPECT_EQ(corner.x, kUnwritten.x);
}

TEST(ArcLineCornerTest, TangentExitAndPlaneStops)
{
    CGraphicCircle arc = Arc({10, 0, 0}, {0, 10, 0}, {0, 0, 0}, false);
    CGraphic line = Line(0, 10, -10, 10);
    VECTOR3D corner = kUnwritten;
    const CGCCompensationC2L tangent(arc, line, 2, kCompensateLeft, VECTOR3D(8, 0, 0), corner, true);
    ASSERT_TRUE(tangent.IsValid());
    ExpectPoint(corner, 0, 8);
    // The arc takes the passed point as its new start, and its sweep is measured from there to the
    // corner, again a quarter turn.
    ExpectPoint(arc.start, 8, 0);
    EXPECT_NEAR(arc.sweep, kPi / 2, 1e-12);

    // The next move only lifts the tool: the arc ends at its offset end.
    CGraphicCircle arc2 = Arc({10, 0, 0}, {0, 10, 0}, {0, 0, 0}, false);
    // Without length in the plane the lift has no offset line, so the arc's own end is scaled from
    // radius 10 to 8.
    CGraphic lift = Line(0, 10, 0, 10, 0, 5);
    corner = kUnwritten;
    const CGCCompensationC2L stop(arc2, lift, 2, kCompensateLeft, VECTOR3D(8, 0, 0), corner, true);
    ASSERT_TRUE(stop.IsValid());
    ExpectPoint(corner, 0, 8);

    // A move that does not start where the arc ends has no corner.
    CGraphicCircle arc3 = Arc({10, 0, 0}, {0, 10, 0}, {0, 0, 0}, false);
    // Also without length, but unlike the lift it starts away from the arc's end at (0, 10), so
    // that end may not be used.
    CGraphic elsewhere = Line(3, 3, 3, 3);
    corner = kUnwritten;
    const CGCCompensationC2L none(arc3, elsewhere, 2, kCompensateLeft, VECTOR3D(8, 0, 0), corner, true);
    EXPECT_FALSE(none.IsValid());
    EXPECT_EQ(corner.x, kUnwritten.x);
}

TEST(ArcLineCornerTest, FullCirclesAreLeftWhereTheyBegan)
{
    struct Case {
        CGraphic line;
    };
    // Radially to the centre, tangentially, vertically: all leave at (0, 8).
    const Case cases[] = {{Line(0, 10, 0, 0)}, {Line(0, 10, -10, 10)}, {Line(0, 10, 0, 20)}};
    for (const Case& c : cases) {
        CGraphicCircle circle = Arc({0, 10, 0}, {0, 10, 0}, {0, 0, 0}, false);
        CGraphic line = c.line;
        VECTOR3D corner = kUnwritten;
        const CGCCompensationC2L exit(circle, line, 2, kCompensateLeft, VECTOR3D(0, 8, 0), corner, true);
        ASSERT_TRUE(exit.IsValid());
        ExpectPoint(corner, 0, 8);
        // Start and corner coincide at (0, 8), which must still count as a whole turn and not as a
        // sweep of zero.
        EXPECT_NEAR(circle.sweep, 2 * kPi, 1e-12);
    }
}

TEST(ArcArcCornerTest, TouchingCrossingAndSameCircles)
{
    VECTOR3D corner = kUnwritten;
    // Tangent arcs turning the other way: the offset circles touch.
    CGraphicCircle first = Arc({0, -10, 0}, {10, 0, 0}, {0, 0, 0}, false);
    CGraphicCircle second = Arc({10, 0, 0}, {20, 10, 0}, {20, 0, 0}, true);
    // One radius shrinks to 8 and the other grows to 12. Their sum stays 20, the distance between
    // the centres, so the circles still touch.
    const CGCCompensationC2C touching(first, second, 2, kCompensateLeft, VECTOR3D(0, -8, 0), corner);
    ASSERT_TRUE(touching.IsValid());
    ExpectPoint(corner, 8, 0);
    ExpectPoint(first.start, 0, -8);

    // A corner between two counter-clockwise arcs, on the right.
    CGraphicCircle a = Arc({0, -10, 0}, {10, 0, 0}, {0, 0, 0}, false);
    CGraphicCircle b = Arc({10, 0, 0}, {20, 10, 0}, {10, 10, 0}, false);
    const CGCCompensationC2C crossing(a, b, -2, kCompensateRight, VECTOR3D(0, -12, 0), corner);
    ASSERT_TRUE(crossing.IsValid());
    // Both radii grow to 12 and the centres are sqrt(200) apart. The crossings lie sqrt(144 - 50)
    // from the midpoint (5, 5) along the diagonal, and g is that length per axis, about 6.86. The
    // corner near (10, 0) is then about (11.86, -1.86).
    const double g = std::sqrt(144.0 - 50.0) / std::sqrt(2.0);
    ExpectPoint(corner, 5 + g, 5 - g);

    // Two arcs of one circle: the corner is where the second begins.
    CGraphicCircle c1 = Arc({10, 0, 0}, {0, 10, 0}, {0, 0, 0}, false);
    CGraphicCircle c2 = Arc({0, 10, 0}, {-10, 0, 0}, {0, 0, 0}, false);
    const CGCCompensationC2C same(c1, c2, 2, kCompensateLeft, VECTOR3D(8, 0, 0), corner);
    ASSERT_TRUE(same.IsValid());
    ExpectPoint(corner, 0, 8);
    EXPECT_NEAR(c1.sweep, kPi / 2, 1e-12);
}

TEST(ArcArcCornerTest, CirclesThatDoNotMeetAreReported)
{
    // Two arcs meeting at a cusp: shrunk by the tool they no longer meet.
    const double y = -std::sqrt(100.0 - 9.5 * 9.5);
    CGraphicCircle first = Arc({0, -10, 0}, {9.5, y, 0}, {0, 0, 0}, false);
    CGraphicCircle second = Arc({9.5, y, 0}, {19, -10, 0}, {19, 0, 0}, false);
    VECTOR3D corner = kUnwritten;
    const CGCCompensationC2C apart(first, second, 1, kCompensateLeft, VECTOR3D(0, -9, 0), corner);
    EXPECT_FALSE(apart.IsValid());
    EXPECT_EQ(corner.x, kUnwritten.x);

    // A tool that does not fit into the second arc.
    CGraphicCircle a = Arc({0, -10, 0}, {10, 0, 0}, {0, 0, 0}, false);
    // The right of a clockwise arc is its inner side, so radius 2 less 3 leaves nothing, although
    // the first arc grows without trouble.
    CGraphicCircle b = Arc({10, 0, 0}, {12, 2, 0}, {12, 0, 0}, true);
    const CGCCompensationC2C tooLarge(a, b, -3, kCompensateRight, VECTOR3D(), corner);
    EXPECT_FALSE(tooLarge.IsValid());
    EXPECT_EQ(corner.x, kUnwritten.x);
}

}  // namespace
