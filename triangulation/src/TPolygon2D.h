#pragma once
// Input record of Triangulation: a closed ring of points owned by the caller.
// The ring closes from the last point back to the first.
#include <cstdint>

#include "TPoint2D.h"

template <class T>
struct TPolygon2D {
    const TPoint2D<T>* points;
    std::int32_t count;
};
