#pragma once
// Whether the cursor's ray hits a CPU model mesh drawn under world, and the
// distance along the ray to the nearest hit.
#include <engine/d3dx_types.h>
#include <engine/model_mesh.h>
#include <platform/wintypes.h>

namespace magazine {

bool PickModelMesh(const ModelMesh& mesh, const D3DXMATRIX& world, const D3DXMATRIX& view,
                   const D3DXMATRIX& projection, POINT cursor, int width, int height, float& distance);

}  // namespace magazine
