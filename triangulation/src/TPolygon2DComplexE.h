#pragma once
// A polygon that may cross itself, filled by the even-odd rule. A sweep splits
// edges where they cross and re-pairs their ends at every crossing so that the
// boundary becomes loops that only touch; touching vertices are then pulled
// apart along the sweep's x and the simple-polygon stage runs on the loops.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "LeftistHeap.h"
#include "TActiveEdges.h"
#include "TCrossing2D.h"
#include "TIntersectionTester.h"
#include "TPolygon2DSimple.h"
#include "TTolerances.h"

template <class T>
class TPolygon2DComplexE : public TPolygon2DSimple<T>, public TIntersectionTester<T> {
public:
    using Vertex = TVertex2D<T>;
    using Edge = TEdge2D<T>;
    using Base = TPolygon2DBase<T>;
    using Simple = TPolygon2DSimple<T>;

    TPolygon2DComplexE(const TPoint2D<T>* points, std::int32_t count, std::uint32_t perturbation)
        : Simple(points, count, perturbation)
    {
    }

    int Triangulate(TTriangles2D<T>** result) override
    {
        std::vector<Vertex*> swept = ResolveCrossings();
        ShiftCopies(swept);
        this->events_.BuildFrom(swept);
        return Simple::Triangulate(result);
    }

    bool Intersect(Edge* a, Edge* b, TIntersection2D<T>& finding) override
    {
        // Ends at one position: a's vertex gives its edges to b's.
        Vertex* const aEnds[2] = {a->lower, a->upper};
        Vertex* const bEnds[2] = {b->lower, b->upper};
        for (Vertex* p : aEnds) {
            for (Vertex* r : bEnds) {
                if (p == r || !SamePosition(p, r)) continue;
                // An end without edges was taken by an earlier finding of this
                // step, which already carries its edges.
                if (p->edge1 == nullptr && p->edge2 == nullptr) return false;
                TRI_CHECK(p->edge1 != nullptr && p->edge2 != nullptr);
                finding = {p->edge1, p->edge2, r};
                Base::ReplaceEnd(p->edge1, p, r);
                Base::ReplaceEnd(p->edge2, p, r);
                p->edge1 = nullptr;
                p->edge2 = nullptr;
                return true;
            }
        }

        if (this->perturbation_ == 0 && OverlapAlongLine(a, b) && !SameEndPositions(a, b)) throw TDegenerateInput();

        // Proper crossing: a runs from q to r, b from p to s.
        Vertex* q = a->upper;
        Vertex* r = a->lower;
        Vertex* p = b->upper;
        Vertex* s = b->lower;
        if (q == p || q == s || r == p || r == s) return false;
        T d0 = (s->x - p->x) * (q->y - r->y) - (q->x - r->x) * (s->y - p->y);
        if (this->tolerances_.AreaSign(d0) == 0) return false;
        T t = ((s->x - p->x) * (q->y - p->y) - (s->y - p->y) * (q->x - p->x)) / d0;
        T u = ((q->y - r->y) * (q->x - p->x) - (q->x - r->x) * (q->y - p->y)) / d0;
        if (!(t >= -1 && t <= 2 && u >= -1 && u <= 2)) return false;
        T x = (q->x + t * (r->x - q->x) + p->x + u * (s->x - p->x)) / 2;
        T y = (q->y + t * (r->y - q->y) + p->y + u * (s->y - p->y)) / 2;
        // A vertex on the other edge may come out a rounding error beyond the
        // edge's end: a point that coincides with an end counts as on the edge.
        auto near = [&](const Vertex* end) { return this->tolerances_.Coincide(x, y, end->x, end->y); };
        if (!((t >= 0 && t <= 1) || near(q) || near(r))) return false;
        if (!((u >= 0 && u <= 1) || near(p) || near(s))) return false;
        // Rounding must not put the point outside either edge's box (beside
        // a vertical edge it would come before that edge's lower end).
        x = std::clamp(x, std::max(std::min(q->x, r->x), std::min(p->x, s->x)),
                       std::max(std::min(std::max(q->x, r->x), std::max(p->x, s->x)),
                                std::max(std::min(q->x, r->x), std::min(p->x, s->x))));
        y = std::clamp(y, std::max(std::min(q->y, r->y), std::min(p->y, s->y)),
                       std::max(std::min(std::max(q->y, r->y), std::max(p->y, s->y)),
                                std::max(std::min(q->y, r->y), std::min(p->y, s->y))));

        Vertex* at = nullptr;
        for (Vertex* end : {a->lower, a->upper}) {
            if (!this->tolerances_.Coincide(x, y, end->x, end->y)) continue;
            if (end->edge1 == nullptr && end->edge2 == nullptr) return false;  // taken already, as above
            // The crossing is a's end; only its sweep position moves.
            TRI_CHECK(end->edge1 != nullptr && end->edge2 != nullptr);
            finding = {end->edge1, end->edge2, end};
            end->x = x;
            end->y = y;
            end->edge1 = nullptr;
            end->edge2 = nullptr;
            at = end;
            break;
        }
        if (at == nullptr) {
            at = this->NewVertex(x, y);
            this->events_.Insert(at);
            Vertex* oldUpper = a->upper;
            Edge* rest = NewPiece(a, at, oldUpper);
            Base::SetUpperEnd(a, at);
            Base::ReplaceEdge(oldUpper, a, rest);
            finding = {a, rest, at};
        }
        for (Vertex* end : {b->lower, b->upper}) {
            if (!this->tolerances_.Coincide(end->x, end->y, at->x, at->y)) continue;
            Base::ReplaceEnd(finding.edge1, at, end);
            Base::ReplaceEnd(finding.edge2, at, end);
            finding.vertex = end;
            break;
        }
        return true;
    }

protected:
    // Runs the crossing sweep over all vertices; returns the vertices that
    // still have edges, in sweep order.
    std::vector<Vertex*> ResolveCrossings()
    {
        std::vector<Vertex*> swept;
        Vertex* v = nullptr;
        while (this->events_.RemoveSmallest(v)) {
            v->swept = true;
            TRI_CHECK((v->edge1 == nullptr) == (v->edge2 == nullptr));
            if (v->edge1 == nullptr) continue;
            Vertex* previous = swept.empty() ? nullptr : swept.back();
            if (previous != nullptr && previous->edge1 != nullptr && previous->copy == 0 && v->copy == 0 &&
                SamePosition(previous, v)) {
                MergeTouching(previous, v);
            }
            SweepStep(v);
            if (v->edge1 != nullptr) swept.push_back(v);
        }
        active_.CheckEmpty();
        // Crossings merged after their vertices were swept may have moved
        // them a little: the later passes need the list in sweep order.
        std::stable_sort(swept.begin(), swept.end(),
                         [](const Vertex* a, const Vertex* b) { return SweepCompare(*a, *b) < 0; });
        return swept;
    }

