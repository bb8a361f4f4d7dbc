#pragma once
// The Options library's pictures, each drawn with QPainter and encoded as PNG:
// the sheet icon (128, 32 x 32, transparent), the page icon strips (159, and
// 143 in 16-bit colour: 32 x 32 icons side by side on magenta, which the
// library makes transparent; icon 0 the settings gear, 1 the update arrows,
// 2 the about sign) and the workpiece pictures (155 the block, 152 the
// cylinder, 146 the mark of the chosen shape; 16 x 16, transparent).
#include "engine_pictures.h"

#include <vector>

namespace picgen {

std::vector<Picture> OptionsPictures();

}  // namespace picgen
