// The plane object: rotations, polar points, arcs and their profiles.
#include "dimension/panel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// A quarter circle from (10, 0) to (0, 10). The offset (-10, 0) counts from the start point, which
// puts the centre at the origin and makes the radius 10.
std::unique_ptr<CGraphicCircle> QuarterArc(short plane)
{
    return std::make_unique<CGraphicCircle>(VECTOR3D(10, 0, 0), VECTOR3D(0, 10, 0), VECTOR3D(), VECTOR3D(-10, 0, 0),
                                            0, 0, false, plane);
}

TEST(PanelTest, RotateAndPolarPoint)
{
    const CGCPanelG17 panel;
    VECTOR3D p(1, 0, 7);
    // The angle is in degrees. A quarter turn takes (1, 0) to (0, 1) and leaves z exactly as it
    // was.
    panel.Rotate(p, 90);
    EXPECT_NEAR(p.x, 0, 1e-15);
    EXPECT_NEAR(p.y, 1, 1e-15);
    EXPECT_EQ(p.z, 7);

    VECTOR3D out(5, 5, 5);
    // The second argument is a polar position: radius 10, angle 30 degrees, height 2. That gives
    // 10 cos 30 = 8.66 and 10 sin 30 = 5, and what the output held before is overwritten.
    panel.PolarPoint(out, VECTOR3D(10, 30, 2), VECTOR3D(), 0);
    EXPECT_NEAR(out.x, 8.660254037844386, 1e-12);
    EXPECT_NEAR(out.y, 5.0, 1e-12);
    EXPECT_EQ(out.z, 2);
    // The last argument is a base angle in radians, unlike the polar angle in degrees. Radius 2 at
    // 0 degrees plus a quarter turn around (1, 1) gives (1, 3).
    panel.PolarPoint(out, VECTOR3D(2, 0, 0), VECTOR3D(1, 1, 1), kPi / 2);
    EXPECT_NEAR(out.x, 1, 1e-12);
    EXPECT_NEAR(out.y, 3, 1e-12);
}

// The signs of both coordinates count. An arctangent of y / x alone would give the same angle for
// (-1, -1) and (1, 1), and would divide by zero for (0, 2).
TEST(PanelTest, AngleKeepsTheQuadrant)
{
    const CGCPanelG17 panel;
    EXPECT_DOUBLE_EQ(panel.Angle(VECTOR3D(-1, -1, 0)), -3 * kPi / 4);
    EXPECT_DOUBLE_EQ(panel.Angle(VECTOR3D(1, 1, 0)), kPi / 4);
    EXPECT_DOUBLE_EQ(panel.Angle(VECTOR3D(-1, 1, 0)), 3 * kPi / 4);
    EXPECT_DOUBLE_EQ(panel.Angle(VECTOR3D(0, 2, 0)), kPi / 2);
    EXPECT_EQ(panel.Angle(VECTOR3D()), 0);
}

TEST(PanelTest, BaseDoesNothing)
{
    CGCPanel base;
    VECTOR3D p(1, 2, 3);
    base.Rotate(p, 90);
    EXPECT_EQ(p.x, 1);
    // The base class does touch this output: it sets the point to zero, where Rotate leaves its
    // point alone.
    base.PolarPoint(p, VECTOR3D(1, 1, 1), VECTOR3D(), 0);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.z, 0);
    EXPECT_EQ(base.Angle(VECTOR3D(1, 1, 0)), 0);
    auto arc = QuarterArc(0);
    EXPECT_FALSE(base.ArcFromCentreOffset(*arc));
    ToolPathElement element;
    EXPECT_FALSE(base.BuildProfile(element));
    EXPECT_TRUE(element.points.empty());
}

TEST(PanelTest, BuildsTheProfileOfItsArcInMachineOrder)
{
    CGCPanelG17 panel;
    EXPECT_EQ(panel.Plane(), 0);
    panel.SetPlane(1);
    EXPECT_EQ(panel.Plane(), 1);

    ToolPathElement element;
    EXPECT_FALSE(panel.BuildProfile(element));  // no element yet
    // A straight element is accepted by the panel but is no arc, so GetArc gives null and no
    // profile is built.
    panel.SetGraphic(std::make_unique<CGraphic>(VECTOR3D(), VECTOR3D(1, 0, 0), 1));
    EXPECT_FALSE(panel.BuildProfile(element));  // not an arc
    EXPECT_EQ(panel.GetArc(), nullptr);

    panel.SetGraphic(QuarterArc(1));
    ASSERT_NE(panel.GetArc(), nullptr);
    // Works out the sweep and stores it in the arc. It comes before BuildProfile, which needs the
    // finished arc.
    ASSERT_TRUE(panel.ArcFromCentreOffset(*panel.GetArc()));
    EXPECT_NEAR(panel.GetArc()->sweep, kPi / 2, 1e-15);
    ASSERT_TRUE(panel.BuildProfile(element));
    // Both ends are included, so 21 points make 20 chords.
    ASSERT_EQ(element.points.size(), 21u);
    // The ZX plane stores plane (x, y, z) as machine (x, z, y).
    EXPECT_NEAR(element.points[0].x, 10, 1e-12);
    EXPECT_NEAR(element.points[0].y, 0, 1e-12);
    EXPECT_NEAR(element.points[0].z, 0, 1e-12);
    // The arc ends at (0, 10, 0) in the plane, and its y of 10 becomes the machine's z.
    EXPECT_NEAR(element.points[20].z, 10, 1e-12);
    ASSERT_NE(panel.GetProfile(), nullptr);
    EXPECT_EQ(panel.GetProfile()->Element().style.width, 1.0f);
    EXPECT_EQ(panel.GetProfile()->Element().style.colour.r, 1.0f);

    // A second profile replaces the first and appends after the points there.
    ASSERT_TRUE(panel.BuildProfile(element));
    EXPECT_EQ(element.points.size(), 42u);
    // The panel's own profile holds the latest arc only, while the caller's element goes on
    // collecting points.
    EXPECT_EQ(panel.GetProfile()->Element().points.size(), 21u);
}

TEST(PanelTest, RadiusArcsAndCopies)
{
    CGCPanelG17 panel;
    // The end points lie 10 apart, exactly twice the radius of 5, so the centre is their midpoint
    // and the sweep half a turn. The flag makes it negative.
    panel.SetGraphic(std::make_unique<CGraphicCircle>(VECTOR3D(0, 0, 0), VECTOR3D(10, 0, 0), VECTOR3D(),
                                                      VECTOR3D(), 5, 0, true, 0));
    ASSERT_TRUE(panel.ArcFromRadius(*panel.GetArc()));
    EXPECT_NEAR(panel.GetArc()->sweep, -kPi, 1e-12);
    ToolPathElement element;
    ASSERT_TRUE(panel.BuildProfile(element));

    const auto copy = panel.Clone();
    ASSERT_NE(copy->GetArc(), nullptr);
    EXPECT_NE(copy->GetArc(), panel.GetArc());
    EXPECT_EQ(copy->GetArc()->radius, 5);
    // A clone gets its own arc but no profile, so BuildProfile has to be called on it before one
    // can be read.
    EXPECT_EQ(copy->GetProfile(), nullptr);

    // A chord of 20 is longer than the diameter of 10, so no circle of this radius passes through
    // both points.
    CGraphicCircle far(VECTOR3D(0, 0, 0), VECTOR3D(20, 0, 0), VECTOR3D(), VECTOR3D(), 5, 0, true, 0);
    EXPECT_FALSE(panel.ArcFromRadius(far));
}

}  // namespace
