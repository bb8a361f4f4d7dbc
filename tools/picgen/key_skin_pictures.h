#pragma once
// The second operator panel's key skins: one small pictogram per key
// ("<skin>.bmp", 24-bit, on magenta, which the panel makes transparent),
// drawn above the key's label.
#include "engine_pictures.h"

#include <vector>

namespace picgen {

std::vector<Picture> KeySkinPictures();

}  // namespace picgen
