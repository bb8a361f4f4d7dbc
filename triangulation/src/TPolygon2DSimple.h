#pragma once
// Common stage of every non-convex polygon: the vertex and edge records built
// from the caller's ring, and the sweep that splits the boundary into
// x-monotone pieces and triangulates each piece. The sweep accepts several
// boundary loops at once; every boundary edge separates inside from outside,
// so loops inside loops become holes.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "LeftistHeap.h"
#include "TPipelinesEntry.h"
#include "TPolygon2DBase.h"
#include "TPolygon2DMonotone.h"
#include "TTriangles2DBase.h"
#include "TTolerances.h"

template <class T>
class TPolygon2DSimple : public TPolygon2DBase<T> {
public:
    using Vertex = TVertex2D<T>;
    using Edge = TEdge2D<T>;
    using Pipeline = TPolygon2DMonotone<T>;
    using Base = TPolygon2DBase<T>;

    // perturbation: 0 keeps the points; any other number moves every sweep
    // position by a small pseudo-random amount drawn from that number (the
    // output positions stay), which puts degenerate input into general
    // position.
    TPolygon2DSimple(const TPoint2D<T>* points, std::int32_t count, std::uint32_t perturbation)
        : Base(points, count),
          tolerances_(perturbation != 0 ? TTolerances<T>::ForRing(points, count).ForPerturbed()
                                        : TTolerances<T>::ForRing(points, count)),
          perturbation_(perturbation)
    {
        BuildRing();
    }

    int Triangulate(TTriangles2D<T>** result) override
    {
        if (edges_.size() < 3) return -1;
        Sweep();
        auto triangles = std::make_unique<TTriangles2DBase<T>>(TTriangles2DBase<T>::kGrowthStep);
        for (std::unique_ptr<Pipeline>& piece : pieces_) {
            piece->Triangulate(*triangles);
            piece.reset();
        }
        pieces_.clear();
        *result = triangles.release();
        return 0;
    }

    // Read access for tests and the crossing sweeps.
    const std::vector<std::unique_ptr<Vertex>>& Vertices() const { return vertices_; }
    const std::vector<std::unique_ptr<Edge>>& Edges() const { return edges_; }
    const std::vector<std::unique_ptr<Edge>>& Diagonals() const { return diagonals_; }

protected:
    Vertex* NewVertex(T x, T y)
    {
        auto v = std::make_unique<Vertex>();
        v->x = v->outX = x;
        v->y = v->outY = y;
        v->serial = nextSerial_++;
        vertices_.push_back(std::move(v));
        return vertices_.back().get();
    }

    // A copy of v (all fields, copy index raised) at the same positions.
    Vertex* NewCopy(Vertex* v)
    {
        auto copy = std::make_unique<Vertex>(*v);
        ++copy->copy;
        TRI_CHECK(copy->copy != 0);
        copy->serial = nextSerial_++;
        copy->origin = v->origin != nullptr ? v->origin : v;
        copiesOf_[copy->origin].push_back(copy.get());
        vertices_.push_back(std::move(copy));
        return vertices_.back().get();
    }

    // v's copy family: the vertex the copies were made from, then its copies
    // in the order they were made.
    std::vector<Vertex*> Family(Vertex* v) const
    {
        Vertex* origin = v->origin != nullptr ? v->origin : v;
        std::vector<Vertex*> family{origin};
        auto it = copiesOf_.find(origin);
        if (it != copiesOf_.end()) family.insert(family.end(), it->second.begin(), it->second.end());
        return family;
    }

    // A boundary edge between a and b; `direction` says how the ring runs.
    Edge* NewEdge(Vertex* a, Vertex* b, std::int32_t direction)
    {
        auto e = std::make_unique<Edge>();
        e->serial = nextSerial_++;
        Base::SetEnds(e.get(), a, b, false);
        e->direction = direction;
        edges_.push_back(std::move(e));
        return edges_.back().get();
    }

