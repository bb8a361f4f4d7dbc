// .x files through Assimp. MakeLeftHanded and FlipWindingOrder undo the
// importer's own conversion, so positions, frame matrices and face order are
// the file's. The importer splits a file mesh per material and gives every
// face its own corners; consecutive meshes of one node with one name are
// joined again into one container whose subsets are the materials in order.
// The importer only reads bytes the checker (x_check.h) accepted, from
// memory; faces of more than three corners are split into triangles here.
#include "model/x_scene.h"

#include "model/face_triangles.h"
#include "model/x_check.h"

#include <engine/mesh_hierarchy.h>
#include <engine/mesh_operations.h>

#include <platform/codec.h>
#include <platform/log.h>
#include <platform/paths.h>

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// The matkey macros expand to three arguments (key, type, index), which is why the parameters are
// split this way. A colour the material lacks leaves c untouched, so the result is then black with
// alpha 0.
D3DCOLORVALUE colour(const aiMaterial* material, const char* key, unsigned type, unsigned index) {
    aiColor4D c(0, 0, 0, 0);
    material->Get(key, type, index, c);
    return {c.r, c.g, c.b, c.a};
}

// The importer invents an unnamed mid-grey material for a mesh whose file
// gives none.
bool isInventedMaterial(const aiMaterial* material) {
    aiString name;
    material->Get(AI_MATKEY_NAME, name);
    // A name or a diffuse texture can only come from the file, so either one settles the question
    // before the colour is compared.
    if (name.length != 0 || material->GetTextureCount(aiTextureType_DIFFUSE) != 0) return false;
    const D3DCOLORVALUE d = colour(material, AI_MATKEY_COLOR_DIFFUSE);
    // Exact comparison works because 0.5 and 1.0 have exact binary forms. A diffuse of 0.5, 0.5,
    // 0.5 with alpha 0.9 still counts as the file's own.
    return d.r == 0.5f && d.g == 0.5f && d.b == 0.5f && d.a == 1.0f;
}

// State shared by one recursive build: buildChain calls buildFrame for each node, which calls
// buildContainer for its meshes and buildChain again for its children. The scene is borrowed from
// the importer, and materials must be filled by bindMaterials before the first build call.
struct Loader {
    const aiScene* scene;
    ID3DXAllocateHierarchy* allocator;
    std::string folder;
    const engine::model::SkinFactory* skinFactory;
    std::vector<const aiMaterial*> materials;  // per importer mesh, bound as the file names them

    HRESULT buildContainer(const aiNode* node, unsigned first, unsigned count, D3DXMESHCONTAINER** out);
    HRESULT buildFrame(const aiNode* node, int depth, D3DXFRAME** out);
    HRESULT buildChain(const aiNode* const* nodes, unsigned count, int depth, D3DXFRAME** out);
};

