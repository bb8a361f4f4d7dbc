// Rotations as unit quaternions.
#include <engine/d3dx_math.h>

#include <cmath>

D3DXQUATERNION* D3DXQuaternionIdentity(D3DXQUATERNION* out) {
    *out = D3DXQUATERNION(0, 0, 0, 1);
    return out;
}

float D3DXQuaternionDot(const D3DXQUATERNION* a, const D3DXQUATERNION* b) {
    return a->x * b->x + a->y * b->y + a->z * b->z + a->w * b->w;
}

float D3DXQuaternionLength(const D3DXQUATERNION* q) {
    return std::sqrt(D3DXQuaternionDot(q, q));
}

// The conjugate is the opposite rotation only for a unit quaternion; for other lengths it would
// also have to be divided by the squared length.
D3DXQUATERNION* D3DXQuaternionConjugate(D3DXQUATERNION* out, const D3DXQUATERNION* q) {
    *out = D3DXQUATERNION(-q->x, -q->y, -q->z, q->w);
    return out;
}

// A zero quaternion comes out as zero, not as the identity, because the scale falls back to 0.
D3DXQUATERNION* D3DXQuaternionNormalize(D3DXQUATERNION* out, const D3DXQUATERNION* q) {
    const float length = D3DXQuaternionLength(q);
    const float s = length > 0.0f ? 1.0f / length : 0.0f;
    *out = D3DXQUATERNION(q->x * s, q->y * s, q->z * s, q->w * s);
    return out;
}

// The order matches D3DXMatrixMultiply, so quaternion and matrix chains can be written the same
// way round. r is complete before out is written, so out may be a or b.
D3DXQUATERNION* D3DXQuaternionMultiply(D3DXQUATERNION* out, const D3DXQUATERNION* a, const D3DXQUATERNION* b) {
    // Rotation a first, then b: the Hamilton product b a.
    const D3DXQUATERNION r(b->w * a->x + b->x * a->w + b->y * a->z - b->z * a->y,
                           b->w * a->y - b->x * a->z + b->y * a->w + b->z * a->x,
                           b->w * a->z + b->x * a->y - b->y * a->x + b->z * a->w,
                           b->w * a->w - b->x * a->x - b->y * a->y - b->z * a->z);
    *out = r;
    return out;
}

// The half angle is needed because a quaternion acts twice when it rotates a vector. A quarter
// turn about z gives (0, 0, 0.7071, 0.7071).
D3DXQUATERNION* D3DXQuaternionRotationAxis(D3DXQUATERNION* out, const D3DXVECTOR3* axis, float angle) {
    D3DXVECTOR3 unit;
    D3DXVec3Normalize(&unit, axis);
    const float s = std::sin(angle / 2.0f);
    *out = D3DXQUATERNION(unit.x * s, unit.y * s, unit.z * s, std::cos(angle / 2.0f));
    return out;
}

// Moves at constant angular speed from a at t = 0 to b, or its negative, at t = 1. Both inputs
// must be unit length, since their dot product is taken as the cosine of the angle between them.
D3DXQUATERNION* D3DXQuaternionSlerp(D3DXQUATERNION* out, const D3DXQUATERNION* a, const D3DXQUATERNION* b,
                                    float t) {
    float cosine = D3DXQuaternionDot(a, b);
    // q and -q are the same rotation; take the one that is closer.
    const float sign = cosine < 0.0f ? -1.0f : 1.0f;
    cosine *= sign;
    float wa = 1.0f - t, wb = t;
    // Below about 0.014 radians the sine is too near zero to divide by, so the plain linear
    // weights stay in use. The test also keeps rounding just above 1 away from acos.
    if (cosine < 0.9999f) {
        const float angle = std::acos(cosine);
        const float s = std::sin(angle);
        wa = std::sin((1.0f - t) * angle) / s;
        wb = std::sin(t * angle) / s;
    }
    // The flip goes into b's weight. With a dot product of -0.5 and t = 0.5, the angle is 60
    // degrees and both weights are 0.577, so b enters with -0.577.
    wb *= sign;
    *out = D3DXQUATERNION(wa * a->x + wb * b->x, wa * a->y + wb * b->y, wa * a->z + wb * b->z,
                          wa * a->w + wb * b->w);
    return out;
}
