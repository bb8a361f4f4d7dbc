#pragma once
// The Tarvisk pictures.
//  - TarviskPictures: the plug-in's numbered pictures ("<id>.png"): the
//    keypad's F1 and F2 legends (1, 2; 30 x 24 on magenta, the colour the
//    key leaves transparent) and the operator panel's, on its dark slate:
//    the round buttons released and pressed (114-121), the program-protect
//    key switch locked and unlocked (122, 123), the emergency stop engaged
//    and released (124, 125) and the feed knob at its 23 positions
//    (128-150).
//  - TarviskKeyPictures: the operator panel's key pictures read from the
//    program's pic folder ("<name>.bmp", 24-bit on magenta, like the key
//    skins).
#include "engine_pictures.h"

#include <vector>

namespace picgen {

std::vector<Picture> TarviskPictures();
std::vector<Picture> TarviskKeyPictures();

}  // namespace picgen
