#pragma once
// A picture as an uncompressed 32-bit DDS file: the 128-byte header, then
// the rows top down, each pixel A8R8G8B8 in little-endian order.
#include <QImage>

#include <string>

namespace picgen {

std::string Dds(const QImage& image);

}  // namespace picgen