    // Pulls every crossing copy one step further along x than the vertex it
    // was copied from; the offset only grows, so the sweep order is kept.
    // Vertices that lost their edges leave the list.
    void ShiftCopies(std::vector<Vertex*>& swept)
    {
        const T step = this->tolerances_.CopyShift();
        T offset = 0;
        std::vector<Vertex*> kept;
        kept.reserve(swept.size());
        for (Vertex* v : swept) {
            if (v->edge1 == nullptr || v->edge2 == nullptr) continue;
            if (v->copy != 0) offset += step;
            v->x += offset;
            kept.push_back(v);
        }
        swept.swap(kept);
    }

    TActiveEdges<T> active_;

    // Two vertices of the ring at one position whose edges never met in the
    // sweep (one ends both its edges, the next starts both) touch there: their
    // edges are paired again at v as at a crossing, so that the copies made
    // for them are pulled apart like any other.
    void MergeTouching(Vertex* previous, Vertex* v)
    {
        TCrossing2D<T> touch;
        touch.vertex = v;
        touch.edges = {v->edge1, v->edge2};
        for (Edge* e : {previous->edge1, previous->edge2}) {
            Base::ReplaceEnd(e, previous, v);
            AddOnce(touch.edges, e);
        }
        previous->edge1 = nullptr;
        previous->edge2 = nullptr;
        std::vector<TCrossing2D<T>> touches{touch};
        CancelCoincident(touches);
        Repair(v, touches.front().edges);
    }

