/*
 * Pairs a mesh with one material, preset to green shades; the wrapped mesh is shut down when the
 * object is destroyed.
 */
#include <controllor/material_mesh.h>

CMaterialMesh::CMaterialMesh() {
    material.Diffuse = {0.3f, 1.0f, 0.45f, 1.0f};
    material.Emissive = {0.3f, 1.0f, 0.45f, 0.0f};
}

CMaterialMesh::CMaterialMesh(ProgressiveMesh* pmesh, DWORD subsetCount, D3DMATERIAL9* materials)
    : mesh(pmesh, subsetCount, materials) {
    material.Diffuse = {0.0f, 1.0f, 0.0f, 1.0f};
    material.Emissive = {0.3f, 1.0f, 0.45f, 0.0f};
}

CMaterialMesh::~CMaterialMesh() { mesh.Shutdown(); }
