#pragma once
// Edges spanning the winding pass's position, bottom to top, and the edges
// found to separate two regions that are both inside or both outside.
#include <algorithm>
#include <list>
#include <vector>

#include "TMonotoneComparator.h"
#include "TriangulationError.h"

template <class T>
class TActiveEdgesW {
public:
    using Edge = TEdge2D<T>;

    virtual ~TActiveEdgesW() = default;

    // Each inserted edge adds its direction to the winding number of the
    // region above it; an edge with the same state (inside or outside) on both
    // sides is no boundary and is discarded.
    virtual void Insert(std::vector<Edge*> edges)
    {
        SortBottomToTop(edges);
        auto it = active_.begin();
        int winding = 0;
        for (Edge* e : edges) {
            while (it != active_.end()) {
                int order = Compare(*it, e);
                if (order > 0 || (order == 0 && e->serial < (*it)->serial)) break;
                winding += (*it)->direction;
                ++it;
            }
            active_.insert(it, e);
            int above = winding + e->direction;
            if ((winding == 0) == (above == 0)) discarded_.push_back(e);
            winding = above;
        }
    }

    // Each edge is searched from where the previous one was found; near
    // degenerate geometry may order the list a little differently from the
    // sort, so the search wraps around once before giving up.
    virtual void Remove(std::vector<Edge*> edges)
    {
        SortBottomToTop(edges);
        auto it = active_.begin();
        for (Edge* e : edges) {
            auto found = std::find(it, active_.end(), e);
            if (found == active_.end()) {
                found = std::find(active_.begin(), it, e);
                TRI_CHECK(found != it);
            }
            it = active_.erase(found);
        }
    }

    const std::vector<Edge*>& Discarded() const { return discarded_; }
    bool Empty() const { return active_.empty(); }

    // -1 when a lies below b, +1 above, 0 when they cannot be told apart.
    static int Compare(const Edge* a, const Edge* b)
    {
        if (a == b) return 0;
        bool aIsReference = SweepCompare(*a->lower, *b->lower) <= 0;
        const Edge* reference = aIsReference ? a : b;
        const Edge* other = aIsReference ? b : a;
        int side = SideOfEdge(reference, other->lower);
        if (side == 0) side = SideOfEdge(reference, other->upper);
        return aIsReference ? -side : side;
    }

private:
    // Insertion sort: the geometric order is not a strict weak order, so a
    // library sort could misbehave on it.
    static void SortBottomToTop(std::vector<Edge*>& edges)
    {
        for (std::size_t i = 1; i < edges.size(); ++i) {
            Edge* e = edges[i];
            std::size_t j = i;
            while (j > 0 && Less(e, edges[j - 1])) {
                edges[j] = edges[j - 1];
                --j;
            }
            edges[j] = e;
        }
    }

    static bool Less(const Edge* a, const Edge* b)
    {
        int order = Compare(a, b);
        return order < 0 || (order == 0 && a->serial < b->serial);
    }

    std::list<Edge*> active_;
    std::vector<Edge*> discarded_;
};
