// Scalar tolerances, the point record's arithmetic and plane swaps.
#include "geometry/plane_axes.h"
#include "geometry/tolerance.h"
#include "lomdrak/path_types.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

// EXPECT_DOUBLE_EQ allows a few units in the last place, so results such as 0.6 and 0.8 need not
// match bit for bit.
void ExpectVector(const VECTOR3D& v, double x, double y, double z)
{
    EXPECT_DOUBLE_EQ(v.x, x);
    EXPECT_DOUBLE_EQ(v.y, y);
    EXPECT_DOUBLE_EQ(v.z, z);
}

TEST(ToleranceTest, ConstantsAreTheInterpretersOwn)
{
    EXPECT_EQ(DBL_EPSILON, 2.220446049250313e-16);
    EXPECT_EQ(FLT_EPSILON, 1.1920928955078125e-07);
    // The limit itself still counts as zero, on both sides.
    EXPECT_TRUE(IsNearZero(1e-12));
    EXPECT_TRUE(IsNearZero(-1e-12));
    EXPECT_FALSE(IsNearZero(1.1e-12));
}

TEST(ToleranceTest, NearlyEqualIsRelativeToTheSmallerMagnitude)
{
    struct Case {
        double a, b;
        bool equal;
    };
    // The allowed difference is 1e-5 times the smaller magnitude: 1e-5 at 1, but 10 at 1e6, so a
    // difference of 9 passes and 11 does not. Next to zero the allowance is zero too, so even
    // 1e-300 differs from 0. Values of opposite sign are not equal.
    const Case cases[] = {
        {0.0, 1e-300, false}, {0.0, 0.0, true},      {1.0, 1.000005, true}, {1.0, 1.00002, false},
        {-1.0, -1.000005, true}, {-1.0, 1.0, false}, {1e6, 1e6 + 9.0, true}, {1e6, 1e6 + 11.0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NearlyEqual(c.a, c.b), c.equal) << c.a << " vs " << c.b;
        // The arguments are exchanged to show that the answer does not depend on their order.
        EXPECT_EQ(NearlyEqual(c.b, c.a), c.equal) << c.b << " vs " << c.a;
    }
    // NaN is not even equal to itself.
    EXPECT_FALSE(NearlyEqual(NAN, NAN));
}

TEST(ToleranceTest, Distance2DIgnoresNothingButZ)
{
    EXPECT_DOUBLE_EQ(Distance2D(0, 0, 3, 4), 5.0);
    EXPECT_DOUBLE_EQ(Distance2D(-1, -1, -1, -1), 0.0);
    EXPECT_TRUE(SamePlanePoint(VECTOR3D(1, 2, 3), VECTOR3D(1, 2, -7)));
    // This comparison has no tolerance: near 2 adjacent doubles are about 4.4e-16 apart, so adding
    // 1e-15 gives a different number and a different point.
    EXPECT_FALSE(SamePlanePoint(VECTOR3D(1, 2, 3), VECTOR3D(1, 2 + 1e-15, 3)));
}

TEST(Vector3dTest, DefaultIsOriginAndComponentsAreAddressable)
{
    VECTOR3D v;
    ExpectVector(v, 0, 0, 0);
    v.SetFromInt(1, -2, 3);
    ExpectVector(v, 1, -2, 3);
    v[0] = 7;
    v.SetY(8);
    v.SetZ(9);
    EXPECT_EQ(v.GetX(), 7);
    EXPECT_EQ(v[1], 8);
    EXPECT_EQ(v[2], 9);
    v.SetDoubles(0.5, 0.25, 0.125);
    ExpectVector(v, 0.5, 0.25, 0.125);
}

