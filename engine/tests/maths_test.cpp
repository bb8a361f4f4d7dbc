// The maths records and functions against hand-computed results.
#include <engine/d3dx_math.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Uses EXPECT rather than ASSERT, so one run reports each element that is off. The message adds 1
// to both indices to print the field's own name: r = 3, c = 2 comes out as "_43".
void ExpectMatrixNear(const D3DXMATRIX& actual, const D3DXMATRIX& expected, float tolerance = 1e-5f) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(actual.m[r][c], expected.m[r][c], tolerance) << "element _" << r + 1 << c + 1;
}

// The tolerance is absolute and applies to each component by itself, so callers with large
// coordinates have to pass a wider one.
void ExpectVectorNear(const D3DXVECTOR3& actual, const D3DXVECTOR3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Treats v as a row vector with w = 1 and divides the result by the w that comes out. That divide
// lets the perspective test below read finished view coordinates straight from the result.
D3DXVECTOR3 Transform(const D3DXVECTOR3& v, const D3DXMATRIX& m) {
    D3DXVECTOR3 out;
    D3DXVec3TransformCoord(&out, &v, &m);
    return out;
}

TEST(MathsMatrix, LookAtLHFromTheSideMatchesTheHandComputedMatrix) {
    // The eye sits on +x, so the view's z axis is the world's -x and its x axis is up x z = (0, 0,
    // 1). These axes form the columns of the expected matrix, and the last row holds the negated
    // dot products with the eye: -(-1 * 10) = 10 for z.
    const D3DXVECTOR3 eye(10, 0, 0), at(0, 0, 0), up(0, 1, 0);
    D3DXMATRIX view;
    // The function returns its output pointer, which is what lets other tests here nest such calls
    // inside an expectation.
    ASSERT_EQ(D3DXMatrixLookAtLH(&view, &eye, &at, &up), &view);
    ExpectMatrixNear(view, D3DXMATRIX(0, 0, -1, 0,  //
                                      0, 1, 0, 0,   //
                                      1, 0, 0, 0,   //
                                      0, 0, 10, 1));
    // The eye lands on the origin, the target straight ahead of it.
    ExpectVectorNear(Transform(eye, view), D3DXVECTOR3(0, 0, 0));
    ExpectVectorNear(Transform(at, view), D3DXVECTOR3(0, 0, 10));
}

TEST(MathsMatrix, LookAtLHAlongZIsATranslation) {
    // Looking along +z with y up makes the view axes equal the world axes, so only the move by the
    // negated eye position is left.
    const D3DXVECTOR3 eye(0, 0, -50), at(0, 0, 0), up(0, 1, 0);
    D3DXMATRIX view, expected;
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXMatrixTranslation(&expected, 0, 0, 50);
    ExpectMatrixNear(view, expected);
}

TEST(MathsMatrix, PerspectiveFovLHMapsNearAndFarToDepthZeroAndOne) {
    D3DXMATRIX projection;
    // Half of the 90 degree field of view has a cotangent of 1, which is the y scale; dividing by
    // the aspect of 2 gives 0.5 for x. Depth scales by 101 / (101 - 1) = 1.01 and shifts by -1 *
    // 1.01.
    D3DXMatrixPerspectiveFovLH(&projection, D3DX_PI / 2, 2.0f, 1.0f, 101.0f);
    ExpectMatrixNear(projection, D3DXMATRIX(0.5f, 0, 0, 0,  //
                                            0, 1, 0, 0,     //
                                            0, 0, 1.01f, 1, //
                                            0, 0, -1.01f, 0));
    // After the divide by w, which equals the view depth, the near plane gives (1.01 - 1.01) / 1 =
    // 0 and the far plane gives (102.01 - 1.01) / 101 = 1.
    EXPECT_NEAR(Transform(D3DXVECTOR3(0, 0, 1), projection).z, 0.0f, 1e-6f);
    EXPECT_NEAR(Transform(D3DXVECTOR3(0, 0, 101), projection).z, 1.0f, 1e-6f);
    // The edge of the field of view lands on the edge of the view.
    EXPECT_NEAR(Transform(D3DXVECTOR3(0, 10, 10), projection).y, 1.0f, 1e-6f);
    // The view is twice as wide as it is high, so the x edge at depth 10 lies at 20: 20 * 0.5 / 10
    // = 1.
    EXPECT_NEAR(Transform(D3DXVECTOR3(20, 0, 10), projection).x, 1.0f, 1e-6f);
}

TEST(MathsMatrix, OrthoLHScalesTheViewAndTheDepthRange) {
    D3DXMATRIX projection;
    // The scales are 2 / 800 and 2 / 600 for the view and 1 / (11 - 1) for depth, with -1 / 10
    // moving the near plane to 0. w stays 1, so distance does not shrink anything.
    D3DXMatrixOrthoLH(&projection, 800, 600, 1, 11);
    ExpectMatrixNear(projection, D3DXMATRIX(0.0025f, 0, 0, 0,      //
                                            0, 1.0f / 300, 0, 0,   //
                                            0, 0, 0.1f, 0,         //
                                            0, 0, -0.1f, 1));
    // One corner of the far plane checks three scales at once: 400 * 0.0025 = 1, -300 / 300 = -1
    // and 11 * 0.1 - 0.1 = 1.
    ExpectVectorNear(Transform(D3DXVECTOR3(400, -300, 11), projection), D3DXVECTOR3(1, -1, 1));
}

TEST(MathsMatrix, ProductAppliesTheLeftMatrixFirst) {
    D3DXMATRIX rotate, translate, both;
    D3DXMatrixRotationZ(&rotate, D3DX_PI / 2);
    D3DXMatrixTranslation(&translate, 5, 0, 0);
    D3DXMatrixMultiply(&both, &rotate, &translate);
    // (1, 0, 0) turns onto (0, 1, 0), then moves by 5 along x.
    ExpectVectorNear(Transform(D3DXVECTOR3(1, 0, 0), both), D3DXVECTOR3(5, 1, 0));
    // With the factors swapped the point moves first, to (6, 0, 0), and then turns onto (0, 6, 0).
    // The two results differ, so a multiply that mixed up its operands could not pass both checks.
    D3DXMatrixMultiply(&both, &translate, &rotate);
    ExpectVectorNear(Transform(D3DXVECTOR3(1, 0, 0), both), D3DXVECTOR3(0, 6, 0));
}

TEST(MathsMatrix, InverseUndoesAndRefusesASingularMatrix) {
    D3DXMATRIX m, inverse, product, identity;
    const D3DXVECTOR3 axis(1, 2, 3);
    D3DXMatrixRotationAxis(&m, &axis, 0.7f);
    // The translation and the stretched element below stop the matrix from being a pure rotation.
    // A shortcut that only transposes it would fail the product check.
    m._41 = 4;
    m._42 = -2;
    m._11 *= 2;
    float determinant = 0;
    ASSERT_EQ(D3DXMatrixInverse(&inverse, &determinant, &m), &inverse);
    // The determinant handed out by the inverse has to agree with the function that computes it
    // alone.
    EXPECT_NEAR(determinant, D3DXMatrixDeterminant(&m), 1e-5f);
    D3DXMatrixMultiply(&product, &m, &inverse);
    // This call also fills identity, which the singular case below copies, so it has to come
    // first.
    ExpectMatrixNear(product, *D3DXMatrixIdentity(&identity));

    D3DXMATRIX singular;  // all zero
    // A known value goes in beforehand to show that a refused inversion leaves its output alone.
    // The determinant is still written, as 0, so a caller can see why it got null.
    inverse = identity;
    EXPECT_EQ(D3DXMatrixInverse(&inverse, &determinant, &singular), nullptr);
    EXPECT_EQ(determinant, 0.0f);
    EXPECT_TRUE(D3DXMatrixIsIdentity(&inverse));
}

TEST(MathsMatrix, RotationsTurnTheAxesAsTheLeftHandedRowConventionDoes) {
    D3DXMATRIX x, y, z;
    // A quarter turn about x takes y to z, about y takes z to x, and about z takes x to y. A
    // transposed matrix or a negated angle would give the opposite sign in these results.
    D3DXMatrixRotationX(&x, D3DX_PI / 2);
    D3DXMatrixRotationY(&y, D3DX_PI / 2);
    D3DXMatrixRotationZ(&z, D3DX_PI / 2);
    ExpectVectorNear(Transform(D3DXVECTOR3(0, 1, 0), x), D3DXVECTOR3(0, 0, 1));
    ExpectVectorNear(Transform(D3DXVECTOR3(0, 0, 1), y), D3DXVECTOR3(1, 0, 0));
    ExpectVectorNear(Transform(D3DXVECTOR3(1, 0, 0), z), D3DXVECTOR3(0, 1, 0));
}

TEST(MathsQuaternion, MatrixOfAQuaternionEqualsTheAxisRotation) {
    // The last axis is not of unit length (about 2.29), so both routes have to normalise it, or
    // otherwise treat it alike, to give the same matrix.
    const std::vector<D3DXVECTOR3> axes = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, -2, 0.5f}};
    for (const D3DXVECTOR3& axis : axes) {
        D3DXQUATERNION q;
        D3DXMATRIX fromQuaternion, fromAxis;
        D3DXQuaternionRotationAxis(&q, &axis, 1.1f);
        D3DXMatrixRotationQuaternion(&fromQuaternion, &q);
        D3DXMatrixRotationAxis(&fromAxis, &axis, 1.1f);
        ExpectMatrixNear(fromQuaternion, fromAxis);
        D3DXMATRIX expected;
        // The two axis functions could share a mistake and still agree, so the z axis is also held
        // against the separate z rotation.
        if (axis == D3DXVECTOR3(0, 0, 1)) ExpectMatrixNear(fromQuaternion, *D3DXMatrixRotationZ(&expected, 1.1f));
    }
}