// Joins count importer meshes, starting at the node's entry first, into one mesh. A first pass
// validates, triangulates and counts, because the mesh must be created at its final size; a second
// pass fills the buffers. The first pass holds nothing that needs releasing, so its failures can
// simply return.
HRESULT Loader::buildContainer(const aiNode* node, unsigned first, unsigned count, D3DXMESHCONTAINER** out) {
    *out = nullptr;
    std::vector<const aiMesh*> parts;
    std::vector<const aiMaterial*> partMaterials;
    std::vector<std::vector<engine::model::CornerTriangle>> triangles;
    DWORD vertices = 0, faces = 0;
    bool normals = true, texCoords = true;
    for (unsigned i = 0; i < count; ++i) {
        const unsigned meshIndex = node->mMeshes[first + i];
        // A null material marks a mesh that bindMaterials did not reach.
        if (meshIndex >= scene->mNumMeshes || !materials[meshIndex]) return E_FAIL;
        const aiMesh* part = scene->mMeshes[meshIndex];
        parts.push_back(part);
        partMaterials.push_back(materials[meshIndex]);
        // Faces of more than three corners become triangles of the part's
        // own corner numbers.
        triangles.emplace_back();
        std::vector<D3DXVECTOR3> corners;
        for (unsigned f = 0; f < part->mNumFaces; ++f) {
            const aiFace& face = part->mFaces[f];
            corners.clear();
            for (unsigned c = 0; c < face.mNumIndices; ++c) {
                // The index is tested before it is used to read a position, and the same test
                // keeps every index written later inside this part's vertices.
                if (face.mIndices[c] >= part->mNumVertices) return E_FAIL;
                const aiVector3D& p = part->mVertices[face.mIndices[c]];
                corners.emplace_back(p.x, p.y, p.z);
            }
            // The new triangles number the corners within the face, so only those appended from
            // here on are translated to the part's numbers. For a face with indices 7, 8, 9, 10, a
            // triangle 0, 2, 3 becomes 7, 9, 10. Starting from 0 would translate earlier faces
            // twice.
            const size_t before = triangles.back().size();
            engine::model::AppendFaceTriangles(corners, triangles.back());
            for (size_t t = before; t < triangles.back().size(); ++t)
                for (std::uint32_t& corner : triangles.back()[t]) corner = face.mIndices[corner];
        }
        // Tested as a subtraction, since the sum itself could wrap round in 32 bits.
        if (part->mNumVertices > 0xFFFFFFFFu - vertices) return E_FAIL;
        vertices += part->mNumVertices;
        faces += static_cast<DWORD>(triangles.back().size());
        // The joined mesh has a single vertex layout, so one part without normals or texture
        // coordinates drops them for the whole container.
        normals = normals && part->HasNormals();
        texCoords = texCoords && part->HasTextureCoords(0);
    }
    if (vertices == 0 || faces == 0) return E_FAIL;
    VertexLayout layout;
    layout.normal = normals;
    layout.texCoordSets = texCoords ? 1 : 0;
    Mesh* mesh = nullptr;
    // With 65535 vertices the highest index is 65534, which still fits 16 bits; one vertex more
    // switches to 32-bit indices.
    const DWORD options = D3DXMESH_MANAGED | (vertices > 0xFFFF ? D3DXMESH_32BIT : 0);
    if (Mesh::Create(faces, vertices, options, layout, &mesh) != S_OK) return E_FAIL;
    unsigned char* data = nullptr;
    void* indexData = nullptr;
    DWORD* attributes = nullptr;
    mesh->LockVertexBuffer(0, reinterpret_cast<void**>(&data));
    mesh->LockIndexBuffer(0, &indexData);
    mesh->LockAttributeBuffer(0, &attributes);
    // base is the joined number of the current part's first vertex, and face runs on across all
    // parts. If the first part has 24 vertices, corner 5 of the second is written as 29.
    DWORD base = 0, face = 0;
    std::vector<D3DXMATERIAL> materials;
    // Owns the texture names that the material records only point to, so it must live until
    // CreateMeshContainer has returned.
    std::vector<std::string> textureNames;
    // Without a material of the file's, the container gets one default
    // material, and every face uses it.
    const bool fileMaterials = std::any_of(partMaterials.begin(), partMaterials.end(),
                                           [](const aiMaterial* m) { return !isInventedMaterial(m); });
    for (DWORD subset = 0; subset < parts.size(); ++subset) {
        const aiMesh* part = parts[subset];
        for (unsigned v = 0; v < part->mNumVertices; ++v) {
            unsigned char* vertex = data + static_cast<size_t>(base + v) * layout.stride();
            const float position[3] = {part->mVertices[v].x, part->mVertices[v].y, part->mVertices[v].z};
            std::memcpy(vertex, position, 12);
            if (normals) {
                const float n[3] = {part->mNormals[v].x, part->mNormals[v].y, part->mNormals[v].z};
                std::memcpy(vertex + layout.normalOffset(), n, 12);
            }
            if (texCoords) {
                // The importer stores v upside down.
                const float uv[2] = {part->mTextureCoords[0][v].x, 1.0f - part->mTextureCoords[0][v].y};
                std::memcpy(vertex + layout.texCoordOffset(0), uv, 8);
            }
        }
        for (const engine::model::CornerTriangle& triangle : triangles[subset]) {
            for (unsigned c = 0; c < 3; ++c) {
                const DWORD index = base + triangle[c];
                // The index width is asked of the mesh, because it decides how the locked index
                // buffer has to be addressed.
                if (mesh->Has32BitIndices())
                    static_cast<std::uint32_t*>(indexData)[face * 3 + c] = index;
                else
                    static_cast<std::uint16_t*>(indexData)[face * 3 + c] = static_cast<std::uint16_t>(index);
            }
            attributes[face++] = fileMaterials ? subset : 0;
        }
        // Moves on only after the part's triangles are written, as they still need the old base.
        base += part->mNumVertices;
        const aiMaterial* material = partMaterials[subset];
        D3DXMATERIAL record;
        record.MatD3D.Diffuse = colour(material, AI_MATKEY_COLOR_DIFFUSE);
        record.MatD3D.Specular = colour(material, AI_MATKEY_COLOR_SPECULAR);
        record.MatD3D.Emissive = colour(material, AI_MATKEY_COLOR_EMISSIVE);
        // Only diffuse keeps the alpha read from the material; specular and emissive are set
        // opaque, even where colour() returned alpha 0 for a missing entry.
        record.MatD3D.Specular.a = 1.0f;
        record.MatD3D.Emissive.a = 1.0f;
        material->Get(AI_MATKEY_SHININESS, record.MatD3D.Power);
        aiString texture;
        // Added before the texture is looked up, so names and materials stay in step; a material
        // without a texture keeps an empty name.
        textureNames.emplace_back();
        if (material->GetTexture(aiTextureType_DIFFUSE, 0, &texture) == AI_SUCCESS) {
            textureNames.back().assign(texture.C_Str(), texture.length);
        }
        materials.push_back(record);
    }
    mesh->UnlockAttributeBuffer();
    mesh->UnlockIndexBuffer();
    mesh->UnlockVertexBuffer();
    // The pointers are taken only now that textureNames has stopped growing: growth can move the
    // strings, and a short string's characters move with it.
    for (size_t i = 0; i < materials.size(); ++i) {
        if (!textureNames[i].empty()) materials[i].pTextureFilename = textureNames[i].data();
    }

    // Needs the finished positions and indices, so it comes after the buffers are filled and
    // unlocked.
    const std::vector<DWORD> adjacency = GenerateAdjacency(mesh, 0.0f);
    SkinInfo* skin = skinFactory ? (*skinFactory)(parts, mesh) : nullptr;
    D3DXMESHDATA meshData;
    meshData.pMesh = mesh;
    const std::string name(parts.front()->mName.C_Str(), parts.front()->mName.length);
    // Without file materials the container is given a null list and a count of 0, which matches
    // the attribute 0 written for every face above.
    const HRESULT result = allocator->CreateMeshContainer(
        name.c_str(), &meshData, fileMaterials ? materials.data() : nullptr, nullptr,
        fileMaterials ? static_cast<DWORD>(materials.size()) : 0, adjacency.data(), skin, folder.c_str(), out);
    // The local references to skin and mesh are dropped whether or not the container was created,
    // so an allocator that keeps either must hold a reference of its own.
    engine::model::ReleaseSkin(skin);
    mesh->Release();
    return result;
}

