// The sweep status tree: balance, access by position, removal and ties.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "HeightBalancedTree.h"
#include "NullDeleter.h"

namespace {

// Only the key takes part in the order, so items with equal keys tie whatever their ids.
struct Item {
    int key;
    int id;
};

// Positive when the given item belongs to the right of the stored one.
struct ByKey {
    int operator()(const Item* stored, const Item* given) const { return given->key - stored->key; }
};

// Derives from the tree to reach its nodes and compare stored heights and sizes with recomputed
// ones. The tree holds pointers to items owned by the tests, so those items must not move while
// they are in it.
class CheckedTree : public HeightBalancedTree<Item*, ByKey, NullDeleter> {
public:
    // Every node within one of its sibling's height, heights and sizes right.
    bool Balanced() const { return Check(Root()) >= 0; }
    // Reads through Size and At instead of walking the nodes, so the order checks also exercise
    // access by position.
    std::vector<Item*> InOrder() const
    {
        std::vector<Item*> items;
        for (std::int32_t i = 0; i < Size(); ++i) items.push_back(At(i));
        return items;
    }

private:
    // Works bottom up and returns the subtree's height, or -1 when a node in it breaks a rule. A
    // null node has height 0, so a leaf has height 1 and an empty tree counts as balanced.
    int Check(const Node* node) const
    {
        if (node == nullptr) return 0;
        int hl = Check(node->left);
        int hr = Check(node->right);
        if (hl < 0 || hr < 0 || std::abs(hl - hr) > 1) return -1;
        if (node->height != 1 + std::max(hl, hr)) return -1;
        if (node->size != 1 + SizeOf(node->left) + SizeOf(node->right)) return -1;
        return node->height;
    }
};

}  // namespace

TEST(HeightBalancedTree, IncreasingInsertsStayWithinTheHeightBound)
{
    std::vector<Item> items(1000);
    CheckedTree tree;
    for (int i = 0; i < 1000; ++i) {
        items[i] = {i, i};
        tree.Insert(&items[i]);
    }
    EXPECT_TRUE(tree.Balanced());
    // Increasing keys would turn an unbalanced tree into a chain 1000 high; for 1000 items the
    // limit here comes to 14.
    EXPECT_LE(tree.Height(), static_cast<int>(1.45 * std::log2(1002.0)));
    EXPECT_EQ(tree.Size(), 1000);
    EXPECT_EQ(tree.At(999)->key, 999);
}

TEST(HeightBalancedTree, PositionPastTheEndIsARangeError)
{
    std::vector<Item> items{{1, 0}, {2, 1}};
    CheckedTree tree;
    for (Item& item : items) tree.Insert(&item);
    EXPECT_EQ(tree.At(1), &items[1]);
    try {
        tree.At(2);
        FAIL() << "no range error";
    } catch (const std::out_of_range& e) {
        EXPECT_EQ(std::string(e.what()), "HeightBalancedTree<T> index out of range");
    }
    CheckedTree empty;
    EXPECT_EQ(empty.Size(), 0);
    EXPECT_THROW(empty.At(0), std::out_of_range);
}

TEST(HeightBalancedTree, RemovesLeavesRootsAndInnerNodes)
{
    Item only{5, 0};
    CheckedTree single;
    single.Insert(&only);
    single.Remove(&only);
    EXPECT_EQ(single.Size(), 0);

    // This order fills three levels without a rotation, with 4 at the root.
    std::vector<Item> items{{4, 0}, {2, 1}, {6, 2}, {1, 3}, {3, 4}, {5, 5}, {7, 6}};
    CheckedTree tree;
    for (Item& item : items) tree.Insert(&item);
    tree.Remove(&items[0]);  // the root, with two children: its predecessor moves up
    EXPECT_TRUE(tree.Balanced());
    std::vector<int> keys;
    for (Item* item : tree.InOrder()) keys.push_back(item->key);
    EXPECT_EQ(keys, (std::vector<int>{1, 2, 3, 5, 6, 7}));
}

