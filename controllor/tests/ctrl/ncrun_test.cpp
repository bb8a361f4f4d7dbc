// The developer tool ncrun, run as a user runs it: a program on the headless
// controller, its notifications printed, its exit status telling how the run
// ended.
#include <testing/temp_dir.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ToolRun {
    int status = -1;
    std::vector<std::string> lines;
};

// Runs ncrun of the program folder (the built one unless given) with its
// output; with errors, the lines it writes to standard error are included.
ToolRun RunNcrun(const std::string& arguments, bool errors = false,
                 const std::string& programFolder = NCSIM_BIN_DIR)
{
    ToolRun run;
    const std::string command = programFolder + "/ncrun " + arguments + (errors ? " 2>&1" : " 2>/dev/null");
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::string output;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, n);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        run.lines.push_back(line);
    return run;
}

// Index of the first line equal to text at or after from; -1 when none.
int Find(const std::vector<std::string>& lines, const std::string& text, int from = 0)
{
    for (int i = from; i < static_cast<int>(lines.size()); ++i)
        if (lines[static_cast<std::size_t>(i)] == text)
            return i;
    return -1;
}

class NcrunTest : public ::testing::Test {
protected:
    std::string Program(const std::string& text) const { return folder.write("O0001.cnc", text).string(); }

    testing_support::TempDir folder{"ncsim-ncrun"};
};

// Without --data the tool runs on the shipped data of the default control,
// whose G54 puts the work zero over the table's centre.
TEST_F(NcrunTest, AProgramRunsToM30OnTheShippedOffsetsAndTheNotificationsComeInOrder)
{
    const ToolRun run = RunNcrun(Program("O0001\nG90 G54 G01 X10 Y5 F600\nM30\n"));
    EXPECT_EQ(run.status, 0);
    ASSERT_GE(run.lines.size(), 3u);
    EXPECT_EQ(run.lines.front(), "N 1336 1 1");
    const int m5 = Find(run.lines, "N 1341 5 0");
    const int m30 = Find(run.lines, "N 1341 30 0", m5 + 1);
    const int parts = Find(run.lines, "N 1347 1 0", m30 + 1);
    EXPECT_GE(m5, 0);
    EXPECT_GT(m30, m5);
    EXPECT_GT(parts, m30);
    const int stopped = Find(run.lines, "N 1336 0 1");
    EXPECT_GE(stopped, 0);
    EXPECT_LT(stopped, parts);
    const std::size_t n = run.lines.size();
    EXPECT_EQ(run.lines[n - 3].rfind("POS 10.000 5.000 ", 0), 0u) << run.lines[n - 3];
    EXPECT_EQ(run.lines[n - 2], "PARTS 1");
    EXPECT_EQ(run.lines[n - 1].rfind("TIME ", 0), 0u);
}

TEST_F(NcrunTest, AMovePastTheTravelEndsWithAnAlarmLineAndStatus1)
{
    // G54 lies 420 below the plus end of X, so X500 is 80 past it.
    const ToolRun run = RunNcrun("--lang en " + Program("O0001\nG90 G54 G01 X500 F6000\nM30\n"));
    EXPECT_EQ(run.status, 1);
    const std::string raised = "N 1335 " + std::to_string(1 << 16 | 6) + " X+ travel limit";
    EXPECT_GE(Find(run.lines, raised), 0);
    EXPECT_GE(Find(run.lines, "PARTS 0"), 0);
}

// The same move is in reach on the shipped offsets and past the travel on a
// data folder whose G54 lies near the plus end: --data is the one read.
TEST_F(NcrunTest, TheDataFolderGivenIsTheOneWhoseOffsetsCount)
{
    std::string partZero(7 * 3 * sizeof(double), '\0');
    const double g54[3] = {-15.0, -10.0, -300.0};
    std::memcpy(&partZero[3 * sizeof(double)], g54, sizeof g54);
    folder.write("0imd/partzero.dat", partZero);
    folder.write("0imd/variables.txt", "");
    const std::string program = Program("O0001\nG90 G54 G01 X300 F6000\nM30\n");

    EXPECT_EQ(RunNcrun(program).status, 0);
    const ToolRun run = RunNcrun("--lang en --data " + (folder.path() / "0imd").string() + " " + program);
    EXPECT_EQ(run.status, 1);
    EXPECT_GE(Find(run.lines, "N 1335 " + std::to_string(1 << 16 | 6) + " X+ travel limit"), 0);
}

TEST_F(NcrunTest, InstantModeWritesTheTimeReport)
{
    const std::string report = (folder.path() / "report.txt").string();
    // The estimate starts at the machine zero; the shipped G54 lies 420 below
    // it in X, so work X-580 is 1000 away.
    const ToolRun run = RunNcrun("--instant " + report + " " + Program("O0001\nG90 G54 G01 X-580 F1000\nM30\n"));
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(testing_support::TempDir::read(report).find("00H01M00S"), std::string::npos);
    EXPECT_EQ(run.lines.back(), "TIME 00H01M00S");
}

