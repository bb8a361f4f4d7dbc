#pragma once
// The main window's command bar pictures, written with the main program's
// pictures into icon/: the help button's strip (140.png, 16 x 16), the
// application button (439.png, 32 x 32) and the application menu's strips
// (221.png small 16 x 16, 220.png large 32 x 32; image 0 a document, image 1
// Exit).
#include "engine_pictures.h"

#include <vector>

namespace picgen {

std::vector<Picture> FramePictures();

}  // namespace picgen