TEST(HeightBalancedTree, EqualValuesAreBothKeptTheLaterToTheLeft)
{
    Item first{3, 0};
    Item second{3, 1};
    CheckedTree tree;
    tree.Insert(&first);
    // The comparison gives 0 for equal keys, and only a positive result means right, so the
    // newcomer lands at position 0.
    tree.Insert(&second);
    EXPECT_EQ(tree.Size(), 2);
    EXPECT_EQ(tree.At(0), &second);
    EXPECT_EQ(tree.At(1), &first);
}

TEST(HeightBalancedTree, StaysBalancedThroughRandomInsertsAndRemovals)
{
    // The fixed seed repeats the same sequence on each run, so a failing step can be reproduced.
    std::mt19937 random(11);
    std::vector<Item> items(2000);
    for (int i = 0; i < 2000; ++i) items[i] = {static_cast<int>(random() % 100000), i};
    CheckedTree tree;
    std::vector<Item*> present;
    for (int step = 0; step < 6000; ++step) {
        if (present.empty() || random() % 3 != 0) {
            Item* item = &items[random() % items.size()];
            if (std::find(present.begin(), present.end(), item) != present.end()) continue;
            // Random keys may repeat among the items; this skip keeps the keys in the tree
            // distinct.
            if (std::any_of(present.begin(), present.end(), [&](Item* p) { return p->key == item->key; })) continue;
            tree.Insert(item);
            present.push_back(item);
        } else {
            std::size_t k = random() % present.size();
            tree.Remove(present[k]);
            present.erase(present.begin() + static_cast<std::ptrdiff_t>(k));
        }
        ASSERT_TRUE(tree.Balanced()) << "step " << step;
    }
    std::vector<Item*> inOrder = tree.InOrder();
    ASSERT_EQ(inOrder.size(), present.size());
    EXPECT_TRUE(std::is_sorted(inOrder.begin(), inOrder.end(), [](Item* a, Item* b) { return a->key < b->key; }));
}

TEST(HeightBalancedTree, ARemovalThatLeavesTheTallerChildEvenTakesTheSingleRotation)
{
    // After the removal the root's taller child has two children of equal
    // height, and the inner one is itself lopsided towards the root's side.
    // The single rotation balances that; the double one would leave the
    // taller child's old node two levels out. Both sides, mirrored.
    struct Case {
        const char* side;
        std::vector<int> inserts;  // in this order no insert rotates
        int removed;
    };
    // In the first case the root 4 has 8 on its right, with 6 (above 5) and 10 (above 9 and 11)
    // below that. Removing 1 leaves heights 1 and 3 under the root; a single left rotation lifts
    // 8, with 4 and 10 below it at heights 3 and 2. The second case mirrors this, each key k
    // becoming 12 - k.
    const Case cases[] = {
        {"right child taller", {4, 2, 8, 1, 6, 10, 5, 9, 11}, 1},
        {"left child taller", {8, 10, 4, 11, 6, 2, 7, 3, 1}, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        std::vector<Item> items;
        // The vector is filled before the first insert, because growing it later could move the
        // items and leave the tree with dangling pointers.
        for (int key : c.inserts) items.push_back({key, static_cast<int>(items.size())});
        CheckedTree tree;
        for (Item& item : items) tree.Insert(&item);
        ASSERT_TRUE(tree.Balanced());
        ASSERT_EQ(tree.Height(), 4);

        tree.Remove(&*std::find_if(items.begin(), items.end(), [&](const Item& i) { return i.key == c.removed; }));
        EXPECT_TRUE(tree.Balanced());
        EXPECT_EQ(tree.Height(), 4);
        std::vector<int> keys;
        for (Item* item : tree.InOrder()) keys.push_back(item->key);
        std::vector<int> expected = c.inserts;
        expected.erase(std::find(expected.begin(), expected.end(), c.removed));
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(keys, expected);
    }
}
