/*
 * Blends vertices between bones on the CPU, using weights listed per bone. Create validates the
 * bone lists before an object exists, and UpdateSkinnedMesh relies on that to index vertices
 * without further checks. Lifetime follows a reference count, and the Release that reaches zero
 * deletes the object.
 */
#include <engine/d3dx_math.h>
#include <engine/skin_info.h>

#include <cstring>

SkinInfo* SkinInfo::Create(DWORD vertexCount, const VertexLayout& layout, std::vector<Bone> bones) {
    for (const Bone& bone : bones) {
        if (bone.vertices.size() != bone.weights.size()) return nullptr;
        for (DWORD v : bone.vertices) {
            if (v >= vertexCount) return nullptr;
        }
    }
    return new SkinInfo(vertexCount, layout, std::move(bones));
}

SkinInfo::SkinInfo(DWORD vertexCount, const VertexLayout& layout, std::vector<Bone> bones)
    : vertexCount_(vertexCount), layout_(layout), bones_(std::move(bones)) {}

ULONG SkinInfo::AddRef() { return ++references_; }

ULONG SkinInfo::Release() {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
}

const char* SkinInfo::GetBoneName(DWORD bone) const {
    return bone < bones_.size() ? bones_[bone].name.c_str() : nullptr;
}

const D3DXMATRIX* SkinInfo::GetBoneOffsetMatrix(DWORD bone) const {
    return bone < bones_.size() ? &bones_[bone].offset : nullptr;
}

// The caller supplies one matrix per bone, in the order of bones_. A vertex that one bone moves to
// x = 4 with weight 0.75 and another to x = 8 with weight 0.25 ends at 3 + 2 = 5.
HRESULT SkinInfo::UpdateSkinnedMesh(const D3DXMATRIX* boneTransforms, const D3DXMATRIX* /*inverseTransposes*/,
                                    const void* source, void* destination) const {
    if (!boneTransforms || !source || !destination) return D3DERR_INVALIDCALL;
    const size_t stride = layout_.stride();
    // Copying first carries over the texture coordinates and gives vertices that no bone moves
    // their source position and normal.
    std::memcpy(destination, source, stride * vertexCount_);
    std::vector<D3DXVECTOR3> positions(vertexCount_), normals(vertexCount_);
    std::vector<float> total(vertexCount_, 0.0f);
    const auto* from = static_cast<const unsigned char*>(source);
    for (size_t b = 0; b < bones_.size(); ++b) {
        const Bone& bone = bones_[b];
        for (size_t i = 0; i < bone.vertices.size(); ++i) {
            const DWORD v = bone.vertices[i];
            const float w = bone.weights[i];
            D3DXVECTOR3 p, moved;
            std::memcpy(&p, from + v * stride, 12);
            D3DXVec3TransformCoord(&moved, &p, &boneTransforms[b]);
            positions[v] += moved * w;
            if (layout_.normal) {
                D3DXVECTOR3 n, turned;
                std::memcpy(&n, from + v * stride + layout_.normalOffset(), 12);
                D3DXVec3TransformNormal(&turned, &n, &boneTransforms[b]);
                normals[v] += turned * w;
            }
            total[v] += w;
        }
    }
    auto* to = static_cast<unsigned char*>(destination);
    for (DWORD v = 0; v < vertexCount_; ++v) {
        // The total only tells whether any weight reached the vertex; the sums are not divided by
        // it.
        if (total[v] <= 0.0f) continue;
        std::memcpy(to + v * stride, &positions[v], 12);
        if (layout_.normal) {
            // A weighted sum of unit normals pointing different ways is shorter than one, so the
            // length is restored.
            D3DXVec3Normalize(&normals[v], &normals[v]);
            std::memcpy(to + v * stride + layout_.normalOffset(), &normals[v], 12);
        }
    }
    return S_OK;
}
