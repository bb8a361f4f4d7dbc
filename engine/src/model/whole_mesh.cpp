/*
 * Flattens the frame hierarchy of an .x file into a single mesh. LoadXScene builds frames and mesh
 * containers through Collector, which also notes the materials; place then walks the frames to
 * find each mesh's world matrix. LoadWholeMesh sizes one target mesh from that list, copies the
 * transformed vertices, shifted indices and subset numbers into it, and destroys the hierarchy on
 * return.
 */
#include "model/whole_mesh.h"

#include "model/x_scene.h"

#include <engine/d3dx_math.h>
#include <engine/mesh_hierarchy.h>
#include <engine/mesh_operations.h>

#include <platform/codec.h>

#include <cstring>
#include <algorithm>
#include <functional>
#include <memory>

namespace engine::model {
namespace {

// Keeps each file mesh and its materials as the file gives them.
struct Part {
    // Borrowed: the reference that keeps the mesh alive is the container's.
    Mesh* mesh;
    std::vector<FileMaterial> materials;
};

struct Collector final : ID3DXAllocateHierarchy {
    HRESULT CreateFrame(const char*, D3DXFRAME** out) override {
        *out = new D3DXFRAME();
        // An identity matrix means a frame that gets no matrix of its own leaves its content where
        // the parent puts it.
        D3DXMatrixIdentity(&(*out)->TransformationMatrix);
        return S_OK;
    }
    HRESULT CreateMeshContainer(const char*, const D3DXMESHDATA* data, const D3DXMATERIAL* materials, const void*,
                                DWORD count, const DWORD*, SkinInfo*, const char*, D3DXMESHCONTAINER** out) override {
        auto* container = new D3DXMESHCONTAINER();
        // This reference belongs to the container and is given back in DestroyMeshContainer.
        data->pMesh->AddRef();
        container->MeshData.pMesh = data->pMesh;
        container->NumMaterials = count;
        // Parts are found again by counting, so the n-th one pushed here must be the n-th
        // container that place reaches.
        parts.push_back({data->pMesh, {}});
        for (DWORD i = 0; i < count; ++i) {
            parts.back().materials.push_back(
                {materials[i].MatD3D, materials[i].pTextureFilename ? materials[i].pTextureFilename : ""});
        }
        *out = container;
        return S_OK;
    }
    HRESULT DestroyFrame(D3DXFRAME* frame) override {
        delete frame;
        return S_OK;
    }
    HRESULT DestroyMeshContainer(D3DXMESHCONTAINER* container) override {
        container->MeshData.pMesh->Release();
        delete container;
        return S_OK;
    }
    std::vector<Part> parts;
};

// One mesh with the matrix that takes it to file space; part indexes Collector::parts.
struct Placed {
    const Mesh* mesh;
    D3DXMATRIX world;
    size_t part;
};

// Siblings are handled by the loop and children by recursion. The counter next is passed by
// reference so that numbering runs on through the whole tree.
void place(const D3DXFRAME* frame, const D3DXMATRIX& parent, size_t& next,
           std::vector<Placed>& out) {
    for (; frame; frame = frame->pFrameSibling) {
        D3DXMATRIX world;
        // The frame's own matrix comes first, then the parent's: a child shifted by 5 in x under a
        // parent shifted by 10 lands at 15.
        D3DXMatrixMultiply(&world, &frame->TransformationMatrix, &parent);
        for (const D3DXMESHCONTAINER* c = frame->pMeshContainer; c; c = c->pNextMeshContainer) {
            out.push_back({c->MeshData.pMesh, world, next++});
        }
        place(frame->pFrameFirstChild, world, next, out);
    }
}

}  // namespace

WholeMesh::~WholeMesh() {
    if (mesh) mesh->Release();
}

// Expects a fresh WholeMesh, since out.mesh is overwritten without a release. On failure out is
// left as it was.
HRESULT LoadWholeMesh(const wchar_t* path, WholeMesh& out) {
    Collector collector;
    D3DXFRAME* root = nullptr;
    HRESULT result = LoadXScene(path, &collector, nullptr, &root, nullptr, nullptr);
    if (result != S_OK) return result;
    // Declared after collector, so it is destroyed first, while the deleter can still call it. The
    // mesh pointers in placed stay valid until then.
    std::unique_ptr<D3DXFRAME, std::function<void(D3DXFRAME*)>> hierarchy(
        root, [&](D3DXFRAME* r) { D3DXFrameDestroy(r, &collector); });
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    std::vector<Placed> placed;
    size_t next = 0;
    place(root, identity, next, placed);
    if (placed.empty()) return E_FAIL;

    DWORD vertices = 0, faces = 0;
    bool normals = true, texCoords = true;
    for (const Placed& p : placed) {
        vertices += p.mesh->GetNumVertices();
        faces += p.mesh->GetNumFaces();
        // The joined mesh has a single layout, so normals or texture coordinates are kept only if
        // every placed mesh has them.
        normals = normals && p.mesh->GetLayout().normal;
        texCoords = texCoords && p.mesh->GetLayout().texCoordSets > 0;
    }
    VertexLayout layout;
    layout.normal = normals;
    layout.texCoordSets = texCoords ? 1 : 0;
    Mesh* mesh = nullptr;
    // Indices stay 16-bit up to 65535 vertices, whose highest index is 65534; beyond that 32-bit
    // ones are requested.
    result = Mesh::Create(faces, vertices, D3DXMESH_MANAGED | (vertices > 0xFFFF ? D3DXMESH_32BIT : 0), layout, &mesh);
    if (result != S_OK) return result;
    unsigned char* data = nullptr;
    void* indices = nullptr;
    DWORD* attributes = nullptr;
    mesh->LockVertexBuffer(0, reinterpret_cast<void**>(&data));
    mesh->LockIndexBuffer(0, &indices);
    mesh->LockAttributeBuffer(0, &attributes);
    DWORD base = 0, face = 0, subsetBase = 0;
    for (const Placed& p : placed) {
        const VertexLayout& from = p.mesh->GetLayout();
        for (DWORD v = 0; v < p.mesh->GetNumVertices(); ++v) {
            // Source and target strides can differ, because the source may have data that the
            // joined layout drops.
            const unsigned char* s = p.mesh->VertexData() + static_cast<size_t>(v) * from.stride();
            unsigned char* t = data + static_cast<size_t>(base + v) * layout.stride();
            D3DXVECTOR3 position, moved;
            std::memcpy(&position, s, 12);
            D3DXVec3TransformCoord(&moved, &position, &p.world);
            std::memcpy(t, &moved, 12);
            if (normals) {
                D3DXVECTOR3 n, turned;
                std::memcpy(&n, s + from.normalOffset(), 12);
                D3DXVec3TransformNormal(&turned, &n, &p.world);
                // Scaling in the frames changes the length of a normal, so it is brought back to
                // one.
                D3DXVec3Normalize(&turned, &turned);
                std::memcpy(t + layout.normalOffset(), &turned, 12);
            }
            if (texCoords) std::memcpy(t + layout.texCoordOffset(0), s + from.texCoordOffset(0), 8);
        }
        for (DWORD f = 0; f < p.mesh->GetNumFaces(); ++f, ++face) {
            for (DWORD c = 0; c < 3; ++c) {
                // Shifts the index past the vertices already written: with base 24, the mesh's own
                // index 5 becomes 29.
                const DWORD index = base + p.mesh->GetIndex(f * 3 + c);
                if (mesh->Has32BitIndices())
                    static_cast<std::uint32_t*>(indices)[face * 3 + c] = index;
                else
                    static_cast<std::uint16_t*>(indices)[face * 3 + c] = static_cast<std::uint16_t>(index);
            }
            // If the first mesh has two materials, the second starts at subset 2, so its own
            // material 1 becomes subset 3.
            attributes[face] = subsetBase + p.mesh->AttributeData()[f];
        }
        base += p.mesh->GetNumVertices();
        const auto& materials = collector.parts[p.part].materials;
        out.materials.insert(out.materials.end(), materials.begin(), materials.end());
        // A mesh without materials still takes one subset number.
        subsetBase += std::max<DWORD>(1, static_cast<DWORD>(materials.size()));
    }
    mesh->UnlockAttributeBuffer();
    mesh->UnlockIndexBuffer();
    mesh->UnlockVertexBuffer();
    out.mesh = mesh;
    // Adjacency is worked out from the joined geometry, so the buffers must have been filled
    // first.
    out.adjacency = GenerateAdjacency(mesh, 0.0f);
    out.folder = std::filesystem::path(platform::wideToUtf8(path)).parent_path();
    return S_OK;
}

}  // namespace engine::model
