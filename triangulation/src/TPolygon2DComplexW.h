#pragma once
// A polygon that may cross itself, filled by the nonzero winding rule. After
// the crossings are resolved as for the even-odd rule, a second pass computes
// the winding numbers on both sides of every edge and drops the edges that do
// not separate inside from outside; the edges left at each crossing are then
// paired again.
#include <vector>

#include "TActiveEdgesW.h"
#include "TPolygon2DComplexE.h"

template <class T>
class TPolygon2DComplexW : public TPolygon2DComplexE<T> {
public:
    using Vertex = TVertex2D<T>;
    using Edge = TEdge2D<T>;
    using Base = TPolygon2DBase<T>;

    TPolygon2DComplexW(const TPoint2D<T>* points, std::int32_t count, std::uint32_t perturbation)
        : TPolygon2DComplexE<T>(points, count, perturbation)
    {
    }

    int Triangulate(TTriangles2D<T>** result) override
    {
        std::vector<Vertex*> swept = this->ResolveCrossings();
        DropInnerEdges(swept);
        RepairLooseEnds(swept);
        for (const Vertex* v : swept) TRI_CHECK(v->edge1 != nullptr && v->edge2 != nullptr);
        this->ShiftCopies(swept);
        this->events_.BuildFrom(swept);
        return TPolygon2DSimple<T>::Triangulate(result);
    }

protected:
    // Along one segment, only edges the ring runs in opposite directions
    // cancel: together they add nothing to the winding number.
    bool Cancel(const Edge* a, const Edge* b) const override { return a->direction != b->direction; }

private:
    // Walks the vertices in sweep order, a group of vertices at one position
    // at a time, keeping the edges that span the sweep in the winding list;
    // the edges it found to be no boundary then leave their vertices.
    void DropInnerEdges(const std::vector<Vertex*>& swept)
    {
        std::vector<Edge*> starting;
        std::vector<Edge*> ending;
        for (std::size_t i = 0; i < swept.size(); ++i) {
            Vertex* v = swept[i];
            if (i == 0 || !SamePosition(v, swept[i - 1])) {
                winding_.Remove(ending);
                winding_.Insert(starting);
                ending.clear();
                starting.clear();
            }
            switch (Base::Classify(v)) {
            case TVertexKind::Minimum:
                starting.push_back(v->edge1);
                starting.push_back(v->edge2);
                break;
            case TVertexKind::Maximum:
                ending.push_back(v->edge1);
                ending.push_back(v->edge2);
                break;
            case TVertexKind::Regular:
                if (SweepBefore(v->edge1->upper, v->edge2->upper)) {
                    starting.push_back(v->edge2);
                    ending.push_back(v->edge1);
                } else {
                    starting.push_back(v->edge1);
                    ending.push_back(v->edge2);
                }
                break;
            case TVertexKind::Isolated:
                break;
            }
        }
        TRI_CHECK(starting.empty());
        winding_.Remove(ending);
        for (Edge* e : winding_.Discarded()) {
            this->ClearSlot(e->lower, e);
            this->ClearSlot(e->upper, e);
        }
    }

    // Where edges were dropped, the vertices at one position are left with
    // one edge or none: all edges still ending there are paired again by
    // direction over those vertices, as at a crossing, so that the vertices
    // pulled apart later do not touch each other's edges. Vertices left
    // without edges leave the list.
    void RepairLooseEnds(std::vector<Vertex*>& swept)
    {
        std::vector<Vertex*> kept;
        kept.reserve(swept.size());
        std::size_t begin = 0;
        while (begin < swept.size()) {
            std::size_t end = begin + 1;
            while (end < swept.size() && SamePosition(swept[end], swept[begin])) ++end;
            const std::vector<Vertex*> group(swept.begin() + static_cast<std::ptrdiff_t>(begin),
                                             swept.begin() + static_cast<std::ptrdiff_t>(end));
            bool loose = false;
            for (const Vertex* v : group) loose = loose || (v->edge1 == nullptr) != (v->edge2 == nullptr);
            if (loose) {
                Vertex* c = group.front();
                std::vector<Edge*> edges;
                for (Vertex* v : group) {
                    for (Edge* e : {v->edge1, v->edge2}) {
                        if (e == nullptr) continue;
                        if (v != c) Base::ReplaceEnd(e, v, c);
                        this->AddOnce(edges, e);
                    }
                }
                this->PairByDirection(c, group, edges);
            }
            for (Vertex* v : group) {
                if (v->edge1 != nullptr) kept.push_back(v);
            }
            begin = end;
        }
        swept.swap(kept);
    }

    TActiveEdgesW<T> winding_;
};
