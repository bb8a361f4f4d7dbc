// Intersections of lines and circles in the plane.
#include "compensation/intersections.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Calls the three plane intersection routines directly and checks the result code together with
// the points written. Lines count as infinite, so a crossing may lie beyond the ends of the
// elements that define them. When there is no intersection to give, the output keeps its old
// values, which the tests show by filling it with a marker first. Where two points are returned
// their order is fixed, and a single point of contact fills both places.
CGraphic Line(double x1, double y1, double x2, double y2) { return CGraphic(VECTOR3D(x1, y1, 0), VECTOR3D(x2, y2, 0), 0); }

// Stores the radius as given instead of deriving it from the points, which lets the tests pass
// zero and negative radii.
CGraphicCircle Circle(double cx, double cy, double r)
{
    return CGraphicCircle(VECTOR3D(cx + r, cy, 0), VECTOR3D(cx + r, cy, 0), VECTOR3D(cx, cy, 0), VECTOR3D(), r, 0,
                          false, 0);
}

void ExpectPoint(const VECTOR3D& p, double x, double y, double tolerance = 1e-12)
{
    EXPECT_NEAR(p.x, x, tolerance);
    EXPECT_NEAR(p.y, y, tolerance);
}

TEST(IntersectLinesTest, ResultsForCrossingParallelAndCoincidentLines)
{
    VECTOR3D p(7, 7, 7);
    EXPECT_EQ(IntersectLines(Line(0, 0, 10, 0), Line(0, 5, 10, 5), p), kLinesParallel);
    EXPECT_EQ(IntersectLines(Line(0, 0, 10, 0), Line(0, 0, 10, 0), p), kLinesCoincide);
    // Separate stretches of one line still coincide, since the ends do not limit it.
    EXPECT_EQ(IntersectLines(Line(0, 0, 10, 0), Line(20, 0, 30, 0), p), kLinesCoincide);
    EXPECT_EQ(p.x, 7);
    ASSERT_EQ(IntersectLines(Line(0, 0, 10, 0), Line(3, -1, 3, 8), p), kLinesCross);
    ExpectPoint(p, 3, 0);
    EXPECT_EQ(p.z, 7);  // only x and y are written
    // The lines y = 2x - 1 and x + y = 5 meet at (2, 3), which is beyond the second element's end
    // at (4, 1).
    ASSERT_EQ(IntersectLines(Line(1, 1, 2, 3), Line(5, 0, 4, 1), p), kLinesCross);
    ExpectPoint(p, 2, 3);
}

TEST(IntersectLinesTest, ParallelismIsAnAngleNotALength)
{
    VECTOR3D p;
    // Distinct lines at 45 degrees are apart, not the same line.
    EXPECT_EQ(IntersectLines(Line(0, 0, 10, 10), Line(0, 1, 10, 11), p), kLinesParallel);
    EXPECT_EQ(IntersectLines(Line(0, 0, 10, -10), Line(0, 1, 10, -9), p), kLinesParallel);
    // Short elements at a right angle still cross.
    ASSERT_EQ(IntersectLines(Line(0, 0, 0.0003, 0), Line(0.0003, 0, 0.0003, 0.0003), p), kLinesCross);
    // The cross product of the two directions is only 9e-8 here, so it has to be judged relative
    // to their lengths or this right angle would pass for parallel.
    ExpectPoint(p, 0.0003, 0);
    // An element without extent in the plane has no direction.
    EXPECT_EQ(IntersectLines(Line(1, 1, 1, 1), Line(0, 0, 10, 0), p), kLinesDegenerate);
    // This element has length only in z, so in the plane it is a single point.
    EXPECT_EQ(IntersectLines(Line(0, 0, 10, 0), CGraphic(VECTOR3D(1, 1, 0), VECTOR3D(1, 1, 5), 0), p),
              kLinesDegenerate);
}

TEST(IntersectCirclesTest, EdgeCases)
{
    PointPair points;
    ASSERT_EQ(IntersectCircles(Circle(0, 0, 5), Circle(10, 0, 5), points), kCirclesTouch);
    ExpectPoint(points[0], 5, 0);
    ExpectPoint(points[1], 5, 0);
    ASSERT_EQ(IntersectCircles(Circle(0, 0, 5), Circle(6, 0, 5), points), kCirclesCross);
    // The foot of the common chord is 3 from the first centre and half the chord is sqrt(25 - 9) =
    // 4. The first point is on the right when looking from the first centre to the second, which
    // also explains the order in the next case.
    ExpectPoint(points[0], 3, -4);
    ExpectPoint(points[1], 3, 4);
    ASSERT_EQ(IntersectCircles(Circle(0, 0, 5), Circle(0, 6, 5), points), kCirclesCross);
    ExpectPoint(points[0], 4, 3);
    ExpectPoint(points[1], -4, 3);

    points[0] = VECTOR3D(9, 9, 9);
    EXPECT_EQ(IntersectCircles(Circle(0, 0, 5), Circle(20, 0, 5), points), kCirclesApart);
    // A circle wholly inside the other counts as apart too.
    EXPECT_EQ(IntersectCircles(Circle(0, 0, 1), Circle(0, 0, 5), points), kCirclesApart);
    EXPECT_EQ(IntersectCircles(Circle(0, 0, 1), Circle(0.5, 0, 5), points), kCirclesApart);
    // Radii compare by size, without their sign. Two circles of radius zero are apart even with
    // the same centre.
    EXPECT_EQ(IntersectCircles(Circle(0, 0, 5), Circle(0, 0, -5), points), kCirclesSame);
    EXPECT_EQ(IntersectCircles(Circle(0, 0, 0), Circle(0, 0, 0), points), kCirclesApart);
    EXPECT_EQ(IntersectCircles(Circle(0, 0, 5), Circle(3, 0, 0), points), kCirclesApart);
    EXPECT_EQ(points[0].x, 9);
}

