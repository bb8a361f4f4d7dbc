/*
 * Writes a picture as an uncompressed 32-bit DDS file held in a string: a 128-byte header, then
 * the pixels row by row from the top, without padding.
 */
#include "dds_bytes.h"

#include <cstdint>

namespace picgen {

namespace {

// Lowest byte first on any machine, as DDS requires: 124 becomes 7C 00 00 00. The string must
// already reach offset + 4.
void PutWord(std::string& out, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string Dds(const QImage& picture) {
    // The colour masks below describe exactly this layout, 0xAARRGGBB with alpha not multiplied
    // in, so format and masks must change together.
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const auto width = static_cast<std::uint32_t>(image.width());
    const auto height = static_cast<std::uint32_t>(image.height());
    // The 4-byte mark plus the 124-byte header; fields not set below stay zero.
    std::string out(128, '\0');
    out.replace(0, 4, "DDS ");
    PutWord(out, 4, 124);
    PutWord(out, 8, 0x1 | 0x2 | 0x4 | 0x8 | 0x1000);  // caps, height, width, pitch, pixel format
    PutWord(out, 12, height);
    PutWord(out, 16, width);
    PutWord(out, 20, width * 4);                       // pitch
    PutWord(out, 76, 32);                              // pixel format size
    PutWord(out, 80, 0x40 | 0x1);                      // RGB with alpha
    PutWord(out, 88, 32);
    PutWord(out, 92, 0x00FF0000u);
    PutWord(out, 96, 0x0000FF00u);
    PutWord(out, 100, 0x000000FFu);
    PutWord(out, 104, 0xFF000000u);
    PutWord(out, 108, 0x1000);                         // a texture
    out.reserve(out.size() + static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::uint32_t pixel = row[x];
            // A pixel 0x80FF4020 goes out as 20 40 FF 80: blue, green, red, alpha.
            for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((pixel >> (8 * i)) & 0xFF));
        }
    }
    return out;
}

}  // namespace picgen
