#pragma once
// One finding of the crossing test: an active edge now meets the inserted edge
// at `vertex`, and edge1 and edge2 are the two edges that end there.
#include "TEdge2D.h"

template <class T>
struct TIntersection2D {
    TEdge2D<T>* edge1 = nullptr;
    TEdge2D<T>* edge2 = nullptr;
    TVertex2D<T>* vertex = nullptr;
};
