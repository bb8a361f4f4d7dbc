// The meldable event queue: sweep order, ties, bulk build and size limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "LeftistHeap.h"
#include "TVertex2D.h"

namespace {

using Vertex = TVertex2D<double>;
using EventQueue = LeftistHeap<Vertex*, TSweepBefore<double>>;

// The queue is given raw pointers into these objects, so the returned vector must outlive it. The
// tests declare it before the queue for that reason, and moving the vector leaves the vertices
// where they are.
std::vector<std::unique_ptr<Vertex>> MakeVertices(const std::vector<std::tuple<double, double, unsigned>>& specs)
{
    std::vector<std::unique_ptr<Vertex>> vertices;
    for (const auto& [x, y, copy] : specs) {
        auto v = std::make_unique<Vertex>();
        v->x = x;
        v->y = y;
        v->copy = copy;
        vertices.push_back(std::move(v));
    }
    return vertices;
}

// Empties the queue: RemoveSmallest returns false once nothing is left, which ends the loop.
std::vector<Vertex*> Drain(EventQueue& queue)
{
    std::vector<Vertex*> order;
    Vertex* v = nullptr;
    while (queue.RemoveSmallest(v)) order.push_back(v);
    return order;
}

}  // namespace

TEST(LeftistHeap, GivesVerticesInSweepOrderWhateverTheInsertionOrder)
{
    std::mt19937 random(7);
    std::vector<std::tuple<double, double, unsigned>> specs;
    for (int i = 0; i < 500; ++i) {
        // A 20 by 20 grid with three copy numbers makes many vertices share x, or x and y, so the
        // tie rules are exercised too.
        specs.emplace_back(random() % 20, random() % 20, random() % 3);
    }
    auto vertices = MakeVertices(specs);
    EventQueue queue;
    for (auto& v : vertices) queue.Insert(v.get());
    std::vector<Vertex*> order = Drain(queue);
    ASSERT_EQ(order.size(), vertices.size());
    // Vertices drawn with the same x, y and copy compare as 0, so a strict "less than" would fail
    // here.
    for (std::size_t i = 1; i < order.size(); ++i) EXPECT_LE(SweepCompare(*order[i - 1], *order[i]), 0);
}

TEST(LeftistHeap, EqualXGoesBySmallerYThenByCopyIndex)
{
    // Expected order by index is 3, 2, 1, 0: x = 0 comes first, then y = 2 among those with x = 1,
    // then the copy number decides between the two at (1, 5).
    auto vertices = MakeVertices({{1, 5, 1}, {1, 5, 0}, {1, 2, 0}, {0, 9, 0}});
    EventQueue queue;
    for (auto& v : vertices) queue.Insert(v.get());
    std::vector<Vertex*> order = Drain(queue);
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0], vertices[3].get());
    EXPECT_EQ(order[1], vertices[2].get());
    EXPECT_EQ(order[2], vertices[1].get());  // copy 0 before copy 1
    EXPECT_EQ(order[3], vertices[0].get());
}

TEST(LeftistHeap, EmptyHeapYieldsNothing)
{
    EventQueue queue;
    Vertex* v = nullptr;
    EXPECT_TRUE(queue.Empty());
    EXPECT_FALSE(queue.RemoveSmallest(v));
    EXPECT_EQ(v, nullptr);
}

TEST(LeftistHeap, BulkBuildKeepsTheListOrderAndRefusesAFilledHeap)
{
    auto vertices = MakeVertices({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    std::vector<Vertex*> list;
    for (auto& v : vertices) list.push_back(v.get());
    EventQueue queue;
    queue.BuildFrom(list);
    // The refused call must also leave the first content alone, which the drain below confirms.
    EXPECT_THROW(queue.BuildFrom(list), TTriangulationError);
    EXPECT_EQ(Drain(queue), list);
    // Once drained, the heap accepts a bulk build again, and an empty list leaves it empty.
    queue.BuildFrom({});
    EXPECT_TRUE(queue.Empty());
}

TEST(LeftistHeap, LongChainsAreFreedAndMergedWithoutDeepRecursion)
{
    // The bulk build makes a chain along left children as long as the list.
    std::vector<std::unique_ptr<Vertex>> vertices;
    std::vector<Vertex*> list;
    for (int i = 0; i < 1000000; ++i) {
        vertices.push_back(std::make_unique<Vertex>());
        // Rising x puts the list in sweep order already, the order that the bulk build keeps.
        vertices.back()->x = i;
        list.push_back(vertices.back().get());
    }
    {
        EventQueue queue;
        // A destructor that recursed along the chain would need about a million nested calls here.
        queue.BuildFrom(list);
    }  // destroyed while full
    EventQueue queue;
    // Going from the back makes each inserted vertex the smallest so far, so the last one
    // inserted, the list's front, must come out first.
    for (auto it = list.rbegin(); it != list.rend(); ++it) queue.Insert(*it);
    Vertex* v = nullptr;
    ASSERT_TRUE(queue.RemoveSmallest(v));
    EXPECT_EQ(v, list.front());
}