TEST(MathsQuaternion, ProductAppliesTheLeftRotationFirst) {
    const D3DXVECTOR3 xAxis(1, 0, 0), zAxis(0, 0, 1);
    D3DXQUATERNION a, b, ab;
    D3DXQuaternionRotationAxis(&a, &zAxis, D3DX_PI / 2);
    D3DXQuaternionRotationAxis(&b, &xAxis, D3DX_PI / 2);
    // Operand order matters here: ab has to mean a first and then b, the same reading as the
    // matrix product. Callers can then move between the two forms without swapping factors.
    D3DXQuaternionMultiply(&ab, &a, &b);
    D3DXMATRIX ma, mb, mab, product;
    D3DXMatrixRotationQuaternion(&ma, &a);
    D3DXMatrixRotationQuaternion(&mb, &b);
    D3DXMatrixRotationQuaternion(&mab, &ab);
    // Comparing whole matrices rather than quaternions avoids the sign question, since q and -q
    // give the same matrix.
    ExpectMatrixNear(mab, *D3DXMatrixMultiply(&product, &ma, &mb));
    // x turns onto y about z, then y onto z about x.
    ExpectVectorNear(Transform(D3DXVECTOR3(1, 0, 0), mab), D3DXVECTOR3(0, 0, 1));
}

