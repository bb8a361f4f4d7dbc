#pragma once
// Edges spanning the crossing sweep's position, kept by creation number, and
// the pairs of edges already tested against each other.
#include <cstdint>
#include <set>
#include <utility>

#include "TEdge2D.h"
#include "TriangulationError.h"

template <class T>
class TActiveEdges {
public:
    using Edge = TEdge2D<T>;

    struct BySerial {
        bool operator()(const Edge* a, const Edge* b) const { return a->serial < b->serial; }
    };
    using EdgeSet = std::set<Edge*, BySerial>;

    virtual ~TActiveEdges() = default;
    virtual void Remove(Edge* e) { active_.erase(e); }
    virtual void Insert(Edge* e) { active_.insert(e); }

    bool Contains(Edge* e) const { return active_.count(e) != 0; }
    const EdgeSet& Active() const { return active_; }

    // Every edge leaves the set at its upper end, so the set is empty once the
    // sweep has passed the last vertex.
    void CheckEmpty() const { TRI_CHECK(active_.empty()); }

    bool Tested(const Edge* a, const Edge* b) const { return tested_.count(Key(a, b)) != 0; }
    void MarkTested(const Edge* a, const Edge* b) { tested_.insert(Key(a, b)); }

private:
    // Unordered pair, lower creation number first, kept in order of the second.
    static std::pair<std::uint64_t, std::uint64_t> Key(const Edge* a, const Edge* b)
    {
        std::uint64_t lo = a->serial < b->serial ? a->serial : b->serial;
        std::uint64_t hi = a->serial < b->serial ? b->serial : a->serial;
        return {hi, lo};
    }

    EdgeSet active_;
    std::set<std::pair<std::uint64_t, std::uint64_t>> tested_;
};