    // Edges ending at v leave the active set; each edge starting at v is
    // tested against the active ones, cut where it crosses them, and enters
    // the set. A crossing at v itself re-pairs v's edges: an edge that then
    // ends at v leaves the set, and one that now starts at v is tested in turn.
    void SweepStep(Vertex* v)
    {
        Base::Classify(v);  // checks that v's neighbours are distinct from it
        RemoveEnding(v);
        std::vector<Edge*> started;
        for (;;) {
            Edge* b = nullptr;
            for (Edge* e : {v->edge1, v->edge2}) {
                if (b == nullptr && e != nullptr && e->lower == v &&
                    std::find(started.begin(), started.end(), e) == started.end()) {
                    b = e;
                }
            }
            if (b == nullptr) return;
            started.push_back(b);
            if (StartEdge(v, b)) RemoveEnding(v);
        }
    }

    void RemoveEnding(const Vertex* v)
    {
        for (Edge* e : {v->edge1, v->edge2}) {
            if (e != nullptr && e->upper == v) active_.Remove(e);
        }
    }

    // Tests b, which starts at v, against the active edges and resolves its
    // crossings; true when one of them re-paired v.
    bool StartEdge(Vertex* v, Edge* b)
    {
        std::vector<TIntersection2D<T>> findings;
        if (!active_.Contains(b)) {
            for (Edge* a : active_.Active()) {
                if (Separated(a, b) || active_.Tested(a, b)) continue;
                TIntersection2D<T> finding;
                if (Intersect(a, b, finding)) findings.push_back(finding);
            }
        }
        Edge* slot = b;
        std::vector<TCrossing2D<T>> crossings = CrossingsAlong(b, findings);
        for (TCrossing2D<T>& crossing : crossings) {
            if (HasEnds(crossing.after) && crossing.after->lower == v) {
                slot = crossing.after;
            } else if (HasEnds(crossing.before) && crossing.before->lower == v) {
                slot = crossing.before;
            }
            AddOnce(crossing.edges, crossing.before);
            AddOnce(crossing.edges, crossing.after);
        }
        CancelCoincident(crossings);
        bool repaired = false;
        for (TCrossing2D<T>& crossing : crossings) {
            Repair(crossing.vertex, crossing.edges);
            for (std::size_t i = 0; i < crossing.edges.size(); ++i) {
                for (std::size_t j = i + 1; j < crossing.edges.size(); ++j) {
                    active_.MarkTested(crossing.edges[i], crossing.edges[j]);
                }
            }
            if (crossing.vertex == v) repaired = true;
        }
        if (HasEnds(slot)) active_.Insert(slot);
        return repaired;
    }

    // True when a lies wholly below or wholly above b in sweep y.
    static bool Separated(const Edge* a, const Edge* b)
    {
        T aLow = std::min(a->lower->y, a->upper->y);
        T aHigh = std::max(a->lower->y, a->upper->y);
        T bLow = std::min(b->lower->y, b->upper->y);
        T bHigh = std::max(b->lower->y, b->upper->y);
        return aHigh < bLow || aLow > bHigh;
    }

    // True when a and b lie on one line and share a stretch of positive length.
    bool OverlapAlongLine(const Edge* a, const Edge* b) const
    {
        T dx = a->upper->x - a->lower->x;
        T dy = a->upper->y - a->lower->y;
        T length = std::sqrt(dx * dx + dy * dy);
        auto offLine = [&](const Vertex* v) {
            T vx = v->x - a->lower->x;
            T vy = v->y - a->lower->y;
            T distance = std::sqrt(vx * vx + vy * vy);
            return std::fabs(dx * vy - dy * vx) > T(kOverlapTolerance) * length * distance;
        };
        if (offLine(b->lower) || offLine(b->upper)) return false;
        auto along = [&](const Vertex* v) { return (v->x - a->lower->x) * dx + (v->y - a->lower->y) * dy; };
        T aLow = 0;
        T aHigh = along(a->upper);
        T bLow = std::min(along(b->lower), along(b->upper));
        T bHigh = std::max(along(b->lower), along(b->upper));
        T overlap = std::min(aHigh, bHigh) - std::max(aLow, bLow);
        return overlap > this->tolerances_.Area();
    }

