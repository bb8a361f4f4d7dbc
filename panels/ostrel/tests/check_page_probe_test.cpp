// The CHECK screen as panelprobe shows it on the real controller: a program
// of the shipped sample data runs in MEM mode from cycle start, and the last
// dump of the screen holds its final positions.
#include <testing/command_output.h>
#include <testing/temp_dir.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// O0001 faces a block and ends at X60 Y40 with M30. The machine is
// referenced first, the feeds run twenty times over so that the run takes
// seconds, and the O search opens the program (a fresh data folder has no
// last opened program).
constexpr const char* kScript = R"(key POWER_ON
key REF
ext 84 1
wait 500
ext 84 0
ext 86 1
wait 500
ext 86 0
ext 88 1
wait 500
ext 88 0
key AUTO
key PROG
key O
key 1
key DOWN
key SOFTPREV
key SOFT2   # CHECK
key SOFT1   # ABS
feed 2000
key START
waitrun 120000
wait 300
dump
)";

std::vector<std::string> Split(const std::string& text, const std::string& separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size())
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The cells of a dumped block, by the widget's object name, from the text
// after the last dump: rows of cells, each cell trimmed.
std::vector<std::vector<std::string>> LastBlockCells(const std::string& output, const std::string& name)
{
    const std::size_t lastDump = output.rfind("\nDUMP ");
    if (lastDump == std::string::npos)
        return {};
    std::istringstream lines(output.substr(lastDump));
    const std::string prefix = " " + name + " \"";
    for (std::string line; std::getline(lines, line);) {
        const std::size_t at = line.find(prefix);
        if (line.rfind("W ", 0) != 0 || at == std::string::npos || line.back() != '"')
            continue;
        std::vector<std::vector<std::string>> rows;
        const std::string text = line.substr(at + prefix.size(), line.size() - at - prefix.size() - 1);
        for (const std::string& row : Split(text, " / ")) {
            rows.emplace_back();
            for (const std::string& cell : Split(row, "|"))
                rows.back().push_back(Trimmed(cell));
        }
        return rows;
    }
    return {};
}

TEST(CheckPageProbe, SampleProgramRunsFromCycleStartToItsFinalPositions)
{
    const testing_support::TempDir folder("check-page-probe");
    const auto script = folder.write("script.txt", kScript);
    const std::string command = "XDG_DATA_HOME='" + (folder.path() / "data").string() + "' HOME='" +
                                (folder.path() / "home").string() + "' " + PANELPROBE + " --plugin " + OSTREL_MODULE +
                                " --con real --script '" + script.string() + "'";
    const testing_support::CommandOutput run = testing_support::RunCommand(command);
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_NE(run.output.find("\nRUN ENDED\n"), std::string::npos) << run.output;

    // The position block (998): absolute and distance to go, one axis a row.
    const auto positions = LastBlockCells(run.output, "998");
    ASSERT_EQ(positions.size(), 4u) << run.output;
    EXPECT_EQ(positions[0], (std::vector<std::string>{"(ABSOLUTE)", "(DISTOGO)"}));
    EXPECT_EQ(positions[1], (std::vector<std::string>{"X", "60.000", "X", "0.000"}));
    EXPECT_EQ(positions[2], (std::vector<std::string>{"Y", "40.000", "Y", "0.000"}));
    ASSERT_EQ(positions[3].size(), 4u);
    EXPECT_EQ(positions[3][3], "0.000");
    // The value block (996) ends on the program's last M code.
    const auto values = LastBlockCells(run.output, "996");
    ASSERT_EQ(values.size(), 3u) << run.output;
    ASSERT_GE(values[2].size(), 2u);
    EXPECT_EQ(values[2][values[2].size() - 2], "M");
    EXPECT_EQ(values[2].back(), "30");
}

}  // namespace
