#pragma once
// Skin information of a mesh: its bones (names, offset matrices) and the
// vertices each bone moves with their weights; skins a copy of the vertices
// on the CPU. Reference counted: Create hands out one reference.
#include <engine/d3dx_types.h>
#include <engine/engine_api.h>
#include <engine/vertex_layout.h>

#include <atomic>
#include <string>
#include <vector>

class ENGINE_API SkinInfo {
public:
    struct Bone {
        std::string name;        // bytes as the file gives them
        D3DXMATRIX offset;       // mesh space to the bone's space
        std::vector<DWORD> vertices;
        std::vector<float> weights;  // one per entry of vertices
    };

    static SkinInfo* Create(DWORD vertexCount, const VertexLayout& layout, std::vector<Bone> bones);

    SkinInfo(const SkinInfo&) = delete;
    SkinInfo& operator=(const SkinInfo&) = delete;
    ULONG AddRef();
    ULONG Release();

    DWORD GetNumBones() const { return static_cast<DWORD>(bones_.size()); }
    // Null for an index out of range.
    const char* GetBoneName(DWORD bone) const;
    const D3DXMATRIX* GetBoneOffsetMatrix(DWORD bone) const;
    const Bone& GetBone(DWORD bone) const { return bones_[bone]; }
    // The vertex layout skinning reads and writes, after a mesh is converted.
    void SetLayout(const VertexLayout& layout) { layout_ = layout; }

    // destination = the vertices of source (in the layout given at creation),
    // positions and normals blended by the bone weights; a vertex no bone
    // moves is copied. One transform per bone; inverseTransposes is unused
    // and may be null (normals are renormalised).
    HRESULT UpdateSkinnedMesh(const D3DXMATRIX* boneTransforms, const D3DXMATRIX* inverseTransposes,
                              const void* source, void* destination) const;

private:
    SkinInfo(DWORD vertexCount, const VertexLayout& layout, std::vector<Bone> bones);
    ~SkinInfo() = default;

    DWORD vertexCount_;
    VertexLayout layout_;
    std::vector<Bone> bones_;
    std::atomic<ULONG> references_{1};
};