    static bool SameEndPositions(const Edge* a, const Edge* b)
    {
        return (SamePosition(a->lower, b->lower) && SamePosition(a->upper, b->upper)) ||
               (SamePosition(a->lower, b->upper) && SamePosition(a->upper, b->lower));
    }

    // Whether two edges along one segment cancel: they bound no area by the
    // even-odd rule; the nonzero rule overrides this.
    virtual bool Cancel(const Edge*, const Edge*) const { return true; }

    // Removes the pairs of edges that join a crossing to one position and
    // cancel (their ends are cleared). A far vertex that is not itself one of
    // the crossings (which are re-paired next) loses its slot; a vertex left
    // with one edge hands it to a crossing at its position, or else is joined
    // with another such vertex, into the one the sweep has not passed yet
    // when there is a choice.
    void CancelCoincident(std::vector<TCrossing2D<T>>& crossings)
    {
        auto isCrossing = [&](const Vertex* o) {
            for (const TCrossing2D<T>& crossing : crossings) {
                if (crossing.vertex == o) return true;
            }
            return false;
        };
        std::vector<Vertex*> loosened;
        for (const TCrossing2D<T>& crossing : crossings) {
            Vertex* c = crossing.vertex;
            const std::vector<Edge*>& edges = crossing.edges;
            for (std::size_t i = 0; i < edges.size(); ++i) {
                if (!HasEnds(edges[i])) continue;
                Vertex* oi = Base::OtherEnd(c, edges[i]);
                for (std::size_t j = i + 1; j < edges.size(); ++j) {
                    if (!HasEnds(edges[j])) continue;
                    Vertex* oj = Base::OtherEnd(c, edges[j]);
                    if (!SamePosition(oi, oj) || !Cancel(edges[i], edges[j])) continue;
                    for (std::size_t k : {i, j}) {
                        Vertex* o = k == i ? oi : oj;
                        if (!isCrossing(o)) {
                            ClearSlot(o, edges[k]);
                            loosened.push_back(o);
                        }
                        active_.Remove(edges[k]);
                        Base::SetEnds(edges[k], nullptr, nullptr, false);
                    }
                    break;
                }
            }
        }
        for (std::size_t i = 0; i < loosened.size(); ++i) {
            Vertex* h = loosened[i];
            if (!IsHalf(h)) continue;
            TCrossing2D<T>* at = nullptr;
            for (TCrossing2D<T>& crossing : crossings) {
                if (SamePosition(crossing.vertex, h)) at = &crossing;
            }
            if (at != nullptr) {
                Edge* moved = h->edge1 != nullptr ? h->edge1 : h->edge2;
                h->edge1 = nullptr;
                h->edge2 = nullptr;
                Base::ReplaceEnd(moved, h, at->vertex);
                AddOnce(at->edges, moved);
                continue;
            }
            Vertex* partner = nullptr;
            for (std::size_t j = i + 1; j < loosened.size() && partner == nullptr; ++j) {
                if (loosened[j] != h && IsHalf(loosened[j]) && SamePosition(loosened[j], h)) partner = loosened[j];
            }
            TRI_CHECK(partner != nullptr);
            Vertex* keep = h->swept && !partner->swept ? partner : h;
            Vertex* drop = keep == h ? partner : h;
            Edge* moved = drop->edge1 != nullptr ? drop->edge1 : drop->edge2;
            drop->edge1 = nullptr;
            drop->edge2 = nullptr;
            Base::ReplaceEnd(moved, drop, keep);
            if (keep->edge1 == nullptr) {
                keep->edge1 = moved;
            } else {
                keep->edge2 = moved;
            }
        }
    }

    static bool IsHalf(const Vertex* v) { return (v->edge1 == nullptr) != (v->edge2 == nullptr); }

    static void ClearSlot(Vertex* v, const Edge* e)
    {
        if (v->edge1 == e) {
            v->edge1 = nullptr;
            return;
        }
        TRI_CHECK(v->edge2 == e);
        v->edge2 = nullptr;
    }

