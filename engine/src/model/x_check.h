#pragma once
// Reads a whole .x file (text or binary) the way the importer's parser does,
// before the importer sees it, and refuses what would make the importer or
// the frame builder allocate from a lie or index outside an array: counts
// larger than the bytes left can hold, face, normal, colour and skin-weight
// indices outside their arrays, material indices without a material, faces
// of fewer than three corners, nesting deeper than kMaxXNesting, numbers that
// overflow, and files that end inside an object. What it accepts it also
// describes: the frames, the meshes with their material slots, and the
// file-level materials, which the loader needs to bind materials by name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::model {

// Deeper nesting of objects (frames in frames, meshes, lists, materials) is
// refused: every walk of the hierarchy, the importer's included, recurses.
inline constexpr int kMaxXNesting = 256;

struct XMaterialSlot {
    bool reference = false;  // "{ Name }": a file-level material named Name
    std::string name;
};

struct XMeshLayout {
    std::uint32_t faces = 0;
    std::vector<XMaterialSlot> slots;           // the mesh's material list in file order
    std::vector<std::uint32_t> faceMaterials;   // per face; empty without a material list
};

struct XFrameLayout {
    std::string name;
    std::vector<std::size_t> meshes;    // into XFileLayout::meshes
    std::vector<std::size_t> children;  // into XFileLayout::frames
};

struct XFileLayout {
    std::vector<XFrameLayout> frames;
    std::vector<std::size_t> roots;         // top-level frames in file order
    std::vector<std::size_t> globalMeshes;  // meshes outside every frame
    std::vector<XMeshLayout> meshes;
    std::vector<std::string> globalMaterials;  // file-level materials by name, in file order
};

// True when the importer may read bytes; false with a one-line reason.
bool CheckXFile(std::string_view bytes, XFileLayout* layout, std::string* reason);

}  // namespace engine::model
