/*
 * Checks the growable array that holds tool path data, with points, plain pointers and path
 * elements as its contents. A numbered run of distinct points serves as input, so a lost, repeated
 * or swapped element shows up in the comparisons. The last test ties the arrays to the parse
 * arena, whose count of mapped bytes must return to its starting value once arrays and arena are
 * gone.
 */
#include "lomdrak/path_types.h"
#include "point_equality.h"
#include "storage/parse_arena.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// Point i is (i, -i, i/2), so 3 gives (3, -3, 1.5): its index can be read back from any
// coordinate.
PathPoints Count(int n) {
    PathPoints points;
    for (int i = 0; i < n; ++i) points.push_back(VECTOR3D(i, -i, 0.5 * i));
    return points;
}

TEST(PathArrayTest, GrowsKeepingEveryPointAndItsOrder) {
    const PathPoints points = Count(1000);
    ASSERT_EQ(points.size(), 1000u);
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(points[static_cast<size_t>(i)], VECTOR3D(i, -i, 0.5 * i)) << i;
    EXPECT_THROW((void)points.at(1000), std::out_of_range);
}

// The argument refers into the array's own storage, so growth that released the old storage before
// copying would read a dead point.
TEST(PathArrayTest, AppendingItsOwnPointWhileGrowingCopiesItFirst) {
    PathPoints points{VECTOR3D(1, 2, 3)};
    for (int i = 0; i < 6; ++i) points.push_back(points.front());  // storage moves at 2 and 4
    for (const VECTOR3D& p : points) EXPECT_EQ(p, VECTOR3D(1, 2, 3));
    points.push_back(points.back());
    EXPECT_EQ(points.size(), 8u);
    EXPECT_EQ(points.back(), VECTOR3D(1, 2, 3));
}

TEST(PathArrayTest, InsertAndEraseKeepTheRestInOrder) {
    PathPoints points = Count(4);  // 0 1 2 3
    const VECTOR3D extra[] = {VECTOR3D(10, 0, 0), VECTOR3D(11, 0, 0)};
    // Gives 0 10 11 1 2 3; after 12 is appended, index 3 still holds the old point 1.
    points.insert(points.begin() + 1, std::begin(extra), std::end(extra));
    points.insert(points.end(), VECTOR3D(12, 0, 0));
    points.erase(points.begin() + 3);  // the old point 1
    const PathPoints expected{VECTOR3D(0, 0, 0), VECTOR3D(10, 0, 0), VECTOR3D(11, 0, 0),
                              VECTOR3D(2, -2, 1), VECTOR3D(3, -3, 1.5), VECTOR3D(12, 0, 0)};
    EXPECT_EQ(points, expected);
}

TEST(PathArrayTest, CopiesAreDeepAndMovesLeaveTheSourceEmpty) {
    int a = 0;
    int b = 0;
    using Pointers = PathArray<int*>;
    // One pointer is held in the array itself, a second needs storage: both
    // forms must copy and move alike.
    for (const std::vector<int*>& values : {std::vector<int*>{&a}, std::vector<int*>{&a, &b}}) {
        SCOPED_TRACE(values.size());
        Pointers original;
        for (int* p : values) original.push_back(p);
        Pointers copy = original;
        // Writing through the copy must not reach the original, which would happen if they shared
        // storage.
        copy[0] = &b;
        EXPECT_EQ(original[0], &a);
        Pointers moved = std::move(original);
        EXPECT_TRUE(original.empty());  // NOLINT(bugprone-use-after-move): a moved-from array is empty
        ASSERT_EQ(moved.size(), values.size());
        EXPECT_EQ(moved[0], &a);
        EXPECT_EQ(moved.back(), values.back());
        copy = moved;
        EXPECT_EQ(copy, moved);
        // Assigns into an array already moved from, which must remain usable.
        original = std::move(copy);
        EXPECT_EQ(original, moved);
    }
}

TEST(PathArrayTest, StorageTakenDuringAParseCanBeGrownAndFreedAfterIt) {
    auto arena = std::make_unique<ParseArena>();
    std::unique_ptr<ToolPathElementArray> entry;
    PathPoints points;
    const std::size_t before = ParseArena::MappedBytes();
    {
        const ParseArenaScope scope(*arena);
        entry.reset(new ToolPathElementArray);
        points = Count(3);
        // The second element no longer fits in the array itself, so storage is taken while the
        // scope is active.
        entry->push_back(nullptr);
        entry->push_back(nullptr);
    }
    EXPECT_GT(ParseArena::MappedBytes(), before);
    // Outside the scope new storage comes from the heap; the old goes back
    // to the arena it came from.
    for (int i = 0; i < 100; ++i) points.push_back(VECTOR3D(i, 0, 0));
    entry->push_back(nullptr);
    EXPECT_EQ(points.size(), 103u);
    // This point was written inside the scope and must survive the later growth.
    EXPECT_EQ(points[2], VECTOR3D(2, -2, 1));
    EXPECT_EQ(entry->size(), 3u);
    // Both arrays let go before the arena is destroyed, because storage taken in the scope belongs
    // to it.
    entry.reset();
    points = PathPoints{};
    arena.reset();
    EXPECT_EQ(ParseArena::MappedBytes(), before);
}

}  // namespace
