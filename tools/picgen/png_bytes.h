#pragma once
// A picture encoded as PNG bytes, as the generators write them.
#include <QImage>

#include <string>

namespace picgen {

std::string Png(const QImage& image);

}  // namespace picgen
