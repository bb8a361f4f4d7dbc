#pragma once
// The engine's own pictures, each drawn with QPainter and encoded as PNG.
#include <string>
#include <vector>

class QImage;

namespace picgen {

std::string Png(const QImage& image);

struct Picture {
    std::string fileName;  // the resource number, e.g. "102.png"
    std::string png;
};

// The close button and the check boxes (14 x 14, opaque) and the drag cursor
// (32 x 32, transparent around it; its hot spot in the PNG text keys
// "HotSpotX" and "HotSpotY").
std::vector<Picture> EnginePictures();

}  // namespace picgen
