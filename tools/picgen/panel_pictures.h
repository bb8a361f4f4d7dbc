#pragma once
// The imitated controls' screen pictures, drawn with QPainter and encoded as
// PNG with an alpha channel: the soft-key face (1214.png, 28 x 28, a rounded
// grey key with a lit top edge on a transparent corner) and the system
// window's background (2419.png, 723 x 426, a brushed grey console with the
// recessed screen bezel on the left and the keypad field on the right).
#include "engine_pictures.h"

#include <vector>

namespace picgen {

std::vector<Picture> PanelPictures();

}  // namespace picgen
