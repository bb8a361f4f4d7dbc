/*
 * Turns the bytes of a DDS file into a QImage, checking the header fields through Word before any
 * pixel is read and giving up with a null image at the first failed check.
 */
#include "model/dds_image.h"

#include <cstdint>
#include <cstring>

namespace engine::model {

namespace {

constexpr std::size_t kHeaderSize = 128;  // "DDS " and the 124-byte header
constexpr std::uint32_t kRgbFlag = 0x40;
constexpr int kLargestSide = 16384;

// Puts four bytes together lowest first, whatever the host's byte order: hex 10 20 30 FF reads as
// 0xFF302010. The cast keeps bytes above 0x7F from being sign-extended. The caller must ensure
// that all four bytes exist.
std::uint32_t Word(std::string_view bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

}  // namespace

QImage ReadDdsImage(std::string_view bytes) {
    if (bytes.size() < kHeaderSize || bytes.substr(0, 4) != "DDS " || Word(bytes, 4) != 124) return {};
    const std::uint32_t height = Word(bytes, 12);
    const std::uint32_t width = Word(bytes, 16);
    if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) return {};
    // The pixel format: RGB with alpha, 32 bits, the masks of A8R8G8B8.
    const bool argb = (Word(bytes, 80) & kRgbFlag) != 0 && Word(bytes, 88) == 32 && Word(bytes, 92) == 0x00FF0000u &&
                      Word(bytes, 96) == 0x0000FF00u && Word(bytes, 100) == 0x000000FFu &&
                      Word(bytes, 104) == 0xFF000000u;
    if (!argb) return {};
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // The subtraction cannot wrap, because the header size was checked above. A 2 by 2 picture
    // needs 16 bytes here; further bytes are ignored.
    if (bytes.size() - kHeaderSize < rowBytes * height) return {};
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32);
    if (image.isNull()) return {};
    for (std::uint32_t y = 0; y < height; ++y) {
        const char* row = bytes.data() + kHeaderSize + rowBytes * y;
        auto* out = reinterpret_cast<std::uint32_t*>(image.scanLine(static_cast<int>(y)));
        for (std::uint32_t x = 0; x < width; ++x) out[x] = Word(std::string_view(row, rowBytes), x * 4);
    }
    return image;
}

}  // namespace engine::model
