// engine_viewer's model scene as a developer runs it on the generated
// machine: the screenshot shows the model, and a click at a frame's
// projected centre prints that frame's name ("none" on empty space).
#include "gl_test_support.h"
#include "model_fixtures.h"
#include "quad_models.h"
#include "run_tool.h"

#include <engine/machine_mesh.h>
#include <engine/mesh_hierarchy.h>
#include <engine/model_camera.h>

#include <testing/temp_dir.h>

#include <QImage>

#include <cstdlib>
#include <sstream>

namespace {

// Runs the viewer on a generated machine and clicks where the test itself works out the frames to
// be. The model is also loaded in this process on a recording device, posed under a camera set up
// like the viewer's, and its frame centres are projected to pixels. Those pixels become click
// arguments, and the viewer must print the matching names in click order. Size and camera have to
// agree with the viewer's, or the clicks land elsewhere.
constexpr int kWidth = 320;
constexpr int kHeight = 240;

// Where the viewer shows the centre of the named frame's box: its camera 0
// sits at the model's initial camera position looking at (0, centre y, 0).
POINT ProjectedCentre(CMachineMesh& model, const wchar_t* frameName) {
    const D3DXVECTOR3 eye = model.GetInitialCameraPosition();
    CModelCamera cameras;
    cameras.CreateCamera(eye, D3DXVECTOR3(0, model.GetSphereCentre().y, 0), D3DXVECTOR3(0, 1, 0), 1.0f, 3000.0f,
                         false, kWidth, kHeight);
    cameras.SetRadius(0);
    cameras.FrameMoveCam(0.0f);
    const _CAMERA& camera = cameras.GetCamera(0);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    // This has to come before the combined matrix is read below. The identity adds no placement of
    // its own to the model.
    model.FrameMove(0.0f, &identity, camera.projection, camera.view);
    auto* frame = static_cast<D3DXFRAME_EXTENDED*>(SearchMesh(model.GetFrame(), frameName));
    // An unknown name gives a point outside the window, so its click cannot hit the frame by
    // chance.
    if (!frame) return POINT{-1, -1};
    D3DXVECTOR3 maximum, minimum, centre;
    frame->GetBBox(maximum, minimum);
    // The middle of the box is still in the frame's own coordinates; the combined matrix then
    // carries it to the world.
    const D3DXVECTOR3 local = (maximum + minimum) * 0.5f;
    D3DXVec3TransformCoord(&centre, &local, &frame->CombinedTransformationMatrix);
    return engine_test::ProjectToScreen(centre, camera.view, camera.projection, kWidth, kHeight);
}

std::string ClickArgument(POINT point) {
    return " --click " + std::to_string(point.x) + "," + std::to_string(point.y);
}

TEST(EngineViewerModel, DrawsTheGeneratedMachineAndNamesTheClickedFrames) {
    SKIP_WITHOUT_GL();
    testing_support::TempDir dir("viewer_model");
    ASSERT_EQ(std::system((std::string(NCSIM_BIN_DIR) + "/modelgen " + dir.path().string()).c_str()), 0);
    const auto file = dir.path() / "viewer_machine.x";

    engine_test::RecordingDeviceRef device;
    CMachineMesh model(device.device);
    ASSERT_TRUE(model.Load(file.wstring().c_str()));
    // Frames whose centres nothing hides (the spindle stands in front of the column's).
    const POINT head = ProjectedCentre(model, L"SpindleHead");
    const POINT table = ProjectedCentre(model, L"Table");
    const POINT base = ProjectedCentre(model, L"Base");

    const std::string shot = (dir.path() / "model.png").string();
    const engine_test::ToolRun run = engine_test::runTool(
        "engine_viewer", "--model " + file.string() + " --size 320x240 --frames 30 --screenshot " + shot +
                             ClickArgument(head) + ClickArgument(POINT{2, 2}) + ClickArgument(table) +
                             ClickArgument(base));
    ASSERT_EQ(run.exitCode(), 0) << run.output;
    EXPECT_NE(run.output.find("frame 30\n"), std::string::npos) << run.output;
    // The names are searched for from the screenshot line onwards, so they must come after it. All
    // four stand in one string, so a swapped or extra line between them fails too.
    const auto clicks = run.output.find("screenshot: " + shot + "\n");
    ASSERT_NE(clicks, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("SpindleHead\nnone\nTable\nBase\n", clicks), std::string::npos) << run.output;

    const QImage image(QString::fromStdString(shot));
    ASSERT_EQ(image.width(), kWidth);
    ASSERT_EQ(image.height(), kHeight);
    // The same pixel was clicked above and had to give "none", so it is known to be empty
    // background.
    const QRgb background = image.pixel(2, 2);
    int drawn = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) drawn += image.pixel(x, y) != background;
    // One percent of the picture, 320 x 240 / 100 = 768 pixels, has to differ from the background.
    EXPECT_GT(drawn, kWidth * kHeight / 100);
}

TEST(EngineViewerModel, RejectsAMissingModelAndClicksWithoutFrames) {
    EXPECT_NE(engine_test::runTool("engine_viewer", "--model /nonexistent/model.x --frames 1").exitCode(), 0);
    EXPECT_NE(engine_test::runTool("engine_viewer", "--model any.x --click 1,2").exitCode(), 0);
    EXPECT_NE(engine_test::runTool("engine_viewer", "--model any.x --frames 1 --click '1;2'").exitCode(), 0);
}

}  // namespace
