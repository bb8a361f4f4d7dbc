// fxcheck on the effect fixtures: techniques listed for a good file, the
// line of the first error for a broken one, exit 1 on any error.
#include "gl_test_support.h"
#include "run_tool.h"

namespace {

// Runs the fxcheck program on effect files and checks its exit code and the lines it prints. The
// fixtures come from the source tree by way of this helper, the shipped effects from the build's
// output directory. Expected lines are searched for as parts of the output, so further lines do no
// harm.
std::string fixture(const char* name) { return std::string(NCSIM_SOURCE_DIR) + "/engine/tests/effects/" + name; }

TEST(Fxcheck, ListsTheTechniquesOfAGoodFile) {
    SKIP_WITHOUT_GL();
    const auto run = engine_test::runTool("fxcheck", fixture("mask.fx"));
    EXPECT_EQ(run.exitCode(), 0) << run.output;
    // The closing newline is part of the search, so a count followed by more text does not match.
    EXPECT_NE(run.output.find("mask.fx: technique RenderMask: 2 passes\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("mask.fx: technique RenderScene: 1 pass\n"), std::string::npos) << run.output;
}

TEST(Fxcheck, ReportsTheFirstErrorWithItsLine) {
    SKIP_WITHOUT_GL();
    const auto run = engine_test::runTool("fxcheck", fixture("mask.fx") + " " + fixture("broken.fx"));
    // One bad file is enough for exit 1, yet the good file before it must still have its
    // techniques listed.
    EXPECT_EQ(run.exitCode(), 1) << run.output;
    EXPECT_NE(run.output.find("mask.fx: technique RenderMask: 2 passes\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("broken.fx: error: line 4: bad value 'MAYBE' for ZENABLE\n"), std::string::npos)
        << run.output;
}

TEST(Fxcheck, ReportsAPassThatDoesNotCompileWithItsFileLine) {
    SKIP_WITHOUT_GL();
    const auto run = engine_test::runTool("fxcheck", fixture("glsl_broken.fx"));
    EXPECT_EQ(run.exitCode(), 1) << run.output;
    // The vertex body's one line is line 5 of the file.
    EXPECT_NE(run.output.find("glsl_broken.fx: error: technique Broken pass P0: vertex: 0:5("), std::string::npos)
        << run.output;
}

TEST(Fxcheck, PassesTheShippedEffects) {
    SKIP_WITHOUT_GL();
    const std::string bin = NCSIM_BIN_DIR;
    const auto run = engine_test::runTool("fxcheck", bin + "/effect/shadowvolume.fx " + bin + "/coolant/sprinkler.fx");
    EXPECT_EQ(run.exitCode(), 0) << run.output;
    // A missing line does not stop the loop, so one run reports every technique that is absent.
    for (const char* line : {"shadowvolume.fx: technique RenderScene: 1 pass\n",
                             "shadowvolume.fx: technique RenderSceneAmbient: 1 pass\n",
                             "shadowvolume.fx: technique RenderShadowVolume: 2 passes\n",
                             "shadowvolume.fx: technique RenderShadowVolume2Sided: 1 pass\n",
                             "sprinkler.fx: technique SprinklerTech: 1 pass\n"})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << run.output;
}

}  // namespace