// Builds one frame with its containers and everything below it. On failure the partial frame is
// destroyed here and *out stays null, so the caller has nothing of this node to free.
HRESULT Loader::buildFrame(const aiNode* node, int depth, D3DXFRAME** out) {
    *out = nullptr;
    // Depth starts at 1 for the top frames, so 256 levels are built and the 257th is refused.
    if (depth > engine::model::kMaxXNesting) return E_FAIL;
    D3DXFRAME* frame = nullptr;
    const std::string name(node->mName.C_Str(), node->mName.length);
    HRESULT result = allocator->CreateFrame(name.c_str(), &frame);
    if (result != S_OK) return result;
    frame->TransformationMatrix = engine::model::FromAssimp(node->mTransformation);
    // Containers: runs of meshes with one name came from one file mesh.
    D3DXMESHCONTAINER** link = &frame->pMeshContainer;
    // Mesh names are read without a range test here because bindMaterials has already checked
    // every mesh index of every node. Only neighbours are joined: names A, A, B, A give three
    // containers, of two, one and one meshes.
    for (unsigned first = 0; first < node->mNumMeshes;) {
        unsigned count = 1;
        const aiString& runName = scene->mMeshes[node->mMeshes[first]]->mName;
        while (first + count < node->mNumMeshes && scene->mMeshes[node->mMeshes[first + count]]->mName == runName) {
            ++count;
        }
        // The container is written straight into the frame's list, so destroying the frame on a
        // later failure also frees the containers built before it.
        result = buildContainer(node, first, count, link);
        if (result != S_OK) {
            D3DXFrameDestroy(frame, allocator);
            return result;
        }
        // Moves to the tail, which keeps the containers in the node's mesh order.
        link = &(*link)->pNextMeshContainer;
        first += count;
    }
    result = buildChain(node->mChildren, node->mNumChildren, depth + 1, &frame->pFrameFirstChild);
    if (result != S_OK) {
        D3DXFrameDestroy(frame, allocator);
        return result;
    }
    *out = frame;
    return S_OK;
}