    // True when two of the edges leave c in the same direction.
    static bool SameDirection(const std::vector<T>& ux, const std::vector<T>& uy, std::size_t i, std::size_t j)
    {
        return SignBeyond(ux[i] * uy[j] - uy[i] * ux[j], T(kOverlapTolerance)) == 0 && ux[i] * ux[j] + uy[i] * uy[j] > 0;
    }

    static void AddOnce(std::vector<Edge*>& edges, Edge* e)
    {
        if (std::find(edges.begin(), edges.end(), e) == edges.end()) edges.push_back(e);
    }

    // Cuts b at its findings, nearest to its lower end first, merging findings
    // that coincide, and returns one crossing record per distinct point.
    std::vector<TCrossing2D<T>> CrossingsAlong(Edge* b, std::vector<TIntersection2D<T>>& findings)
    {
        std::vector<TCrossing2D<T>> crossings;
        if (findings.empty()) return crossings;
        Vertex* lo = b->lower;
        Vertex* hi = b->upper;
        auto distance = [lo](const Vertex* v) {
            T dx = v->x - lo->x;
            T dy = v->y - lo->y;
            return dx * dx + dy * dy;
        };
        std::stable_sort(findings.begin(), findings.end(),
                         [&](const TIntersection2D<T>& f, const TIntersection2D<T>& g) {
                             return distance(f.vertex) < distance(g.vertex);
                         });

        Vertex* first = findings.front().vertex;
        Edge* before = nullptr;
        if (first == lo) {
            before = OtherEdge(lo, b);
        } else if (first == hi) {
            before = b;
        } else {
            TRI_CHECK(SweepBefore(lo, first));
            before = NewPiece(b, lo, first);
            Base::ReplaceEdge(lo, b, before);
        }
        Vertex* last = findings.back().vertex;
        Edge* after = nullptr;
        if (last == hi) {
            after = OtherEdge(hi, b);
        } else if (last == lo) {
            after = b;
        } else {
            TRI_CHECK(SweepBefore(last, hi));
            after = NewPiece(b, last, hi);
            Base::ReplaceEdge(hi, b, after);
        }

        Edge* previous = before;
        std::size_t clusterStart = 0;
        for (std::size_t i = 1; i < findings.size(); ++i) {
            Vertex* head = findings[clusterStart].vertex;
            Vertex* next = findings[i].vertex;
            if (this->tolerances_.Coincide(next->x, next->y, head->x, head->y)) continue;
            Edge* between = NewPiece(b, head, next);
            crossings.push_back(MakeCrossing(findings, clusterStart, i, previous, between));
            clusterStart = i;
            previous = between;
        }
        Base::ReplaceEnd(after, last, findings[clusterStart].vertex);
        crossings.push_back(MakeCrossing(findings, clusterStart, findings.size(), previous, after));
        return crossings;
    }

    // A piece of edge e from `fromLower` (the end nearer e's lower end) to
    // `toUpper`, directed as the ring runs along e.
    Edge* NewPiece(const Edge* e, Vertex* fromLower, Vertex* toUpper)
    {
        Edge* piece = this->NewEdge(fromLower, toUpper, 1);
        const Vertex* ringFrom = e->direction > 0 ? fromLower : toUpper;
        piece->direction = piece->lower == ringFrom ? 1 : -1;
        return piece;
    }

    static Edge* OtherEdge(const Vertex* v, const Edge* e) { return v->edge1 == e ? v->edge2 : v->edge1; }

    // One crossing for findings [begin, end): their vertices merge into the
    // first one, which moves (in sweep position) to their mean.
    static TCrossing2D<T> MakeCrossing(const std::vector<TIntersection2D<T>>& findings, std::size_t begin,
                                       std::size_t end, Edge* before, Edge* after)
    {
        TCrossing2D<T> crossing;
        crossing.before = before;
        crossing.after = after;
        crossing.vertex = findings[begin].vertex;
        T sumX = 0;
        T sumY = 0;
        for (std::size_t i = begin; i < end; ++i) {
            sumX += findings[i].vertex->x;
            sumY += findings[i].vertex->y;
        }
        for (std::size_t i = begin; i < end; ++i) {
            const TIntersection2D<T>& f = findings[i];
            AddOnce(crossing.edges, f.edge1);
            AddOnce(crossing.edges, f.edge2);
            Base::ReplaceEnd(f.edge1, f.vertex, crossing.vertex);
            Base::ReplaceEnd(f.edge2, f.vertex, crossing.vertex);
            f.vertex->edge1 = nullptr;
            f.vertex->edge2 = nullptr;
        }
        const T n = static_cast<T>(end - begin);
        crossing.vertex->x = sumX / n;
        crossing.vertex->y = sumY / n;
        return crossing;
    }

