#pragma once
// Shadow-volume meshes: from a closed (or open) triangle mesh, a mesh whose
// every face has its own three vertices carrying the face normal, whose
// shared edges are joined by degenerate quads and whose open edges are closed
// by patch triangles. The shadow technique's vertex shader pushes the
// vertices of faces turned away from the light to the far plane, so that the
// quads stretch into the sides of the volume.
//
// Generation runs on CPU meshes under the engine mutex, once per device reset
// or resize; the result belongs to the caller (one reference).
#include <engine/engine_api.h>
#include <engine/mesh.h>
#include <engine/render_types.h>

class RenderDevice;

// The shadow vertex: position and face normal, 24 bytes, stream 0.
inline constexpr D3DVERTEXELEMENT9 kShadowVertexElements[] = {
    {0, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0},
    {0, 12, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_NORMAL, 0},
    D3DDECL_END(),
};
inline const VertexLayout kShadowVertexLayout{true, false, 0};

// One edge of the generator's edge map; every index is -1 while empty.
struct ENGINE_API EdgeMapEntry {
    int m_anOldEdge[2] = {-1, -1};  // point representatives, as the first face met the edge
    int m_aanNewEdge[2][2] = {{-1, -1}, {-1, -1}};  // output vertices in the first and the second face
};

// Index of the first of count entries that is empty or holds the edge (b, a),
// i.e. the edge (a, b) met from the other side; -1 when none qualifies.
ENGINE_API int FindEdgeEntry(int a, int b, const EdgeMapEntry* map, int count);

// Builds the shadow-volume mesh of mesh into *out (null on failure).
// E_INVALIDARG for a null out or mesh, or when an edge finds no entry;
// E_OUTOFMEMORY or the mesh's failure code otherwise. The device is not used:
// it uploads the mesh when it first draws it. When only the final 16-bit copy
// cannot be made, the 32-bit working mesh is handed out with that code.
ENGINE_API HRESULT BuildShadowVolumeMesh(RenderDevice* device, Mesh* mesh, Mesh** out);
