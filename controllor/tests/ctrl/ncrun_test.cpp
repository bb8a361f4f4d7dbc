// The developer tool ncrun, run as a user runs it: a program on the headless
// controller, its notifications printed, its exit status telling how the run
// ended.
#include "controller/tool_library_file.h"

#include <platform/ini.h>
#include <testing/temp_dir.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct ToolRun {
    int status = -1;
    std::vector<std::string> lines;
};

// Runs ncrun of the program folder (the built one unless given) on a fresh
// user data folder, as a new user's first start, with its output; with
// errors, the lines it writes to standard error are included.
ToolRun RunNcrun(const std::string& arguments, bool errors = false,
                 const std::string& programFolder = NCSIM_BIN_DIR)
{
    ToolRun run;
    const testing_support::TempDir dataHome("ncsim-ncrun-home");
    const std::string command = "XDG_DATA_HOME=" + dataHome.path().string() + " " + programFolder + "/ncrun " +
                                arguments + (errors ? " 2>&1" : " 2>/dev/null");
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
// whose G54 puts the work zero on the centre of the stock's top, over the
// table's centre. A feed move needs a tool in the spindle: T1 is in the
// shipped magazine.
TEST_F(NcrunTest, AProgramRunsToM30OnTheShippedOffsetsAndTheNotificationsComeInOrder)
{
    const ToolRun run = RunNcrun(Program("O0001\nT1 M06\nG90 G54 G01 X10 Y5 F600\nM30\n"));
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
    // G54 lies 400 below the plus end of X, so X500 is 100 past it.
    const ToolRun run = RunNcrun("--lang en " + Program("O0001\nT1 M06\nG90 G54 G01 X500 F6000\nM30\n"));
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
    const std::string program = Program("O0001\nT1 M06\nG90 G54 G01 X300 F6000\nM30\n");

    EXPECT_EQ(RunNcrun(program).status, 0);
    const ToolRun run = RunNcrun("--lang en --data " + (folder.path() / "0imd").string() + " " + program);
    EXPECT_EQ(run.status, 1);
    EXPECT_GE(Find(run.lines, "N 1335 " + std::to_string(1 << 16 | 6) + " X+ travel limit"), 0);
}

TEST_F(NcrunTest, InstantModeWritesTheTimeReport)
{
    const std::string report = (folder.path() / "report.txt").string();
    // The estimate starts at the machine zero; the shipped G54 lies 400 below
    // it in X, so work X-600 is 1000 away.
    const ToolRun run = RunNcrun("--instant " + report + " " + Program("O0001\nG90 G54 G01 X-600 F1000\nM30\n"));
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
    const std::string program = Program("O0001\nT1 M06\nG90 G54 G00 X10 Y5\nG91 G28 X0\nG90 G00 X10\nM30\n");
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

// The control folders that ship starter programs, by machine: a new one
// must be listed here, so that its programs are run too.
const std::set<std::string> kMillingControls = {"ostrel/0imd", "ostrel/mf", "tarvisk/e68m", "vintrel/vintrelm",
                                                "welmarc/21m"};
const std::set<std::string> kTurningControls = {"ostrel/td", "ostrel/tf", "vintrel/vintrelt", "welmarc/21t"};

std::set<std::string> ControlsWithStarterPrograms()
{
    std::set<std::string> controls;
    const fs::path data = fs::path(NCSIM_SOURCE_DIR) / "data";
    for (const auto& maker : fs::directory_iterator(data)) {
        if (!maker.is_directory())
            continue;
        for (const auto& control : fs::directory_iterator(maker.path()))
            if (fs::exists(control.path() / "ProgramFile" / "O0001.cnc"))
                controls.insert(maker.path().filename().string() + "/" + control.path().filename().string());
    }
    return controls;
}

// A new user's first start: with the shipped data, each starter program of
// every milling control runs to its end, with the tools in the magazine,
// their offsets and the work zero on the stock.
TEST_F(NcrunTest, EveryMillingControlsStarterProgramsRunToM30OnTheShippedData)
{
    std::set<std::string> listed = kMillingControls;
    listed.insert(kTurningControls.begin(), kTurningControls.end());
    EXPECT_EQ(ControlsWithStarterPrograms(), listed);
    for (const std::string& control : kMillingControls) {
        for (const char* name : {"O0001", "O0002"}) {
            const fs::path program = fs::path(NCSIM_BIN_DIR) / control / "ProgramFile" / (std::string(name) + ".cnc");
            for (const bool instant : {false, true}) {
                SCOPED_TRACE(control + " " + name + (instant ? " instant" : ""));
                // The run saves the tables in its data folder: a copy of the shipped one.
                const testing_support::TempDir copy("ncsim-ncrun-data");
                const fs::path data = copy.path() / fs::path(control).filename();
                fs::copy(fs::path(NCSIM_BIN_DIR) / control, data, fs::copy_options::recursive);
                const std::string report = (copy.path() / "report.txt").string();
                const ToolRun run = RunNcrun("--lang en --data " + data.string() +
                                             (instant ? " --instant " + report : "") + " " + program.string());
                // Status 0: no alarm, no box (a missing tool shows one).
                EXPECT_EQ(run.status, 0);
                for (const std::string& line : run.lines)
                    EXPECT_NE(line.rfind("N 1335 ", 0), 0u) << line;
                if (!instant) {
                    EXPECT_GE(Find(run.lines, "N 1341 30 0"), 0);
                    EXPECT_GE(Find(run.lines, "PARTS 1"), 0);
                }
            }
        }
    }
}

// The starter programs' G43 H01 and H02 take the lengths of T1 and T2.
TEST(StarterData, EveryMillingControlShipsTheStarterToolsLengthsAsH01AndH02)
{
    const platform::IniFile library(fs::path(NCSIM_BIN_DIR) / "Tool_mill.ini");
    for (const std::string& control : kMillingControls) {
        SCOPED_TRACE(control);
        const std::string bytes = testing_support::TempDir::read(fs::path(NCSIM_BIN_DIR) / control / "offset.dat");
        ASSERT_EQ(bytes.size(), 401u * 4u * sizeof(double));
        for (const int tool : {1, 2}) {
            double length = 0;
            std::memcpy(&length, bytes.data() + tool * 4 * sizeof(double), sizeof length);
            const TOOL_INFO record = ReadToolRecord(library, tool);
            EXPECT_EQ(record.T_TN, tool);
            EXPECT_DOUBLE_EQ(length, record.T_L) << "H0" << tool;
        }
    }
}

// The area a flat tool of that radius sweeps along the segments, on a grid
// of that cell size.
double SweptArea(const std::vector<std::pair<double, double>>& path, double radius, double cell)
{
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const auto& [x, y] : path) {
        minX = std::min(minX, x - radius);
        maxX = std::max(maxX, x + radius);
        minY = std::min(minY, y - radius);
        maxY = std::max(maxY, y + radius);
    }
    long swept = 0;
    for (double x = minX + cell / 2; x < maxX; x += cell)
        for (double y = minY + cell / 2; y < maxY; y += cell)
            for (std::size_t i = 0; i + 1 < path.size(); ++i) {
                const auto [ax, ay] = path[i];
                const auto [bx, by] = path[i + 1];
                const double dx = bx - ax, dy = by - ay;
                const double length2 = dx * dx + dy * dy;
                const double t = length2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / length2, 0.0, 1.0) : 0.0;
                if (std::hypot(x - ax - t * dx, y - ay - t * dy) <= radius) {
                    ++swept;
                    break;
                }
            }
    return static_cast<double>(swept) * cell * cell;
}

