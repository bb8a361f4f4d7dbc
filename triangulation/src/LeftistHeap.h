#pragma once
// Meldable priority queue, smallest value at the root. Before(a, b) is true
// when a comes strictly before b; values that are not before each other are
// equal for the heap. Merging walks only the right spines, and every walk is
// a loop, so no input can deepen the stack.
#include <cstdint>
#include <vector>

#include "TriangulationError.h"

template <class V, class Before>
class LeftistHeap {
public:
    LeftistHeap() = default;
    ~LeftistHeap() { Clear(); }
    LeftistHeap(const LeftistHeap&) = delete;
    LeftistHeap& operator=(const LeftistHeap&) = delete;

    bool Empty() const { return root_ == nullptr; }

    void Insert(const V& value)
    {
        Node* node = new Node{value, nullptr, nullptr, 0};
        if (root_ == nullptr) {
            root_ = node;
        } else if (before_(node->value, root_->value)) {
            root_ = Merge(node, root_);
        } else {
            root_ = Merge(root_, node);
        }
    }

    // Takes the smallest value out; false when the heap is empty.
    bool RemoveSmallest(V& value)
    {
        if (root_ == nullptr) return false;
        Node* old = root_;
        value = old->value;
        if (old->left != nullptr && old->right != nullptr) {
            root_ = before_(old->left->value, old->right->value) ? Merge(old->left, old->right)
                                                                 : Merge(old->right, old->left);
        } else {
            root_ = old->left != nullptr ? old->left : old->right;
        }
        delete old;
        return true;
    }

    // Builds the heap from a list already in heap order, smallest first: a
    // chain along left children, built in linear time.
    void BuildFrom(const std::vector<V>& ordered)
    {
        TRI_CHECK(root_ == nullptr);
        for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) {
            root_ = new Node{*it, root_, nullptr, 1};
        }
    }

    // Frees every node; the values are not touched.
    void Clear()
    {
        std::vector<Node*> pending;
        if (root_ != nullptr) pending.push_back(root_);
        root_ = nullptr;
        while (!pending.empty()) {
            Node* node = pending.back();
            pending.pop_back();
            if (node->left != nullptr) pending.push_back(node->left);
            if (node->right != nullptr) pending.push_back(node->right);
            delete node;
        }
    }

private:
    struct Node {
        V value;
        Node* left;
        Node* right;
        std::int32_t rank;
    };

    static std::int32_t Rank(const Node* node) { return node != nullptr ? node->rank : 0; }

    // Merges q into p, where p's value does not come after q's; returns p.
    Node* Merge(Node* p, Node* q)
    {
        Node* const result = p;
        std::vector<Node*> spine;  // nodes whose right child changed, top first
        for (;;) {
            if (p->left == nullptr) {
                p->left = q;  // rank unchanged
                break;
            }
            spine.push_back(p);
            if (p->right == nullptr) {
                p->right = q;
                break;
            }
            Node* r = p->right;
            Node* first = before_(r->value, q->value) ? r : q;
            Node* second = first == r ? q : r;
            p->right = first;  // merging second into first returns first
            p = first;
            q = second;
        }
        for (auto it = spine.rbegin(); it != spine.rend(); ++it) {
            Node* node = *it;
            if (Rank(node->left) < Rank(node->right)) {
                Node* swap = node->left;
                node->left = node->right;
                node->right = swap;
            }
            node->rank = Rank(node->right) + 1;
        }
        return result;
    }

    Node* root_ = nullptr;
    Before before_{};
};
