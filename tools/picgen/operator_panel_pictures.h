#pragma once
// The pictures of the Ostrel operator panel ("<id>.png", opaque, on the
// panel's slate blue): the five rotary knobs at each of their positions, the
// indicator lamp off and on, the round green and red buttons unlit and lit
// (each released and pressed), the emergency-stop button released and
// engaged and the program-protect key switch locked and unlocked.
#include "engine_pictures.h"

#include <vector>

namespace picgen {

std::vector<Picture> OperatorPanelPictures();

// The knobs alone (part of the set above).
std::vector<Picture> KnobPictures();

}  // namespace picgen
