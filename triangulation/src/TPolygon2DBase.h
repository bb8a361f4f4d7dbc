#pragma once
// Base of every polygon kind: refers to the caller's ring (it does not copy the
// points) and holds the operations on vertices and edges that the sweeps share.
#include <cstdint>

#include "TEdge2D.h"
#include "TPolygon2D.h"
#include "TTriangles2D.h"
#include "TVertex2D.h"
#include "TriangulationError.h"

enum class TVertexKind { Isolated, Regular, Maximum, Minimum };

template <class T>
class TPolygon2DBase : public TPolygon2D<T> {
public:
    TPolygon2DBase(const TPoint2D<T>* points, std::int32_t count)
    {
        this->points = points;
        this->count = count;
    }
    virtual ~TPolygon2DBase() = default;
    TPolygon2DBase(const TPolygon2DBase&) = delete;
    TPolygon2DBase& operator=(const TPolygon2DBase&) = delete;

    // On success stores a new triangle list into *result and returns 0;
    // returns -1 without storing when the polygon has too few edges.
    virtual int Triangulate(TTriangles2D<T>** result) = 0;

    // Both null clears the edge; otherwise lower becomes the earlier end in
    // sweep order.
    static void SetEnds(TEdge2D<T>* e, TVertex2D<T>* a, TVertex2D<T>* b, bool allowCoincident)
    {
        if (a == nullptr && b == nullptr) {
            e->lower = nullptr;
            e->upper = nullptr;
            return;
        }
        TRI_CHECK(a != nullptr && b != nullptr);
        TRI_CHECK(allowCoincident || !SamePosition(a, b));
        if (SweepCompare(*a, *b) <= 0) {
            e->lower = a;
            e->upper = b;
        } else {
            e->lower = b;
            e->upper = a;
        }
    }

    static TVertex2D<T>* OtherEnd(const TVertex2D<T>* v, const TEdge2D<T>* e)
    {
        TRI_CHECK(e != nullptr && v != nullptr);
        if (e->lower == v) return e->upper;
        TRI_CHECK(e->upper == v);
        return e->lower;
    }

    // The end that is oldVertex becomes newVertex and the ends are put back
    // in sweep order; the direction follows, so that it still tells which way
    // the ring runs along the edge.
    static void ReplaceEnd(TEdge2D<T>* e, TVertex2D<T>* oldVertex, TVertex2D<T>* newVertex)
    {
        TRI_CHECK(e != nullptr && newVertex != nullptr);
        TVertex2D<T>* ringFrom = e->direction > 0 ? e->lower : e->upper;
        if (e->lower == oldVertex) {
            e->lower = newVertex;
        } else {
            TRI_CHECK(e->upper == oldVertex);
            e->upper = newVertex;
        }
        if (ringFrom == oldVertex) ringFrom = newVertex;
        TRI_CHECK(e->lower != nullptr && e->upper != nullptr);
        int order = SweepCompare(*e->lower, *e->upper);
        TRI_CHECK(order != 0);
        if (order > 0) {
            TVertex2D<T>* swap = e->lower;
            e->lower = e->upper;
            e->upper = swap;
        }
        e->direction = e->lower == ringFrom ? 1 : -1;
    }

    static void SetUpperEnd(TEdge2D<T>* e, TVertex2D<T>* v)
    {
        TRI_CHECK(e->lower != nullptr && v != nullptr);
        int order = SweepCompare(*v, *e->lower);
        TRI_CHECK(order != 0);
        TRI_CHECK(order > 0);
        e->upper = v;
    }

    // The slot of v that holds oldEdge receives newEdge.
    static void ReplaceEdge(TVertex2D<T>* v, const TEdge2D<T>* oldEdge, TEdge2D<T>* newEdge)
    {
        if (v->edge1 == oldEdge) {
            v->edge1 = newEdge;
            return;
        }
        TRI_CHECK(v->edge2 == oldEdge);
        v->edge2 = newEdge;
    }

    static TVertexKind Classify(const TVertex2D<T>* v)
    {
        if (v->edge1 == nullptr) return TVertexKind::Isolated;
        TRI_CHECK(v->edge2 != nullptr);
        const TVertex2D<T>* p = OtherEnd(v, v->edge1);
        const TVertex2D<T>* n = OtherEnd(v, v->edge2);
        int pOrder = SweepCompare(*p, *v);
        int nOrder = SweepCompare(*n, *v);
        TRI_CHECK(pOrder != 0 && nOrder != 0);
        if (pOrder < 0 && nOrder < 0) return TVertexKind::Maximum;
        if (pOrder > 0 && nOrder > 0) return TVertexKind::Minimum;
        return TVertexKind::Regular;
    }
};
