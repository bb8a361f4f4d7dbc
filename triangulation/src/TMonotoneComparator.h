#pragma once
// Bottom-to-top order of the open pipelines of the monotone sweep, and the
// side tests it is built on.
#include <cmath>

#include "TPolygon2DMonotone.h"
#include "TTolerances.h"

// +1 when q lies above e (left of its lower-to-upper direction), -1 below, 0 on
// it; the cross product is normalised by both lengths.
template <class T>
int SideOfEdge(const TEdge2D<T>* e, const TVertex2D<T>* q)
{
    const TVertex2D<T>* l = e->lower;
    const TVertex2D<T>* u = e->upper;
    T ex = u->x - l->x;
    T ey = u->y - l->y;
    T qx = q->x - l->x;
    T qy = q->y - l->y;
    T scale = std::sqrt(ex * ex + ey * ey) * std::sqrt(qx * qx + qy * qy);
    if (!(scale > 0)) return 0;
    T s = (ey * qx - ex * qy) / scale;
    if (s < -kTurnTolerance) return 1;
    if (s > kTurnTolerance) return -1;
    return 0;
}

// +1 when edge q lies above edge p, -1 below, 0 when they cannot be told apart.
template <class T>
int CompareBoundaryEdges(const TEdge2D<T>* p, const TEdge2D<T>* q)
{
    if (p == q) return 0;
    bool qIsReference = SweepBefore(q->lower, p->lower);
    const TEdge2D<T>* reference = qIsReference ? q : p;
    const TEdge2D<T>* other = qIsReference ? p : q;
    int side = SideOfEdge(reference, other->lower);
    if (side == 0) side = SideOfEdge(reference, other->upper);
    return qIsReference ? -side : side;
}

template <class T>
struct TMonotoneComparator {
    // Positive when q lies above p.
    int operator()(const TPolygon2DMonotone<T>* p, const TPolygon2DMonotone<T>* q) const
    {
        if (p->SameBoundaries(*q)) return 0;
        int order = CompareBoundaryEdges(p->First(), q->First());
        if (order == 0) order = CompareBoundaryEdges(p->Second(), q->First());
        if (order == 0) order = CompareBoundaryEdges(p->First(), q->Second());
        if (order == 0) order = CompareBoundaryEdges(p->Second(), q->Second());
        return order;
    }
};

// Where vertex v lies against pipeline p: 0 when v ends one of its boundaries
// or lies between them, -1 below both, +1 above both.
template <class T>
int PointAgainstPipeline(const TVertex2D<T>* v, const TPolygon2DMonotone<T>* p)
{
    if (p->HasBoundaryEndingAt(v)) return 0;
    int first = SideOfEdge(p->First(), v);
    int second = SideOfEdge(p->Second(), v);
    if (first < 0 && second < 0) return -1;
    if (first > 0 && second > 0) return 1;
    return 0;
}
