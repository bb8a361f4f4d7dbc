#pragma once
// The library's pictures by resource number: the sheet icon (128), the page
// icon strips (143, 159: 32 x 32 icons side by side, magenta transparent) and
// the workpiece pictures (146, 152, 155). They are drawn at build time and
// carried in the library. A number without a picture gives a null pixmap.
#include <QPixmap>

namespace options {

QPixmap LoadPicture(int id);
// Icon index of a strip picture (32 x 32, magenta made transparent); null
// when the strip has no such icon.
QPixmap StripIcon(int stripId, int index);

}  // namespace options
