#pragma once
// The Welmarc panel's picture buttons, drawn with QPainter on black: the
// emergency stop released (900) and engaged (901), 64 x 64; the power-on
// button up and down (902, 903) and lit up and down (904, 905), the
// power-off button down and up (906, 907), 48 x 32.
#include "engine_pictures.h"

#include <vector>

namespace picgen {

std::vector<Picture> WelmarcPictures();

}  // namespace picgen
