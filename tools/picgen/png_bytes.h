#pragma once
// A picture encoded in a file format Qt writes (PNG, BMP, ICO), as the
// generators write them.
#include <QImage>

#include <string>

namespace picgen {

std::string Encoded(const QImage& image, const char* format);
inline std::string Png(const QImage& image) { return Encoded(image, "PNG"); }

}  // namespace picgen
