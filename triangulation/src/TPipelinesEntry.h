/*
 * Keeps the open pipelines in a balanced tree ordered by their boundary edges and answers where a
 * vertex or a pipeline falls in that order. Each search descends from the root, going right when
 * the target lies above the node and left when it lies below. FindTwin and FindEnding also count
 * the rank of the node they stop at, then step through neighbours by rank, because several
 * pipelines can compare as equal.
 */
#pragma once
// Sweep status of the monotone decomposition: the open pipelines, bottom to top.
#include <vector>

#include "HeightBalancedTree.h"
#include "NullDeleter.h"
#include "TMonotoneComparator.h"

// The searches trust the stored order, so a boundary changed while its pipeline is in the tree
// must not alter that pipeline's place among the others.
template <class T>
class TPipelinesEntry
    : public HeightBalancedTree<TPolygon2DMonotone<T>*, TMonotoneComparator<T>, NullDeleter> {
public:
    using Pipeline = TPolygon2DMonotone<T>;
    using Vertex = TVertex2D<T>;

    virtual ~TPipelinesEntry() = default;

    // The pipeline v lies in or ends a boundary of; null when none.
    virtual Pipeline* FindContaining(const Vertex* v) const
    {
        const Node* node = this->Root();
        while (node != nullptr) {
            Pipeline* p = node->value;
            if (p->HasBoundaryEndingAt(v)) return p;
            int first = SideOfEdge(p->First(), v);
            int second = SideOfEdge(p->Second(), v);
            if (first < 0 && second < 0) {
                node = node->left;
            } else if (first > 0 && second > 0) {
                node = node->right;
            } else {
                // The sides disagree or one is 0, so v is between the boundaries or on one of
                // them.
                return p;
            }
        }
        return nullptr;
    }

    // Another pipeline with the same two boundaries as p, searched outwards
    // from p's place.
    virtual Pipeline* FindTwin(const Pipeline* p) const
    {
        std::int32_t position = 0;
        bool found = false;
        const Node* node = this->Root();
        while (node != nullptr) {
            int order = this->Comparator()(node->value, p);
            if (order == 0) {
                position += this->SizeOf(node->left);
                found = true;
                break;
            }
            if (order > 0) {
                // Passing a node to the right skips its left subtree and the node itself: with two
                // nodes on the root's left, a right step gives 3, and a match there with one left
                // child has rank 4.
                position += this->SizeOf(node->left) + 1;
                node = node->right;
            } else {
                node = node->left;
            }
        }
        if (!found) return nullptr;
        std::int32_t down = position - 1;
        std::int32_t up = position;
        const std::int32_t size = this->Size();
        // Order 0 can also mean edges that cannot be told apart, so the match need not be p or its
        // twin; the scan widens both ways until the ranks run out.
        while (down >= 0 || up < size) {
            if (down >= 0) {
                Pipeline* q = this->At(down--);
                if (q != p && q->SameBoundaries(*p)) return q;
            }
            if (up < size) {
                Pipeline* q = this->At(up++);
                if (q != p && q->SameBoundaries(*p)) return q;
            }
        }
        return nullptr;
    }

    // The two pipelines that have a boundary ending at v (twins count once);
    // false unless exactly two are found.
    virtual bool FindEnding(const Vertex* v, Pipeline*& lower, Pipeline*& upper) const
    {
        lower = nullptr;
        upper = nullptr;
        std::int32_t position = 0;
        bool found = false;
        const Node* node = this->Root();
        while (node != nullptr) {
            int order = PointAgainstPipeline(v, node->value);
            if (order == 0) {
                position += this->SizeOf(node->left);
                found = true;
                break;
            }
            if (order > 0) {
                position += this->SizeOf(node->left) + 1;
                node = node->right;
            } else {
                node = node->left;
            }
        }
        if (!found) return false;
        std::vector<Pipeline*> collected;
        auto collect = [&](Pipeline* q) {
            if (collected.size() >= 2 || !q->HasBoundaryEndingAt(v)) return;
            // Comparing with the last one kept is enough to skip a twin that directly follows it.
            if (!collected.empty() && (collected.back() == q || collected.back()->SameBoundaries(*q))) return;
            collected.push_back(q);
        };
        for (std::int32_t i = position - 1; i >= 0; --i) {
            Pipeline* q = this->At(i);
            // A pipeline v lies between also gives 0: it is not collected, but the scan goes on
            // past it.
            if (PointAgainstPipeline(v, q) != 0) break;
            collect(q);
        }
        for (std::int32_t i = position; i < this->Size(); ++i) {
            Pipeline* q = this->At(i);
            if (PointAgainstPipeline(v, q) != 0) break;
            collect(q);
        }
        // On failure both outputs stay null from the reset at the top.
        if (collected.size() != 2) return false;
        lower = collected[0];
        upper = collected[1];
        return true;
    }

    virtual void Insert(Pipeline* p) { Base::Insert(p); }
    virtual void Remove(Pipeline* p) { Base::Remove(p); }

private:
    using Base = HeightBalancedTree<Pipeline*, TMonotoneComparator<T>, NullDeleter>;
    using Node = typename Base::Node;
};
