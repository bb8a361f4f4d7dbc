// Stand-in until the pictures are carried in the library.
#include "core/pictures.h"

namespace options {

QPixmap LoadPicture(int)
{
    return {};
}

QPixmap StripIcon(int, int)
{
    return {};
}

}  // namespace options
