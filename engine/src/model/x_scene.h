#pragma once
// Reading .x files through Assimp into a frame hierarchy built by an
// allocator; skin information and animation are made by the factories given.
#include <engine/mesh_hierarchy.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <assimp/matrix4x4.h>

struct aiMesh;
struct aiScene;

namespace engine::model {

// Skin of a joined container: its parts in subset order, their vertices
// placed one part after another in mesh. Null without bones.
using SkinFactory = std::function<SkinInfo*(const std::vector<const aiMesh*>& parts, const Mesh* mesh)>;
// Controller over the scene's animations for the hierarchy built from it.
using AnimationFactory = std::function<AnimationController*(const aiScene& scene, D3DXFRAME* root)>;

AnimationController* MakeAnimationController(const aiScene& scene, D3DXFRAME* root);
SkinInfo* MakeSkinInfo(const std::vector<const aiMesh*>& parts, const Mesh* mesh);
void ReleaseSkin(SkinInfo* skin);
D3DXMATRIX FromAssimp(const aiMatrix4x4& m);

// A file refused by the checker (see x_check.h) or the importer gives E_FAIL
// and, with NCSIM_DEBUG set, a log line with the reason.
HRESULT LoadXScene(const wchar_t* path, ID3DXAllocateHierarchy* allocator, const SkinFactory* skinFactory,
                   D3DXFRAME** root, const AnimationFactory* animationFactory, AnimationController** controller);

// The same for a file's bytes; folder is where textures are looked up;
// reason (may be null) receives why the bytes were refused.
HRESULT LoadXSceneFromBytes(std::string_view bytes, const std::string& folder, ID3DXAllocateHierarchy* allocator,
                            const SkinFactory* skinFactory, D3DXFRAME** root, const AnimationFactory* animationFactory,
                            AnimationController** controller, std::string* reason);

}  // namespace engine::model
