#pragma once
// A polygon that may cross itself, filled by the nonzero winding rule. After
// the crossings are resolved as for the even-odd rule, a second pass computes
// the winding numbers on both sides of every edge and drops the edges that do
// not separate inside from outside; the loose ends left at crossings are then
// joined pairwise.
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
        JoinLooseEnds(swept);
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
            ClearSlot(e->lower, e);
            ClearSlot(e->upper, e);
        }
    }

    static void ClearSlot(Vertex* v, const Edge* e)
    {
        if (v->edge1 == e) {
            v->edge1 = nullptr;
            return;
        }
        TRI_CHECK(v->edge2 == e);
        v->edge2 = nullptr;
    }

    // Vertices left with one edge come in pairs at one position: the second
    // one's edge moves to the first.
    static void JoinLooseEnds(std::vector<Vertex*>& swept)
    {
        std::vector<Vertex*> kept;
        kept.reserve(swept.size());
        Vertex* waiting = nullptr;
        for (Vertex* v : swept) {
            if (v->edge1 == nullptr && v->edge2 == nullptr) continue;
            if (v->edge1 != nullptr && v->edge2 != nullptr) {
                kept.push_back(v);
                continue;
            }
            if (waiting == nullptr) {
                waiting = v;
                kept.push_back(v);
                continue;
            }
            TRI_CHECK(SamePosition(waiting, v));
            Edge* e = v->edge1 != nullptr ? v->edge1 : v->edge2;
            Base::ReplaceEnd(e, v, waiting);
            if (v->edge1 == e) {
                v->edge1 = nullptr;
            } else {
                v->edge2 = nullptr;
            }
            if (waiting->edge1 == nullptr) {
                waiting->edge1 = e;
            } else {
                TRI_CHECK(waiting->edge2 == nullptr);
                waiting->edge2 = e;
            }
            waiting = nullptr;
        }
        TRI_CHECK(waiting == nullptr);
        swept.swap(kept);
    }

    TActiveEdgesW<T> winding_;
};