// The starter facing program takes off, over the area its tool sweeps, as
// deep as it cuts: the work zero lies on the stock's top and the tool cuts
// where the program says.
TEST_F(NcrunTest, TheFacingStarterProgramRemovesWhatItsPathSweeps)
{
    const fs::path program = fs::path(NCSIM_BIN_DIR) / "ostrel/0imd/ProgramFile/O0001.cnc";
    // The path below the top: the absolute moves at the cutting depth.
    std::istringstream text(testing_support::TempDir::read(program));
    const std::regex word("([XYZ])(-?[0-9.]+)");
    double x = 0, y = 0, z = 100;
    std::vector<std::pair<double, double>> path;
    double depth = 0;
    for (std::string line; std::getline(text, line);) {
        if (line.find("G91") != std::string::npos)
            break;
        if (line.empty() || line[0] == '(')
            continue;
        for (std::sregex_iterator it(line.begin(), line.end(), word), end; it != end; ++it) {
            const double value = std::stod((*it)[2]);
            ((*it)[1] == "X" ? x : (*it)[1] == "Y" ? y : z) = value;
        }
        if (z < 0) {
            path.emplace_back(x, y);
            depth = -z;
        }
    }
    ASSERT_GE(path.size(), 2u);
    ASSERT_GT(depth, 0.0);
    const platform::IniFile library(fs::path(NCSIM_BIN_DIR) / "Tool_mill.ini");
    const double radius = ReadToolRecord(library, 1).T_D / 2;
    ASSERT_GT(radius, 0.0);
    const double expected = SweptArea(path, radius, 0.25) * depth;

    const ToolRun run = RunNcrun("--removed-volume " + program.string());
    EXPECT_EQ(run.status, 0);
    ASSERT_FALSE(run.lines.empty());
    const std::string& last = run.lines.back();
    ASSERT_EQ(last.rfind("REMOVED ", 0), 0u) << last;
    const double removed = std::stod(last.substr(8));
    EXPECT_NEAR(removed, expected, expected * 0.05) << "removed " << removed << " of " << expected;
}

}  // namespace
