// The per-frame update and drawing: the door leaves travel exactly their
// length whatever the frame times, no tool cuts nothing, and what each mode
// draws.
#include "changer_fixture.h"
#include "../model/stock_fixture.h"

#include <testing/recording_draw_sink.h>

#include <algorithm>
#include <cstring>

namespace {

using testing_support::RecordingDrawSink;

// Adds two door leaves to the changer machine. Their placement matrices belong to the fixture, and
// the tests read the travel of the door straight from them.
class FrameUpdateTest : public ChangerFixture {
protected:
    void AddParts() override
    {
        ChangerFixture::AddParts();
        const D3DXVECTOR3 a(-1.0f, -1.0f, -1.0f);
        const D3DXVECTOR3 b(1.0f, 1.0f, 1.0f);
        // The part is given the address of the matrix, so moving the leaf changes leftLeaf itself.
        controller->Parts().GetAssembly(kAssemblyDoorLeft).AddPart(CMachinePart(&leftLeaf, 0, a, b, true));
        controller->Parts().GetAssembly(kAssemblyDoorRight).AddPart(CMachinePart(&rightLeaf, 0, a, b, true));
    }

    // Frames of the given length until the door stops; the frame count.
    int RunDoor(double frame)
    {
        int frames = 0;
        // The cap turns a door that never stops into a failed check instead of an endless loop.
        while (controller->IsDoorMoving() && frames < 100000) {
            controller->OnFrameMove(frame, identity);
            ++frames;
        }
        return frames;
    }

