// tool_mesh_dump --type T --L L --D D [--W W] [--shank|--insert]
// Builds a tool of type T, length L, diameter D (and width W) and prints the
// placed tool, or only its shank or its insert, as Wavefront OBJ in the
// tool's own coordinates (y from the holder face to the tip): "v x y z" and
// "vn x y z" per vertex, then "f a//a b//b c//c" per triangle, indices from
// 1. A type without geometry prints nothing. Exit 0; 2 on bad usage.
#include <controllor/tool.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: tool_mesh_dump --type T --L L --D D [--W W] [--shank|--insert]\n");
    return 2;
}

bool ParseNumber(std::string_view text, double& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

bool ParseType(std::string_view text, unsigned char& type) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value > 255) return false;
    type = static_cast<unsigned char>(value);
    return true;
}

// Appends the mesh's vertices and triangles after those already printed.
void PrintMesh(const ModelMesh& mesh, std::size_t& printed) {
    for (const ModelVertex& v : mesh.vertices)
        std::printf("v %.9g %.9g %.9g\n", double(v.position.x), double(v.position.y), double(v.position.z));
    for (const ModelVertex& v : mesh.vertices)
        std::printf("vn %.9g %.9g %.9g\n", double(v.normal.x), double(v.normal.y), double(v.normal.z));
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const std::size_t a = printed + mesh.indices[i] + 1;
        const std::size_t b = printed + mesh.indices[i + 1] + 1;
        const std::size_t c = printed + mesh.indices[i + 2] + 1;
        std::printf("f %zu//%zu %zu//%zu %zu//%zu\n", a, a, b, b, c, c);
    }
    printed += mesh.vertices.size();
}

}  // namespace

int main(int argc, char** argv) {
    TOOL_INFO record;
    record.T_TN = 1;
    bool hasType = false;
    bool hasLength = false;
    bool hasDiameter = false;
    bool shankOnly = false;
    bool insertOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--shank") {
            shankOnly = true;
            continue;
        }
        if (option == "--insert") {
            insertOnly = true;
            continue;
        }
        if (i + 1 >= argc) return Usage();
        const std::string_view value = argv[++i];
        bool ok = false;
        if (option == "--type")
            ok = hasType = ParseType(value, record.T_TYPE);
        else if (option == "--L")
            ok = hasLength = ParseNumber(value, record.T_L);
        else if (option == "--D")
            ok = hasDiameter = ParseNumber(value, record.T_D);
        else if (option == "--W")
            ok = ParseNumber(value, record.T_W);
        if (!ok) return Usage();
    }
    if (!hasType || !hasLength || !hasDiameter || (shankOnly && insertOnly)) return Usage();

    CTool tool;
    tool.SetToolInfo(record);
    tool.Place(0.0);

    std::vector<const ModelMesh*> meshes;
    if (const auto& shank = tool.GetShank(); shank && !insertOnly) {
        meshes.push_back(shank->GetMesh());
        if (const auto* finder = dynamic_cast<const CToolShankEdgeFinder*>(shank.get()))
            meshes.push_back(finder->GetPads().GetMesh());
    }
    if (const auto& insert = tool.GetInsert(); insert && !shankOnly) meshes.push_back(insert->GetMesh());

    std::size_t printed = 0;
    for (const ModelMesh* mesh : meshes)
        if (mesh) PrintMesh(*mesh, printed);
    return 0;
}
