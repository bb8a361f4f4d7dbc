// .x files through Assimp. MakeLeftHanded and FlipWindingOrder undo the
// importer's own conversion, so positions, frame matrices and face order are
// the file's. The importer splits a file mesh per material and gives every
// face its own corners; consecutive meshes of one node with one name are
// joined again into one container whose subsets are the materials in order.
#include "model/x_scene.h"

#include <engine/mesh_hierarchy.h>
#include <engine/mesh_operations.h>

#include <platform/codec.h>

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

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
    if (name.length != 0 || material->GetTextureCount(aiTextureType_DIFFUSE) != 0) return false;
    const D3DCOLORVALUE d = colour(material, AI_MATKEY_COLOR_DIFFUSE);
    return d.r == 0.5f && d.g == 0.5f && d.b == 0.5f && d.a == 1.0f;
}

struct Loader {
    const aiScene* scene;
    ID3DXAllocateHierarchy* allocator;
    std::string folder;
    const engine::model::SkinFactory* skinFactory;

    HRESULT buildContainer(const aiNode* node, unsigned first, unsigned count, D3DXMESHCONTAINER** out);
    HRESULT buildFrame(const aiNode* node, D3DXFRAME** out);
    HRESULT buildChain(const aiNode* const* nodes, unsigned count, D3DXFRAME** out);
};

HRESULT Loader::buildContainer(const aiNode* node, unsigned first, unsigned count, D3DXMESHCONTAINER** out) {
    *out = nullptr;
    std::vector<const aiMesh*> parts;
    DWORD vertices = 0, faces = 0;
    bool normals = true, texCoords = true;
    for (unsigned i = 0; i < count; ++i) {
        const aiMesh* part = scene->mMeshes[node->mMeshes[first + i]];
        parts.push_back(part);
        vertices += part->mNumVertices;
        faces += part->mNumFaces;
        normals = normals && part->HasNormals();
        texCoords = texCoords && part->HasTextureCoords(0);
    }
    if (vertices == 0 || faces == 0) return E_FAIL;
    VertexLayout layout;
    layout.normal = normals;
    layout.texCoordSets = texCoords ? 1 : 0;
    Mesh* mesh = nullptr;
    const DWORD options = D3DXMESH_MANAGED | (vertices > 0xFFFF ? D3DXMESH_32BIT : 0);
    if (Mesh::Create(faces, vertices, options, layout, &mesh) != S_OK) return E_FAIL;
    unsigned char* data = nullptr;
    void* indexData = nullptr;
    DWORD* attributes = nullptr;
    mesh->LockVertexBuffer(0, reinterpret_cast<void**>(&data));
    mesh->LockIndexBuffer(0, &indexData);
    mesh->LockAttributeBuffer(0, &attributes);
    DWORD base = 0, face = 0;
    std::vector<D3DXMATERIAL> materials;
    std::vector<std::string> textureNames;
    bool fileMaterials = false;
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
        for (unsigned f = 0; f < part->mNumFaces; ++f, ++face) {
            const aiFace& source = part->mFaces[f];
            if (source.mNumIndices != 3) {
                mesh->UnlockAttributeBuffer();
                mesh->UnlockIndexBuffer();
                mesh->UnlockVertexBuffer();
                mesh->Release();
                return E_FAIL;
            }
            for (unsigned c = 0; c < 3; ++c) {
                const DWORD index = base + source.mIndices[c];
                if (mesh->Has32BitIndices())
                    static_cast<std::uint32_t*>(indexData)[face * 3 + c] = index;
                else
                    static_cast<std::uint16_t*>(indexData)[face * 3 + c] = static_cast<std::uint16_t>(index);
            }
            attributes[face] = subset;
        }
        base += part->mNumVertices;
        const aiMaterial* material = scene->mMaterials[part->mMaterialIndex];
        if (!isInventedMaterial(material)) fileMaterials = true;
        D3DXMATERIAL record;
        record.MatD3D.Diffuse = colour(material, AI_MATKEY_COLOR_DIFFUSE);
        record.MatD3D.Specular = colour(material, AI_MATKEY_COLOR_SPECULAR);
        record.MatD3D.Emissive = colour(material, AI_MATKEY_COLOR_EMISSIVE);
        record.MatD3D.Specular.a = 1.0f;
        record.MatD3D.Emissive.a = 1.0f;
        material->Get(AI_MATKEY_SHININESS, record.MatD3D.Power);
        aiString texture;
        textureNames.emplace_back();
        if (material->GetTexture(aiTextureType_DIFFUSE, 0, &texture) == AI_SUCCESS) {
            textureNames.back().assign(texture.C_Str(), texture.length);
        }
        materials.push_back(record);
    }
    mesh->UnlockAttributeBuffer();
    mesh->UnlockIndexBuffer();
    mesh->UnlockVertexBuffer();
    for (size_t i = 0; i < materials.size(); ++i) {
        if (!textureNames[i].empty()) materials[i].pTextureFilename = textureNames[i].data();
    }

    const std::vector<DWORD> adjacency = GenerateAdjacency(mesh, 0.0f);
    SkinInfo* skin = skinFactory ? (*skinFactory)(parts, mesh) : nullptr;
    D3DXMESHDATA meshData;
    meshData.pMesh = mesh;
    const std::string name(parts.front()->mName.C_Str(), parts.front()->mName.length);
    const HRESULT result = allocator->CreateMeshContainer(
        name.c_str(), &meshData, fileMaterials ? materials.data() : nullptr, nullptr,
        fileMaterials ? static_cast<DWORD>(materials.size()) : 0, adjacency.data(), skin, folder.c_str(), out);
    engine::model::ReleaseSkin(skin);
    mesh->Release();
    return result;
}

