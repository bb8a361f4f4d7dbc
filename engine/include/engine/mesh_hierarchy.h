#pragma once
// Frame hierarchies of .x models: the frame and mesh-container records that
// the loader builds through an allocator, the extended records the machine
// model uses (world matrices, visibility, textures, skinning data), the
// allocator that builds and frees them, and the searches by frame name.
//
// Ownership: a loaded hierarchy belongs to whoever loaded it and is freed
// with D3DXFrameDestroy and a CMeshHierarchy. Not locked: the scene reads
// and changes frames under the engine mutex.
#include <engine/d3dx_types.h>
#include <engine/engine_api.h>
#include <engine/render_types.h>

#include <string>
#include <vector>

class Mesh;
class RenderDevice;
class Texture;
class SkinInfo;
class AnimationController;

enum D3DXMESHDATATYPE { D3DXMESHTYPE_MESH = 1, D3DXMESHTYPE_PMESH = 2, D3DXMESHTYPE_PATCHMESH = 3 };

struct D3DXMESHDATA {
    D3DXMESHDATATYPE Type = D3DXMESHTYPE_MESH;
    Mesh* pMesh = nullptr;
};

// A material as a file gives it: the colours and the texture file name
// (null when none), as written.
struct D3DXMATERIAL {
    D3DMATERIAL9 MatD3D;
    char* pTextureFilename = nullptr;
};

struct D3DXMESHCONTAINER {
    char* Name = nullptr;
    D3DXMESHDATA MeshData;
    D3DXMATERIAL* pMaterials = nullptr;
    void* pEffects = nullptr;
    DWORD NumMaterials = 0;
    DWORD* pAdjacency = nullptr;
    SkinInfo* pSkinInfo = nullptr;
    D3DXMESHCONTAINER* pNextMeshContainer = nullptr;
};

struct D3DXFRAME {
    char* Name = nullptr;  // bytes as the file gives them
    D3DXMATRIX TransformationMatrix;
    D3DXMESHCONTAINER* pMeshContainer = nullptr;
    D3DXFRAME* pFrameSibling = nullptr;
    D3DXFRAME* pFrameFirstChild = nullptr;
};

struct ENGINE_API D3DXFRAME_EXTENDED : D3DXFRAME {
    D3DXFRAME_EXTENDED();

    // Box of the first container's mesh in the frame's own coordinates:
    // maximum corner into first, minimum into second. False, both untouched,
    // without a container or mesh.
    bool GetBBox(D3DXVECTOR3& first, D3DXVECTOR3& second) const;
    // Draws subset 0 of the first container's mesh with its first material at
    // LocalTransformationMatrix x world; the texture stage stays as it is.
    void DrawMesh(RenderDevice* const& device, const D3DXMATRIX& world) const;

    D3DXMATRIX CombinedTransformationMatrix;
    D3DXMATRIX LocalTransformationMatrix;
    bool Visible = true;
    bool Highlighted = false;
};

struct ENGINE_API D3DXMESHCONTAINER_EXTENDED : D3DXMESHCONTAINER {
    Texture** Textures = nullptr;         // one per material, null where none
    D3DMATERIAL9* Materials = nullptr;    // one per material
    Mesh* SkinnedMesh = nullptr;          // skinned containers: what skinning writes
    D3DXMATRIX* BoneOffsets = nullptr;    // skinned: one per bone
    D3DXMATRIX** BoneMatrixPtrs = nullptr;  // skinned: per bone, the combined matrix it follows
    Mesh* ShadowMesh = nullptr;
    // Per material, the picture file its texture was read from; empty where none.
    std::vector<std::string> TextureFiles;
};

// The loader's allocator interface.
class ENGINE_API ID3DXAllocateHierarchy {
public:
    virtual HRESULT CreateFrame(const char* name, D3DXFRAME** out) = 0;
    // adjacency: three entries per face; materials: numMaterials entries (may
    // be null when none); folder: where texture names are resolved.
    virtual HRESULT CreateMeshContainer(const char* name, const D3DXMESHDATA* meshData,
                                        const D3DXMATERIAL* materials, const void* effectInstances,
                                        DWORD numMaterials, const DWORD* adjacency, SkinInfo* skinInfo,
                                        const char* folder, D3DXMESHCONTAINER** out) = 0;
    virtual HRESULT DestroyFrame(D3DXFRAME* frame) = 0;
    virtual HRESULT DestroyMeshContainer(D3DXMESHCONTAINER* container) = 0;

protected:
    ~ID3DXAllocateHierarchy() = default;
};

// Builds D3DXFRAME_EXTENDED and D3DXMESHCONTAINER_EXTENDED records. The
// device creates the material textures; without one they stay null.
class ENGINE_API CMeshHierarchy : public ID3DXAllocateHierarchy {
public:
    explicit CMeshHierarchy(RenderDevice* device = nullptr) : device_(device) {}
    virtual ~CMeshHierarchy() = default;
    HRESULT CreateFrame(const char* name, D3DXFRAME** out) override;
    HRESULT CreateMeshContainer(const char* name, const D3DXMESHDATA* meshData, const D3DXMATERIAL* materials,
                                const void* effectInstances, DWORD numMaterials, const DWORD* adjacency,
                                SkinInfo* skinInfo, const char* folder, D3DXMESHCONTAINER** out) override;
    HRESULT DestroyFrame(D3DXFRAME* frame) override;
    HRESULT DestroyMeshContainer(D3DXMESHCONTAINER* container) override;

private:
    RenderDevice* device_;
};

// The layout every hierarchy mesh is converted into, for the vertex
// declaration its users draw with: position, normal, one texture pair (32 bytes).
inline constexpr D3DVERTEXELEMENT9 kSceneVertexElements[] = {
    {0, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0},
    {0, 12, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_NORMAL, 0},
    {0, 24, D3DDECLTYPE_FLOAT2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TEXCOORD, 0},
    D3DDECL_END(),
};

struct ENGINE_API BOUNDINGBOX {
    BOUNDINGBOX() : minimum(0, 0, 0), maximum(0, 0, 0) {}
    D3DXVECTOR3 minimum;
    D3DXVECTOR3 maximum;
};

// Loads a .x file as a frame hierarchy built by allocator. On failure nothing
// stays behind and both outs are null. The controller is null for a file
// without animation.
ENGINE_API HRESULT D3DXLoadMeshHierarchyFromXW(const wchar_t* path, DWORD options, RenderDevice* device,
                                               ID3DXAllocateHierarchy* allocator, void* userDataLoader,
                                               D3DXFRAME** root, AnimationController** controller);
// Frees frame, its siblings and children and their containers through allocator.
ENGINE_API HRESULT D3DXFrameDestroy(D3DXFRAME* frame, ID3DXAllocateHierarchy* allocator);
// First frame named exactly name (byte compare), depth first.
ENGINE_API D3DXFRAME* D3DXFrameFind(const D3DXFRAME* root, const char* name);
// Sphere around the meshes of the hierarchy, placed by the file matrices.
ENGINE_API HRESULT D3DXFrameCalculateBoundingSphere(const D3DXFRAME* root, D3DXVECTOR3* centre, float* radius);

// First frame whose name equals name ignoring case; null when none.
ENGINE_API D3DXFRAME* SearchMesh(const D3DXFRAME* frame, const wchar_t* name);
// Sets Visible of the frame SearchMesh finds and returns it; null, nothing changed, when none.
ENGINE_API D3DXFRAME* ShowMesh(const D3DXFRAME* frame, const wchar_t* name, const bool& show);
ENGINE_API BOUNDINGBOX GetBoundingBox(Mesh* mesh);
