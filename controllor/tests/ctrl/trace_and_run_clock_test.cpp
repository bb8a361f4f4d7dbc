/*
 * Checks the drawn tool path and the run clock through recorders that stand in for the graphics
 * device and the system window. A trace collects vertices, turns them into drawable lines on
 * Rebuild or takes a ready set through Create and Fill, and then renders into a sink whose calls
 * are compared. The clock tests feed in move times and frame times and read the report or the
 * texts posted to the window. The host links and the pool of posted strings are shared by the
 * whole process, so the clock fixture clears them around each test.
 */
#include "controller/host_links.h"
#include "controller/posted_string_pool.h"
#include "controller/trace/run_clock.h"
#include "controller/trace/trace_lines.h"

#include <controllor/con.h>
#include <controllor/messages.h>
#include <testing/recording_draw_sink.h>
#include <testing/recording_window.h>

#include <gtest/gtest.h>

#include <string>

using recording_window::RecordingWindow;
using testing_support::RecordingDrawSink;

namespace {

// The sink also records state changes such as lighting; this keeps the draw calls alone, in the
// order they were made.
std::vector<RecordingDrawSink::Record> Draws(const RecordingDrawSink& sink)
{
    std::vector<RecordingDrawSink::Record> draws;
    for (const auto& r : sink.records)
        if (r.call == RecordingDrawSink::Call::Primitives)
            draws.push_back(r);
    return draws;
}

TEST(TraceLinesTest, ALineStripOfOnePointHasNoPrimitiveAndDrawsNothing)
{
    CTraceLines trace;
    trace.AddVertex(1.0, 2.0, 3.0, static_cast<std::int32_t>(CTraceLines::kPathColour));
    trace.Rebuild();
    EXPECT_EQ(trace.PrimitiveCount(), 0);
    RecordingDrawSink sink;
    trace.Render(sink);
    // Not even the lighting switch may reach the sink when there is nothing to draw.
    EXPECT_TRUE(sink.records.empty());
    // Machine (x, y, z) is kept as scene (x, z, y).
    ASSERT_EQ(trace.Vertices().size(), 1u);
    EXPECT_EQ(trace.Vertices()[0].y, 3.0f);
    EXPECT_EQ(trace.Vertices()[0].z, 2.0f);
}

TEST(TraceLinesTest, PrimitivesAreCountedByType)
{
    struct Case {
        std::int32_t type;
        std::size_t vertices;
        std::int32_t primitives;
    };
    // A strip of 5 points has 4 lines. A list of 5 makes 2 lines and 7 points make 2 triangles,
    // each with one vertex left over. The empty strip needs care: 0 - 1 in an unsigned size would
    // wrap to a huge count.
    for (const Case& c : {Case{D3DPT_LINESTRIP, 5, 4}, Case{D3DPT_LINELIST, 5, 2}, Case{D3DPT_TRIANGLELIST, 7, 2},
                          Case{D3DPT_LINESTRIP, 0, 0}})
        EXPECT_EQ(TracePrimitiveCount(c.type, c.vertices), c.primitives) << c.type << " " << c.vertices;
}

TEST(TraceLinesTest, ThePathIsDrawnUnlitAsOneStripUnderItsMatrixAndClearedWhole)
{
    CTraceLines trace;
    for (int i = 0; i < 4; ++i)
        trace.AddVertex(i, 0.0, 0.0, 0);
    EXPECT_EQ(trace.PrimitiveCount(), 0);  // nothing drawn until rebuilt
    trace.Rebuild();
    D3DXMATRIX world;
    world._41 = 7.0f;
    trace.SetWorldMatrix(world);
    RecordingDrawSink sink;
    trace.Render(sink);
    const auto draws = Draws(sink);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].primitiveCount, 3u);
    EXPECT_EQ(draws[0].primitiveType, D3DPT_LINESTRIP);
    EXPECT_EQ(draws[0].world._41, 7.0f);
    // Lighting goes off before the first draw and on again after the last, so whatever is drawn
    // next is lit as before.
    EXPECT_EQ(sink.records.front().call, RecordingDrawSink::Call::Lighting);
    EXPECT_FALSE(sink.records.front().on);
    EXPECT_TRUE(sink.records.back().on);

    // Losing the device drops the drawn lines but not the vertices, so the reset brings back all 3
    // lines without new points. Clear drops both.
    trace.OnLostDevice();
    EXPECT_EQ(trace.PrimitiveCount(), 0);
    trace.OnResetDevice();
    EXPECT_EQ(trace.PrimitiveCount(), 3);
    trace.Clear();
    EXPECT_EQ(trace.PrimitiveCount(), 0);
    EXPECT_TRUE(trace.Vertices().empty());
}

