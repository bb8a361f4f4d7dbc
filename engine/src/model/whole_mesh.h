#pragma once
// A whole .x file as one mesh: every mesh placed by its frames, subsets
// numbered across the file in material order.
#include <engine/mesh.h>
#include <engine/render_types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace engine::model {

struct FileMaterial {
    D3DMATERIAL9 material;
    std::string textureName;  // as written; empty when none
};

struct WholeMesh {
    Mesh* mesh = nullptr;  // one reference, released by the destructor
    std::vector<FileMaterial> materials;
    std::vector<DWORD> adjacency;
    std::filesystem::path folder;

    WholeMesh() = default;
    WholeMesh(const WholeMesh&) = delete;
    WholeMesh& operator=(const WholeMesh&) = delete;
    ~WholeMesh();
};

// E_FAIL when the file cannot be read or holds no mesh.
HRESULT LoadWholeMesh(const wchar_t* path, WholeMesh& out);

}  // namespace engine::model
