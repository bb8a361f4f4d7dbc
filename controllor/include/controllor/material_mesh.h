#pragma once
// CMaterialMesh: a simple mesh with a material of its own. Every tool object
// carries one; the magazine's extra tool meshes are made from a mesh and its
// materials.
#include <engine/render_types.h>
#include <engine/simple_mesh.h>

class CMaterialMesh {
public:
    // No mesh; diffuse (0.3, 1.0, 0.45, 1.0), emissive (0.3, 1.0, 0.45, 0.0).
    CMaterialMesh();
    // The simple mesh takes the mesh reference and keeps the material array
    // pointer (the caller's); own material diffuse (0, 1, 0, 1), emissive
    // (0.3, 1.0, 0.45, 0).
    CMaterialMesh(ProgressiveMesh* mesh, DWORD subsetCount, D3DMATERIAL9* materials);
    CMaterialMesh(const CMaterialMesh&) = delete;
    CMaterialMesh& operator=(const CMaterialMesh&) = delete;
    // Releases the mesh reference it took (the material array stays the caller's).
    ~CMaterialMesh();

    CMachineSimpleMesh mesh;
    D3DMATERIAL9 material{};
};