TEST(Vector3dTest, Arithmetic)
{
    const VECTOR3D a(1, 2, 3);
    const VECTOR3D b(4, -5, 6);
    ExpectVector(a + b, 5, -3, 9);
    ExpectVector(a - b, -3, 7, -3);
    ExpectVector(a * 2.0, 2, 4, 6);
    VECTOR3D c = a;
    c += b;
    ExpectVector(c, 5, -3, 9);
    // The product of two vectors goes component by component: 5 * 2, -3 * -1 and 9 * 0.
    c *= VECTOR3D(2, -1, 0);
    ExpectVector(c, 10, 3, 0);
    c.Scale(0.5);
    ExpectVector(c, 5, 1.5, 0);
    EXPECT_DOUBLE_EQ(VECTOR3D::Dot(a, b), 4 - 10 + 18);
    EXPECT_DOUBLE_EQ(VECTOR3D(3, 4, 12).Length(), 13.0);
    EXPECT_DOUBLE_EQ(VECTOR3D::Distance(VECTOR3D(1, 1, 1), VECTOR3D(4, 5, 1)), 5.0);
    // The Z values of 9 must not count; the result is x1 * y2 - y1 * x2 = 1, positive for a turn
    // to the left.
    EXPECT_DOUBLE_EQ(VECTOR3D::Cross2D(VECTOR3D(1, 0, 9), VECTOR3D(0, 1, 9)), 1.0);
    // a x b = (2*6 - 3*-5, 3*4 - 1*6, 1*-5 - 2*4) = (27, 6, -13)
    EXPECT_DOUBLE_EQ(VECTOR3D::CrossSum(a, b), 27 + 6 - 13);
}

TEST(Vector3dTest, NormalizeLeavesZeroAndUnitVectorsAlone)
{
    VECTOR3D zero;
    // Dividing by a length of zero would give NaN, so the vector is left as it is.
    zero.Normalize();
    ExpectVector(zero, 0, 0, 0);
    VECTOR3D unit(1, 0, 0);
    unit.Normalize();
    ExpectVector(unit, 1, 0, 0);
    VECTOR3D v(3, 4, 0);
    v.Normalize();
    ExpectVector(v, 0.6, 0.8, 0);
    VECTOR3D tiny(1e-7, 0, 0);  // squared length within 1e-12 of zero
    tiny.Normalize();
    ExpectVector(tiny, 1e-7, 0, 0);
}

TEST(Vector3dTest, NearlyEqualComparesEveryAxis)
{
    // Each axis is compared with the relative tolerance on its own. A difference of 0.001 at 3 is
    // too large for it, and one tiny value against zero is enough to make the points differ.
    EXPECT_TRUE(VECTOR3D::NearlyEqual(VECTOR3D(1, 2, 3), VECTOR3D(1.000001, 2, 3)));
    EXPECT_FALSE(VECTOR3D::NearlyEqual(VECTOR3D(1, 2, 3), VECTOR3D(1, 2, 3.001)));
    EXPECT_FALSE(VECTOR3D::NearlyEqual(VECTOR3D(0, 0, 0), VECTOR3D(0, 1e-300, 0)));
}

TEST(PlaneAxesTest, SwapsAreTheirOwnInverse)
{
    struct Case {
        short plane;
        VECTOR3D expected;
    };
    // The ZX plane exchanges Y and Z, and the YZ plane exchanges X and Z. The XY plane and numbers
    // that name no plane leave the point alone.
    const Case cases[] = {
        {kPlaneXY, {1, 2, 3}}, {kPlaneZX, {1, 3, 2}}, {kPlaneYZ, {3, 2, 1}}, {7, {1, 2, 3}}, {-1, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        VECTOR3D p(1, 2, 3);
        SwapPlaneAxes(p, c.plane);
        ExpectVector(p, c.expected.x, c.expected.y, c.expected.z);
        // A second swap restores the point, so the same call converts from plane to machine order
        // and back.
        SwapPlaneAxes(p, c.plane);
        ExpectVector(p, 1, 2, 3);
    }
}

TEST(PathTypesTest, StylesAndElementsStartAsDocumented)
{
    const PathStyle style;
    EXPECT_EQ(style.colour.r, 0.0f);
    EXPECT_EQ(style.colour.a, 0.0f);
    EXPECT_EQ(style.width, 0.0f);
    // The defaults for primitive and kind are not zero, so a style must be built by its
    // constructor and not by clearing its memory.
    EXPECT_EQ(style.primitive, 3);
    EXPECT_EQ(style.count, 0);
    EXPECT_EQ(style.kind, -1);

    const PathStyle rapid(D3DCOLORVALUEEX(0, 1, 1, 1), 1.0f, 3, 0);
    EXPECT_EQ(rapid.colour.g, 1.0f);
    EXPECT_EQ(rapid.count, 0);
    // The last constructor argument sets the kind, replacing the default of -1; the point count
    // stays 0.
    EXPECT_EQ(rapid.kind, 0);

    // An element takes over the style it is given but starts without points.
    ToolPathElement element(rapid);
    EXPECT_EQ(element.style.width, 1.0f);
    EXPECT_TRUE(element.points.empty());
}

}  // namespace
