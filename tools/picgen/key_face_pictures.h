#pragma once
// The faces of the Ostrel MDI and function keys (36 x 35, one released and
// one pressed picture per key, "<id>.png"): a dark key with its legend and,
// on the address and digit keys, the shifted character in the corner.
#include "engine_pictures.h"

#include <vector>

namespace picgen {

std::vector<Picture> KeyFacePictures();

}  // namespace picgen
