// The model inspection tool on the skinned fixture, as a whole output.
#include "model_fixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace {

// Error output is merged into the result, so a test can look for messages too. When popen fails
// the loop is skipped and the text stays empty; the exit status is not looked at.
std::string RunTool(const std::string& arguments) {
    const std::string command = std::string(NCSIM_BIN_DIR) + "/xmeshinfo " + arguments + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 256> buffer{};
    while (pipe && std::fgets(buffer.data(), buffer.size(), pipe.get())) out += buffer.data();
    return out;
}

TEST(XMeshInfo, PrintsFramesMeshesBoundsSetsAndSearches) {
    const std::string out = RunTool(engine_test::XFixture("skinned.x").string() + " --find BONE --find body --find nope");
    // The last three lines answer the --find options in their order: BONE finds Bone, so case is
    // ignored, and nope gives none. In the B line, 0.707107 is sqrt(0.25 + 0.25).
    EXPECT_EQ(out,
              "F 0 Body 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1\n"
              "C 1 1\n"
              "S 0 1 -\n"
              "F 1 Bone 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1\n"
              "B 0.5 0.5 0 0.707107\n"
              "A Wave\n"
              "A Rest\n"
              "Bone\n"
              "Body\n"
              "none\n");
}

TEST(XMeshInfo, ReportsAFileItCannotLoad) {
    const std::string out = RunTool(engine_test::XFixture("truncated.x").string());
    EXPECT_NE(out.find("cannot load"), std::string::npos);
}

}  // namespace
