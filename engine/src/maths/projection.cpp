// Object space to viewport pixels and back.
#include <engine/d3dx_math.h>

namespace {

// world x view x projection, a missing matrix counting as the identity.
D3DXMATRIX combined(const D3DXMATRIX* projection, const D3DXMATRIX* view, const D3DXMATRIX* world) {
    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    if (world) m = *world;
    // m is both input and output here and in the next step, which works because D3DXMatrixMultiply
    // finishes its result before storing it.
    if (view) D3DXMatrixMultiply(&m, &m, view);
    if (projection) D3DXMatrixMultiply(&m, &m, projection);
    return m;
}

// Without a viewport, the results are fractions of a one by one area with depth 0..1.
D3DVIEWPORT9 viewportOrDefault(const D3DVIEWPORT9* viewport) {
    return viewport ? *viewport : D3DVIEWPORT9{0, 0, 1, 1, 0.0f, 1.0f};
}

}  // namespace

// After the divide by w, x and y run from -1 to 1 across the view. y is flipped because pixel rows
// grow downwards: in a 640 by 480 viewport at the origin, (0, 0) lands on (320, 240) and y = 1 on
// row 0.
D3DXVECTOR3* D3DXVec3Project(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DVIEWPORT9* viewport,
                             const D3DXMATRIX* projection, const D3DXMATRIX* view, const D3DXMATRIX* world) {
    const D3DXMATRIX m = combined(projection, view, world);
    const D3DVIEWPORT9 vp = viewportOrDefault(viewport);
    D3DXVECTOR3 p;
    D3DXVec3TransformCoord(&p, v, &m);
    *out = D3DXVECTOR3(static_cast<float>(vp.X) + (1.0f + p.x) * static_cast<float>(vp.Width) / 2.0f,
                       static_cast<float>(vp.Y) + (1.0f - p.y) * static_cast<float>(vp.Height) / 2.0f,
                       vp.MinZ + p.z * (vp.MaxZ - vp.MinZ));
    return out;
}

// Undoes D3DXVec3Project with the same arguments. v->z is a depth within the viewport's range, so
// two depths for one pixel give two points on its viewing ray.
D3DXVECTOR3* D3DXVec3Unproject(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DVIEWPORT9* viewport,
                               const D3DXMATRIX* projection, const D3DXMATRIX* view, const D3DXMATRIX* world) {
    const D3DXMATRIX m = combined(projection, view, world);
    D3DXMATRIX inverse;
    // A combined matrix without an inverse gives null, with out unchanged.
    if (!D3DXMatrixInverse(&inverse, nullptr, &m)) return nullptr;
    const D3DVIEWPORT9 vp = viewportOrDefault(viewport);
    const float depthRange = vp.MaxZ - vp.MinZ;
    // Pixel x = 480 in a viewport 640 wide gives 480 * 2 / 640 - 1 = 0.5, which projecting turns
    // back into 480. A viewport with no width, height or depth range yields 0 on that axis instead
    // of dividing by zero.
    const D3DXVECTOR3 clip(
        vp.Width ? (v->x - static_cast<float>(vp.X)) * 2.0f / static_cast<float>(vp.Width) - 1.0f : 0.0f,
        vp.Height ? 1.0f - (v->y - static_cast<float>(vp.Y)) * 2.0f / static_cast<float>(vp.Height) : 0.0f,
        depthRange != 0.0f ? (v->z - vp.MinZ) / depthRange : 0.0f);
    // The inverse of a perspective matrix leaves a w other than 1, so the divide in
    // D3DXVec3TransformCoord is needed here too.
    return D3DXVec3TransformCoord(out, &clip, &inverse);
}
