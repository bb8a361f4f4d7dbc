#pragma once
// Tests an active edge against an edge entering the sweep, and changes the
// active edge so that both meet at a vertex where they cross.
#include "TIntersection2D.h"

template <class T>
class TIntersectionTester {
public:
    virtual ~TIntersectionTester() = default;
    virtual bool Intersect(TEdge2D<T>* active, TEdge2D<T>* inserted, TIntersection2D<T>& finding) = 0;
};