TEST(MathsQuaternion, SlerpGoesTheShortWayAndKeepsUnitLength) {
    const D3DXVECTOR3 yAxis(0, 1, 0);
    D3DXQUATERNION from, to, half, expected;
    D3DXQuaternionIdentity(&from);
    D3DXQuaternionRotationAxis(&to, &yAxis, 1.0f);
    // Halfway from no rotation to 1 radian about y has to be the rotation by 0.5 radians about y.
    D3DXQuaternionSlerp(&half, &from, &to, 0.5f);
    D3DXQuaternionRotationAxis(&expected, &yAxis, 0.5f);
    // A quaternion and its negation are the same rotation, so the dot product of two equal unit
    // rotations may be 1 or -1. The absolute value accepts both.
    EXPECT_NEAR(std::fabs(D3DXQuaternionDot(&half, &expected)), 1.0f, 1e-5f);
    // The same rotation written negated is still reached the short way.
    const D3DXQUATERNION negated(-to.x, -to.y, -to.z, -to.w);
    // The start is (0, 0, 0, 1), so its dot product with the negated target is -cos(0.5), about
    // -0.88. The blend has to notice the negative sign and flip one end to arrive at the same
    // halfway rotation.
    D3DXQuaternionSlerp(&half, &from, &negated, 0.5f);
    EXPECT_NEAR(std::fabs(D3DXQuaternionDot(&half, &expected)), 1.0f, 1e-5f);
    EXPECT_NEAR(D3DXQuaternionLength(&half), 1.0f, 1e-5f);
    // At 0 the blend has to give back its start, the identity, whose w is 1.
    D3DXQuaternionSlerp(&half, &from, &to, 0.0f);
    EXPECT_NEAR(half.w, 1.0f, 1e-6f);
}

