#pragma once
// The Vintrel panel's pictures, drawn with QPainter: the window background
// (1220, 800 x 755), the key skins (1221 - 1229), the lamps (1230 dark, 1231
// lit, 6 x 6 with alpha) and the bitmap buttons (1202/1203 emergency stop
// released and pressed, 86 x 89; 1204 - 1211 the power and cycle buttons,
// 46 x 35), the feed knob at its 21 positions (127 - 147, 190 x 167 with
// alpha). The key icons ("reset.png", "cw.png" ...) are a set of their
// own, written beside the program in pic/.
#include "engine_pictures.h"

#include <vector>

namespace picgen {

std::vector<Picture> VintrelPictures();
std::vector<Picture> VintrelIcons();

}  // namespace picgen