// Contains a line starting with text.
bool HasLineStarting(const std::vector<std::string>& lines, const std::string& text)
{
    for (const std::string& line : lines)
        if (line.rfind(text, 0) == 0)
            return true;
    return false;
}

// The spindle's spin runs beside the motion and must not count into its time:
// 100 mm at 600 mm/min is 10 s on every run.
TEST_F(NcrunTest, TheRunTimeOfAProgramThatStartsTheSpindleIsTheMotionsOwn)
{
    const std::string program = Program("O0001\nM03 S1000\nG91 G01 X100 F600\nM05\nM30\n");
    std::string first;
    for (int i = 0; i < 3; ++i) {
        const ToolRun run = RunNcrun(program);
        EXPECT_EQ(run.status, 0);
        ASSERT_FALSE(run.lines.empty());
        if (i == 0)
            first = run.lines.back();
        EXPECT_EQ(run.lines.back(), first) << "run " << i;
    }
    EXPECT_EQ(first, "TIME 00H00M10S");
}

// A dwell of some 30 years on the manual clock: nothing moves, and the run
// is stopped after a while of real time.
TEST_F(NcrunTest, ARunInWhichNothingMovesIsStoppedWithAMessage)
{
    const ToolRun run = RunNcrun(Program("O0001\nG04 X1000000000\nG91 G01 X10 F600\nM30\n"), true);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(HasLineStarting(run.lines, "ncrun: nothing has moved for 10 s")) << run.lines.size();
    ASSERT_GE(run.lines.size(), 3u);
    EXPECT_EQ(run.lines[run.lines.size() - 3].rfind("POS 0.000 0.000 ", 0), 0u);
}

// A program folder of its own, whose config.ini a test writes: ncrun copied
// into it, everything else the built folder's.
class NcrunConfigTest : public NcrunTest {
protected:
    static void SetUpTestSuite()
    {
        namespace fs = std::filesystem;
        shared = std::make_unique<testing_support::TempDir>("ncsim-ncrun-prog");
        const fs::path built(NCSIM_BIN_DIR);
        for (const fs::directory_entry& entry : fs::directory_iterator(built)) {
            const fs::path name = entry.path().filename();
            if (name == "config.ini")
                continue;
            if (name == "ncrun")
                fs::copy_file(entry.path(), shared->path() / name);
            else
                fs::create_symlink(entry.path(), shared->path() / name);
        }
        shippedConfig = testing_support::TempDir::read((built / "config.ini").string());
    }
    static void TearDownTestSuite() { shared.reset(); }

    // The shipped config.ini with one line of the machine section replaced
    // (removed when by is empty).
    static void WriteConfig(const std::string& line, const std::string& by)
    {
        std::string text = shippedConfig;
        const std::size_t at = text.find("\n" + line + "\n");
        ASSERT_NE(at, std::string::npos) << line;
        text.replace(at + 1, line.size() + 1, by.empty() ? "" : by + "\n");
        shared->write("config.ini", text);
    }

    static inline std::unique_ptr<testing_support::TempDir> shared;
    static inline std::string shippedConfig;
};

TEST_F(NcrunConfigTest, AnUnusableRapidOrTravelRunsOnTheDefaultAfterSayingSo)
{
    const std::string program = Program("O0001\nG90 G54 G00 X10 Y5\nG91 G28 X0\nG90 G00 X10\nM30\n");
    const struct {
        const char* line;
        const char* by;
    } cases[] = {
        {"rapidtraverse=10000", "rapidtraverse=0"},   {"rapidtraverse=10000", "rapidtraverse=-5"},
        {"rapidtraverse=10000", "rapidtraverse=nan"}, {"rapidtraverse=10000", "rapidtraverse=1e300"},
        {"rapidtraverse=10000", ""},                  {"xmax=500", "xmax=nan"},
        {"xmax=500", "xmax=-500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(*c.by ? c.by : "rapidtraverse missing");
        WriteConfig(c.line, c.by);
        const ToolRun run = RunNcrun("--lang en " + program, true, shared->path().string());
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(HasLineStarting(run.lines, "BOX ")) << "no message";
        bool told = false;
        for (const std::string& line : run.lines)
            told = told || line.find("config.ini is missing or not valid") != std::string::npos;
        EXPECT_TRUE(told);
        ASSERT_GE(run.lines.size(), 3u);
        EXPECT_EQ(run.lines[run.lines.size() - 3].rfind("POS 10.000 5.000 ", 0), 0u) << run.lines[run.lines.size() - 3];
    }
}

TEST_F(NcrunTest, BadUsageGivesStatus2)
{
    for (const char* arguments : {"", "--lang de x.cnc", "--bogus x.cnc", "a.cnc b.cnc", "/no/such/program.cnc"}) {
        SCOPED_TRACE(arguments);
        EXPECT_EQ(RunNcrun(arguments).status, 2);
    }
}

}  // namespace