// Builds the nodes as a sibling list in their given order. A count of 0 succeeds with a null list,
// which is how the recursion ends at leaf nodes.
HRESULT Loader::buildChain(const aiNode* const* nodes, unsigned count, int depth, D3DXFRAME** out) {
    *out = nullptr;
    D3DXFRAME** link = out;
    for (unsigned i = 0; i < count; ++i) {
        const HRESULT result = buildFrame(nodes[i], depth, link);
        if (result != S_OK) {
            // *out is the head of the list, so this frees the siblings already finished along with
            // their subtrees; the failed node has cleaned up after itself.
            D3DXFrameDestroy(*out, allocator);
            *out = nullptr;
            return result;
        }
        link = &(*link)->pFrameSibling;
    }
    return S_OK;
}

// The importer's tree as the checker saw the file: one node per frame, a
// node of its own above several top-level frames, an unnamed only child that
// holds meshes folded into its parent, and meshes outside every frame given
// to the top node in place of its own.
struct ImportedNode {
    // Indices into XFileLayout::meshes.
    std::vector<size_t> meshes;
    // Indices into the vector importedTree returns. Frames keep their layout numbers there, and an
    // added top node comes after them.
    std::vector<size_t> children;
};

// Predicts the node tree the importer should produce, so that bindMaterials can walk both side by
// side. *root is SIZE_MAX when the file has neither a frame nor a mesh.
std::vector<ImportedNode> importedTree(const engine::model::XFileLayout& layout, size_t* root) {
    std::vector<ImportedNode> nodes;
    for (const auto& frame : layout.frames) nodes.push_back({frame.meshes, frame.children});
    *root = layout.roots.empty() ? SIZE_MAX : layout.roots.front();
    // With five frames and roots 0 and 3, the added node is number 5 and has children 0 and 3.
    if (layout.roots.size() > 1) {
        nodes.push_back({{}, layout.roots});
        *root = nodes.size() - 1;
    }
    std::vector<size_t> pending;
    if (*root != SIZE_MAX) pending.push_back(*root);
    while (!pending.empty()) {
        // This reference stays valid because nodes does not grow inside the loop.
        ImportedNode& node = nodes[pending.back()];
        pending.pop_back();
        // For example, a frame without meshes whose one child is unnamed and holds mesh 2 ends up
        // with mesh 2 and no children. The fold comes before the children are queued, so the
        // folded child is not visited.
        if (node.children.size() == 1 && node.meshes.empty()) {
            const size_t child = node.children.front();
            if (child < layout.frames.size() && layout.frames[child].name.empty() && !nodes[child].meshes.empty()) {
                node.meshes = nodes[child].meshes;
                node.children.clear();
            }
        }
        pending.insert(pending.end(), node.children.begin(), node.children.end());
    }
    // Must follow the folding: a top node that already held these meshes would no longer count as
    // empty, and its unnamed child would stay.
    if (!layout.globalMeshes.empty()) {
        if (*root == SIZE_MAX) {
            nodes.push_back({});
            *root = nodes.size() - 1;
        }
        nodes[*root].meshes = layout.globalMeshes;
    }
    return nodes;
}

