// Properties of cutter radius compensation over many random cases (fixed
// seed): offset elements lie at exactly the tool radius from the programmed
// ones, and every corner that is found lies on both offset elements.
#include "compensation/compensation.h"
#include "compensation/compensation_c2c.h"
#include "compensation/compensation_c2l.h"
#include "compensation/compensation_l2c.h"
#include "compensation/side_offset.h"

#include "arc_side_distance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kCases = 3000;
const VECTOR3D kUnwritten(-999, -999, -999);

// Distance of p from the line through a and b, positive on the left of a->b.
double SignedDistance(const VECTOR3D& p, const VECTOR3D& a, const VECTOR3D& b)
{
    return VECTOR3D::Cross2D(b - a, p - a) / VECTOR3D::Distance(a, b);
}

double PlaneDistance(const VECTOR3D& a, const VECTOR3D& b) { return std::hypot(a.x - b.x, a.y - b.y); }

class CompensationPropertyTest : public ::testing::Test {
protected:
    double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }
    bool Coin() { return std::bernoulli_distribution(0.5)(random_); }
    VECTOR3D Point() { return VECTOR3D(Uniform(-100, 100), Uniform(-100, 100), 0); }
    VECTOR3D Direction()
    {
        const double a = Uniform(-kPi, kPi);
        return VECTOR3D(std::cos(a), std::sin(a), 0);
    }

    // A side and its signed tool radius.
    void Tool(short& side, double& signedRadius)
    {
        side = Coin() ? kCompensateLeft : kCompensateRight;
        const double r = Uniform(0.05, 10);
        signedRadius = side == kCompensateLeft ? r : -r;
    }

    // A partial arc starting at start, its centre at a random direction.
    CGraphicCircle ArcFrom(const VECTOR3D& start)
    {
        const double radius = Uniform(1, 60);
        const VECTOR3D centre = start + Direction() * radius;
        const double magnitude = Uniform(0.05, 2 * kPi - 0.05);
        const bool clockwise = Coin();
        const VECTOR3D v = start - centre;
        const double a = std::atan2(v.y, v.x) + (clockwise ? -magnitude : magnitude);
        const VECTOR3D end = centre + VECTOR3D(std::cos(a), std::sin(a), 0) * radius;
        CGraphicCircle arc(start, end, VECTOR3D(), centre - start, 0, 0, clockwise, 0);
        EXPECT_TRUE(arc.FromCentreOffset());
        return arc;
    }

    // A point's signed distance from the arc's circle, positive on the left
    // of travel, the same measure as SignedDistance for lines.
    static double SignedDistanceFromArc(const VECTOR3D& p, const CGraphicCircle& arc)
    {
        return SignedArcDistance(p, arc.centre, std::fabs(arc.radius), !arc.clockwise);
    }

    // Whether the offset at the signed distance passes the arc's centre:
    // the centre lies on that side of travel and no nearer than the distance.
    static bool OffsetVanishes(const CGraphicCircle& arc, double signedRadius)
    {
        const VECTOR3D travel = ArcTravelDirection(arc.start, arc.centre, !arc.clockwise);
        const bool centreOnLeft = VECTOR3D::Cross2D(travel, arc.centre - arc.start) > 0;
        return centreOnLeft == (signedRadius > 0) && std::fabs(signedRadius) >= std::fabs(arc.radius);
    }

    std::mt19937 random_{20240512u};
};

TEST_F(CompensationPropertyTest, OffsetLinesLieAtTheRadiusOnTheirSide)
{
    for (int i = 0; i < kCases; ++i) {
        const VECTOR3D a = Point();
        const VECTOR3D b = a + Direction() * Uniform(0.001, 200);
        short side = 0;
        double r = 0;
        Tool(side, r);
        CGraphic line(a, b, 0);
        OffsetLineBySide(line, r, side);
        EXPECT_NEAR(SignedDistance(line.start, a, b), r, 1e-9) << i;
        EXPECT_NEAR(SignedDistance(line.end, a, b), r, 1e-9) << i;
        EXPECT_NEAR(PlaneDistance(line.start, a), std::fabs(r), 1e-9) << i;
        EXPECT_NEAR(PlaneDistance(line.end, b), std::fabs(r), 1e-9) << i;
    }
}

TEST_F(CompensationPropertyTest, OffsetArcsLieAtTheRadiusOnTheirSide)
{
    int shrunkAway = 0;
    for (int i = 0; i < kCases; ++i) {
        CGraphicCircle arc = ArcFrom(Point());
        const CGraphicCircle original = arc;
        short side = 0;
        double r = 0;
        Tool(side, r);
        if (!OffsetArcBySide(arc, r, side)) {
            EXPECT_TRUE(OffsetVanishes(original, r)) << i;
            EXPECT_EQ(arc.radius, original.radius);
            ++shrunkAway;
            continue;
        }
        EXPECT_FALSE(OffsetVanishes(original, r)) << i;
        EXPECT_EQ(arc.centre.x, original.centre.x) << i;
        EXPECT_EQ(arc.centre.y, original.centre.y) << i;
        for (const auto& [programmed, offset] : {std::pair{original.start, arc.start}, std::pair{original.end, arc.end}}) {
            EXPECT_NEAR(PlaneDistance(offset, programmed), std::fabs(r), 1e-9) << i;
            EXPECT_NEAR(SignedDistanceFromArc(offset, original), r, 1e-9) << i;
            EXPECT_NEAR(PlaneDistance(offset, arc.centre), std::fabs(arc.radius), 1e-9) << i;
        }
    }
    EXPECT_GT(shrunkAway, 0);  // the failing case was exercised too
}

