#pragma once
// The particle sprites, drawn with QPainter: white shapes whose alpha gives
// the outline, so that each particle's own colour tints them.
#include "engine_pictures.h"

namespace picgen {

// "bolt.png": a soft round coolant drop; "chips.png": a curled chip. 32 x 32;
// each also as "bolt.dds" and "chips.dds".
std::vector<Picture> SpritePictures();

}  // namespace picgen