    D3DXMATRIX leftLeaf = Placed(-100.0f, 0.0f, 0.0f);
    D3DXMATRIX rightLeaf = Placed(100.0f, 0.0f, 0.0f);
    D3DXMATRIX identity = Placed(0.0f, 0.0f, 0.0f);
};

TEST_F(FrameUpdateTest, TheDoorLeavesTravelExactly420WhateverTheFrameTimes)
{
    // An ordinary frame, a slow one and a long stall. With none of them is 420 sure to be a whole
    // number of frame steps, so the last step has to be cut to the rest.
    for (double frame : {0.016, 0.5, 3.0}) {
        SCOPED_TRACE(frame);
        const float left = leftLeaf._41;
        const float right = rightLeaf._41;
        controller->ToggleDoor();
        // The door counts as open as soon as the key is pressed, before the leaves have moved.
        ASSERT_TRUE(controller->IsDoorOpen());
        const int frames = RunDoor(frame);
        EXPECT_LT(frames, 100000);
        // The leaves part along x: the left one goes from -100 to -520, the right one from 100 to
        // 520.
        EXPECT_NEAR(leftLeaf._41, left - 420.0f, 1e-3);
        EXPECT_NEAR(rightLeaf._41, right + 420.0f, 1e-3);

        // A second key while the leaves move is ignored.
        controller->ToggleDoor();
        controller->OnFrameMove(frame, identity);
        // The first key started the closing and one frame has moved the leaves. Were this second
        // key obeyed, the door would report open again.
        controller->ToggleDoor();
        EXPECT_TRUE(controller->IsDoorClosed());
        RunDoor(frame);
        EXPECT_NEAR(leftLeaf._41, left, 1e-3);
        EXPECT_NEAR(rightLeaf._41, right, 1e-3);
    }
}

TEST_F(FrameUpdateTest, WithoutAToolInTheSpindleNothingIsCut)
{
    StockFixture stock(BlockInfo(100.0f, 50.0f, 100.0f, 20, 0.5f));
    ASSERT_TRUE(stock.built);
    // The controller takes over the stock below, so a plain pointer is kept to read the heights
    // afterwards. It is valid only until SetStock(nullptr).
    CMachineWorkpiece* body = stock.stock.get();
    const auto before = stock.Heights();
    controller->SetStock(std::move(stock.stock));
    for (int i = 0; i < 5; ++i)
        controller->OnFrameMove(0.016, identity);
    std::vector<std::vector<float>> after;
    for (const auto& face : body->Faces())
        after.push_back(face->Heights());
    EXPECT_EQ(after, before);
    controller->SetStock(nullptr);
}

// The motion steps the tool into the stock and out again between two frames
// whose tips both stand above the top: the next frame cuts the dip.
TEST_F(FrameUpdateTest, AMoveBetweenTwoFramesIsCutAlongItsPath)
{
    StockFixture stock(BlockInfo(100.0f, 40.0f, 100.0f, 2, 1.0f));
    ASSERT_TRUE(stock.built);
    stock.Tool(14, 5.0);
    CMachineWorkpiece* body = stock.stock.get();
    controller->SetStock(std::move(stock.stock));
    const float base = static_cast<float>(controller->Vise().GetBaseHeight());
    // The block is 40 high on the vise base, so the tip starts 5 above its top.
    D3DXMATRIX tool = Placed(0.0f, base + 45.0f, 0.0f);
    controller->SetSpindlePlacements(nullptr, &tool);
    controller->SetSpindleTool(5.0, 0.0f);

    controller->OnFrameMove(0.016, identity);
    // Ten steps of 1 take the tip from 45 down to 35 above the base, 5 deep into the block, and
    // the next loop brings it back.
    for (int step = 0; step < 10; ++step)
        controller->MoveParts(0.0, 0.0, -1.0);
    for (int step = 0; step < 10; ++step)
        controller->MoveParts(0.0, 0.0, 1.0);
    controller->OnFrameMove(0.016, identity);

    float low = 1e30f;
    for (const auto& face : body->Faces())
        if (face->Kind() == 0)
            for (float h : face->Heights())
                low = std::min(low, h);
    // The floor of the cut is the lowest tip height, 45 - 10 = 35. Cutting only at the two frame
    // positions would leave the top at 40.
    EXPECT_NEAR(low, 35.0f, 1e-3);
    // The controller was given the address of a local matrix, so the link is removed before that
    // matrix goes away.
    controller->SetSpindlePlacements(nullptr, nullptr);
    controller->SetStock(nullptr);
}

TEST_F(FrameUpdateTest, EachModeDrawsItsOwnParts)
{
    // Two vertices make one line, enough for the trace to show up as exactly one primitives call.
    controller->Trace().Create(D3DPT_LINELIST, 2, 0);
    controller->Trace().Fill({{0.0f, 0.0f, 0.0f, 0u}, {1.0f, 1.0f, 1.0f, 0u}});
    const auto draws = [&] {
        RecordingDrawSink sink;
        controller->OnFrameMove(0.016, identity);
        controller->OnRender(sink);
        std::size_t text = 0, primitives = 0;
        for (const auto& r : sink.records) {
            // A comparison adds 1 when it is true, so both sums count calls.
            text += r.call == RecordingDrawSink::Call::TextMesh;
            primitives += r.call == RecordingDrawSink::Call::Primitives;
        }
        return std::make_pair(text, primitives);
    };

    const auto normal = draws();
    EXPECT_GT(normal.first, 0u);        // the magazine's pocket numbers
    EXPECT_EQ(normal.second, 1u);       // the trace

    controller->SetMeasureMode(1);
    // Measuring hides both the pocket numbers and the trace.
    EXPECT_EQ(draws(), std::make_pair(std::size_t{0}, std::size_t{0}));
    controller->SetMeasureMode(0);

    controller->SetInstantMode(1);
    // Instant mode hides the pocket numbers but keeps the trace.
    EXPECT_EQ(draws(), std::make_pair(std::size_t{0}, std::size_t{1}));
    controller->SetInstantMode(0);

    controller->SetShowTrace(0);
    EXPECT_EQ(draws().second, 0u);
}

TEST_F(FrameUpdateTest, MeasuringMarksAreDrawnOverTheStockOnlyInMeasureMode)
{
    StockFixture stock(BlockInfo(100.0f, 50.0f, 100.0f, 20, 0.5f));
    ASSERT_TRUE(stock.built);
    // Moving the stock into the controller hands over ownership but not the object's place, so
    // this reference stays good until the stock is removed.
    const CMachineWorkpiece& body = *stock.stock;
    controller->SetStock(std::move(stock.stock));
    controller->Measure().Begin(0);
    // The ray starts far above the stock and points straight down, so it meets the top near the
    // middle.
    ASSERT_TRUE(controller->Measure().PickAlongRay(body, D3DXVECTOR3(1.0f, 1000.0f, 1.0f),
                                                   D3DXVECTOR3(0.0f, -1.0f, 0.0f)));
    const auto draw = [&] {
        RecordingDrawSink sink;
        controller->OnRender(sink);
        return sink.records;
    };
    const auto isMarker = [](const RecordingDrawSink::Record& r) {
        return r.call == RecordingDrawSink::Call::Primitives;
    };

    const auto normal = draw();
    // The point is already picked, so it is the mode alone that keeps its marks from being drawn.
    EXPECT_EQ(std::count_if(normal.begin(), normal.end(), isMarker), 0);

    controller->SetMeasureMode(1);
    const auto records = draw();
    // Searched from the back to find the last stock face drawn. The base() of the reverse iterator
    // then points to the record just after that face.
    const auto lastFace = std::find_if(records.rbegin(), records.rend(), [](const auto& r) {
        return r.call == RecordingDrawSink::Call::StockFace;
    });
    ASSERT_NE(lastFace, records.rend());
    // The marks come after the stock, under the stock's own world matrix.
    const auto marks = lastFace.base();
    EXPECT_EQ(std::count_if(marks, records.end(), isMarker), 3);
    // The first world matrix set after the stock is the one the marks are drawn under.
    const auto world = std::find_if(marks, records.end(),
                                    [](const auto& r) { return r.call == RecordingDrawSink::Call::World; });
    ASSERT_NE(world, records.end());
    // Compared byte for byte: the marks must use the very same matrix, not one that is merely
    // close.
    EXPECT_EQ(std::memcmp(&world->world, &body.GetWorld(), sizeof(D3DXMATRIX)), 0);
    controller->SetMeasureMode(0);
    controller->SetStock(nullptr);
}

}  // namespace
