#pragma once
// A boundary edge (or a diagonal) between two vertices, stored in sweep order.
#include <cstdint>

#include "TVertex2D.h"

template <class T>
struct TEdge2D {
    TVertex2D<T>* lower = nullptr;  // the end that comes first in sweep order
    TVertex2D<T>* upper = nullptr;
    std::int32_t direction = 1;     // +1: the ring runs from lower to upper; -1: the other way
    std::uint64_t serial = 0;       // creation number: the identity order, never the address
};

template <class T>
bool HasEnds(const TEdge2D<T>* e)
{
    return e->lower != nullptr && e->upper != nullptr;
}

template <class T>
bool HasEnd(const TEdge2D<T>* e, const TVertex2D<T>* v)
{
    return e->lower == v || e->upper == v;
}
