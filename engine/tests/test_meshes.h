#pragma once
// Small meshes for the engine's tests.
#include <engine/mesh.h>

#include <cstdint>
#include <cstring>

namespace engine_test {

// Releases a mesh at the end of a test.
struct MeshRef {
    Mesh* mesh = nullptr;
    ~MeshRef() {
        if (mesh) mesh->Release();
    }
    Mesh* operator->() const { return mesh; }
};

// An axis-aligned cube of the given edge centred on the origin: 8 vertices
// (position and normal), 12 faces, 16-bit indices, subset = face / 2.
inline Mesh* MakeCube(float edge = 1.0f) {
    Mesh* mesh = nullptr;
    if (FAILED(D3DXCreateMeshFVF(12, 8, D3DXMESH_MANAGED, D3DFVF_XYZ | D3DFVF_NORMAL, nullptr, &mesh))) return nullptr;
    const float h = edge / 2;
    const float corners[8][3] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                                 {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
    void* data = nullptr;
    mesh->LockVertexBuffer(0, &data);
    auto* bytes = static_cast<unsigned char*>(data);
    for (int i = 0; i < 8; ++i) {
        std::memcpy(bytes + i * mesh->GetNumBytesPerVertex(), corners[i], sizeof(corners[i]));
        std::memcpy(bytes + i * mesh->GetNumBytesPerVertex() + 12, corners[i], sizeof(corners[i]));
    }
    mesh->UnlockVertexBuffer();
    const std::uint16_t indices[36] = {0, 2, 1, 0, 3, 2,  4, 5, 6, 4, 6, 7,  0, 1, 5, 0, 5, 4,
                                       3, 6, 2, 3, 7, 6,  0, 4, 7, 0, 7, 3,  1, 2, 6, 1, 6, 5};
    mesh->LockIndexBuffer(0, &data);
    std::memcpy(data, indices, sizeof(indices));
    mesh->UnlockIndexBuffer();
    DWORD* attributes = nullptr;
    mesh->LockAttributeBuffer(0, &attributes);
    for (DWORD face = 0; face < 12; ++face) attributes[face] = face / 2;
    mesh->UnlockAttributeBuffer();
    return mesh;
}

}  // namespace engine_test
