#pragma once
// Height-balanced search tree whose nodes also count their subtree, so that an
// element can be reached by its position in order. Compare(stored, given)
// returns a positive number when the given value belongs to the right of the
// stored one. The tree refers to its values; Deleter decides what happens to
// them when the tree is cleared. Insertion and removal recurse only as deep as
// the tree is high (logarithmic in its size).
#include <cstdint>
#include <stdexcept>
#include <vector>

template <class V, class Compare, class Deleter>
class HeightBalancedTree {
public:
    HeightBalancedTree() = default;
    ~HeightBalancedTree() { Clear(); }
    HeightBalancedTree(const HeightBalancedTree&) = delete;
    HeightBalancedTree& operator=(const HeightBalancedTree&) = delete;

    std::int32_t Size() const { return SizeOf(root_); }
    std::int32_t Height() const { return HeightOf(root_); }

    const V& At(std::int32_t index) const
    {
        const Node* node = root_;
        while (node != nullptr) {
            std::int32_t leftSize = SizeOf(node->left);
            if (index == leftSize) return node->value;
            if (index < leftSize) {
                node = node->left;
            } else {
                index -= leftSize + 1;
                node = node->right;
            }
        }
        throw std::out_of_range("HeightBalancedTree<T> index out of range");
    }

    void Insert(const V& value) { root_ = Insert(root_, value); }
    void Remove(const V& value) { root_ = Remove(root_, value); }

    // Frees every node.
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
            deleter_(node->value);
            delete node;
        }
    }

protected:
    struct Node {
        Node* left;
        Node* right;
        std::int32_t height;
        std::int32_t size;
        V value;
    };

    static std::int32_t SizeOf(const Node* node) { return node != nullptr ? node->size : 0; }
    static std::int32_t HeightOf(const Node* node) { return node != nullptr ? node->height : 0; }

    const Node* Root() const { return root_; }
    const Compare& Comparator() const { return compare_; }

private:
    static void Update(Node* node)
    {
        std::int32_t hl = HeightOf(node->left);
        std::int32_t hr = HeightOf(node->right);
        node->height = 1 + (hl > hr ? hl : hr);
        node->size = 1 + SizeOf(node->left) + SizeOf(node->right);
    }
    static void AttachLeft(Node* node, Node* child)
    {
        node->left = child;
        Update(node);
    }
    static void AttachRight(Node* node, Node* child)
    {
        node->right = child;
        Update(node);
    }

    static Node* Rebalance(Node* node)
    {
        std::int32_t hl = HeightOf(node->left);
        std::int32_t hr = HeightOf(node->right);
        if (hl - hr <= 1 && hr - hl <= 1) return node;
        if (hl > hr) {
            Node* l = node->left;
            // Equal heights (only after a removal) also take the single
            // rotation: the double one would leave this node unbalanced.
            if (HeightOf(l->left) >= HeightOf(l->right)) {
                AttachLeft(node, l->right);
                AttachRight(l, node);
                return l;
            }
            Node* r = l->right;
            AttachRight(l, r->left);
            AttachLeft(node, r->right);
            AttachLeft(r, l);
            AttachRight(r, node);
            return r;
        }
        Node* r = node->right;
        if (HeightOf(r->right) >= HeightOf(r->left)) {
            AttachRight(node, r->left);
            AttachLeft(r, node);
            return r;
        }
        Node* l = r->left;
        AttachLeft(r, l->right);
        AttachRight(node, l->left);
        AttachRight(l, r);
        AttachLeft(l, node);
        return l;
    }

    Node* Insert(Node* node, const V& value)
    {
        if (node == nullptr) return new Node{nullptr, nullptr, 1, 1, value};
        if (compare_(node->value, value) > 0) {
            AttachRight(node, Insert(node->right, value));
        } else {
            AttachLeft(node, Insert(node->left, value));
        }
        return Rebalance(node);
    }

    // Unlinks the rightmost node of the subtree into `rightmost`; returns the
    // rest of the subtree.
    static Node* RemoveRightmost(Node* node, Node*& rightmost)
    {
        if (node->right == nullptr) {
            rightmost = node;
            return node->left;
        }
        AttachRight(node, RemoveRightmost(node->right, rightmost));
        return Rebalance(node);
    }

    Node* Remove(Node* node, const V& value)
    {
        if (node == nullptr) return nullptr;
        int order = compare_(node->value, value);
        if (order > 0) {
            AttachRight(node, Remove(node->right, value));
            return Rebalance(node);
        }
        if (order < 0) {
            AttachLeft(node, Remove(node->left, value));
            return Rebalance(node);
        }
        Node* left = node->left;
        Node* right = node->right;
        delete node;
        if (right == nullptr) return left;
        if (left == nullptr) return right;
        Node* predecessor = nullptr;
        Node* rest = RemoveRightmost(left, predecessor);
        predecessor->left = rest;
        AttachRight(predecessor, right);
        return Rebalance(predecessor);
    }

    Node* root_ = nullptr;
    Compare compare_{};
    Deleter deleter_{};
};
