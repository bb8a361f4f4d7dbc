#pragma once
// The second operator panel's key skins: one small pictogram per key
// ("<skin>.bmp", 24-bit, on magenta, which the panel makes transparent),
// drawn above the key's label.
#include "engine_pictures.h"

#include <QPointF>

#include <functional>
#include <string>
#include <vector>

class QPainter;

namespace picgen {

std::vector<Picture> KeySkinPictures();

// One pictogram drawn as a key skin: on a 24 x 12 magenta picture, with a
// 1.2 pixel pen of the skins' ink and no smoothing, as "<name>.bmp".
using SkinPictogram = std::function<void(QPainter&)>;
Picture KeySkinPicture(const std::string& name, const SkinPictogram& draw);

// Pieces of the skins' pictograms: a line with an arrow head at its end,
// and a circular arrow (clockwise or not) round the middle of the picture.
void SkinArrow(QPainter& p, QPointF from, QPointF to);
void SkinTurn(QPainter& p, bool clockwise);

}  // namespace picgen
