/*
 * Checks who owns a mesh id and when that id is queued for release. A copy gets an id of its own,
 * a move carries the id along, and an id is queued once its holder is destroyed or overwritten by
 * a move. The queue is shared and outlives a test, so each test empties it before creating meshes
 * and reads it back afterwards.
 */
#include <engine/model_mesh.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

bool released(const std::vector<std::uint64_t>& ids, std::uint64_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

TEST(ModelMesh, CopiesGetTheirOwnIdentityMovesKeepItAndDestructionQueuesTheRelease) {
    TakeReleasedModelMeshes();
    std::uint64_t originalId = 0;
    std::uint64_t copyId = 0;
    {
        ModelMesh original;
        original.vertices.push_back({});
        original.indices = {0, 0, 0};
        originalId = original.id();
        ModelMesh copy(original);
        copyId = copy.id();
        EXPECT_NE(copyId, originalId);
        EXPECT_EQ(copy.indices, original.indices);

        ModelMesh moved(std::move(original));
        EXPECT_EQ(moved.id(), originalId);
        EXPECT_TRUE(TakeReleasedModelMeshes().empty()) << "nothing is destroyed yet";

        const auto before = copy.generation();
        copy = moved;
        EXPECT_GT(copy.generation(), before) << "assignment changes the contents";
        EXPECT_EQ(copy.id(), copyId);
    }
    // Three objects died with the block, but original had handed its id to moved, so just the ids
    // of moved and copy are queued.
    const auto ids = TakeReleasedModelMeshes();
    EXPECT_EQ(ids.size(), 2u) << "the moved-from mesh has nothing to release";
    EXPECT_TRUE(released(ids, originalId));
    EXPECT_TRUE(released(ids, copyId));
    EXPECT_TRUE(TakeReleasedModelMeshes().empty());
}

TEST(ModelMesh, MoveAssignmentReleasesTheOverwrittenCopy) {
    TakeReleasedModelMeshes();
    ModelPrimitives a;
    ModelPrimitives b;
    const auto aId = a.id();
    const auto bId = b.id();
    a = std::move(b);
    EXPECT_EQ(a.id(), bId);
    EXPECT_EQ(TakeReleasedModelMeshes(), std::vector<std::uint64_t>{aId});
}

}  // namespace
