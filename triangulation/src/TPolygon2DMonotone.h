#pragma once
// One x-monotone piece of the decomposition. While the sweep crosses it, it is
// a "pipeline" between two boundary edges; every boundary pair it has had is
// kept in its history, from which its two chains are read when it is
// triangulated.
#include <cstdint>
#include <utility>
#include <vector>

#include "TEdge2D.h"
#include "TTriangles2DBase.h"
#include "TriangulationError.h"

template <class T>
class TPolygon2DMonotone {
public:
    using Edge = TEdge2D<T>;
    using Vertex = TVertex2D<T>;
    using Pair = std::pair<Edge*, Edge*>;

    TPolygon2DMonotone(Edge* first, Edge* second, std::uint64_t serial)
        : first_(first), second_(second), serial_(serial)
    {
        TRI_CHECK(first != second);
    }

    Edge* First() const { return first_; }
    Edge* Second() const { return second_; }
    Vertex* PendingMerge() const { return pendingMerge_; }
    void SetPendingMerge(Vertex* v) { pendingMerge_ = v; }
    bool Closed() const { return closed_; }
    std::uint64_t Serial() const { return serial_; }
    const std::vector<Pair>& History() const { return history_; }

    // Takes a new boundary pair without recording the current one.
    void SetBoundaries(Edge* first, Edge* second)
    {
        TRI_CHECK(first != second);
        first_ = first;
        second_ = second;
        pendingMerge_ = nullptr;
    }

    bool SameBoundaries(const TPolygon2DMonotone& other) const
    {
        return (first_ == other.first_ && second_ == other.second_) ||
               (first_ == other.second_ && second_ == other.first_);
    }

    bool HasBoundaryEndingAt(const Vertex* v) const { return first_->upper == v || second_->upper == v; }

    // Moves the pipeline on to the candidate pair when one candidate is one of
    // its boundaries, or continues one of them; unless forced, the other
    // boundary must be the other candidate or end where it begins.
    bool Advance(Edge* c0, Edge* c1, bool forced)
    {
        Edge* const candidates[2] = {c0, c1};
        for (int side = 0; side < 2; ++side) {
            Edge* b = side == 0 ? first_ : second_;
            Edge* other = side == 0 ? second_ : first_;
            for (int k = 0; k < 2; ++k) {
                Edge* c = candidates[k];
                Edge* otherCandidate = candidates[1 - k];
                bool match = b == c;
                if (!match && b->upper == c->lower) {
                    match = forced || other == otherCandidate || other->upper == otherCandidate->lower;
                }
                if (!match) continue;
                history_.emplace_back(first_, second_);
                if (side == 0) {
                    first_ = c;
                    second_ = otherCandidate;
                } else {
                    second_ = c;
                    first_ = otherCandidate;
                }
                pendingMerge_ = nullptr;
                return true;
            }
        }
        return false;
    }

    void UndoMerge()
    {
        TRI_CHECK(pendingMerge_ != nullptr && !history_.empty());
        first_ = history_.back().first;
        second_ = history_.back().second;
        history_.pop_back();
        pendingMerge_ = nullptr;
    }

    void Close()
    {
        TRI_CHECK(!closed_ && pendingMerge_ == nullptr);
        history_.emplace_back(first_, second_);
        closed_ = true;
    }

    // Continues the boundary that ends where s begins, at a regular vertex.
    // The pipeline stays open even when both boundaries now end at one
    // vertex: until the sweep reaches that vertex, a hole may still lie
    // between them; the end vertex closes it.
    bool Continue(Edge* s)
    {
        Edge* r = nullptr;
        if (s->lower == first_->upper) {
            r = second_;
        } else if (s->lower == second_->upper) {
            r = first_;
        } else {
            return false;
        }
        TRI_CHECK(s != r);
        return Advance(s, r, false);
    }

    // Appends the triangles of the closed piece; corners are output positions.
    void Triangulate(TTriangles2DBase<T>& result) const
    {
        TRI_CHECK(closed_);
        std::vector<Edge*> chains[2];
        T sums[2] = {0, 0};
        for (const Pair& pair : history_) {
            for (int side = 0; side < 2; ++side) {
                Edge* e = side == 0 ? pair.first : pair.second;
                if (!chains[side].empty() && chains[side].back() == e) continue;
                chains[side].push_back(e);
                sums[side] += (e->upper->x - e->lower->x) * (e->lower->y + e->upper->y);
            }
        }
        if (sums[0] == sums[1]) return;  // zero width
        const std::vector<Edge*>& upperChain = sums[0] > sums[1] ? chains[0] : chains[1];
        const std::vector<Edge*>& lowerChain = sums[0] > sums[1] ? chains[1] : chains[0];
        TRI_CHECK(upperChain.front()->lower == lowerChain.front()->lower);

        struct Entry {
            Vertex* v;
            int mark;
        };
        std::vector<Entry> sequence;
        sequence.push_back({upperChain.front()->lower, 0});
        std::size_t iu = 1;
        std::size_t il = 1;
        while (iu < upperChain.size() || il < lowerChain.size()) {
            bool takeUpper = il >= lowerChain.size() ||
                             (iu < upperChain.size() &&
                              SweepCompare(*upperChain[iu]->lower, *lowerChain[il]->lower) <= 0);
            if (takeUpper) {
                sequence.push_back({upperChain[iu++]->lower, 1});
            } else {
                sequence.push_back({lowerChain[il++]->lower, -1});
            }
        }
        TRI_CHECK(history_.back().first->upper == history_.back().second->upper);
        sequence.push_back({history_.back().first->upper, 0});
        if (sequence.size() < 3) return;

        std::vector<Entry> stack{sequence[0], sequence[1]};
        int current = sequence[1].mark;
        for (std::size_t i = 2; i < sequence.size(); ++i) {
            const Entry o = sequence[i];
            const int t = o.mark;
            if (current * t > 0) {
                while (stack.size() >= 2) {
                    const Entry w = stack[stack.size() - 1];
                    const Entry a = stack[stack.size() - 2];
                    TRI_CHECK(w.mark * a.mark >= 0 && w.mark * t >= 0);
                    T turn = (w.v->x - a.v->x) * (o.v->y - w.v->y) - (w.v->y - a.v->y) * (o.v->x - w.v->x);
                    if ((turn >= 0 && w.mark == -1) || (turn <= 0 && w.mark == 1)) {
                        AppendTriangle(result, a.v, w.v, o.v);
                        stack.pop_back();
                    } else {
                        break;
                    }
                }
            } else if (stack.size() > 1) {
                // Fan from o over the whole stack; the old top stays, unmarked.
                for (std::size_t k = 0; k + 1 < stack.size(); ++k) {
                    AppendTriangle(result, stack[k].v, stack[k + 1].v, o.v);
                }
                Entry top = stack.back();
                top.mark = 0;
                stack.assign(1, top);
            }
            stack.push_back(o);
            current = t;
        }
    }

private:
    static void AppendTriangle(TTriangles2DBase<T>& result, const Vertex* a, const Vertex* b, const Vertex* c)
    {
        result.Append(TPoint2D<T>{a->outX, a->outY}, TPoint2D<T>{b->outX, b->outY}, TPoint2D<T>{c->outX, c->outY});
    }

    Edge* first_;
    Edge* second_;
    Vertex* pendingMerge_ = nullptr;
    bool closed_ = false;
    std::vector<Pair> history_;
    std::uint64_t serial_;
};
