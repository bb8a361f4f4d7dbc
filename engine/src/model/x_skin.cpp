// Bones of the importer's meshes gathered into one skin per joined container.
#include "model/x_scene.h"

#include <engine/mesh.h>
#include <engine/skin_info.h>

#include <assimp/scene.h>

#include <map>

namespace engine::model {

// Parts are walked in order while base counts the vertices already passed, so a bone's indices
// point into the joined mesh: after a first part of 100 vertices, vertex 5 of the second is stored
// as 105. The order of parts must therefore match the order of their vertices in mesh.
SkinInfo* MakeSkinInfo(const std::vector<const aiMesh*>& parts, const Mesh* mesh) {
    std::vector<SkinInfo::Bone> bones;
    std::map<std::string, size_t> byName;
    DWORD base = 0;
    for (const aiMesh* part : parts) {
        for (unsigned b = 0; b < part->mNumBones; ++b) {
            const aiBone* source = part->mBones[b];
            const std::string name(source->mName.C_Str(), source->mName.length);
            auto found = byName.find(name);
            if (found == byName.end()) {
                // A bone named in several parts gets one entry and keeps the offset matrix of the
                // part met first; later parts add just vertices and weights.
                found = byName.emplace(name, bones.size()).first;
                bones.push_back({name, FromAssimp(source->mOffsetMatrix), {}, {}});
            }
            SkinInfo::Bone& bone = bones[found->second];
            for (unsigned w = 0; w < source->mNumWeights; ++w) {
                bone.vertices.push_back(base + source->mWeights[w].mVertexId);
                bone.weights.push_back(source->mWeights[w].mWeight);
            }
        }
        base += part->mNumVertices;
    }
    if (bones.empty()) return nullptr;
    return SkinInfo::Create(mesh->GetNumVertices(), mesh->GetLayout(), std::move(bones));
}

void ReleaseSkin(SkinInfo* skin) {
    if (skin) skin->Release();
}

}  // namespace engine::model