TEST_F(CompensationPropertyTest, LineLineCornersLieOnBothOffsetLines)
{
    int found = 0;
    for (int i = 0; i < kCases; ++i) {
        const VECTOR3D p0 = Point();
        const VECTOR3D p1 = p0 + Direction() * Uniform(0.5, 100);
        const VECTOR3D p2 = p1 + Direction() * Uniform(0.5, 100);
        const double sine = VECTOR3D::Cross2D(p1 - p0, p2 - p1) / (PlaneDistance(p1, p0) * PlaneDistance(p2, p1));
        if (std::fabs(sine) < 0.02) continue;
        short side = 0;
        double r = 0;
        Tool(side, r);
        CGraphic current(p0, p1, 0);
        CGraphic next(p1, p2, 0);
        VECTOR3D corner = kUnwritten;
        const CGCCompensation compensation(current, next, r, side, corner, true);
        ASSERT_TRUE(compensation.IsValid()) << i;
        const double tolerance = 1e-9 * (1 + PlaneDistance(corner, p1));
        EXPECT_NEAR(SignedDistance(corner, p0, p1), r, tolerance) << i;
        EXPECT_NEAR(SignedDistance(corner, p1, p2), r, tolerance) << i;
        ++found;
    }
    EXPECT_GT(found, kCases * 9 / 10);
}

TEST_F(CompensationPropertyTest, LineArcCornersLieOnTheOffsetLineAndCircle)
{
    int found = 0;
    for (int i = 0; i < kCases; ++i) {
        const VECTOR3D p1 = Point();
        const VECTOR3D p0 = p1 + Direction() * Uniform(0.5, 100);
        CGraphic line(p0, p1, 0);
        CGraphicCircle arc = ArcFrom(p1);
        const CGraphicCircle original = arc;
        short side = 0;
        double r = 0;
        Tool(side, r);
        VECTOR3D corner = kUnwritten;
        const CGCCompensationL2C compensation(line, arc, r, side, p0, corner, true);
        if (!compensation.IsValid()) {
            EXPECT_EQ(corner.x, kUnwritten.x) << i;
            continue;
        }
        ++found;
        // Where the offset line nearly touches the offset circle, their
        // crossing is fixed only to about the square root of the rounding
        // error along the line.
        EXPECT_NEAR(SignedDistance(corner, p0, p1), r, 1e-8) << i;
        EXPECT_NEAR(SignedDistanceFromArc(corner, original), r, 1e-6) << i;
    }
    EXPECT_GT(found, kCases / 2);
}

TEST_F(CompensationPropertyTest, ArcLineCornersLieOnTheOffsetCircleAndLine)
{
    int found = 0;
    for (int i = 0; i < kCases; ++i) {
        CGraphicCircle arc = ArcFrom(Point());
        const CGraphicCircle original = arc;
        const VECTOR3D p1 = arc.end;
        const VECTOR3D p2 = p1 + Direction() * Uniform(0.5, 100);
        CGraphic line(p1, p2, 0);
        short side = 0;
        double r = 0;
        Tool(side, r);
        // The arc's compensated start, as the previous corner: beside the
        // programmed start on the tool's side of travel.
        const VECTOR3D travel = ArcTravelDirection(original.start, original.centre, !original.clockwise);
        VECTOR3D previous = original.start;
        if (!OffsetVanishes(original, r)) previous = original.start + VECTOR3D(-travel.y, travel.x, 0) * r;
        VECTOR3D corner = kUnwritten;
        const CGCCompensationC2L compensation(arc, line, r, side, previous, corner, true);
        if (!compensation.IsValid()) {
            EXPECT_EQ(corner.x, kUnwritten.x) << i;
            continue;
        }
        ++found;
        EXPECT_NEAR(SignedDistance(corner, p1, p2), r, 1e-8) << i;
        EXPECT_NEAR(SignedDistanceFromArc(corner, original), r, 1e-8) << i;
        // The arc copy now runs from the previous corner to this one.
        EXPECT_EQ(arc.start.x, previous.x);
        EXPECT_EQ(arc.end.x, corner.x);
    }
    EXPECT_GT(found, kCases / 2);
}

TEST_F(CompensationPropertyTest, ArcArcCornersLieOnBothOffsetCircles)
{
    int found = 0;
    for (int i = 0; i < kCases; ++i) {
        CGraphicCircle current = ArcFrom(Point());
        CGraphicCircle next = ArcFrom(current.end);
        const CGraphicCircle first = current;
        const CGraphicCircle second = next;
        short side = 0;
        double r = 0;
        Tool(side, r);
        VECTOR3D corner = kUnwritten;
        const CGCCompensationC2C compensation(current, next, r, side, current.start, corner);
        if (!compensation.IsValid()) {
            EXPECT_EQ(corner.x, kUnwritten.x) << i;
            continue;
        }
        ++found;
        EXPECT_NEAR(SignedDistanceFromArc(corner, first), r, 1e-7) << i;
        EXPECT_NEAR(SignedDistanceFromArc(corner, second), r, 1e-7) << i;
    }
    EXPECT_GT(found, kCases / 2);
}

}  // namespace
