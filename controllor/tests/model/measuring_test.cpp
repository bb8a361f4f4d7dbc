// Measuring on the stock: picking, the segment list, cancelling and the label.
#include <controllor/machine_measure.h>
#include <testing/recording_draw_sink.h>

#include <gtest/gtest.h>

#include "stock_fixture.h"

#include <string>

namespace {

using testing_support::RecordingDrawSink;

// A ray straight down onto the top at (x, z).
struct Down {
    float x, z;
};

// Starts the ray at height 100, above the block's top at 10, and passes on whether it hit. The hit
// is kept in m for a later AddPoint, so a pick alone stands for moving the mouse and a pick with
// AddPoint for a click.
bool Pick(CMachineMeasure& m, const CMachineWorkpiece& stock, Down at) {
    return m.PickAlongRay(stock, D3DXVECTOR3(at.x, 100.0f, at.z), D3DXVECTOR3(0.0f, -1.0f, 0.0f));
}

class measuring_Session : public testing::Test {
protected:
    StockFixture f{BlockInfo(20, 10, 20, 2, 20)};
    CMachineMeasure m;

    void SetUp() override { m.Begin(1); }
    // The result of Pick is not looked at: AddPoint works from the last stored hit, so a click
    // whose ray misses would add the earlier hit point again.
    void Click(Down at) {
        Pick(m, *f.stock, at);
        m.AddPoint();
    }
};

TEST_F(measuring_Session, ClicksThreeApartShowTheDistanceWhileMovingAndAfter) {
    Click({-6, -5});
    EXPECT_TRUE(m.IsSegmentOpen());
    // Picking without a click moves the open end: from x = -6 to x = -3 at the same z the text
    // already reads 3 mm.
    ASSERT_TRUE(Pick(m, *f.stock, {-3, -5}));
    EXPECT_EQ(m.Text(), L"3.000 mm");
    EXPECT_FLOAT_EQ(m.HitPoint().y, 10.0f);
    m.AddPoint();
    EXPECT_FALSE(m.IsSegmentOpen());
    EXPECT_EQ(m.Text(), L"3.000 mm");
    // An opening click stores both ends of its segment and the closing click fixes the second one
    // in place, so two clicks leave two points, not three.
    ASSERT_EQ(m.Points().size(), 2u);
    EXPECT_FLOAT_EQ(m.Points()[1].x, -3.0f);
    EXPECT_EQ(m.Points()[0].colour, CMachineMeasure::kPointColour);

    RecordingDrawSink sink;
    D3DXMATRIX world;
    D3DXMatrixIdentity(&world);
    m.Render(sink, world);
    ASSERT_FALSE(sink.records.empty());
    EXPECT_EQ(sink.records.front().call, RecordingDrawSink::Call::Lighting);
    EXPECT_FALSE(sink.records.front().on);
    EXPECT_TRUE(sink.records.back().on);
    bool label = false;
    for (const auto& r : sink.records)
        if (r.call == RecordingDrawSink::Call::TextLine) {
            label = true;
            EXPECT_EQ(r.text, L"3.000 mm");
            EXPECT_EQ(r.colour, CMachineMeasure::kLabelColour);
            EXPECT_EQ(r.rect.right - r.rect.left, 110);
        }
    EXPECT_TRUE(label);
}

TEST_F(measuring_Session, ClicksWithoutAHitAddNothing) {
    m.AddPoint();
    EXPECT_TRUE(m.Points().empty());
    EXPECT_FALSE(Pick(m, *f.stock, {50, 50}));  // beside the stock
    m.AddPoint();
    EXPECT_TRUE(m.Points().empty());
    EXPECT_FALSE(m.IsHit());
    // Once hit, the last hit keeps serving clicks off the stock.
    ASSERT_TRUE(Pick(m, *f.stock, {2, 3}));
    EXPECT_FALSE(Pick(m, *f.stock, {50, 50}));
    // Uses the kept hit at (2, 3), since the miss at (50, 50) did not replace it. One click on an
    // empty list gives two points, both ends of a new open segment.
    m.AddPoint();
    ASSERT_EQ(m.Points().size(), 2u);
    EXPECT_FLOAT_EQ(m.Points()[0].x, 2.0f);
}

TEST_F(measuring_Session, Cancelling) {
    Click({-6, -5});
    Click({-3, -5});
    const auto fixed = m.Points();
    m.CancelPoint(false);  // nothing open
    EXPECT_EQ(m.Points().size(), fixed.size());
    Click({1, 1});
    EXPECT_EQ(m.Points().size(), 4u);
    m.CancelPoint(false);  // drops the open segment
    EXPECT_EQ(m.Points().size(), 2u);
    EXPECT_FALSE(m.IsSegmentOpen());
    Click({1, 1});
    m.CancelPoint(true);
    EXPECT_TRUE(m.Points().empty());
    EXPECT_FALSE(m.IsSegmentOpen());
}

TEST_F(measuring_Session, SegmentListGrowsInStepsOfTwenty) {
    EXPECT_EQ(m.SegmentCapacity(), 20u);
    for (int s = 0; s < 9; ++s) {
        Click({-8.0f + s, -5});
        Click({-8.0f + s, 5});
    }
    EXPECT_EQ(m.Points().size(), 18u);
    EXPECT_EQ(m.SegmentCapacity(), 20u);
    Click({3, 3});  // points 19 and 20
    // Eighteen points fit in 20. The tenth segment fills the list to exactly 20, and the capacity
    // already steps to 40 then, before a 21st point arrives.
    EXPECT_EQ(m.SegmentCapacity(), 40u);
    Pick(m, *f.stock, {4, 3});
    EXPECT_EQ(m.Text(), L"1.000 mm");
    // A second Begin starts afresh.
    m.Begin(2);
    EXPECT_TRUE(m.Points().empty());
    EXPECT_EQ(m.SegmentCapacity(), 20u);
    EXPECT_EQ(m.Panel(), 2);
}

TEST_F(measuring_Session, EqualDistancesKeepTheEarlierFace) {
    // x = 0 is the edge between the first tile (x <= 0) and the third (x >= 0).
    ASSERT_TRUE(Pick(m, *f.stock, {0, -5}));
    // The ray at x = 0 meets both tiles at the same distance. If the later one won the tie, the
    // marker would have a corner at x > 0.
    for (const ColouredVertex& v : m.TriangleMarker().vertices) {
        EXPECT_LE(v.x, 0.0f);
        EXPECT_LE(v.z, 0.0f);
    }
}

TEST_F(measuring_Session, MousePickOfAFrontViewPlacesTheLabelAtTheMouse) {
    // Looking along +z from z = -50 with an orthographic 40 x 40 view on 400 x 400 pixels.
    D3DXMATRIX world, view, projection;
    D3DXMatrixIdentity(&world);
    D3DXMatrixTranslation(&view, 0, 0, 50);
    D3DXMatrixOrthoLH(&projection, 40, 40, 1, 200);
    // With 400 pixels for 40 units, one unit is 10 pixels. Pixel x = 200 is the centre, so x = 0;
    // pixel y = 150 lies 50 pixels above the centre at 200, so y = 5.
    m.PickTriangle(*f.stock, 200, 150, world, view, projection, 400, 400);
    ASSERT_TRUE(m.IsHit());
    EXPECT_NEAR(m.HitPoint().x, 0.0f, 1e-4);
    EXPECT_NEAR(m.HitPoint().y, 5.0f, 1e-4);
    EXPECT_NEAR(m.HitPoint().z, -10.0f, 1e-4);  // the front wall
    EXPECT_NEAR(m.LabelPoint().x, 200.0f, 1e-2);
    EXPECT_NEAR(m.LabelPoint().y, 150.0f, 1e-2);
}

TEST_F(measuring_Session, ResetForgetsTheHit) {
    Click({1, 1});
    m.Reset();
    EXPECT_FALSE(m.IsHit());
    EXPECT_TRUE(m.Points().empty());
    EXPECT_EQ(m.HitPoint().z, -1.0f);
    m.AddPoint();
    EXPECT_TRUE(m.Points().empty());
}

TEST(measuring_PickTri, NearestHitWinsAndTiesKeepTheEarlierTriangle) {
    // Two unit triangles at heights 1 and 2 over the same square, and a copy
    // of the upper one after it.
    std::vector<_MODEL_VERTEX> v(9);
    const float corners[3][2] = {{0, 0}, {1, 0}, {0, 1}};
    const float heights[3] = {1, 2, 2};
    for (int t = 0; t < 3; ++t)
        for (int k = 0; k < 3; ++k) {
            v[3 * t + k].x = corners[k][0];
            v[3 * t + k].y = heights[t];
            v[3 * t + k].z = corners[k][1];
        }
    const CFace wide[3] = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}};
    const CFace16 narrow[3] = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}};
    const D3DXVECTOR3 origin(0.25f, 10.0f, 0.25f), down(0, -1, 0);
    std::vector<INTERSECTION> a, b;
    ASSERT_TRUE(PickTriAlongRay(3, v.data(), wide, origin, down, a));
    ASSERT_TRUE(PickTriAlongRay(3, v.data(), narrow, origin, down, b));
    ASSERT_EQ(a.size(), 1u);
    // From height 10 the distances are 9, 8 and 8. Triangle 1 beats triangle 0 by being nearer and
    // keeps its place against the equal triangle 2.
    EXPECT_EQ(a[0].triangle, 1u);
    EXPECT_FLOAT_EQ(a[0].distance, 8.0f);
    EXPECT_FLOAT_EQ(a[0].y, 2.0f);
    EXPECT_EQ(b[0].triangle, a[0].triangle);
    // The list still holds the earlier hit here, so this also shows that a miss empties it.
    EXPECT_FALSE(PickTriAlongRay(3, v.data(), wide, D3DXVECTOR3(5, 10, 5), down, a));
    EXPECT_TRUE(a.empty());
}

}  // namespace