// The material of every importer mesh: a material list entry "{ Name }" is
// the file-level material of that name (the importer itself takes the
// entry's position in the list for a material number); every other one is
// the importer's. False when the importer's tree is not the one the checker
// read.
bool bindMaterials(const aiScene& scene, const engine::model::XFileLayout& layout,
                   std::vector<const aiMaterial*>& out, std::string* reason) {
    out.assign(scene.mNumMeshes, nullptr);
    std::unordered_map<std::string, size_t> global;
    // Runs backwards so that the first of several equal names wins: Red, Blue, Red leaves Red at
    // 0. The test before the decrement also copes with an empty list.
    for (size_t i = layout.globalMaterials.size(); i-- > 0;) global[layout.globalMaterials[i]] = i;
    size_t root = SIZE_MAX;
    const std::vector<ImportedNode> nodes = importedTree(layout, &root);
    if (root == SIZE_MAX) {
        *reason = "no frame and no mesh";
        return false;
    }
    const auto mismatch = [&] {
        *reason = "the importer read the file differently";
        return false;
    };
    // Each entry pairs an importer node with its predicted counterpart. Every pair is checked by
    // itself, so the order of the walk does not matter.
    std::vector<std::pair<const aiNode*, size_t>> pending{{scene.mRootNode, root}};
    while (!pending.empty()) {
        const auto [imported, index] = pending.back();
        pending.pop_back();
        const ImportedNode& node = nodes[index];
        // Counts the importer meshes of this node matched so far; it must end at exactly
        // mNumMeshes.
        unsigned next = 0;
        for (const size_t m : node.meshes) {
            const engine::model::XMeshLayout& mesh = layout.meshes[m];
            // A file mesh without a material list is expected as one importer mesh holding all its
            // faces.
            const size_t slots = mesh.faceMaterials.empty() ? 1 : std::max<size_t>(mesh.slots.size(), 1);
            for (size_t slot = 0; slot < slots; ++slot) {
                std::uint32_t faces = mesh.faces;
                if (!mesh.faceMaterials.empty())
                    faces = static_cast<std::uint32_t>(
                        std::count(mesh.faceMaterials.begin(), mesh.faceMaterials.end(), slot));
                // A material no face uses yields no importer mesh. Ten faces, six with material 0
                // and four with material 2, are expected as two meshes of 6 and 4 faces, and slot
                // 1 is passed over.
                if (faces == 0) continue;
                if (next >= imported->mNumMeshes) return mismatch();
                const unsigned meshIndex = imported->mMeshes[next++];
                if (meshIndex >= scene.mNumMeshes || scene.mMeshes[meshIndex]->mNumFaces != faces) return mismatch();
                const aiMaterial* material = nullptr;
                if (slot < mesh.slots.size() && mesh.slots[slot].reference) {
                    const auto found = global.find(mesh.slots[slot].name);
                    // The position in the file-level list serves as the scene's material number,
                    // which relies on the importer storing those materials first and in file
                    // order. An unknown name leaves material null and ends in a mismatch.
                    if (found != global.end() && found->second < scene.mNumMaterials)
                        material = scene.mMaterials[found->second];
                } else if (scene.mMeshes[meshIndex]->mMaterialIndex < scene.mNumMaterials) {
                    material = scene.mMaterials[scene.mMeshes[meshIndex]->mMaterialIndex];
                }
                if (!material) return mismatch();
                out[meshIndex] = material;
            }
        }
        // Surplus meshes are a mismatch too, and equal child counts are what allow the loop below
        // to index both child lists with c.
        if (next != imported->mNumMeshes || imported->mNumChildren != node.children.size()) return mismatch();
        for (unsigned c = 0; c < imported->mNumChildren; ++c)
            pending.push_back({imported->mChildren[c], node.children[c]});
    }
    return true;
}

}  // namespace

