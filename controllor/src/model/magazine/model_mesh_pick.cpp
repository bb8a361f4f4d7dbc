/*
 * Turns the cursor into a ray and tests it against the mesh's indexed triangles one by one,
 * keeping the smallest hit distance.
 */
#include "model_mesh_pick.h"

#include <engine/d3dx_math.h>
#include <engine/picking.h>

namespace magazine {

bool PickModelMesh(const ModelMesh& mesh, const D3DXMATRIX& world, const D3DXMATRIX& view,
                   const D3DXMATRIX& projection, POINT cursor, int width, int height, float& distance) {
    D3DXVECTOR3 direction{};
    D3DXVECTOR3 origin{};
    GetRay(world, view, projection, cursor, width, height, direction, origin);
    bool hit = false;
    // Stays zero on a miss, so callers must go by the return value.
    distance = 0.0f;
    const std::size_t vertexCount = mesh.vertices.size();
    // An incomplete triple at the end is ignored: 7 indices give two triangles.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        // A triangle that points past the vertex list is skipped rather than read out of bounds.
        if (a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
        float u = 0.0f, v = 0.0f, d = 0.0f;
        // The first hit is taken whatever its distance, because the starting value of zero would
        // beat any real one.
        if (D3DXIntersectTri(&mesh.vertices[a].position, &mesh.vertices[b].position, &mesh.vertices[c].position,
                             &origin, &direction, &u, &v, &d) &&
            (!hit || d < distance)) {
            distance = d;
            hit = true;
        }
    }
    return hit;
}

}  // namespace magazine
