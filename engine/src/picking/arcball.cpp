// Arcball vectors and the rotations between them.
#include <engine/d3dx_math.h>
#include <engine/picking.h>

#include <cmath>

// Maps a point of the view to a unit vector on the ball. In an 800 x 600 view the centre (400,
// 300) gives (0, 0, 1); (800, 300) gives sx of about -1.11, outside the ball, and is pulled back
// to the rim at (-1, 0, 0). Width and height must not be zero.
D3DXVECTOR3 ScreenToVector(float x, float y, int width, int height) {
    // The ball fills 90 % of the view.
    constexpr float kBallScale = 0.89999f;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float sx = -(x - w / 2.0f) / (w * kBallScale / 2.0f);
    const float sy = (y - h / 2.0f) / (h * kBallScale / 2.0f);
    const float m = sx * sx + sy * sy;
    if (m > 1.0f) {
        const float scale = 1.0f / std::sqrt(m);
        return {sx * scale, sy * scale, 0.0f};
    }
    return {sx, sy, std::sqrt(1.0f - m)};
}

// Expects unit vectors. Cross and dot product are the sine and cosine of the angle between them,
// so the quaternion turns by twice that angle: x to y gives (0, 0, 1, 0), a half turn.
D3DXQUATERNION* D3DXQuaternionUnitAxisToUnitAxis2(D3DXQUATERNION* out, const D3DXVECTOR3* from,
                                                  const D3DXVECTOR3* to) {
    D3DXVECTOR3 axis;
    D3DXVec3Cross(&axis, from, to);
    *out = D3DXQUATERNION(axis.x, axis.y, axis.z, D3DXVec3Dot(from, to));
    return out;
}

// Turns by the plain angle, by going only to the half-way vector: x to y gives about (0, 0, 0.707,
// 0.707), a quarter turn.
D3DXQUATERNION* D3DXQuaternionAxisToAxis(D3DXQUATERNION* out, const D3DXVECTOR3* from, const D3DXVECTOR3* to) {
    D3DXVECTOR3 a, b, half;
    D3DXVec3Normalize(&a, from);
    D3DXVec3Normalize(&b, to);
    const D3DXVECTOR3 sum = a + b;
    // Opposite directions have no half-way vector: turn half round about any
    // axis perpendicular to them.
    if (D3DXVec3Length(&sum) <= 1e-6f * D3DXVec3Length(&a) && D3DXVec3Length(&a) > 0.0f) {
        // Takes a coordinate axis that is not nearly parallel to a, or the cross product would
        // vanish.
        const D3DXVECTOR3 other = std::fabs(a.x) < 0.9f ? D3DXVECTOR3(1, 0, 0) : D3DXVECTOR3(0, 1, 0);
        D3DXVECTOR3 axis;
        D3DXVec3Cross(&axis, &a, &other);
        D3DXVec3Normalize(&axis, &axis);
        *out = D3DXQUATERNION(axis.x, axis.y, axis.z, 0.0f);
        return out;
    }
    D3DXVec3Normalize(&half, &sum);
    return D3DXQuaternionUnitAxisToUnitAxis2(out, &a, &half);
}
