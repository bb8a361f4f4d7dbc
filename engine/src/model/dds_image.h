#pragma once
// Uncompressed 32-bit DDS pictures (A8R8G8B8 after the 128-byte header),
// the one DDS form the program's own data uses.
#include <QImage>

#include <string_view>

namespace engine::model {

// A null image for anything but a whole uncompressed A8R8G8B8 picture.
QImage ReadDdsImage(std::string_view bytes);

}  // namespace engine::model
