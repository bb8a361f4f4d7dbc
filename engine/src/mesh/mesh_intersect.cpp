// Ray casts against every face of a mesh.
#include <engine/d3dx_math.h>
#include <engine/mesh.h>

// A miss is still S_OK; hit or hitCount tells whether the nearest-hit outputs describe a real
// face. Distances are in multiples of direction's length, so they are world lengths only when it
// is a unit vector. The output pointers are optional.
HRESULT D3DXIntersect(const Mesh* mesh, const D3DXVECTOR3* origin, const D3DXVECTOR3* direction, BOOL* hit,
                      DWORD* faceIndex, float* u, float* v, float* distance,
                      std::vector<D3DXINTERSECTINFO>* allHits, DWORD* hitCount) {
    if (!mesh || !origin || !direction) return D3DERR_INVALIDCALL;
    // Results from an earlier call are dropped, so the vector holds this ray's hits only, in face
    // order and not sorted by distance.
    if (allHits) allHits->clear();
    DWORD count = 0;
    D3DXINTERSECTINFO nearest;
    const DWORD vertices = mesh->GetNumVertices();
    for (DWORD face = 0; face < mesh->GetNumFaces(); ++face) {
        const DWORD i0 = mesh->GetIndex(face * 3), i1 = mesh->GetIndex(face * 3 + 1),
                    i2 = mesh->GetIndex(face * 3 + 2);
        if (i0 >= vertices || i1 >= vertices || i2 >= vertices) continue;  // a face not filled in properly
        const D3DXVECTOR3 p0 = mesh->GetPosition(i0), p1 = mesh->GetPosition(i1), p2 = mesh->GetPosition(i2);
        D3DXINTERSECTINFO info;
        info.FaceIndex = face;
        if (!D3DXIntersectTri(&p0, &p1, &p2, origin, direction, &info.U, &info.V, &info.Dist)) continue;
        // The strict comparison keeps the lower face number when two faces are equally near, as on
        // a shared edge. The count test lets the first hit in without reading an unset distance.
        if (count == 0 || info.Dist < nearest.Dist) nearest = info;
        ++count;
        if (allHits) allHits->push_back(info);
    }
    if (hit) *hit = count > 0;
    if (faceIndex) *faceIndex = nearest.FaceIndex;
    if (u) *u = nearest.U;
    if (v) *v = nearest.V;
    if (distance) *distance = nearest.Dist;
    if (hitCount) *hitCount = count;
    return S_OK;
}