    // A diagonal from `from` to `to`, directed +1 when `to` comes after `from`.
    Edge* NewDiagonal(Vertex* to, Vertex* from)
    {
        auto e = std::make_unique<Edge>();
        e->serial = nextSerial_++;
        Base::SetEnds(e.get(), to, from, true);
        e->direction = SweepBefore(from, to) ? 1 : -1;
        diagonals_.push_back(std::move(e));
        return diagonals_.back().get();
    }

    const TTolerances<T> tolerances_;
    const std::uint32_t perturbation_;
    LeftistHeap<Vertex*, TSweepBefore<T>> events_;

private:
    void BuildRing()
    {
        const TPoint2D<T>* points = this->points;
        const std::int32_t n = this->count;
        Vertex* first = NewRingVertex(points[0], 0);
        Vertex* previous = first;
        for (std::int32_t i = 1; i < n; ++i) {
            if (tolerances_.Coincide(points[i].x, points[i].y, previous->outX, previous->outY)) continue;
            Vertex* v = NewRingVertex(points[i], i);
            Edge* e = NewEdge(previous, v, SweepBefore(previous, v) ? 1 : -1);
            previous->edge2 = e;
            v->edge1 = e;
            previous = v;
        }
        Vertex* last = previous;
        if (tolerances_.Coincide(last->outX, last->outY, first->outX, first->outY)) {
            // The ring came back onto its first point: drop the first one.
            TRI_CHECK(vertices_.size() > 1);
            Edge* dropped = first->edge2;
            Vertex* second = vertices_[1].get();
            second->edge1 = nullptr;
            RemoveOwned(edges_, dropped);
            RemoveOwned(vertices_, first);
            first = second;
        }
        Edge* closing = NewEdge(last, first, SweepBefore(last, first) ? 1 : -1);
        last->edge2 = closing;
        first->edge1 = closing;
        for (const std::unique_ptr<Vertex>& v : vertices_) events_.Insert(v.get());
    }

    Vertex* NewRingVertex(const TPoint2D<T>& point, std::int32_t index)
    {
        Vertex* v = NewVertex(point.x, point.y);
        if (perturbation_ != 0) {
            const T size = tolerances_.Perturbation();
            const std::uint64_t seed = (static_cast<std::uint64_t>(perturbation_) << 33) + 2 * static_cast<std::uint64_t>(index);
            v->x += size * Jitter(seed);
            v->y += size * Jitter(seed + 1);
        }
        return v;
    }

    // A fixed pseudo-random value in [-1, 1) for each seed (splitmix64).
    static T Jitter(std::uint64_t seed)
    {
        std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return T(z >> 11) * T(2.220446049250313e-16) - T(1);
    }

