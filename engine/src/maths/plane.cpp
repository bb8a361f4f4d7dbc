// Planes through points and their intersection with lines.
#include <engine/d3dx_math.h>

// The order of the points picks the side the normal faces: (0,0,0), (1,0,0), (0,1,0) give +z. The
// points must not lie on one line, or they fix no plane.
D3DXPLANE* D3DXPlaneFromPoints(D3DXPLANE* out, const D3DXVECTOR3* p1, const D3DXVECTOR3* p2,
                               const D3DXVECTOR3* p3) {
    const D3DXVECTOR3 edge1 = *p2 - *p1, edge2 = *p3 - *p1;
    D3DXVECTOR3 normal;
    D3DXVec3Cross(&normal, &edge1, &edge2);
    D3DXVec3Normalize(&normal, &normal);
    *out = D3DXPLANE(normal.x, normal.y, normal.z, -D3DXVec3Dot(&normal, p1));
    return out;
}

// This is the signed distance from the plane only when its normal has unit length, as
// D3DXPlaneFromPoints makes it.
float D3DXPlaneDotCoord(const D3DXPLANE* plane, const D3DXVECTOR3* point) {
    return plane->a * point->x + plane->b * point->y + plane->c * point->z + plane->d;
}

D3DXVECTOR3* D3DXPlaneIntersectLine(D3DXVECTOR3* out, const D3DXPLANE* plane, const D3DXVECTOR3* p1,
                                    const D3DXVECTOR3* p2) {
    const D3DXVECTOR3 normal(plane->a, plane->b, plane->c);
    const D3DXVECTOR3 direction = *p2 - *p1;
    const float along = D3DXVec3Dot(&normal, &direction);
    // A line parallel to the plane, even one lying in it, has no single crossing point; out is
    // left untouched.
    if (along == 0.0f) return nullptr;
    // t is not limited to 0..1, so the crossing may lie outside the stretch from p1 to p2. The
    // length of the normal cancels in the division, so the plane need not be normalised.
    const float t = -D3DXPlaneDotCoord(plane, p1) / along;
    *out = *p1 + direction * t;
    return out;
}
