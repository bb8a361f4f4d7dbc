#pragma once
// Textures read from picture files, and the rule for which files a model may name.
#include <engine/render_device.h>

#include <filesystem>
#include <optional>
#include <string>

class QImage;

namespace engine::model {

// A managed A8R8G8B8 texture with the image's pixels; E_FAIL for a null image.
HRESULT CreateTextureFromImage(RenderDevice* device, const QImage& image, Texture** out);

// A managed A8R8G8B8 texture with the picture's pixels; E_FAIL when the file
// cannot be read as a picture.
HRESULT CreateTextureFromFile(RenderDevice* device, const std::filesystem::path& file, Texture** out);

// The file a material's texture name stands for inside folder: the name as
// written relative to folder, else its bare file name there. Absolute names
// and names that leave the folder are not followed.
std::optional<std::filesystem::path> ResolveTextureName(const std::filesystem::path& folder, const std::string& name);

}  // namespace engine::model
