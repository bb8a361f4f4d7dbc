// Bounding boxes of vertex positions and ray-triangle hits.
#include <engine/d3dx_math.h>

#include <algorithm>
#include <cstring>

HRESULT D3DXComputeBoundingBox(const D3DXVECTOR3* firstPosition, DWORD count, DWORD stride,
                               D3DXVECTOR3* minimum, D3DXVECTOR3* maximum) {
    if (!firstPosition || !minimum || !maximum || count == 0 || stride < sizeof(D3DXVECTOR3))
        return D3DERR_INVALIDCALL;
    const auto* bytes = reinterpret_cast<const unsigned char*>(firstPosition);
    D3DXVECTOR3 low, high;
    for (DWORD i = 0; i < count; ++i) {
        D3DXVECTOR3 p;
        // Vertices are packed at any stride, so positions may be unaligned.
        std::memcpy(&p, bytes + static_cast<std::size_t>(i) * stride, sizeof(p));
        if (i == 0) {
            low = high = p;
            continue;
        }
        low = D3DXVECTOR3(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
        high = D3DXVECTOR3(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
    }
    *minimum = low;
    *maximum = high;
    return S_OK;
}

bool D3DXIntersectTri(const D3DXVECTOR3* p0, const D3DXVECTOR3* p1, const D3DXVECTOR3* p2,
                      const D3DXVECTOR3* origin, const D3DXVECTOR3* direction, float* u, float* v,
                      float* distance) {
    // Moeller and Trumbore: solve origin + t d = p0 + u e1 + v e2.
    const D3DXVECTOR3 edge1 = *p1 - *p0, edge2 = *p2 - *p0;
    D3DXVECTOR3 p, q;
    D3DXVec3Cross(&p, direction, &edge2);
    const float determinant = D3DXVec3Dot(&edge1, &p);
    if (determinant == 0.0f) return false;  // ray parallel to the triangle, or a degenerate one
    const float inverse = 1.0f / determinant;
    const D3DXVECTOR3 fromCorner = *origin - *p0;
    const float hitU = D3DXVec3Dot(&fromCorner, &p) * inverse;
    if (hitU < 0.0f || hitU > 1.0f) return false;
    D3DXVec3Cross(&q, &fromCorner, &edge1);
    const float hitV = D3DXVec3Dot(direction, &q) * inverse;
    if (hitV < 0.0f || hitU + hitV > 1.0f) return false;
    const float t = D3DXVec3Dot(&edge2, &q) * inverse;
    if (t < 0.0f) return false;
    if (u) *u = hitU;
    if (v) *v = hitV;
    if (distance) *distance = t;
    return true;
}
