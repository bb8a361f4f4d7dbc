#pragma once
// One crossing point along an inserted edge: the pieces of that edge arriving
// at and leaving the crossing, and the other edges ending there.
#include <vector>

#include "TEdge2D.h"

template <class T>
struct TCrossing2D {
    TEdge2D<T>* before = nullptr;
    TEdge2D<T>* after = nullptr;
    TVertex2D<T>* vertex = nullptr;
    std::vector<TEdge2D<T>*> edges;
};
