// Golden traces: nctrace's output for small programs, kept beside them as
// <name>.trace. Set NCTRACE_UPDATE_GOLDEN=1 to write the current output as
// the new golden files (then review the difference). In that mode no golden
// test passes: each reports its rewritten file, as a skip when the content
// stayed the same and as a failure when it changed, so a run with the
// variable left set cannot look green.
#include "nctrace_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct TraceCase {
    const char* name;
    const char* options;
    int exitCode;
};

const TraceCase kCases[] = {
    {"square", "", 0},
    {"incremental", "", 0},
    {"start_line", "--start 3 --at 1 2 3", 0},
    {"block_skip", "--path", 0},
    {"goto", "", 0},
    {"while", "--path", 0},
    {"unknown_code", "--path --lang en", 1},
    {"rounding", "--path", 0},
    {"tool_change", "--path", 0},
    {"reference_return", "--path", 0},
    {"m98_repeat", "--path", 0},
    {"g65_args", "--path", 0},
    {"g66_modal", "--path", 0},
    {"scaling", "--path", 0},
    {"mirror", "--path", 0},
    {"rotation", "--path", 0},
    {"polar", "--path", 0},
    {"arcs_xy", "--path", 0},
    {"arcs_zx", "--path", 0},
    {"arcs_yz", "--path", 0},
    {"comp_pocket", "--path", 0},
};

fs::path TraceFolder() {
    return fs::path(NCSIM_SOURCE_DIR) / "interpreter" / "tests" / "data" / "trace";
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class GoldenTrace : public ::testing::TestWithParam<TraceCase> {};

TEST_P(GoldenTrace, MatchesItsGoldenFile) {
    const TraceCase& c = GetParam();
    const fs::path program = TraceFolder() / (std::string(c.name) + ".nc");
    const fs::path golden = TraceFolder() / (std::string(c.name) + ".trace");
    int status = 0;
    const std::string output = RunNctrace(c.options, program, status);
    EXPECT_EQ(status, c.exitCode);
    if (std::getenv("NCTRACE_UPDATE_GOLDEN") != nullptr) {
        const bool changed = !fs::exists(golden) || ReadText(golden) != output;
        std::ofstream out(golden, std::ios::binary);
        out << output;
        out.close();
        ASSERT_TRUE(out) << "cannot write " << golden.string();
        if (changed) FAIL() << "golden rewritten with new content: " << golden.string() << " (review the difference)";
        GTEST_SKIP() << "golden rewritten: " << golden.string();
    }
    ASSERT_TRUE(fs::exists(golden)) << golden;
    EXPECT_EQ(output, ReadText(golden));
}

INSTANTIATE_TEST_SUITE_P(Programs, GoldenTrace, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TraceCase>& info) { return std::string(info.param.name); });

TEST(TraceTool, RefusesBadUsageAndMissingFiles) {
    int status = 0;
    RunNctrace("--lang fr", TraceFolder() / "square.nc", status);
    EXPECT_EQ(status, 2);
    RunNctrace("--at 1 2", TraceFolder() / "square.nc", status);
    EXPECT_EQ(status, 2);
    RunNctrace("", TraceFolder() / "no_such_program.nc", status);
    EXPECT_EQ(status, 2);
    RunNctrace("--data", TraceFolder() / "square.nc", status);
    EXPECT_EQ(status, 2);
}

TEST(TraceTool, ReportsTheProgrammedEndPointsAndFeedsAndEndsWithStopAuto) {
    int status = 0;
    const std::string output = RunNctrace("", TraceFolder() / "square.nc", status);
    ASSERT_EQ(status, 0);
    std::istringstream lines(output);
    std::string line;
    std::string last;
    int moves = 0;
    while (std::getline(lines, line)) {
        last = line;
        std::istringstream fields(line);
        std::string tag;
        int n = 0, index = 0, kind = 0;
        double v[13] = {};
        fields >> tag >> n >> index >> kind;
        for (double& value : v) fields >> value;
        ASSERT_EQ(tag, "M");
        if (kind != 1 && kind != 2) continue;
        ++moves;
        // A straight move in the first work system without offsets: the
        // path point is the programmed end point.
        EXPECT_EQ(v[3], v[0]) << line;
        EXPECT_EQ(v[4], v[1]) << line;
        EXPECT_EQ(v[5], v[2]) << line;
        EXPECT_EQ(v[12], kind == 1 ? 3000.0 : (index == 3 ? 200.0 : 500.0)) << line;
    }
    EXPECT_EQ(moves, 8);
    EXPECT_EQ(last.rfind("M 0 0 15 0.000000 0.000000 0.000000 -100.000000 ", 0), 0u) << last;
}

}  // namespace