TEST(MathsProjection, ProjectAndUnprojectAreInverses) {
    // The viewport is off the origin on purpose: it covers x from 10 to 810 and y from 20 to 620,
    // so a lost offset shows up in the checks below.
    const D3DVIEWPORT9 viewport{10, 20, 800, 600, 0.0f, 1.0f};
    const D3DXVECTOR3 eye(30, 40, -200), at(0, 0, 0), up(0, 1, 0);
    D3DXMATRIX view, projection, world;
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXMatrixPerspectiveFovLH(&projection, D3DX_PI / 4, 800.0f / 600.0f, 1.0f, 3000.0f);
    // A world matrix other than the identity makes the round trip run through all three matrices.
    D3DXMatrixTranslation(&world, 5, -5, 2);
    const D3DXVECTOR3 point(12, -7, 30);
    D3DXVECTOR3 screen, back;
    D3DXVec3Project(&screen, &point, &viewport, &projection, &view, &world);
    EXPECT_GT(screen.x, 10.0f);
    EXPECT_LT(screen.x, 810.0f);
    EXPECT_GT(screen.z, 0.0f);
    EXPECT_LT(screen.z, 1.0f);
    ASSERT_NE(D3DXVec3Unproject(&back, &screen, &viewport, &projection, &view, &world), nullptr);
    // The tolerance is looser because the point lies about 237 units from the eye with the near
    // plane at 1. Its depth is therefore about 0.996, where a small rounding error in screen.z
    // grows into a larger one in world space.
    ExpectVectorNear(back, point, 1e-2f);

    // The target of the view lands on the viewport's centre.
    const D3DXVECTOR3 origin(0, 0, 0);
    // A null world matrix has to work like the identity. The centre is 10 + 800 / 2 = 410 across
    // and 20 + 600 / 2 = 320 down.
    D3DXVec3Project(&screen, &origin, &viewport, &projection, &view, nullptr);
    EXPECT_NEAR(screen.x, 410.0f, 1e-3f);
    EXPECT_NEAR(screen.y, 320.0f, 1e-3f);
}

