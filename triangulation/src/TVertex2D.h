#pragma once
// A polygon vertex as the sweeps see it: a sweep position that only the
// crossing sweep moves, the output position written into triangles, and the
// two boundary edges meeting here.
#include <cstdint>

template <class T>
struct TEdge2D;

template <class T>
struct TVertex2D {
    T x{};
    T y{};
    TEdge2D<T>* edge1 = nullptr;  // at construction: edge to the preceding ring point
    TEdge2D<T>* edge2 = nullptr;  // at construction: edge to the following ring point
    T outX{};
    T outY{};
    std::uint32_t copy = 0;     // raised for the copies made where edges cross
    std::uint64_t serial = 0;   // creation number: the identity order, never the address
    bool swept = false;         // the crossing sweep has passed it
    TVertex2D* origin = nullptr;  // for a crossing copy: the vertex the copies were made from
};

// Sweep order: x, then y, then copy index; coordinates compared exactly.
template <class T>
int SweepCompare(const TVertex2D<T>& a, const TVertex2D<T>& b)
{
    if (a.x < b.x) return -1;
    if (a.x > b.x) return 1;
    if (a.y < b.y) return -1;
    if (a.y > b.y) return 1;
    if (a.copy < b.copy) return -1;
    if (a.copy > b.copy) return 1;
    return 0;
}

template <class T>
bool SweepBefore(const TVertex2D<T>* a, const TVertex2D<T>* b)
{
    return SweepCompare(*a, *b) < 0;
}

template <class T>
bool SamePosition(const TVertex2D<T>* a, const TVertex2D<T>* b)
{
    return a->x == b->x && a->y == b->y;
}

// Orders the event queue: earliest vertex in sweep order first.
template <class T>
struct TSweepBefore {
    bool operator()(const TVertex2D<T>* a, const TVertex2D<T>* b) const { return SweepBefore(a, b); }
};
