// engine_viewer as a developer runs it: the lit-triangle scene at a given
// size, the renderer named, the screenshot showing the triangle on the
// clear colour.
#include "gl_test_support.h"
#include "run_tool.h"

#include <testing/temp_dir.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

engine_test::ToolRun runViewer(const std::string& arguments) {
    return engine_test::runTool("engine_viewer", arguments);
}

// A binary PPM as 0xRRGGBB pixels.
std::vector<std::uint32_t> readPpm(const std::string& file, int& width, int& height) {
    std::ifstream in(file, std::ios::binary);
    std::string magic;
    int maximum = 0;
    in >> magic >> width >> height >> maximum;
    in.get();
    std::vector<std::uint32_t> pixels;
    if (magic != "P6" || maximum != 255) return pixels;
    for (int i = 0; i < width * height; ++i) {
        unsigned char rgb[3];
        if (!in.read(reinterpret_cast<char*>(rgb), 3)) return {};
        pixels.push_back((rgb[0] << 16) | (rgb[1] << 8) | rgb[2]);
    }
    return pixels;
}

TEST(EngineViewer, LitTriangleScreenshotShowsTheTriangleOnTheClearColour) {
    SKIP_WITHOUT_GL();
    testing_support::TempDir dir;
    const std::string shot = (dir.path() / "shot.ppm").string();
    const engine_test::ToolRun run = runViewer("--scene lit-triangle --size 320x240 --frames 3 --screenshot " + shot);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("renderer: "), std::string::npos) << run.output;
    int width = 0, height = 0;
    const auto pixels = readPpm(shot, width, height);
    ASSERT_EQ(width, 320);
    ASSERT_EQ(height, 240);
    ASSERT_EQ(pixels.size(), 320u * 240u);
    EXPECT_EQ(pixels[2 * 320 + 2], 0x2D32AAu);
    // Light along +z on a face turned to -z: full red diffuse at the centre.
    EXPECT_TRUE(engine_test::colourNear(pixels[130 * 320 + 160], 0xFF0000u));
}

TEST(EngineViewer, TextSceneDrawsTheLineOnItsPanel) {
    SKIP_WITHOUT_GL();
    testing_support::TempDir dir;
    const std::string shot = (dir.path() / "text.ppm").string();
    const engine_test::ToolRun run = runViewer("--scene text --text 'Spindle 主轴' --frames 2 --screenshot " + shot);
    ASSERT_EQ(run.status, 0) << run.output;
    int width = 0, height = 0;
    const auto pixels = readPpm(shot, width, height);
    ASSERT_EQ(width, 800);
    ASSERT_EQ(height, 600);
    ASSERT_EQ(pixels.size(), 800u * 600u);
    const auto at = [&](int x, int y) { return pixels[std::size_t(y) * 800 + x]; };
    // The pale panel reaches two pixels left of and above (100, 50)-(300, 70).
    EXPECT_TRUE(engine_test::colourNear(at(295, 66), 0xFFFFE1u));
    EXPECT_TRUE(engine_test::colourNear(at(99, 49), 0xFFFFE1u, 8) || engine_test::colourNear(at(99, 49), 0u, 8));
    EXPECT_EQ(at(302, 60), 0x2D32AAu);
    EXPECT_EQ(at(150, 80), 0x2D32AAu);
    // Dark glyph pixels inside the panel, in its left part only.
    int dark = 0, darkRight = 0;
    for (int y = 50; y < 70; ++y)
        for (int x = 100; x < 298; ++x)
            if (engine_test::colourNear(at(x, y), 0u, 90)) ++(x < 220 ? dark : darkRight);
    EXPECT_GT(dark, 30);
    EXPECT_EQ(darkRight, 0);
}

// The tree scene: both blocks drawn by the redraw thread on the clear colour.
TEST(EngineViewer, TreeSceneDrawsBothNodesOnTheRedrawThread) {
    SKIP_WITHOUT_GL();
    testing_support::TempDir dir;
    const std::string shot = (dir.path() / "tree.ppm").string();
    const engine_test::ToolRun run = runViewer("--scene tree --frames 60 --screenshot " + shot);
    ASSERT_EQ(run.exitCode(), 0) << run.output;
    EXPECT_NE(run.output.find("frame 60\n"), std::string::npos) << run.output;
    int width = 0, height = 0;
    const auto pixels = readPpm(shot, width, height);
    ASSERT_EQ(pixels.size(), 320u * 240u);
    EXPECT_EQ(pixels[2 * 320 + 2], 0x2D32AAu);
    const std::uint32_t table = pixels[110 * 320 + 160];
    const std::uint32_t machine = pixels[150 * 320 + 160];
    EXPECT_NE(table, 0x2D32AAu);
    EXPECT_NE(machine, 0x2D32AAu);
    EXPECT_GT((table >> 16) & 0xFF, table & 0xFF);  // the red table above the grey machine
    EXPECT_NE(table, machine);
}

// The frame rate and the triad are drawn in the bottom-right 80 x 60 corner.
TEST(EngineViewer, TreeSceneShowsTheFrameRateAndTriadBottomRight) {
    SKIP_WITHOUT_GL();
    testing_support::TempDir dir;
    const std::string shot = (dir.path() / "tree.ppm").string();
    ASSERT_EQ(runViewer("--scene tree --frames 60 --screenshot " + shot).exitCode(), 0);
    int width = 0, height = 0;
    const auto pixels = readPpm(shot, width, height);
    ASSERT_EQ(pixels.size(), 320u * 240u);
    int drawn = 0;
    for (int y = height - 60; y < height; ++y)
        for (int x = width - 80; x < width; ++x) drawn += pixels[static_cast<std::size_t>(y * width + x)] != 0x2D32AAu;
    EXPECT_GT(drawn, 20);
}

TEST(EngineViewer, RejectsAnUnknownSceneAndABadSize) {
    EXPECT_NE(runViewer("--scene teapot --size 320x240 --frames 1").status, 0);
    EXPECT_NE(runViewer("--scene lit-triangle --size 320 --frames 1").status, 0);
}

}  // namespace