namespace engine::model {

D3DXMATRIX FromAssimp(const aiMatrix4x4& m) {
    // Assimp keeps column vectors; the records keep row vectors.
    D3DXMATRIX r;
    // The result is the transpose: a translation along x sits in a4 there and in _41 here.
    r._11 = m.a1; r._12 = m.b1; r._13 = m.c1; r._14 = m.d1;
    r._21 = m.a2; r._22 = m.b2; r._23 = m.c2; r._24 = m.d2;
    r._31 = m.a3; r._32 = m.b3; r._33 = m.c3; r._34 = m.d3;
    r._41 = m.a4; r._42 = m.b4; r._43 = m.c4; r._44 = m.d4;
    return r;
}

// Runs in a fixed order: check, import, bind materials, build frames, then animation. On success
// the hierarchy in *root belongs to the caller, to be destroyed with the same allocator.
HRESULT LoadXSceneFromBytes(std::string_view bytes, const std::string& folder, ID3DXAllocateHierarchy* allocator,
                            const SkinFactory* skinFactory, D3DXFRAME** root, const AnimationFactory* animationFactory,
                            AnimationController** controller, std::string* reason) {
    // Cleared before the arguments are tested, so every early return leaves null outputs.
    if (root) *root = nullptr;
    if (controller) *controller = nullptr;
    if (!allocator || !root) return D3DERR_INVALIDCALL;
    std::string why;
    // Lets the code below write a reason without asking whether the caller wants one.
    if (!reason) reason = &why;
    // The importer trusts the counts and indices it reads and recurses once
    // per nesting level: it only ever sees bytes the checker accepted.
    XFileLayout layout;
    if (!CheckXFile(bytes, &layout, reason)) return E_FAIL;
    // Owns the scene, and with it every node, mesh and material pointer used below; all of them
    // die when this function returns.
    Assimp::Importer importer;
    // The hint "x" stands in for a file extension, which a block of memory does not have.
    const aiScene* scene = importer.ReadFileFromMemory(bytes.data(), bytes.size(),
                                                       aiProcess_MakeLeftHanded | aiProcess_FlipWindingOrder, "x");
    if (!scene || !scene->mRootNode || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE)) {
        *reason = importer.GetErrorString();
        return E_FAIL;
    }
    Loader loader{scene, allocator, folder, skinFactory, {}};
    // Must come before any building: it fills loader.materials and proves the node and mesh
    // indices the builder relies on.
    if (!bindMaterials(*scene, layout, loader.materials, reason)) return E_FAIL;
    const aiNode* top = scene->mRootNode;
    // Several top-level frames hang below a root the importer adds.
    const bool inventedRoot = top->mNumMeshes == 0 && top->mName.length > 0 && top->mName.C_Str()[0] == '$';
    const HRESULT result = inventedRoot ? loader.buildChain(top->mChildren, top->mNumChildren, 1, root)
                                        : loader.buildChain(&top, 1, 1, root);
    if (result != S_OK) {
        *reason = "a mesh could not be built";
        return result;
    }
    // Comes last because the factory is handed the finished frames.
    if (controller && animationFactory && scene->mNumAnimations > 0) {
        *controller = (*animationFactory)(*scene, *root);
    }
    return S_OK;
}

// Reads the file and passes its parent folder on, which reaches the allocator with each container
// beside the texture names.
HRESULT LoadXScene(const wchar_t* path, ID3DXAllocateHierarchy* allocator, const SkinFactory* skinFactory,
                   D3DXFRAME** root, const AnimationFactory* animationFactory, AnimationController** controller) {
    if (root) *root = nullptr;
    if (controller) *controller = nullptr;
    if (!path || !allocator || !root) return D3DERR_INVALIDCALL;
    const std::filesystem::path file(platform::wideToUtf8(path));
    const auto bytes = platform::readFileBytes(file);
    if (!bytes) return E_FAIL;
    std::string reason;
    const HRESULT result = LoadXSceneFromBytes(*bytes, file.parent_path().string(), allocator, skinFactory, root,
                                               animationFactory, controller, &reason);
    // The reason goes no further than the log; the caller gets only the result code.
    if (result != S_OK) platform::debugLog("model " + file.string() + " not loaded: " + reason);
    return result;
}

}  // namespace engine::model
