#pragma once
// One output triangle: three corners (48 bytes for double).
#include "TPoint2D.h"

template <class T>
struct TTriangle2D {
    TPoint2D<T> a;
    TPoint2D<T> b;
    TPoint2D<T> c;
};
