// engine_viewer's --uncapped, --shadows and --particles on the tree scene:
// the runs end normally, and the fountain changes the picture above the table.
#include "gl_test_support.h"
#include "run_tool.h"

#include <testing/temp_dir.h>

#include <fstream>
#include <iterator>

namespace {

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ViewerExtras, ShadowsAndParticlesDrawOnTheTreeScene) {
    SKIP_WITHOUT_GL();
    testing_support::TempDir dir;
    const auto plain = dir.path() / "plain.ppm", extras = dir.path() / "extras.ppm";
    auto run = engine_test::runTool("engine_viewer", "--scene tree --frames 90 --uncapped --screenshot " + plain.string());
    ASSERT_EQ(run.exitCode(), 0) << run.output;
    // Paced, so that the drops have had time to rise however fast the machine
    // draws (uncapped, an optimised build ends its frames before they do).
    run = engine_test::runTool("engine_viewer", "--scene tree --frames 90 --shadows --particles "
                                                "--screenshot " + extras.string());
    ASSERT_EQ(run.exitCode(), 0) << run.output;
    EXPECT_NE(run.output.find("frame 90\n"), std::string::npos) << run.output;

    // Binary PPM of 320 x 240: the rows above the table (y 40 to 95) around the centre.
    const std::string a = readFile(plain), b = readFile(extras);
    ASSERT_EQ(a.size(), b.size());
    const std::size_t header = a.size() - 320u * 240u * 3u;
    int changed = 0;
    for (int y = 40; y < 96; ++y)
        for (int x = 130; x < 190; ++x)
            for (int c = 0; c < 3; ++c) {
                const std::size_t at = header + (static_cast<std::size_t>(y) * 320 + x) * 3 + c;
                changed += a[at] != b[at];
            }
    EXPECT_GT(changed, 30);
}

}  // namespace
