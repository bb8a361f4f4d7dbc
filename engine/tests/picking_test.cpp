// Pick rays, picks, world points, knob angles, arcball vectors and sub-views.
#include "test_meshes.h"

#include <engine/d3dx_math.h>
#include <engine/picking.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

using engine_test::MakeCube;
using engine_test::MeshRef;

// Compares component by component, so the tolerance bounds each axis and not the length of the
// difference. The checks do not stop the test, so one failure can report more than one axis.
void ExpectVectorNear(const D3DXVECTOR3& actual, const D3DXVECTOR3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A square 800 x 800 view from (0, 0, -50) towards the origin.
struct SquareView {
    // With a field of view of 45 degrees and aspect 1, the plane z = 0 is 50 units from the eye
    // and shows 50 * tan(22.5 degrees), about 20.7 units, on either side of the centre. One unit
    // there is about 19 pixels, which the picking tests below rely on.
    SquareView() {
        D3DXMatrixIdentity(&world);
        MakeViewMatrix(view, -50.0f);
        D3DXMatrixPerspectiveFovLH(&projection, D3DX_PI / 4, 1.0f, 1.0f, 3000.0f);
    }
    D3DXMATRIX world, view, projection;
    int width = 800, height = 800;
};

TEST(ScreenToVector, CentreIsThePoleAndTheLeftEdgeIsOnTheMirroredRim) {
    // Pixel 400 of 800 is the exact middle on both axes, so the vector points straight at the
    // viewer's pole.
    ExpectVectorNear(ScreenToVector(400, 400, 800, 800), D3DXVECTOR3(0, 0, 1));
    const D3DXVECTOR3 left = ScreenToVector(0, 400, 800, 800);
    // The left edge gives a positive x: the horizontal axis is mirrored against the screen.
    EXPECT_GT(left.x, 0.0f);
    EXPECT_NEAR(D3DXVec3Length(&left), 1.0f, 1e-6f);
    // Compared exactly, because on the rim no depth is left over; the whole unit length lies in x
    // and y.
    EXPECT_EQ(left.z, 0.0f);
    // Inside the ball the vector is on the unit sphere, y growing downwards.
    const D3DXVECTOR3 inside = ScreenToVector(400, 500, 800, 800);
    // 100 pixels below the centre gives a positive y, so unlike x this axis keeps the screen's
    // direction.
    EXPECT_GT(inside.y, 0.0f);
    EXPECT_GT(inside.z, 0.0f);
    EXPECT_NEAR(D3DXVec3Length(&inside), 1.0f, 1e-6f);
}

TEST(AxisToAxis, RotationsBetweenDirections) {
    struct Case {
        D3DXVECTOR3 from, to;
        D3DXQUATERNION expected;
    };
    // A quarter turn about z is the quaternion (0, 0, sin 45, cos 45), and both of these are the
    // square root of one half.
    const float h = std::sqrt(0.5f);
    const Case cases[] = {
        {{1, 0, 0}, {1, 0, 0}, {0, 0, 0, 1}},
        {{0, 3, 0}, {0, 1, 0}, {0, 0, 0, 1}},  // lengths do not matter
        {{1, 0, 0}, {0, 1, 0}, {0, 0, h, h}},
        {{2, 0, 0}, {0, 5, 0}, {0, 0, h, h}},
    };
    for (const Case& c : cases) {
        D3DXQUATERNION q;
        // The function hands back its output pointer, as D3DX functions do, so that calls can be
        // nested.
        ASSERT_EQ(D3DXQuaternionAxisToAxis(&q, &c.from, &c.to), &q);
        EXPECT_NEAR(q.x, c.expected.x, 1e-6f);
        EXPECT_NEAR(q.y, c.expected.y, 1e-6f);
        EXPECT_NEAR(q.z, c.expected.z, 1e-6f);
        EXPECT_NEAR(q.w, c.expected.w, 1e-6f);
    }
}

TEST(AxisToAxis, OppositeDirectionsGiveAHalfTurn) {
    // For opposite vectors the cross product is zero and gives no axis, while infinitely many axes
    // are right. The test therefore checks what the rotation does and not its components.
    const D3DXVECTOR3 pairs[][2] = {{{1, 0, 0}, {-1, 0, 0}}, {{0, 0, 5}, {0, 0, -2}}, {{1, 2, 3}, {-1, -2, -3}}};
    for (const auto& pair : pairs) {
        D3DXQUATERNION q;
        D3DXQuaternionAxisToAxis(&q, &pair[0], &pair[1]);
        // A rotation matrix built from a quaternion that is not of unit length would also scale,
        // so the length is checked before the quaternion is used.
        EXPECT_NEAR(D3DXQuaternionLength(&q), 1.0f, 1e-6f);
        D3DXMATRIX rotation;
        D3DXMatrixRotationQuaternion(&rotation, &q);
        D3DXVECTOR3 from, turned, to;
        // Rotation keeps lengths, and the pairs differ in length, as with (0, 0, 5) and (0, 0,
        // -2). Both ends are normalised so that the directions alone are compared.
        D3DXVec3Normalize(&from, &pair[0]);
        D3DXVec3Normalize(&to, &pair[1]);
        D3DXVec3TransformCoord(&turned, &from, &rotation);
        ExpectVectorNear(turned, to);
    }
}

TEST(AxisToAxis, TheResultTurnsFromOntoTo) {
    // A general pair that lies on no axis, with lengths of about 2.26 and 2.08, so a result that
    // depended on length or on a zero component would show.
    const D3DXVECTOR3 from(0.3f, -1.0f, 2.0f), to(-2.0f, 0.5f, 0.25f);
    D3DXQUATERNION q;
    D3DXQuaternionAxisToAxis(&q, &from, &to);
    D3DXMATRIX rotation;
    D3DXMatrixRotationQuaternion(&rotation, &q);
    D3DXVECTOR3 a, b, turned;
    D3DXVec3Normalize(&a, &from);
    D3DXVec3Normalize(&b, &to);
    D3DXVec3TransformCoord(&turned, &a, &rotation);
    ExpectVectorNear(turned, b);
}

TEST(CheckRadian, StoredAngleSnapsAcrossTheSeamAndZero) {
    struct Case {
        float stored, reading, expected;
    };
    const Case cases[] = {
        {3.0f, -3.0f, -D3DX_PI},  // across the seam from above
        {-3.0f, 3.0f, D3DX_PI},   // across the seam from below
        {1.0f, 1.2f, 1.0f},       // no crossing
        {-0.5f, 0.5f, 0.0f},      // across zero upwards
        {0.5f, -0.5f, 0.0f},      // across zero downwards
        {2.0f, 2.5f, 2.0f},
    };
    for (const Case& c : cases) {
        // CheckRadian changes its first argument in place, so each case works on a copy; the
        // return value and the stored angle must then agree.
        float stored = c.stored;
        EXPECT_FLOAT_EQ(CheckRadian(stored, c.reading), c.expected) << c.stored << " " << c.reading;
        EXPECT_FLOAT_EQ(stored, c.expected);
    }
    float stored = 3.0f;
    // A reading of exactly FLT_EPSILON is a special case: it is returned as it is and the stored
    // angle stays at 3, whereas the cases above write back what they return.
    EXPECT_EQ(CheckRadian(stored, FLT_EPSILON), FLT_EPSILON);
    EXPECT_EQ(stored, 3.0f);
}

TEST(GetRadian, AngleOfTheCursorAroundTheProjectedCentre) {
    const SquareView v;
    const D3DVIEWPORT9 viewport{0, 0, 800, 800, 0, 1};
    D3DXMATRIX object;
    D3DXMatrixIdentity(&object);
    // The cursor is 100 pixels below the centre and the angle is plus a quarter turn, so angles
    // grow clockwise on the screen, starting from the right.
    EXPECT_NEAR(GetRadian(object, viewport, POINT{400, 500}, v.projection, v.view, v.world), D3DX_PI / 2, 1e-5f);
    EXPECT_NEAR(GetRadian(object, viewport, POINT{500, 400}, v.projection, v.view, v.world), 0.0f, 1e-5f);
    // Straight left lies on the seam where pi and -pi mean the same direction, so the sign is
    // dropped before comparing.
    EXPECT_NEAR(std::fabs(GetRadian(object, viewport, POINT{300, 400}, v.projection, v.view, v.world)), D3DX_PI,
                1e-5f);
    // The object's own translation moves the centre.
    D3DXMatrixTranslation(&object, 0, 10, 0);
    // Ten units up is about 193 pixels, which puts the centre near row 207. The cursor in row 100
    // is still above it, hence the negative angle.
    EXPECT_LT(GetRadian(object, viewport, POINT{400, 100}, v.projection, v.view, v.world), 0.0f);
}

TEST(PickRay, AtTheViewCentreTheRayGoesStraightFromTheEye) {
    const SquareView v;
    D3DXVECTOR3 direction, origin;
    GetRay(v.world, v.view, v.projection, POINT{400, 400}, v.width, v.height, direction, origin);
    ExpectVectorNear(direction, D3DXVECTOR3(0, 0, 1));
    ExpectVectorNear(origin, D3DXVECTOR3(0, 0, -50));
    // In the object space of a moved object.
    D3DXMATRIX world;
    D3DXMatrixTranslation(&world, 5, 0, 0);
    // The ray is given in object space: moving the object by +5 in x moves the eye by -5 as the
    // object sees it.
    GetRay(world, v.view, v.projection, POINT{400, 400}, v.width, v.height, direction, origin);
    ExpectVectorNear(origin, D3DXVECTOR3(-5, 0, -50));
}

TEST(Pick, HitsTheCubeAtTheCentreAndMissesAtTheCorner) {
    const SquareView v;
    MeshRef cube{MakeCube()};
    // Starts at a value no hit or miss produces, so the checks can tell a written distance from an
    // untouched one.
    float distance = -1;
    EXPECT_NE(Pick(cube.mesh, v.world, v.view, v.projection, POINT{400, 400}, v.width, v.height, distance), 0);
    // The eye is at z = -50 and the cube's near face at z = -0.5, which leaves 49.5.
    EXPECT_NEAR(distance, 49.5f, 1e-4f);

    distance = -1;
    EXPECT_EQ(Pick(cube.mesh, v.world, v.view, v.projection, POINT{0, 0}, v.width, v.height, distance), 0);
    EXPECT_EQ(distance, 0.0f);

    // The world matrix moves the cube out from under the cursor.
    D3DXMATRIX moved;
    // Five units are about 97 pixels at this distance, far more than the half unit the cube
    // reaches from its centre.
    D3DXMatrixTranslation(&moved, 5, 0, 0);
    EXPECT_EQ(Pick(cube.mesh, moved, v.view, v.projection, POINT{400, 400}, v.width, v.height, distance), 0);

    distance = -1;
    // A null mesh counts as a miss: the result is 0 and the distance is still written.
    EXPECT_EQ(Pick(nullptr, v.world, v.view, v.projection, POINT{400, 400}, v.width, v.height, distance), 0);
    EXPECT_EQ(distance, 0.0f);
}

TEST(ScreenToWorld, ThePointProjectsBackOntoTheCursor) {
    const D3DVIEWPORT9 viewport{0, 0, 800, 600, 0, 1};
    D3DXMATRIX view, projection, world;
    MakeViewMatrix(view, -100.0f);
    D3DXMatrixPerspectiveFovLH(&projection, D3DX_PI / 4, 800.0f / 600.0f, 1.0f, 3000.0f);
    D3DXMatrixIdentity(&world);
    // One off-centre point, the centre, and two opposite corners, where errors in scale or aspect
    // are largest.
    const POINT cursors[] = {{523, 177}, {400, 300}, {0, 0}, {799, 599}};
    for (const POINT& cursor : cursors) {
        // The last argument repeats the camera position given to MakeViewMatrix, and the point
        // then lands on the plane z = 0.
        const D3DXVECTOR3 point = ScreenToWorld(cursor, viewport, projection, view, world, -100.0f);
        EXPECT_NEAR(point.z, 0.0f, 1e-4f);
        D3DXVECTOR3 screen;
        D3DXVec3Project(&screen, &point, &viewport, &projection, &view, &world);
        // Half a pixel is the most the point may drift and still round to the cursor's pixel.
        EXPECT_NEAR(screen.x, static_cast<float>(cursor.x), 0.5f);
        EXPECT_NEAR(screen.y, static_cast<float>(cursor.y), 0.5f);
    }
}

TEST(PickRay2D, OrthographicRaysAlongEachAxis) {
    D3DXMATRIX world, view, projection;
    D3DXMatrixIdentity(&world);
    // The projection is as wide and high as the view, so one pixel is one unit and column 500 lies
    // 100 units right of the centre.
    D3DXMatrixOrthoLH(&projection, 800, 600, -1000, 1000);
    D3DXVECTOR3 direction, origin;

    MakeViewMatrix(view, -500.0f);  // along z
    GetRay2D(world, view, projection, POINT{500, 300}, 800, 600, direction, origin);
    // The direction is not normalised: its length of 500 reaches from the origin at z = -500 to
    // the plane z = 0.
    ExpectVectorNear(direction, D3DXVECTOR3(0, 0, 500));
    EXPECT_NEAR(origin.x, 100.0f, 1e-3f);
    EXPECT_NEAR(origin.y, 0.0f, 1e-3f);
    EXPECT_NEAR(origin.z, -500.0f, 1e-3f);

    // A view that looks along no axis leaves the outputs alone.
    const D3DXVECTOR3 eye(100, 200, -300), at(0, 0, 0), up(0, 1, 0);
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    // Sevens serve as a marker, so any write to either output shows.
    direction = origin = D3DXVECTOR3(7, 7, 7);
    GetRay2D(world, view, projection, POINT{500, 300}, 800, 600, direction, origin);
    EXPECT_EQ(direction, D3DXVECTOR3(7, 7, 7));
    EXPECT_EQ(origin, D3DXVECTOR3(7, 7, 7));
}

TEST(SubView, PointsMapOntoTheFullViewWithSign) {
    const D3DVIEWPORT9 subView{100, 50, 200, 100, 0, 1};
    struct Case {
        POINT point;
        LONG x, y;
    };
    const Case cases[] = {
        {{100, 50}, 0, 0},       // the corner
        {{150, 75}, 200, 150},   // a quarter of the way
        {{300, 150}, 800, 600},  // the far corner
        {{50, 25}, -200, -150},  // left of and above the sub-view
    };
    for (const Case& c : cases) {
        // The offset inside the sub-view is scaled by full size over sub-view size: for (150, 75),
        // x is (150 - 100) * 800 / 200 = 200 and y is (75 - 50) * 600 / 100 = 150.
        const POINT p = SubViewToScreen(c.point, subView, 800, 600);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
    }
    // A sub-view of zero width cannot be divided by and gives x = 0, while y is still scaled as
    // usual.
    const POINT flat = SubViewToScreen(POINT{150, 75}, D3DVIEWPORT9{100, 50, 0, 100, 0, 1}, 800, 600);
    EXPECT_EQ(flat.x, 0);
    EXPECT_EQ(flat.y, 150);
    // Here the point comes back unchanged, its negative x included.
    const POINT same = ScreenToSubView(POINT{-3, 9}, 10, 20);
    EXPECT_EQ(same.x, -3);
    EXPECT_EQ(same.y, 9);
}

}  // namespace