TEST(TraceLinesTest, TheFilledCopyAndThePointOverlayNeverReachPastTheVerticesHeld)
{
    CTraceLines trace;
    trace.Create(D3DPT_LINELIST, 3, 1);
    const std::vector<ColouredVertex> five(5);
    trace.Fill(five);  // created for 3: the rest is cut
    // Three vertices of a line list make one line; the third is left over.
    EXPECT_EQ(trace.DrawnLines().vertices.size(), 3u);
    EXPECT_EQ(trace.PrimitiveCount(), 1);
    RecordingDrawSink sink;
    trace.Render(sink);
    const auto draws = Draws(sink);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[1].primitiveType, D3DPT_POINTLIST);
    EXPECT_EQ(draws[1].primitiveCount, 2u);  // count x 2 points, all held

    trace.Create(D3DPT_TRIANGLELIST, 3, 1);
    trace.Fill(std::vector<ColouredVertex>(3));
    RecordingDrawSink pointSink;
    trace.Render(pointSink);
    const auto pointDraws = Draws(pointSink);
    ASSERT_EQ(pointDraws.size(), 2u);
    EXPECT_EQ(pointDraws[1].primitiveCount, 2u);  // 1 x 2 of 3 held
    // Creating for 0 vertices has to forget the triangle filled before.
    trace.Create(D3DPT_LINESTRIP, 0, 1);
    EXPECT_EQ(trace.PrimitiveCount(), 0);
}

// Texts a test leaves unread in the pool are freed at the end, so pool counts in later tests are
// not disturbed.
class RunClockTest : public ::testing::Test {
protected:
    void SetUp() override { HostLinks().Clear(); }
    void TearDown() override
    {
        HostLinks().Clear();
        PostedStringPool().FreeAll();
    }
    CRunClock clock;
};

TEST_F(RunClockTest, TheReportGivesTheEstimateInWholeSecondsAndTheOverride)
{
    // 600 mm/min at override 0.5 is 300 mm/min, or 5 mm/s, which makes 20 s.
    clock.AddMoveTime(600.0, 100.0, 0.5);  // 100 mm at 5 mm/s
    EXPECT_DOUBLE_EQ(clock.Estimate(), 20.0);
    clock.AddMoveTime(0.0, 100.0, 1.0);  // feed 0 adds nothing
    // Override 0 makes the speed 0 just as feed 0 does; dividing by it would spoil the estimate.
    clock.AddMoveTime(600.0, 100.0, 0.0);
    EXPECT_DOUBLE_EQ(clock.Estimate(), 20.0);
    clock.ClearEstimate();
    // 3725.9 s is 1 h, 2 min and 5.9 s; the fraction is cut, not rounded, so the report says 05S.
    // Making the report also sets the estimate back to 0.
    clock.AddDwellTime(3725.9);
    clock.MakeTimeReport(L"O0001", 1.0, {L"程序名称", L"所需时间", L"进给倍率"});
    EXPECT_EQ(std::wstring(clock.Report()), L"程序名称: O0001\r\n所需时间: 01H02M05S\r\n进给倍率: 100%");
    EXPECT_EQ(clock.Estimate(), 0.0);
}

TEST_F(RunClockTest, ALongProgramNameIsCutSoThatTheTimeStillFits)
{
    clock.AddDwellTime(61.0);
    clock.MakeTimeReport(std::wstring(1000, L'N').c_str(), 1.2,
                         {std::wstring(500, L'P'), std::wstring(500, L'T'), std::wstring(500, L'F')});
    const std::wstring report = clock.Report();
    // The length counts the closing null, so one character fewer is text. The labels and the name
    // give way, while the time and the override stay whole.
    EXPECT_EQ(report.size(), CRunClock::kReportLength - 1u);
    EXPECT_NE(report.find(L"00H01M01S"), std::wstring::npos);
    EXPECT_EQ(report.substr(report.size() - 4), L"120%");
}

TEST_F(RunClockTest, WithoutASystemWindowNothingIsPostedOrKept)
{
    // A posted text waits in the pool for its receiver. With no window nobody would fetch it, so
    // the count must not grow.
    const std::size_t before = PostedStringPool().Count();
    clock.UpdateRunTime(1.5);
    clock.ResetRunTime();
    EXPECT_EQ(PostedStringPool().Count(), before);
}

TEST_F(RunClockTest, TheClockPostsOncePerWholeSecondAndCountsEverySecond)
{
    RecordingWindow window(conFree);
    conSetSystemHwnd(window.handle());
    clock.StartRun();
    clock.UpdateRunTime(0.4);  // second 0: first post
    clock.UpdateRunTime(0.4);  // still 0: nothing
    clock.UpdateRunTime(0.4);  // 1.2: second 1
    clock.UpdateRunTime(59.0);  // 60.2: second 0 of minute 1
    clock.UpdateRunTime(3600.0);  // a frame of an hour still counts each second
    window.flush();
    const auto notices = window.notices();
    // Five updates give three notices: the second update stays in second 0, and the last lands on
    // second 0 again.
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(notices[0].id, WM_CON_RUN_TIME);
    EXPECT_EQ(notices[0].wParamText, L"00H00M");
    EXPECT_EQ(notices[0].lParamText, L"00H00M00S");
    EXPECT_EQ(notices[1].lParamText, L"00H00M01S");
    EXPECT_EQ(notices[2].wParamText, L"00H01M");
    EXPECT_EQ(notices[2].lParamText, L"00H01M00S");
    // 3660.2 s shares second 0 with 60.2 s: not posted, but counted with the next.
    clock.UpdateRunTime(1.0);
    // The total is now 3661.2 s, which is 1 h, 1 min and 1.2 s.
    EXPECT_EQ(clock.RunHours(), 1);
    EXPECT_EQ(clock.RunMinutes(), 1);
    clock.ResetRunTime();
    window.flush();
    // A reset posts the zero time at once instead of waiting for the next second.
    EXPECT_EQ(window.notices().back().lParamText, L"00H00M00S");
    EXPECT_EQ(clock.RunMinutes(), 1);  // the counters stay
}

}  // namespace
