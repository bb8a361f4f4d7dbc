// The two-word list of owning pointers: one element inside the list, more
// in storage of the parse arena or the heap; every element is destroyed
// exactly once, whichever way the list grows, shrinks or moves.
#include "storage/owning_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Records its destruction in a shared log.
struct Item {
    Item(int v, std::vector<int>& log) : value(v), destroyed(log) {}
    ~Item() { destroyed.push_back(value); }
    int value;
    std::vector<int>& destroyed;
};

std::vector<int> Values(const OwningList<Item>& list) {
    std::vector<int> values;
    for (const auto& item : list) values.push_back(item->value);
    return values;
}

TEST(OwningList, HoldsTwoWords) {
    EXPECT_EQ(sizeof(OwningList<Item>), 2 * sizeof(void*));
}

TEST(OwningList, GrowsKeepsOrderErasesAndDestroysEachElementOnce) {
    // Outside and inside an arena scope: the spread storage comes from the
    // heap or from the arena.
    for (const bool inArena : {false, true}) {
        SCOPED_TRACE(inArena ? "arena" : "heap");
        ParseArena arena;
        std::optional<ParseArenaScope> scope;
        if (inArena) scope.emplace(arena);
        std::vector<int> destroyed;
        {
            OwningList<Item> list;
            EXPECT_TRUE(list.empty());
            for (int i = 0; i < 9; ++i) list.push_back(std::make_unique<Item>(i, destroyed));
            EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
            EXPECT_EQ(list.back()->value, 8);
            EXPECT_EQ(list.rbegin()->get()->value, 8);
            EXPECT_TRUE(destroyed.empty());

            auto next = list.erase(list.begin() + 3);
            EXPECT_EQ(next->get()->value, 4);
            EXPECT_EQ(destroyed, (std::vector<int>{3}));
            list.erase(list.end() - 1);
            EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 2, 4, 5, 6, 7}));
            EXPECT_EQ(destroyed, (std::vector<int>{3, 8}));
        }
        // The rest, front to back, when the list ends.
        EXPECT_EQ(destroyed, (std::vector<int>{3, 8, 0, 1, 2, 4, 5, 6, 7}));
    }
}

TEST(OwningList, MovingHandsOverTheElementsInsideOrSpread) {
    for (const int count : {0, 1, 2, 5}) {
        SCOPED_TRACE(count);
        std::vector<int> destroyed;
        {
            OwningList<Item> source;
            for (int i = 0; i < count; ++i) source.push_back(std::make_unique<Item>(i, destroyed));
            OwningList<Item> moved(std::move(source));
            EXPECT_EQ(moved.size(), static_cast<std::size_t>(count));
            EXPECT_TRUE(source.empty());
            // The emptied source is usable again.
            source.push_back(std::make_unique<Item>(100, destroyed));
            EXPECT_EQ(Values(source), (std::vector<int>{100}));

            OwningList<Item> assigned;
            assigned.push_back(std::make_unique<Item>(200, destroyed));
            assigned = std::move(moved);
            EXPECT_EQ(destroyed, (std::vector<int>{200}));
            EXPECT_EQ(assigned.size(), static_cast<std::size_t>(count));
            if (count > 0) {
                EXPECT_EQ(assigned.back()->value, count - 1);
            }
        }
        EXPECT_EQ(destroyed.size(), static_cast<std::size_t>(count) + 2);
    }
}

TEST(OwningList, ReserveAndClearKeepTheListUsable) {
    std::vector<int> destroyed;
    OwningList<Item> list;
    list.reserve(4);
    list.emplace_back(new Item(1, destroyed));
    list.push_back(std::make_unique<Item>(2, destroyed));
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(destroyed, (std::vector<int>{1, 2}));
    list.push_back(std::make_unique<Item>(3, destroyed));
    EXPECT_EQ(Values(list), (std::vector<int>{3}));
}

}  // namespace
