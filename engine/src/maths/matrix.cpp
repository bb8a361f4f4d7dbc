// Matrix products, inverses and the basic transforms.
#include "glm_bridge.h"

#include <engine/d3dx_math.h>

#include <glm/matrix.hpp>

#include <cmath>

using engine::maths::fromGlm;
using engine::maths::toGlm;

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out) {
    *out = D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    return out;
}

bool D3DXMatrixIsIdentity(const D3DXMATRIX* m) {
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    return *m == identity;
}

// With row vectors the product applies a first and then b, so world x view x projection is
// multiplied in that order. The sum is built in r and copied at the end, which lets out be the
// same matrix as a or b.
D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b) {
    D3DXMATRIX r;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            r.m[row][column] = a->m[row][0] * b->m[0][column] + a->m[row][1] * b->m[1][column] +
                               a->m[row][2] * b->m[2][column] + a->m[row][3] * b->m[3][column];
    *out = r;
    return out;
}

// Works through r because writing straight into out would overwrite elements still to be read when
// out and m are the same matrix.
D3DXMATRIX* D3DXMatrixTranspose(D3DXMATRIX* out, const D3DXMATRIX* m) {
    D3DXMATRIX r;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) r.m[row][column] = m->m[column][row];
    *out = r;
    return out;
}

float D3DXMatrixDeterminant(const D3DXMATRIX* m) {
    // The transpose has the same determinant.
    return glm::determinant(toGlm(*m));
}

// Returns null for a matrix with no inverse and leaves out as it was, so callers must test the
// result before using out. The determinant is reported even then, since it is written before the
// test.
D3DXMATRIX* D3DXMatrixInverse(D3DXMATRIX* out, float* determinant, const D3DXMATRIX* m) {
    const glm::mat4 g = toGlm(*m);
    const float det = glm::determinant(g);
    if (determinant) *determinant = det;
    // Only an exact zero, an infinity or a NaN is refused; a very small determinant still goes on
    // to the division.
    if (det == 0.0f || !std::isfinite(det)) return nullptr;
    *out = fromGlm(glm::inverse(g));
    return out;
}

// The offsets sit in the last row because vectors are rows: (0, 0, 0, 1) times this matrix is (x,
// y, z, 1).
D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z) {
    *out = D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1);
    return out;
}

D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float x, float y, float z) {
    *out = D3DXMATRIX(x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1);
    return out;
}

// The angle is in radians. A quarter turn (c = 0, s = 1) takes +y to +z, as the second row becomes
// (0, 0, 1, 0).
D3DXMATRIX* D3DXMatrixRotationX(D3DXMATRIX* out, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    *out = D3DXMATRIX(1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1);
    return out;
}

// A quarter turn takes +z to +x, which is why the minus sign is in the first row here and not in
// the third.
D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* out, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    *out = D3DXMATRIX(c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1);
    return out;
}

D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    *out = D3DXMATRIX(c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    return out;
}

// Goes through a quaternion, which normalises the axis on the way, so the axis may have any
// nonzero length.
D3DXMATRIX* D3DXMatrixRotationAxis(D3DXMATRIX* out, const D3DXVECTOR3* axis, float angle) {
    D3DXQUATERNION q;
    D3DXQuaternionRotationAxis(&q, axis, angle);
    return D3DXMatrixRotationQuaternion(out, &q);
}

// Expects a unit quaternion, since nothing here divides by its length. The entries are products of
// two components, so q and -q give the same matrix. For (0, 0, 0.7071, 0.7071) the first row comes
// to about (0, 1, 0, 0), a quarter turn from +x to +y.
D3DXMATRIX* D3DXMatrixRotationQuaternion(D3DXMATRIX* out, const D3DXQUATERNION* q) {
    const float x = q->x, y = q->y, z = q->z, w = q->w;
    *out = D3DXMATRIX(1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w), 0,
                      2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w), 0,
                      2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y), 0,
                      0, 0, 0, 1);
    return out;
}

// The axes of the view are the columns and the last row moves the eye to the origin. up need not
// be perpendicular to the line of sight, but it must not be parallel to it, and eye and at must
// differ, or there is no direction to build the axes from.
D3DXMATRIX* D3DXMatrixLookAtLH(D3DXMATRIX* out, const D3DXVECTOR3* eye, const D3DXVECTOR3* at,
                               const D3DXVECTOR3* up) {
    D3DXVECTOR3 zAxis = *at - *eye, xAxis, yAxis;
    D3DXVec3Normalize(&zAxis, &zAxis);
    D3DXVec3Cross(&xAxis, up, &zAxis);
    D3DXVec3Normalize(&xAxis, &xAxis);
    // zAxis and xAxis are already unit length and perpendicular, so their cross product needs no
    // normalising.
    D3DXVec3Cross(&yAxis, &zAxis, &xAxis);
    *out = D3DXMATRIX(xAxis.x, yAxis.x, zAxis.x, 0,
                      xAxis.y, yAxis.y, zAxis.y, 0,
                      xAxis.z, yAxis.z, zAxis.z, 0,
                      -D3DXVec3Dot(&xAxis, eye), -D3DXVec3Dot(&yAxis, eye), -D3DXVec3Dot(&zAxis, eye), 1);
    return out;
}

// View depth is copied into w by the 1 in the third row, and the later divide by w gives the
// perspective. Depth then runs from 0 at nearZ to 1 at farZ: with 1 and 101, depth is 1.01 and z =
// 101 gives (102.01 - 1.01) / 101 = 1. fovY is the full vertical angle in radians; aspect is width
// over height, and nearZ and farZ must differ.
D3DXMATRIX* D3DXMatrixPerspectiveFovLH(D3DXMATRIX* out, float fovY, float aspect, float nearZ, float farZ) {
    const float yScale = 1.0f / std::tan(fovY / 2.0f);
    const float xScale = yScale / aspect;
    const float depth = farZ / (farZ - nearZ);
    *out = D3DXMATRIX(xScale, 0, 0, 0, 0, yScale, 0, 0, 0, 0, depth, 1, 0, 0, -nearZ * depth, 0);
    return out;
}

// w stays 1, so size does not change with distance. Depth maps linearly to 0..1: with planes at 1
// and 5, z = 5 gives 5 * 0.25 - 0.25 = 1.
D3DXMATRIX* D3DXMatrixOrthoLH(D3DXMATRIX* out, float width, float height, float nearZ, float farZ) {
    const float depth = 1.0f / (farZ - nearZ);
    *out = D3DXMATRIX(2 / width, 0, 0, 0, 0, 2 / height, 0, 0, 0, 0, depth, 0, 0, 0, -nearZ * depth, 1);
    return out;
}
