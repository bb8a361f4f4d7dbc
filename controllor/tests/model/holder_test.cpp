// The tool holder: where it puts its tool, the station it stamps, what
// emptying keeps, and copies that share one tool's parts.
#include "tool_figures.h"

#include <controllor/tool_holder.h>
#include <engine/d3dx_math.h>
#include <testing/recording_draw_sink.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using testing_support::RecordingDrawSink;
using tool_figures::Record;

// The magazine's pocket holder.
CToolHolder Pocket() { return CToolHolder(-80.0, 302.0, 0.55); }

// Compares whole matrices exactly, so a stray rotation or scale fails as well as a wrong offset.
// Callers must therefore form the expected floats with the same arithmetic as the holder. The
// message prints just the translation row.
void ExpectTranslation(const D3DXMATRIX& m, float x, float y, float z) {
    D3DXMATRIX expected;
    D3DXMatrixTranslation(&expected, x, y, z);
    EXPECT_EQ(m, expected) << m._41 << " " << m._42 << " " << m._43;
}

// Without any record the tool already stands at the side offset and at height 302 times the
// default ratio 0.55, which is 166.1. Tool number 0 means empty, and an empty holder draws
// nothing.
TEST(holder_ToolHolder, FreshPocketIsEmptyAtItsDefaultRatio) {
    const CToolHolder holder = Pocket();
    EXPECT_EQ(holder.GetToolNumber(), 0);
    EXPECT_EQ(holder.GetHolderNumber(), 0);
    // The product is formed in double and narrowed once; multiplying two floats could differ in
    // the last bit and fail the exact comparison.
    ExpectTranslation(holder.GetTool().GetLocalMatrix(), -80.0f, float(302.0 * 0.55), 0.0f);
    EXPECT_NEAR(holder.GetTool().GetLocalMatrix()._42, 166.1f, 1e-4f);
    RecordingDrawSink sink;
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    holder.Render(sink, identity, true);
    EXPECT_TRUE(sink.records.empty());
}

// SetToolInfo and Place are separate steps. The first takes the ratio from the record, stamps the
// holder's number over the record's station and moves the tool; the second builds the meshes and
// shifts the tool sideways.
TEST(holder_ToolHolder, RecordSetsRatioAndStationThenPlaceBuilds) {
    CToolHolder holder = Pocket();
    holder.SetHolderNumber(7);
    TOOL_INFO r = Record(4, 100, 10);
    r.T_PlaceRatio = 1.35;
    // A station that differs from the holder's 7 shows that the stamp replaces it.
    r.T_SN = 3;
    holder.SetToolInfo(r);
    EXPECT_EQ(holder.GetStationNumber(), 7);
    EXPECT_EQ(holder.GetToolInfo()->T_SN, 7);
    EXPECT_DOUBLE_EQ(holder.GetPlaceRatio(), 1.35);
    // The new ratio takes effect before Place is called: 302 * 1.35 = 407.7.
    ExpectTranslation(holder.GetTool().GetLocalMatrix(), -80.0f, float(302.0 * 1.35), 0.0f);
    EXPECT_NEAR(holder.GetTool().GetLocalMatrix()._42, 407.7f, 1e-4f);
    EXPECT_EQ(holder.GetShankMesh(), nullptr);  // not built until placed

    holder.Place(0);
    // Place moves this tool another 12 along negative x, from -80 to -92, and leaves the height
    // alone.
    ExpectTranslation(holder.GetTool().GetLocalMatrix(), -92.0f, float(302.0 * 1.35), 0.0f);
    ASSERT_NE(holder.GetShankMesh(), nullptr);
    EXPECT_EQ(holder.GetToolType(), 4);
    EXPECT_EQ(holder.GetToolNumber(), 1);

    // A new record starts from the holder's own placement again.
    holder.SetToolInfo(r);
    // If the shift were added to the earlier placement, x would now be -104.
    holder.Place(0);
    ExpectTranslation(holder.GetTool().GetLocalMatrix(), -92.0f, float(302.0 * 1.35), 0.0f);
}

// Zero is a ratio like any other and does not fall back to the default 0.55, so the height is 302
// * 0 = 0.
TEST(holder_ToolHolder, ZeroRatioPutsTheToolAtTheSideOffset) {
    CToolHolder holder = Pocket();
    TOOL_INFO r = Record(14, 100, 20);
    r.T_PlaceRatio = 0.0;
    holder.SetToolInfo(r);
    ExpectTranslation(holder.GetTool().GetLocalMatrix(), -80.0f, 0.0f, 0.0f);
}

// Clear drops the tool and its mesh, but the holder number and the last ratio belong to the holder
// and survive.
TEST(holder_ToolHolder, ClearKeepsTheNumberForTheNextStamp) {
    CToolHolder holder = Pocket();
    holder.SetHolderNumber(25);
    TOOL_INFO r = Record(16, 100, 10);
    r.T_PlaceRatio = 1.35;
    holder.SetToolInfo(r);
    holder.Place(0);
    holder.Clear();
    EXPECT_EQ(holder.GetToolNumber(), 0);
    EXPECT_EQ(holder.GetShankMesh(), nullptr);
    EXPECT_EQ(holder.GetHolderNumber(), 25);
    EXPECT_DOUBLE_EQ(holder.GetPlaceRatio(), 1.35);

    // With the record's station at 0, the 25 read back below can come from the holder alone.
    r.T_SN = 0;
    holder.SetToolInfo(r);
    EXPECT_EQ(holder.GetStationNumber(), 25);
}

