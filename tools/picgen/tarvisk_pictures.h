#pragma once
// The Tarvisk keypad's picture keys: the F1 and F2 legends ("1.png",
// "2.png", 30 x 24) on magenta, the colour the key leaves transparent.
#include "engine_pictures.h"

#include <vector>

namespace picgen {

std::vector<Picture> TarviskPictures();

}  // namespace picgen
