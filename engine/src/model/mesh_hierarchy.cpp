// The allocator the .x loader builds frames and mesh containers with.
#include "model/texture_file.h"
#include "model/scene_layout.h"

#include <engine/mesh.h>
#include <engine/mesh_hierarchy.h>
#include <engine/mesh_operations.h>
#include <engine/render_device.h>
#include <engine/skin_info.h>

#include <cstring>
#include <new>

namespace {

// A null or empty name becomes null, which the searches treat as unnamed. The copy is allocated
// with new[], so the Destroy methods must free it with delete[].
char* copyName(const char* name) {
    if (!name || !*name) return nullptr;
    const size_t length = std::strlen(name);
    char* copy = new char[length + 1];
    std::memcpy(copy, name, length + 1);
    return copy;
}

}  // namespace

HRESULT CMeshHierarchy::CreateFrame(const char* name, D3DXFRAME** out) {
    if (!out) return D3DERR_INVALIDCALL;
    auto* frame = new (std::nothrow) D3DXFRAME_EXTENDED();
    *out = nullptr;
    if (!frame) return E_OUTOFMEMORY;
    frame->Name = copyName(name);
    *out = frame;
    return S_OK;
}

HRESULT CMeshHierarchy::CreateMeshContainer(const char* name, const D3DXMESHDATA* meshData,
                                            const D3DXMATERIAL* materials, const void* /*effectInstances*/,
                                            DWORD numMaterials, const DWORD* adjacency, SkinInfo* skinInfo,
                                            const char* folder, D3DXMESHCONTAINER** out) {
    if (!out) return D3DERR_INVALIDCALL;
    *out = nullptr;
    auto* container = new (std::nothrow) D3DXMESHCONTAINER_EXTENDED();
    if (!container) return E_OUTOFMEMORY;
    container->Name = copyName(name);
    // Only plain meshes are accepted. The half-built container goes through DestroyMeshContainer,
    // which copes with members that are still null.
    if (!meshData || meshData->Type != D3DXMESHTYPE_MESH || !meshData->pMesh) {
        DestroyMeshContainer(container);
        return E_FAIL;
    }
    Mesh* source = meshData->pMesh;
    Mesh* mesh = nullptr;
    // Either way the container ends up with one reference of its own: a mesh that has normals is
    // shared, and one without them is cloned and given computed normals. The caller's reference is
    // left alone.
    if (source->GetLayout().normal) {
        source->AddRef();
        mesh = source;
    } else {
        if (CloneMeshFVF(source, source->GetOptions(), source->GetFVF() | D3DFVF_NORMAL, &mesh) != S_OK) {
            DestroyMeshContainer(container);
            return E_FAIL;
        }
        D3DXComputeNormals(mesh, adjacency);
    }
    container->MeshData.Type = D3DXMESHTYPE_MESH;
    container->MeshData.pMesh = mesh;
    Mesh* converted = nullptr;
    // If the conversion to the scene layout fails, the container keeps the mesh in its present
    // layout. Later steps therefore ask the kept mesh for its layout instead of assuming one.
    if (CloneMeshToLayout(mesh, mesh->GetOptions(), engine::model::SceneLayout(), &converted) == S_OK) {
        mesh->Release();
        container->MeshData.pMesh = converted;
    }
    Mesh* const kept = container->MeshData.pMesh;

    // Three entries per face, one for each edge, so 10 faces need 30; a given adjacency array must
    // hold at least that many. Without one, the 0xFF fill makes each entry 0xFFFFFFFF, which
    // stands for no neighbour.
    const size_t adjacencyCount = static_cast<size_t>(kept->GetNumFaces()) * 3;
    container->pAdjacency = new DWORD[adjacencyCount];
    if (adjacency)
        std::memcpy(container->pAdjacency, adjacency, adjacencyCount * sizeof(DWORD));
    else
        std::memset(container->pAdjacency, 0xFF, adjacencyCount * sizeof(DWORD));

    // There is at least one material, because drawing loops over this count and would otherwise
    // show nothing. The arrays start zeroed, so a texture that is not loaded stays null.
    container->NumMaterials = numMaterials > 0 && materials ? numMaterials : 1;
    container->Materials = new D3DMATERIAL9[container->NumMaterials]();
    container->Textures = new Texture*[container->NumMaterials]();
    container->TextureFiles.resize(container->NumMaterials);
    if (numMaterials > 0 && materials) {
        for (DWORD i = 0; i < numMaterials; ++i) {
            container->Materials[i] = materials[i].MatD3D;
            // A missing file name or device skips only the texture; the material is already
            // copied. A file that cannot be found or read is no error either, and its path is
            // recorded only after a successful load.
            if (!materials[i].pTextureFilename || !device_) continue;
            const auto file = engine::model::ResolveTextureName(folder ? folder : ".", materials[i].pTextureFilename);
            if (file && engine::model::CreateTextureFromFile(device_, *file, &container->Textures[i]) == S_OK) {
                container->TextureFiles[i] = file->string();
            }
        }
    } else {
        D3DMATERIAL9& grey = container->Materials[0];
        grey.Diffuse = {0.5f, 0.5f, 0.5f, 0.0f};
        grey.Specular = grey.Diffuse;
    }

    if (skinInfo) {
        skinInfo->AddRef();
        // Skinning runs over the raw vertices of the kept mesh, so the skin must know the layout
        // chosen above.
        skinInfo->SetLayout(kept->GetLayout());
        container->pSkinInfo = skinInfo;
        const DWORD bones = skinInfo->GetNumBones();
        container->BoneOffsets = new D3DXMATRIX[bones];
        // The pointers start as null and are filled in by CMachineMesh::SetupBoneMatrices once the
        // whole tree exists.
        container->BoneMatrixPtrs = new D3DXMATRIX*[bones]();
        for (DWORD b = 0; b < bones; ++b) container->BoneOffsets[b] = *skinInfo->GetBoneOffsetMatrix(b);
    }
    *out = container;
    return S_OK;
}

// Frees the frame and its name only. Children and containers have to be gone already, an order
// that D3DXFrameDestroy keeps.
HRESULT CMeshHierarchy::DestroyFrame(D3DXFRAME* frame) {
    if (!frame) return S_OK;
    delete[] frame->Name;
    delete static_cast<D3DXFRAME_EXTENDED*>(frame);
    return S_OK;
}

// Plain arrays are deleted, while textures, meshes and the skin are released, since others may
// still hold references to them. NumMaterials must still match the length of Textures, as it
// bounds the loop over them.
HRESULT CMeshHierarchy::DestroyMeshContainer(D3DXMESHCONTAINER* base) {
    if (!base) return S_OK;
    auto* container = static_cast<D3DXMESHCONTAINER_EXTENDED*>(base);
    delete[] container->Name;
    if (container->pMaterials) {
        delete[] container->pMaterials->pTextureFilename;
        delete container->pMaterials;
    }
    delete[] container->Materials;
    delete[] container->pAdjacency;
    delete[] container->BoneOffsets;
    delete[] container->BoneMatrixPtrs;
    if (container->Textures) {
        for (DWORD i = 0; i < container->NumMaterials; ++i) {
            if (container->Textures[i]) container->Textures[i]->Release();
        }
        delete[] container->Textures;
    }
    if (container->SkinnedMesh) container->SkinnedMesh->Release();
    if (container->ShadowMesh) container->ShadowMesh->Release();
    if (container->MeshData.pMesh) container->MeshData.pMesh->Release();
    if (container->pSkinInfo) container->pSkinInfo->Release();
    delete container;
    return S_OK;
}
