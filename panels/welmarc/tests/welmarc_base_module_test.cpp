// The built Welmarc module as a host meets it: exactly the 17 sys*
// functions exported, and panelprobe loading it over the fake controller.
#include <panelframe/sysplugin.h>

#include <testing/dynamic_symbols.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <sys/wait.h>

namespace {

// Feeds panelprobe the single command "dump" on standard input and returns its output and error
// text as one string. A nonzero exit or death by signal is reported only inside that string, as
// the "EXIT FAILED" marker the tests search for.
std::string RunProbe(const std::string& arguments)
{
    // The doubled backslash leaves \n for the shell's printf to turn into a newline. The arguments
    // are pasted in unquoted, so "--machine 0 --size 600x400" reaches the probe as four words.
    const std::string command = std::string("printf 'dump\\n' | ") + PANELPROBE + " --plugin " + WELMARC_MODULE +
                                " " + arguments + " --script - 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return "popen failed";
    char buffer[4096];
    // fread adds no terminator, so exactly n bytes are appended each time.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    // The shell returns the status of the pipeline's last command, so this is panelprobe's result
    // and not printf's.
    const int status = pclose(pipe);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) output += "\nEXIT FAILED";
    return output;
}

TEST(WelmarcModule, ExportsExactlyTheSysFunctions)
{
    std::set<std::string> exported;
    for (const auto& symbol : testing_support::DefinedDynamicSymbols(WELMARC_MODULE))
        if (symbol.type == 'T') exported.insert(symbol.name);
    const std::set<std::string> expected(std::begin(kSysPluginExportNames), std::end(kSysPluginExportNames));
    // A name listed twice would collapse in the set, so this also catches duplicates.
    EXPECT_EQ(expected.size(), 17u);
    EXPECT_EQ(exported, expected);
}

TEST(WelmarcModule, PanelprobeLoadsTheMillingControl)
{
    const std::string output = RunProbe("--machine 1");
    EXPECT_EQ(output.find("EXIT FAILED"), std::string::npos) << output;
    EXPECT_NE(output.find("PLUGIN \"Welmarc\" 1\nVARIANT 0 \"21M/22M\" 0\n"), std::string::npos) << output;
    EXPECT_NE(output.find("SYSTEM WelmarcSystem 672x645\n"), std::string::npos) << output;
    EXPECT_NE(output.find("PANEL none\n"), std::string::npos) << output;
    const std::size_t log = output.find("\nLOG\n");
    ASSERT_NE(log, std::string::npos) << output;
    std::size_t at = log;
    // Each search starts where the last match began, which checks the order but lets other calls
    // stand in between. The newlines on both sides force whole lines, and the newline ending one
    // match can open the next.
    for (const char* line : {R"(conSwitchSystem("welmarc\21m", "coderule\ostrel.cmt", "coderule\ostrel_macro.cmt"))",
                             "conSetSystem(1)", "conEmergencyStop()", "conSysModeSelect(6)",
                             "conSetPosDisplayMode(5)"}) {
        at = output.find(std::string("\n") + line + "\n", at);
        EXPECT_NE(at, std::string::npos) << line << "\n" << output;
        if (at == std::string::npos) break;
    }
}

TEST(WelmarcModule, PanelprobeSizedTurningControlGetsTheHostsWindow)
{
    const std::string output = RunProbe("--machine 0 --size 600x400");
    EXPECT_EQ(output.find("EXIT FAILED"), std::string::npos) << output;
    EXPECT_NE(output.find("VARIANT 0 \"21T/22T\" 0\n"), std::string::npos) << output;
    // The window is larger than the 600x400 asked for; MetricsFromHost(600, 400) gives the same
    // 750x550.
    EXPECT_NE(output.find("SYSTEM WelmarcSystem 750x550\n"), std::string::npos) << output;
    EXPECT_NE(output.find(R"(conSwitchSystem("welmarc\21t", "coderule\ostrel.cmt", "coderule\ostrel_macro.cmt"))"),
              std::string::npos)
        << output;
}

}  // namespace
