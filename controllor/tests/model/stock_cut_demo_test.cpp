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

TEST(stock_cut_demo, FlatCutAlongTheTop) {
    const auto run = runTool("stock_cut_demo", "--block 100x50x100 --flat 10 --path \"0,45,0;30,45,0\"");
    ASSERT_EQ(run.exitCode(), 0) << run.output;
    EXPECT_NE(run.output.find("min 45.000000\n"), std::string::npos) << run.output;
    long lowered = 0;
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
    const std::string heights = text.str();
    // Four top tiles, refined (the circle crosses each), then four walls.
    EXPECT_EQ(heights.rfind("face CCircularFace 10 10\n", 0), 0u) << heights.substr(0, 200);
    EXPECT_NE(heights.find("face CSideFace "), std::string::npos);
    EXPECT_NE(heights.find("\n30.000000\n"), std::string::npos);
    EXPECT_NE(heights.find("\n25.000000\n"), std::string::npos);
}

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
    EXPECT_EQ(huge.exitCode(), 1) << huge.output;
}

}  // namespace
