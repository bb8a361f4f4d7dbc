// stock_cut_demo as a developer runs it from the program folder.
#include <gtest/gtest.h>

#include "../../../engine/tests/run_tool.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <testing/temp_dir.h>

namespace {

using engine_test::runTool;

// Judges the tool by its exit code and printed text alone. The tip moves from (0, 45, 0) to (30,
// 45, 0) through a block 50 high, so the lowest height reported must be 45.
TEST(stock_cut_demo, FlatCutAlongTheTop) {
    const auto run = runTool("stock_cut_demo", "--block 100x50x100 --flat 10 --path \"0,45,0;30,45,0\"");
    ASSERT_EQ(run.exitCode(), 0) << run.output;
    EXPECT_NE(run.output.find("min 45.000000\n"), std::string::npos) << run.output;
    long lowered = 0;
    // sscanf matches from the first character, so this also requires the output to open with
    // "lowered"; a result of 1 means the number after it was read.
    ASSERT_EQ(std::sscanf(run.output.c_str(), "lowered %ld", &lowered), 1) << run.output;
    EXPECT_GT(lowered, 0);
}

TEST(stock_cut_demo, BallOnACylinderAndTheHeightDump) {
    testing_support::TempDir dir;
    const std::string dump = (dir.path() / "heights.txt").string();
    const auto run = runTool("stock_cut_demo", "--cylinder 20x30 --split 2 --quality 2 --ball 6 --path \"0,25,0\" "
                                               "--dump-heights " + dump);
    ASSERT_EQ(run.exitCode(), 0) << run.output;
    EXPECT_NE(run.output.find("min 25.000000\n"), std::string::npos) << run.output;
    std::ifstream in(dump);
    std::stringstream text;
    text << in.rdbuf();
    // The dump has to begin with the first top tile. Radius 20 gives a square 40 wide, split 2
    // makes tiles of 20, and quality 2 gives 10 cells each way.
    const std::string heights = text.str();
    // Four top tiles, refined (the circle crosses each), then four walls.
    EXPECT_EQ(heights.rfind("face CCircularFace 10 10\n", 0), 0u) << heights.substr(0, 200);
    EXPECT_NE(heights.find("face CSideFace "), std::string::npos);
    // The newlines on both sides match a whole line, so an untouched height of 30 and the tip
    // height of 25 must each stand in the dump.
    EXPECT_NE(heights.find("\n30.000000\n"), std::string::npos);
    EXPECT_NE(heights.find("\n25.000000\n"), std::string::npos);
}

// Each argument list breaks one rule: a missing part, too few numbers, a value out of range, an
// unknown option or an option without its value. Exit code 2 with the usage text is kept for
// these, while 1 means well-formed input that could not be carried out.
TEST(stock_cut_demo, BadUsageExitsWithTwo) {
    for (const char* arguments : {"", "--block 100x50 --flat 10 --path \"0,45,0\"",
                                  "--block 100x50x100 --path \"0,45,0\"", "--block 100x50x100 --flat 10",
                                  "--block 100x50x100 --flat -1 --path \"0,45,0\"",
                                  "--block 100x50x100 --flat 10 --path \"0,45\"",
                                  "--block 100x50x100 --flat 10 --path \"0,45,0\" --split 0",
                                  "--block 100x50x100 --flat 10 --path \"0,45,0\" --quality 0",
                                  "--block 100x50x100 --flat 10 --path \"0,45,0\" --frobnicate 1",
                                  "--block 100x50x100 --flat 10 --path"}) {
        const auto run = runTool("stock_cut_demo", arguments);
        EXPECT_EQ(run.exitCode(), 2) << arguments << "\n" << run.output;
        EXPECT_NE(run.output.find("usage:"), std::string::npos) << arguments;
    }
    // Well formed, but no stock can be built from it.
    const auto huge = runTool("stock_cut_demo", "--block 100000x50x100000 --quality 0.01 --flat 10 --path \"0,45,0\"");
    // Cells of 0.01 over 100000 would need ten million steps along each side.
    EXPECT_EQ(huge.exitCode(), 1) << huge.output;
}

}  // namespace

namespace {

TEST(stock_cut_demo_wp_file, WriteThenReadKeepsTheCut) {
    testing_support::TempDir dir;
    const std::string wp = (dir.path() / "cut.wp").string();
    const std::string again = (dir.path() / "again.wp").string();
    const auto cut = runTool("stock_cut_demo", "--block 40x30x40 --split 2 --quality 2 --flat 6 --path \"0,25,0\" "
                                               "--write " + wp);
    ASSERT_EQ(cut.exitCode(), 0) << cut.output;
    const auto read = runTool("stock_cut_demo", "--read " + wp + " --write " + again);
    ASSERT_EQ(read.exitCode(), 0) << read.output;
    // Split 2 gives 4 top tiles and 2 walls on each of 4 sides, hence 12 faces.
    EXPECT_NE(read.output.find("min 25.000000\nfaces 12\n"), std::string::npos) << read.output;
    // Comparing the files byte for byte also catches a loss that the printed summary would not
    // show.
    EXPECT_EQ(testing_support::TempDir::read(wp), testing_support::TempDir::read(again));
}

TEST(stock_cut_demo_wp_file, DamagedFileIsRejected) {
    testing_support::TempDir dir;
    const auto bad = dir.write("bad.wp", std::string(100, '\0'));
    const auto run = runTool("stock_cut_demo", "--read " + bad.string());
    EXPECT_EQ(run.exitCode(), 1) << run.output;
    EXPECT_EQ(run.output.rfind("rejected: ", 0), 0u) << run.output;
    // The damaged file alone gives 1, so 2 here shows that the conflicting options decide the
    // result.
    const auto both = runTool("stock_cut_demo", "--read " + bad.string() + " --block 1x1x1");
    EXPECT_EQ(both.exitCode(), 2) << both.output;
}

}  // namespace
