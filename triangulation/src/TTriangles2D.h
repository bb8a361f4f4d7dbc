#pragma once
// Result record of Triangulation, read by the caller and owned by the library
// until ReleaseTriangulation.
#include <cstdint>

#include "TTriangle2D.h"

template <class T>
struct TTriangles2D {
    TTriangle2D<T>* triangles;
    std::int32_t count;
};
