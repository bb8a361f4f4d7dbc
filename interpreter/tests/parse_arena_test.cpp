// The parse arena: objects made inside a scope live in its chunks and are
// given back with it; memory dropped during a parse is used again; objects
// made outside any scope live on the heap and can be destroyed anywhere.
#include "storage/parse_arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

struct Probe : ArenaAllocated {
    explicit Probe(int v) : value(v) {}
    virtual ~Probe() = default;
    std::int64_t value;
};

struct BiggerProbe : Probe {
    explicit BiggerProbe(int v) : Probe(v) {}
    double extra[9] = {};
};

bool InsideChunks(const void* p, const std::vector<const void*>& seen) {
    for (const void* q : seen)
        if (q == p) return true;
    return false;
}

TEST(ParseArenaTest, ObjectsOfAScopeComeFromItsChunksAndTheRestFromTheHeap) {
    const std::size_t before = ParseArena::MappedBytes();
    {
        ParseArena arena;
        std::unique_ptr<Probe> inside;
        {
            const ParseArenaScope scope(arena);
            EXPECT_EQ(ParseArena::Current(), &arena);
            inside = std::make_unique<BiggerProbe>(7);
        }
        EXPECT_EQ(ParseArena::Current(), nullptr);
        EXPECT_EQ(ParseArena::MappedBytes(), before + ParseArena::kChunkSize);
        // Made outside the scope: a heap object, which outlives any arena.
        auto outside = std::make_unique<Probe>(8);
        EXPECT_EQ(inside->value, 7);
        inside.reset();  // through the base: the derived size goes back
        EXPECT_EQ(outside->value, 8);
    }
    EXPECT_EQ(ParseArena::MappedBytes(), before);
}

TEST(ParseArenaTest, ScopesNestAndRestoreTheEnclosingArena) {
    ParseArena outer;
    ParseArena inner;
    const ParseArenaScope first(outer);
    {
        const ParseArenaScope second(inner);
        EXPECT_EQ(ParseArena::Current(), &inner);
    }
    EXPECT_EQ(ParseArena::Current(), &outer);
}

TEST(ParseArenaTest, DroppedObjectsAreUsedAgainSoARepeatingParseDoesNotGrow) {
    ParseArena arena;
    const ParseArenaScope scope(arena);
    std::vector<const void*> first;
    {
        std::vector<std::unique_ptr<Probe>> made;
        for (int i = 0; i < 1000; ++i) made.push_back(std::make_unique<Probe>(i));
        for (const auto& p : made) first.push_back(p.get());
    }
    const std::size_t mapped = ParseArena::MappedBytes();
    // Far more than a chunk holds, made and dropped one after another.
    for (int i = 0; i < 200000; ++i) {
        auto p = std::make_unique<Probe>(i);
        EXPECT_TRUE(InsideChunks(p.get(), first)) << i;
        if (!InsideChunks(p.get(), first)) break;
    }
    EXPECT_EQ(ParseArena::MappedBytes(), mapped);
}

TEST(ParseArenaTest, ChunksAreAlignedAndLongParsesTakeMoreOfThem) {
    const std::size_t before = ParseArena::MappedBytes();
    ParseArena arena;
    const ParseArenaScope scope(arena);
    std::vector<std::unique_ptr<BiggerProbe>> made;
    const std::size_t count = 3 * ParseArena::kChunkSize / sizeof(BiggerProbe);
    for (std::size_t i = 0; i < count; ++i) made.push_back(std::make_unique<BiggerProbe>(static_cast<int>(i)));
    EXPECT_GE(ParseArena::MappedBytes() - before, 3 * ParseArena::kChunkSize);
    for (std::size_t i = 0; i < count; ++i) {
        ASSERT_EQ(made[i]->value, static_cast<std::int64_t>(i));
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(made[i].get()) % ParseArena::kAlignment, 0u);
    }
}

TEST(ParseArenaTest, PiecesUpToHalfAChunkComeFromTheArenaLargerOnesFromTheHeap) {
    ParseArena arena;
    const ParseArenaScope scope(arena);
    const std::size_t before = ParseArena::MappedBytes();
    void* small = ParseArena::AllocatePiece(ParseArena::kChunkSize / 4);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(ParseArena::MappedBytes(), before + ParseArena::kChunkSize);
    void* large = ParseArena::AllocatePiece(ParseArena::kChunkSize);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(ParseArena::MappedBytes(), before + ParseArena::kChunkSize);
    ParseArena::FreePiece(large);
    ParseArena::FreePiece(small);
}

}  // namespace
