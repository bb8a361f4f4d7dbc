/*
 * Copies positions, normals where the layout has them, and indices out of a Mesh's packed buffers
 * into a new ModelMesh, calling changed() once the content is in place.
 */
#include <engine/mesh.h>
#include <engine/model_mesh_from_mesh.h>

#include <cstring>

ModelMesh ModelMeshFromMesh(const Mesh& mesh) {
    ModelMesh result;
    const VertexLayout& layout = mesh.GetLayout();
    const DWORD stride = mesh.GetNumBytesPerVertex();
    const unsigned char* data = mesh.VertexData();
    result.vertices.resize(mesh.GetNumVertices());
    for (DWORD i = 0; i < mesh.GetNumVertices(); ++i) {
        // With a stride of 32 bytes, vertex 3 starts at byte 96.
        const unsigned char* vertex = data + std::size_t(i) * stride;
        std::memcpy(&result.vertices[i].position, vertex + VertexLayout::positionOffset(), sizeof(D3DXVECTOR3));
        // Without normals in the layout the field keeps the value resize() gave it.
        if (layout.normal)
            std::memcpy(&result.vertices[i].normal, vertex + layout.normalOffset(), sizeof(D3DXVECTOR3));
    }
    const DWORD indexCount = mesh.GetNumFaces() * 3;
    result.indices.resize(indexCount);
    for (DWORD i = 0; i < indexCount; ++i) result.indices[i] = mesh.GetIndex(i);
    result.changed();
    return result;
}
