#pragma once
// Operations on whole meshes: copies into another vertex layout, normals,
// face adjacency and bounds.
#include <engine/engine_api.h>
#include <engine/mesh.h>

#include <vector>

// A copy of mesh in layout: positions always, normals, colours and texture
// sets where both layouts have them, zero elsewhere. Options as Mesh::Create.
ENGINE_API HRESULT CloneMeshToLayout(const Mesh* mesh, DWORD options, const VertexLayout& layout, Mesh** out);
ENGINE_API HRESULT CloneMeshFVF(const Mesh* mesh, DWORD options, DWORD fvf, Mesh** out);

// Unit vertex normals from the area-weighted normals of the clockwise faces
// around each vertex; vertices at the same position share their normal when
// adjacency is given. D3DERR_INVALIDCALL when the layout has no normal.
ENGINE_API HRESULT D3DXComputeNormals(Mesh* mesh, const DWORD* adjacency);

// For each vertex, the first vertex whose position lies within epsilon in
// every coordinate.
ENGINE_API std::vector<DWORD> GeneratePointReps(const Mesh* mesh, float epsilon);
// Three entries per face: the face across each edge (corner i to i + 1), or
// 0xFFFFFFFF when none. Edges match through the point representatives.
ENGINE_API std::vector<DWORD> GenerateAdjacency(const Mesh* mesh, float epsilon);

// A copy of mesh ordered for drawing: faces sorted by attribute, each
// subset's faces ordered for the vertex cache, vertices in first-use order
// with unused ones dropped. With weld, exact duplicate vertices become one
// first and faces left with a repeated corner are dropped. E_FAIL when no
// face remains.
ENGINE_API HRESULT OptimizeMesh(const Mesh* mesh, bool weld, Mesh** out);
