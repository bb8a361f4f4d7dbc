#pragma once
// The main program's pictures, written into the program folder's icon/:
// the window icon (machining.ico) and the loading dialog's picture
// (loading.bmp), and the magazine dialog's holder pictures (187.png the
// ready holder's green dot, 188.png blank, 189.png a spare), and the command
// bar's pictures (frame_pictures.h).
#include "engine_pictures.h"

#include <vector>

namespace picgen {

// Each Picture's bytes are in the format its file name ends with.
std::vector<Picture> MachiningPictures();
// The tips panel's picture, written into the program folder's pic/: a mouse
// with its two buttons and wheel (mice.bmp, 128 x 128).
std::vector<Picture> MachiningTipPictures();

}  // namespace picgen