    template <class Item>
    static void RemoveOwned(std::vector<std::unique_ptr<Item>>& list, const Item* item)
    {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->get() == item) {
                list.erase(it);
                return;
            }
        }
    }

    void Sweep()
    {
        TPipelinesEntry<T> status;
        Vertex* v = nullptr;
        while (events_.RemoveSmallest(v)) {
            switch (Base::Classify(v)) {
            case TVertexKind::Isolated:
                break;
            case TVertexKind::Minimum:
                HandleStart(status, v);
                break;
            case TVertexKind::Maximum:
                HandleEnd(status, v);
                break;
            case TVertexKind::Regular:
                HandleRegular(status, v);
                break;
            }
        }
    }

    Pipeline* NewPipeline(Edge* first, Edge* second)
    {
        pieces_.push_back(std::make_unique<Pipeline>(first, second, nextSerial_++));
        return pieces_.back().get();
    }

    void HandleStart(TPipelinesEntry<T>& status, Vertex* v)
    {
        Edge* e1 = v->edge1;
        Edge* e2 = v->edge2;
        T d = ((e1->upper->x - e1->lower->x) * (e2->upper->y - e2->lower->y) -
               (e1->upper->y - e1->lower->y) * (e2->upper->x - e2->lower->x)) /
              2;
        if (d > -tolerances_.Area() && d <= tolerances_.Area()) {
            RemoveSpike(v);
            return;
        }
        if (d < -tolerances_.Area()) std::swap(e1, e2);  // e1 is the lower leaving edge
        if (Pipeline* p = status.FindContaining(v)) {
            Pipeline* results[2] = {nullptr, nullptr};
            if (p->PendingMerge() != nullptr) {
                std::vector<Pipeline*> resolved = Resolve(status, p, v);
                for (std::size_t i = 0; i < resolved.size() && i < 2; ++i) results[i] = resolved[i];
            } else {
                Split(status, p, v, results);
            }
            TRI_CHECK(results[0] != nullptr && results[1] != nullptr);
            Pipeline* lower = results[0];
            Pipeline* upper = results[1];
            if (TMonotoneComparator<T>{}(lower, upper) < 0) std::swap(lower, upper);
            TRI_CHECK(lower->Continue(e1));
            TRI_CHECK(upper->Continue(e2));
            return;
        }
        status.Insert(NewPipeline(v->edge1, v->edge2));
    }

    // Two edges leave v along one ray: the zero-width spike is cut off.
    void RemoveSpike(Vertex* v)
    {
        Edge* e1 = v->edge1;
        Edge* e2 = v->edge2;
        Vertex* a = Base::OtherEnd(v, e1);
        Vertex* b = Base::OtherEnd(v, e2);
        if (tolerances_.Coincide(a->x, a->y, b->x, b->y)) {
            // Both arms end at one point: both disappear, b's onward edge now starts at a.
            Edge* onward = b->edge1 == e2 ? b->edge2 : b->edge1;
            TRI_CHECK(onward != nullptr);
            Base::ReplaceEdge(a, e1, onward);
            Base::ReplaceEnd(onward, b, a);
            b->edge1 = nullptr;
            b->edge2 = nullptr;
        } else {
            // Join the vertex the ring arrives from directly to the one it leaves to.
            bool arrivesOnE1 = e1->direction < 0;
            Vertex* from = arrivesOnE1 ? a : b;
            Vertex* to = arrivesOnE1 ? b : a;
            Edge* join = NewEdge(from, to, SweepBefore(from, to) ? 1 : -1);
            Base::ReplaceEdge(from, arrivesOnE1 ? e1 : e2, join);
            Base::ReplaceEdge(to, arrivesOnE1 ? e2 : e1, join);
        }
        v->edge1 = nullptr;
        v->edge2 = nullptr;
        Base::SetEnds(e1, nullptr, nullptr, false);
        Base::SetEnds(e2, nullptr, nullptr, false);
    }

    // Splits p at the split vertex v by a diagonal to the later lower end of
    // its boundaries; results are in the order (first boundary, diagonal),
    // (diagonal, second boundary).
    void Split(TPipelinesEntry<T>& status, Pipeline* p, Vertex* v, Pipeline* results[2])
    {
        Edge* first = p->First();
        Edge* second = p->Second();
        Vertex* helper = SweepBefore(first->lower, second->lower) ? second->lower : first->lower;
        Edge* diagonal = NewDiagonal(v, helper);
        TRI_CHECK(diagonal != first && diagonal != second);
        const std::pair<Edge*, Edge*> pairs[2] = {{first, diagonal}, {diagonal, second}};
        Pipeline* made = nullptr;
        for (int i = 0; i < 2; ++i) {
            if (made != nullptr || pairs[i].first->lower != pairs[i].second->lower) {
                p->SetBoundaries(pairs[i].first, pairs[i].second);
                results[i] = p;
            } else {
                made = NewPipeline(pairs[i].first, pairs[i].second);
                results[i] = made;
            }
        }
        TRI_CHECK(made != nullptr);
        status.Insert(made);
    }

    void HandleEnd(TPipelinesEntry<T>& status, Vertex* v)
    {
        std::vector<Pipeline*> found;
        Pipeline* lower = nullptr;
        Pipeline* upper = nullptr;
        if (status.FindEnding(v, lower, upper)) {
            found = {lower, upper};
        } else if (Pipeline* p = status.FindContaining(v)) {
            found = {p};
        }
        std::vector<Pipeline*> open;
        for (Pipeline* p : found) {
            if (p->PendingMerge() != nullptr) {
                for (Pipeline* r : Resolve(status, p, v)) open.push_back(r);
            } else {
                open.push_back(p);
            }
        }
        if (open.empty()) return;
        if (open.size() == 1) {
            Pipeline* p = open.front();
            TRI_CHECK(p->First()->upper == v && p->Second()->upper == v);
            p->Close();
            status.Remove(p);
            return;
        }
        TRI_CHECK(open.size() == 2);
        Merge(v, open[0], open[1]);
    }

    // The two pipelines meeting at the merge vertex v become twins bounded by
    // the two edges that go on past v, until the next vertex between them
    // resolves the merge.
    void Merge(Vertex* v, Pipeline* p1, Pipeline* p2)
    {
        TRI_CHECK(Base::Classify(v) == TVertexKind::Maximum);
        std::vector<Edge*> onward;
        for (Edge* e : {p1->First(), p1->Second(), p2->First(), p2->Second()}) {
            if (SweepBefore(v, e->upper)) onward.push_back(e);
        }
        TRI_CHECK(onward.size() == 2);
        TRI_CHECK(onward[0] != onward[1]);
        TRI_CHECK(p1->Advance(onward[0], onward[1], true));
        p1->SetPendingMerge(v);
        TRI_CHECK(p2->Advance(onward[0], onward[1], true));
        p2->SetPendingMerge(v);
    }

    // Resolves p's pending merge at vertex w by a diagonal from the merge
    // vertex; returns the pipelines left open (twin first, then p).
    std::vector<Pipeline*> Resolve(TPipelinesEntry<T>& status, Pipeline* p, Vertex* w)
    {
        Vertex* merge = p->PendingMerge();
        Pipeline* twin = status.FindTwin(p);
        TRI_CHECK(twin != nullptr && twin != p);
        Pipeline* results[2] = {twin, p};
        Edge* diagonal = NewDiagonal(w, merge);
        TRI_CHECK(diagonal != p->First() && diagonal != p->Second());
        const std::pair<Edge*, Edge*> pairA{p->Second(), diagonal};
        const std::pair<Edge*, Edge*> pairB{diagonal, p->First()};
        twin->UndoMerge();
        p->UndoMerge();
        struct Combination {
            const std::pair<Edge*, Edge*>* pairs[2];
            Pipeline* pipelines[2];
        };
        const Combination combinations[4] = {
            {{&pairA, &pairB}, {results[0], results[1]}},
            {{&pairA, &pairB}, {results[1], results[0]}},
            {{&pairB, &pairA}, {results[0], results[1]}},
            {{&pairB, &pairA}, {results[1], results[0]}},
        };
        bool advanced = false;
        for (const Combination& c : combinations) {
            if (c.pipelines[0]->Advance(c.pairs[0]->first, c.pairs[0]->second, false) &&
                c.pipelines[1]->Advance(c.pairs[1]->first, c.pairs[1]->second, false)) {
                advanced = true;
                break;
            }
        }
        TRI_CHECK(advanced);
        std::vector<Pipeline*> open;
        for (Pipeline* r : results) {
            if (r->First()->upper == r->Second()->upper) {
                r->Close();
                status.Remove(r);
            } else {
                open.push_back(r);
            }
        }
        return open;
    }

    void HandleRegular(TPipelinesEntry<T>& status, Vertex* v)
    {
        Pipeline* p = status.FindContaining(v);
        TRI_CHECK(p != nullptr);
        if (p->PendingMerge() != nullptr) {
            std::vector<Pipeline*> open = Resolve(status, p, v);
            TRI_CHECK(open.size() == 1);
            p = open.front();
        }
        Edge* s = SweepBefore(v->edge2->upper, v->edge1->upper) ? v->edge1 : v->edge2;
        TRI_CHECK(p->Continue(s));
    }

    std::vector<std::unique_ptr<Vertex>> vertices_;
    std::vector<std::unique_ptr<Edge>> edges_;
    std::vector<std::unique_ptr<Edge>> diagonals_;
    std::vector<std::unique_ptr<Pipeline>> pieces_;
    std::unordered_map<const Vertex*, std::vector<Vertex*>> copiesOf_;  // looked up only, never iterated
    std::uint64_t nextSerial_ = 0;
};