    struct KeyedEdge {
        T key;
        Edge* edge;
    };
    struct KeyBefore {
        bool operator()(const KeyedEdge& a, const KeyedEdge& b) const { return a.key < b.key; }
    };

    // Pairs the edges meeting at crossing c by the x component of their unit
    // direction away from c, most leftward first: the first pair ends at c,
    // each further pair at a copy of c. Copies made at c before and not yet
    // swept take part again with their edges, so that one point's pairs never
    // interleave.
    void Repair(Vertex* c, const std::vector<Edge*>& listed)
    {
        std::vector<Edge*> edges;
        for (Edge* e : listed) {
            if (HasEnds(e)) AddOnce(edges, e);  // cancelled edges have none
        }
        std::vector<Vertex*> holders{c};
        for (Vertex* member : this->Family(c)) {
            if (member == c || member->swept) continue;
            for (Edge* e : {member->edge1, member->edge2}) {
                if (e == nullptr) continue;
                Base::ReplaceEnd(e, member, c);
                AddOnce(edges, e);
            }
            member->edge1 = nullptr;
            member->edge2 = nullptr;
            member->x = c->x;
            member->y = c->y;
            holders.push_back(member);
        }
        std::stable_sort(holders.begin(), holders.end(),
                         [](const Vertex* a, const Vertex* b) { return a->copy < b->copy; });
        PairByDirection(c, holders, edges);
    }

    // Pairs the edges, all ending at c, by the x component of their unit
    // direction away from c, most leftward first; pair k goes to holders[k]
    // (c's position), further pairs to new copies of the last holder. Holders
    // left over keep no edges.
    void PairByDirection(Vertex* c, const std::vector<Vertex*>& holders, const std::vector<Edge*>& edges)
    {
        for (Vertex* holder : holders) {
            holder->edge1 = nullptr;
            holder->edge2 = nullptr;
        }
        if (edges.empty()) return;
        TRI_CHECK(edges.size() % 2 == 0 && !holders.empty());
        LeftistHeap<KeyedEdge, KeyBefore> order;
        std::vector<T> ux;
        std::vector<T> uy;
        for (Edge* e : edges) {
            const Vertex* o = Base::OtherEnd(c, e);
            T dx = o->x - c->x;
            T dy = o->y - c->y;
            T length = std::sqrt(dx * dx + dy * dy);
            ux.push_back(length > 0 ? dx / length : T(0));
            uy.push_back(length > 0 ? dy / length : T(0));
            order.Insert(KeyedEdge{ux.back(), e});
        }
        if (this->perturbation_ == 0) {
            // Edges leaving c along one ray overlap: their pairing would be a guess.
            for (std::size_t i = 0; i < edges.size(); ++i) {
                if (ux[i] == 0 && uy[i] == 0) throw TDegenerateInput();
                for (std::size_t j = i + 1; j < edges.size(); ++j) {
                    if (SameDirection(ux, uy, i, j)) throw TDegenerateInput();
                }
            }
        }
        Vertex* current = nullptr;
        for (std::size_t pair = 0; pair < edges.size() / 2; ++pair) {
            if (pair < holders.size()) {
                current = holders[pair];
            } else {
                current = this->NewCopy(current);  // current holds the highest copy index so far
                this->events_.Insert(current);
            }
            KeyedEdge e1{};
            KeyedEdge e2{};
            order.RemoveSmallest(e1);
            order.RemoveSmallest(e2);
            for (Edge* e : {e1.edge, e2.edge}) {
                TRI_CHECK(!SamePosition(current, Base::OtherEnd(c, e)));
                Base::ReplaceEnd(e, c, current);
            }
            current->edge1 = e1.edge;
            current->edge2 = e2.edge;
        }
    }
};