HRESULT Loader::buildFrame(const aiNode* node, D3DXFRAME** out) {
    *out = nullptr;
    D3DXFRAME* frame = nullptr;
    const std::string name(node->mName.C_Str(), node->mName.length);
    HRESULT result = allocator->CreateFrame(name.c_str(), &frame);
    if (result != S_OK) return result;
    frame->TransformationMatrix = engine::model::FromAssimp(node->mTransformation);
    // Containers: runs of meshes with one name came from one file mesh.
    D3DXMESHCONTAINER** link = &frame->pMeshContainer;
    for (unsigned first = 0; first < node->mNumMeshes;) {
        unsigned count = 1;
        const aiString& runName = scene->mMeshes[node->mMeshes[first]]->mName;
        while (first + count < node->mNumMeshes && scene->mMeshes[node->mMeshes[first + count]]->mName == runName) {
            ++count;
        }
        result = buildContainer(node, first, count, link);
        if (result != S_OK) {
            D3DXFrameDestroy(frame, allocator);
            return result;
        }
        link = &(*link)->pNextMeshContainer;
        first += count;
    }
    result = buildChain(node->mChildren, node->mNumChildren, &frame->pFrameFirstChild);
    if (result != S_OK) {
        D3DXFrameDestroy(frame, allocator);
        return result;
    }
    *out = frame;
    return S_OK;
}

HRESULT Loader::buildChain(const aiNode* const* nodes, unsigned count, D3DXFRAME** out) {
    *out = nullptr;
    D3DXFRAME** link = out;
    for (unsigned i = 0; i < count; ++i) {
        const HRESULT result = buildFrame(nodes[i], link);
        if (result != S_OK) {
            D3DXFrameDestroy(*out, allocator);
            *out = nullptr;
            return result;
        }
        link = &(*link)->pFrameSibling;
    }
    return S_OK;
}

// A text file whose braces do not close was cut off. The importer would
// fail on it too, but leaks the nodes it had built, so it never sees one.
bool isCutOffTextFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char header[16] = {};
    if (!in.read(header, sizeof header) || std::memcmp(header, "xof ", 4) != 0 || std::memcmp(header + 8, "txt ", 4) != 0)
        return false;
    long depth = 0;
    bool inString = false, inComment = false;
    for (char c; in.get(c);) {
        if (inComment) {
            inComment = c != '\n';
        } else if (inString) {
            inString = c != '"';
        } else if (c == '"') {
            inString = true;
        } else if (c == '#' || (c == '/' && in.peek() == '/')) {
            inComment = true;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (--depth < 0) return true;
        }
    }
    return depth != 0 || inString;
}

}  // namespace

namespace engine::model {

D3DXMATRIX FromAssimp(const aiMatrix4x4& m) {
    // Assimp keeps column vectors; the records keep row vectors.
    D3DXMATRIX r;
    r._11 = m.a1; r._12 = m.b1; r._13 = m.c1; r._14 = m.d1;
    r._21 = m.a2; r._22 = m.b2; r._23 = m.c2; r._24 = m.d2;
    r._31 = m.a3; r._32 = m.b3; r._33 = m.c3; r._34 = m.d3;
    r._41 = m.a4; r._42 = m.b4; r._43 = m.c4; r._44 = m.d4;
    return r;
}

HRESULT LoadXScene(const wchar_t* path, ID3DXAllocateHierarchy* allocator, const SkinFactory* skinFactory,
                   D3DXFRAME** root, const AnimationFactory* animationFactory, AnimationController** controller) {
    if (root) *root = nullptr;
    if (controller) *controller = nullptr;
    if (!path || !allocator || !root) return D3DERR_INVALIDCALL;
    const std::filesystem::path file(platform::wideToUtf8(path));
    if (isCutOffTextFile(file)) return E_FAIL;
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(file.string(), aiProcess_MakeLeftHanded | aiProcess_FlipWindingOrder);
    if (!scene || !scene->mRootNode || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE)) return E_FAIL;
    Loader loader{scene, allocator, file.parent_path().string(), skinFactory};
    const aiNode* top = scene->mRootNode;
    // Several top-level frames hang below a root the importer adds.
    const bool inventedRoot = top->mNumMeshes == 0 && top->mName.length > 0 && top->mName.C_Str()[0] == '$';
    const HRESULT result = inventedRoot ? loader.buildChain(top->mChildren, top->mNumChildren, root)
                                        : loader.buildChain(&top, 1, root);
    if (result != S_OK) return result;
    if (controller && animationFactory && scene->mNumAnimations > 0) {
        *controller = (*animationFactory)(*scene, *root);
    }
    return S_OK;
}

}  // namespace engine::model
