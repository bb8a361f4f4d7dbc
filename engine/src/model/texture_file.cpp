/*
 * Turns pictures into managed one-level textures and decides which file a model's texture name may
 * reach. CreateTextureFromFile decodes the picture, through the DDS reader or through QImage, and
 * hands it to CreateTextureFromImage for the upload. ResolveTextureName runs before that, to get a
 * path from a name.
 */
#include "model/texture_file.h"

#include "model/dds_image.h"

#include <QImage>
#include <QString>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <cstring>

namespace engine::model {

HRESULT CreateTextureFromImage(RenderDevice* device, const QImage& picture, Texture** out) {
    if (!out) return D3DERR_INVALIDCALL;
    *out = nullptr;
    if (!device) return D3DERR_INVALIDCALL;
    if (picture.isNull()) return E_FAIL;
    // Whatever the picture's own format, the row copy below needs exactly four bytes per pixel.
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    Texture* texture = nullptr;
    const HRESULT created = device->CreateTexture(static_cast<UINT>(image.width()), static_cast<UINT>(image.height()),
                                                  1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture);
    if (created != S_OK) return created;
    D3DLOCKED_RECT locked{};
    if (texture->LockRect(0, &locked, nullptr, 0) != S_OK) {
        texture->Release();
        return E_FAIL;
    }
    // QImage's ARGB32 is the same 32-bit value per pixel as A8R8G8B8.
    for (int y = 0; y < image.height(); ++y) {
        // Rows are copied one at a time because Pitch may exceed the pixel data: a picture 3 wide
        // copies 12 bytes, but row 2 starts at 2 * Pitch.
        std::memcpy(static_cast<unsigned char*>(locked.pBits) + static_cast<size_t>(y) * locked.Pitch,
                    image.constScanLine(y), static_cast<size_t>(image.width()) * 4);
    }
    texture->UnlockRect(0);
    *out = texture;
    return S_OK;
}

HRESULT CreateTextureFromFile(RenderDevice* device, const std::filesystem::path& file, Texture** out) {
    if (!out) return D3DERR_INVALIDCALL;
    *out = nullptr;
    if (!device) return D3DERR_INVALIDCALL;
    std::string extension = file.extension().string();
    // Lower-casing lets ".DDS" take the same branch as ".dds".
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".dds") {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return CreateTextureFromImage(device, ReadDdsImage(bytes), out);
    }
    return CreateTextureFromImage(device, QImage(QString::fromStdString(file.string())), out);
}

std::optional<std::filesystem::path> ResolveTextureName(const std::filesystem::path& folder, const std::string& name) {
    std::string written = name;
    std::replace(written.begin(), written.end(), '\\', '/');
    // Refuses a leading slash and a drive prefix such as "C:", which would not be relative to
    // folder.
    if (written.empty() || written.front() == '/' || (written.size() > 1 && written[1] == ':')) return std::nullopt;
    const std::filesystem::path relative(written);
    for (const auto& part : relative) {
        // Any ".." part is refused, even in "a/../b.png", which would end up inside the folder.
        if (part == "..") return std::nullopt;
    }
    std::error_code error;
    const std::filesystem::path asWritten = folder / relative;
    if (std::filesystem::is_regular_file(asWritten, error)) return asWritten;
    // For "maps\wood.png" this tries wood.png directly in folder, after maps/wood.png was not
    // found.
    const std::filesystem::path bare = folder / relative.filename();
    if (std::filesystem::is_regular_file(bare, error)) return bare;
    return std::nullopt;
}

}  // namespace engine::model