// The holder forwards these calls to its tool, and the results are read back through both the
// holder and the tool.
TEST(holder_ToolHolder, PassThroughsReachTheTool) {
    CToolHolder holder = Pocket();
    holder.SetToolInfo(Record(18, 60, 10));
    holder.Place(0);
    D3DXMATRIX parent;
    D3DXMatrixTranslation(&parent, 0, 0, 50);
    holder.SetTurnAngle(parent, 0.25);
    EXPECT_EQ(*holder.GetTurnAngle(), 0.25);
    // Taken as a copy, because the pointer leads to the holder's own matrix, which Update writes
    // again.
    D3DXMATRIX turned = *holder.GetToolWorldMatrix();
    // Updating with the same parent must reproduce the matrix: the stored turn angle is kept, and
    // it is not added a second time.
    holder.Update(parent);
    EXPECT_EQ(*holder.GetToolWorldMatrix(), turned);

    CToolHolder other = Pocket();
    // The receiving holder is empty, so copying the world matrix does not depend on a mounted
    // tool.
    other.CopyToolWorldMatrix(holder);
    EXPECT_EQ(*other.GetToolWorldMatrix(), turned);

    holder.SetHighlight(1);
    EXPECT_EQ(holder.GetTool().GetHighlight(), 1);
    // ReleaseParts lets go of the meshes but keeps the record, so the tool number stays 1; Clear
    // would set it to 0.
    holder.ReleaseParts();
    EXPECT_EQ(holder.GetShankMesh(), nullptr);
    EXPECT_EQ(holder.GetToolNumber(), 1);
}

// Copying a holder shares the tool's shank and insert instead of duplicating them. A swap through
// a temporary must therefore leave the owner counts as they were, and a mesh may be released only
// when its last owner goes.
TEST(holder_ToolHolder, ExchangingThroughTemporariesFreesEachPartOnce) {
    // The ids are noted while the parts live, because the meshes can no longer be asked once the
    // holders are gone.
    std::vector<std::uint64_t> meshIds;
    std::weak_ptr<CToolShank> shanks[2];
    std::weak_ptr<CToolInsert> inserts[2];
    {
        CToolHolder a = Pocket();
        CToolHolder b = Pocket();
        a.SetHolderNumber(1);
        b.SetHolderNumber(25);
        a.SetToolInfo(Record(4, 100, 10));
        TOOL_INFO edgeFinder = Record(18, 60, 10);
        edgeFinder.T_TN = 2;
        b.SetToolInfo(edgeFinder);
        a.Place(0);
        b.Place(0);
        // Weak pointers watch the parts without adding to the owner counts that are checked below.
        shanks[0] = a.GetTool().GetShank();
        shanks[1] = b.GetTool().GetShank();
        inserts[0] = a.GetTool().GetInsert();
        inserts[1] = b.GetTool().GetInsert();
        for (const CToolHolder* h : {&a, &b}) {
            meshIds.push_back(h->GetTool().GetShank()->GetMesh()->id());
            meshIds.push_back(h->GetTool().GetInsert()->GetMesh()->id());
        }
        // The edge finder's shank has pads with a mesh of their own, which makes five ids in all:
        // two shanks, two inserts and the pads.
        meshIds.push_back(static_cast<const CToolShankEdgeFinder&>(*b.GetTool().GetShank()).GetPads().GetMesh()->id());

        // After each pass the temporary is destroyed, so the sharing it caused must end with it.
        for (int i = 0; i < 1000; ++i) {
            const CToolHolder held = a;
            a = b;
            b = held;
        }
        // An even number of exchanges: each holder has its own tool back,
        // and no temporary still holds a part.
        EXPECT_EQ(a.GetToolNumber(), 1);
        EXPECT_EQ(a.GetTool().GetShank(), shanks[0].lock());
        EXPECT_EQ(b.GetTool().GetInsert(), inserts[1].lock());
        EXPECT_EQ(shanks[0].use_count(), 1);
        EXPECT_EQ(inserts[1].use_count(), 1);

        // One more exchange makes the number odd, so the tools have changed places. This temporary
        // lives until the block ends and still counts as an owner of the first shank.
        const CToolHolder held = a;
        a = b;
        b = held;
        EXPECT_EQ(a.GetToolNumber(), 2);
        EXPECT_EQ(a.GetTool().GetShank(), shanks[1].lock());
        EXPECT_EQ(shanks[0].use_count(), 2);  // b and `held`
        EXPECT_EQ(shanks[1].use_count(), 1);
    }
    // The block has ended and taken both holders and the temporary with it, so no part may have an
    // owner left.
    for (const auto& part : shanks) EXPECT_TRUE(part.expired());
    for (const auto& part : inserts) EXPECT_TRUE(part.expired());

    // Every part's mesh went to the release queue exactly once.
    const std::vector<std::uint64_t> released = TakeReleasedModelMeshes();
    // Counting each id, instead of comparing the whole list, tolerates meshes queued by others. A
    // count of 0 would be a lost mesh and 2 a double release.
    for (const std::uint64_t id : meshIds) EXPECT_EQ(std::count(released.begin(), released.end(), id), 1) << id;
}

}  // namespace