TEST(MathsPlane, PlaneFromPointsAndLineIntersection) {
    const D3DXVECTOR3 p1(1, 1, 0), p2(-1, -1, 0), p3(-1, 1, 0);
    D3DXPLANE plane;
    // The order of the points decides which way the normal faces: (p2 - p1) x (p3 - p1) = (0, 0,
    // -4), normalised to (0, 0, -1). Swapping two of them would flip the sign.
    D3DXPlaneFromPoints(&plane, &p1, &p2, &p3);
    EXPECT_EQ(plane, D3DXPLANE(0, 0, -1, 0));
    const D3DXVECTOR3 a(2, 3, -10), b(4, 3, -5);
    D3DXVECTOR3 hit;
    // z runs from -10 to -5 between a and b and reaches 0 only at twice that step, giving x = 2 +
    // 2 * 2 = 6. The hit lies beyond b, so the two points define an endless line and not a
    // segment.
    ASSERT_EQ(D3DXPlaneIntersectLine(&hit, &plane, &a, &b), &hit);
    ExpectVectorNear(hit, D3DXVECTOR3(6, 3, 0));
    const D3DXVECTOR3 c(4, 5, -10);
    // a and c have the same z, so their line runs parallel to the plane. The preset value shows
    // that the output is left alone when null is returned.
    hit = D3DXVECTOR3(7, 7, 7);
    EXPECT_EQ(D3DXPlaneIntersectLine(&hit, &plane, &a, &c), nullptr);
    EXPECT_EQ(hit, D3DXVECTOR3(7, 7, 7));
}

TEST(MathsBounds, BoundingBoxWalksPositionsAtTheStride) {
    struct Vertex {
        D3DXVECTOR3 position;
        D3DXVECTOR3 normal;
    };
    // The normals reach further than the positions, up to 9 and down to -9. Reading one as a
    // position, as a wrong stride would, widens the box and fails the test.
    const Vertex vertices[] = {{{1, 5, -2}, {9, 9, 9}}, {{-3, 0, 4}, {-9, -9, -9}}, {{2, -1, 0}, {0, 0, 0}}};
    D3DXVECTOR3 low, high;
    ASSERT_EQ(D3DXComputeBoundingBox(&vertices[0].position, 3, sizeof(Vertex), &low, &high), S_OK);
    EXPECT_EQ(low, D3DXVECTOR3(-3, -1, -2));
    EXPECT_EQ(high, D3DXVECTOR3(2, 5, 4));
    // No vertices means there is no box to give, so the call fails rather than returning S_OK with
    // made-up corners.
    EXPECT_EQ(D3DXComputeBoundingBox(&vertices[0].position, 0, sizeof(Vertex), &low, &high), D3DERR_INVALIDCALL);
    EXPECT_EQ(D3DXComputeBoundingBox(nullptr, 3, sizeof(Vertex), &low, &high), D3DERR_INVALIDCALL);
}

TEST(MathsRay, TriangleHitGivesBarycentricsAndDistanceFromEitherSide) {
    const D3DXVECTOR3 p0(0, 0, 0), p1(4, 0, 0), p2(0, 4, 0);
    // u is the weight of p1 and v that of p2. The point (1, 2) gives u = 1 / 4 and v = 2 / 4,
    // while (3, 3) gives 0.75 + 0.75 = 1.5, which is over 1 and so outside.
    struct Case {
        D3DXVECTOR3 origin, direction;
        bool hit;
        float u, v, distance;
    };
    const Case cases[] = {
        {{1, 2, -5}, {0, 0, 1}, true, 0.25f, 0.5f, 5.0f},
        {{1, 2, 5}, {0, 0, -2}, true, 0.25f, 0.5f, 2.5f},  // from behind, distance in direction lengths
        {{3, 3, -5}, {0, 0, 1}, false, 0, 0, 0},          // beyond the long edge
        {{1, 2, 5}, {0, 0, 1}, false, 0, 0, 0},           // pointing away
        {{1, 2, -5}, {1, 0, 0}, false, 0, 0, 0},          // parallel
    };
    for (const Case& c : cases) {
        // None of the expected hits contains -1, so an output that was not written on a hit is
        // noticed.
        float u = -1, v = -1, distance = -1;
        EXPECT_EQ(D3DXIntersectTri(&p0, &p1, &p2, &c.origin, &c.direction, &u, &v, &distance), c.hit);
        // On a miss only the return value is checked; this test promises nothing about u, v and
        // distance then.
        if (!c.hit) continue;
        EXPECT_NEAR(u, c.u, 1e-6f);
        EXPECT_NEAR(v, c.v, 1e-6f);
        EXPECT_NEAR(distance, c.distance, 1e-6f);
    }
}

}  // namespace