TEST(IntersectCirclesTest, TangencyWithinRounding)
{
    PointPair points;
    // Centres computed elsewhere are a few ulps off; circles that touch must
    // still touch, and centres that agree must still make one circle.
    ASSERT_EQ(IntersectCircles(Circle(0, 0, 5), Circle(10 + 1e-13, 0, 5), points), kCirclesTouch);
    ExpectPoint(points[0], 5, 0);
    EXPECT_EQ(IntersectCircles(Circle(0, 0, 5), Circle(1e-15, -1e-15, 5), points), kCirclesSame);
    // Touching from inside gives the point of contact twice.
    ASSERT_EQ(IntersectCircles(Circle(0, 0, 5), Circle(3, 0, 2), points), kCirclesCross);
    ExpectPoint(points[0], 5, 0);
    ExpectPoint(points[1], 5, 0);
    // The larger circle clears the smaller by 1e-14, which without a tolerance would read as one
    // lying inside the other.
    ASSERT_EQ(IntersectCircles(Circle(3, 0, 2), Circle(0, 0, 5 + 1e-14), points), kCirclesCross);
    ExpectPoint(points[0], 5, 0, 1e-12);
}

TEST(IntersectLineCircleTest, EdgeCases)
{
    PointPair points;
    ASSERT_EQ(IntersectLineCircle(0, 0, 5, -10, 3, 10, 3, points), kLineCrossesCircle);
    ExpectPoint(points[0], 4, 3);
    ExpectPoint(points[1], -4, 3);
    ASSERT_EQ(IntersectLineCircle(0, 0, 5, 10, 3, -10, 3, points), kLineCrossesCircle);
    ExpectPoint(points[0], 4, 3);  // the larger x first whatever the line's direction
    // A tangent line has no result of its own: it counts as crossing, with the same point twice.
    ASSERT_EQ(IntersectLineCircle(0, 0, 5, 5, -10, 5, 10, points), kLineCrossesCircle);
    ExpectPoint(points[0], 5, 0);
    ExpectPoint(points[1], 5, 0);
    // The negative radius works as 5, and x = 3 gives y = 4 and y = -4.
    ASSERT_EQ(IntersectLineCircle(0, 0, -5, 3, -10, 3, 10, points), kLineCrossesCircle);
    ExpectPoint(points[0], 3, 4);  // vertical: the larger y first
    ExpectPoint(points[1], 3, -4);
    EXPECT_EQ(points[0].z, 0);
    ASSERT_EQ(IntersectLineCircle(1, 1, 5, 1, 1, 2, 2, points), kLineCrossesCircle);
    const double d = 5 / std::sqrt(2.0);
    ExpectPoint(points[0], 1 + d, 1 + d);
    ExpectPoint(points[1], 1 - d, 1 - d);

    points[0] = VECTOR3D(9, 9, 9);
    EXPECT_EQ(IntersectLineCircle(0, 0, 5, 6, -10, 6, 10, points), kLineMissesCircle);
    // The sloping line passes x = 0 at y = 7, about 6.97 from the centre and so outside radius 5.
    EXPECT_EQ(IntersectLineCircle(0, 0, 5, -10, 8, 10, 6, points), kLineMissesCircle);
    EXPECT_EQ(IntersectLineCircle(0, 0, 5, 1, 1, 1, 1, points), kLineMissesCircle);   // no line
    EXPECT_EQ(IntersectLineCircle(0, 0, 0, -1, 0, 1, 0, points), kLineMissesCircle);  // no circle
    EXPECT_EQ(points[0].x, 9);
}

TEST(IntersectLineCircleTest, PointsKeepDoublePrecision)
{
    PointPair points;
    ASSERT_EQ(IntersectLineCircle(0.1, 0.2, 3.3, -10, 0.7, 10, 0.7, points), kLineCrossesCircle);
    // The line runs 0.5 above the centre, so half the chord is sqrt(10.89 - 0.25), about 3.26. The
    // tolerance of 1e-14 would expose any step done in single precision.
    const double half = std::sqrt(3.3 * 3.3 - 0.5 * 0.5);
    EXPECT_NEAR(points[0].x, 0.1 + half, 1e-14);
    EXPECT_NEAR(points[1].x, 0.1 - half, 1e-14);
    EXPECT_DOUBLE_EQ(points[0].y, 0.7);
}

}  // namespace
