// The built Vintrel module as a host meets it: exactly the 17 sys*
// functions exported, and panelprobe driving it over the fake controller.
#include <panelframe/sysplugin.h>

#include <testing/dynamic_symbols.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <sys/wait.h>

namespace {

TEST(VintrelModule, ExportsExactlyTheSysFunctions)
{
    std::set<std::string> exported;
    // Only symbols of type 'T' are collected, so an export of another type does not change the
    // result.
    for (const auto& symbol : testing_support::DefinedDynamicSymbols(VINTREL_MODULE))
        if (symbol.type == 'T') exported.insert(symbol.name);
    const std::set<std::string> expected(std::begin(kSysPluginExportNames), std::end(kSysPluginExportNames));
    // The count is checked apart from the names: a set drops duplicates, so a name listed twice in
    // the header would show up here.
    EXPECT_EQ(expected.size(), 17u);
    EXPECT_EQ(exported, expected);
}

TEST(VintrelModule, PanelprobePowersTheControlOn)
{
    // The doubled backslashes leave \n for the shell's printf to expand into line ends. Merging
    // stderr into the pipe puts the probe's error messages into the text printed on failure.
    const std::string command = std::string("printf 'key POWER_ON\\ndump\\n' | ") + PANELPROBE + " --plugin " +
                                VINTREL_MODULE + " --machine 1 --script - 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    // The status of a shell pipeline is that of its last command, here panelprobe rather than
    // printf.
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    EXPECT_NE(output.find("SYSTEM VintrelSYS 800x755\n"), std::string::npos) << output;
    EXPECT_NE(output.find("TitleStatic \"POSITION O0001 N00000\""), std::string::npos) << output;
    const std::size_t log = output.find("\nLOG\n");
    ASSERT_NE(log, std::string::npos) << output;
    std::size_t at = log;
    for (const char* line : {R"(conSwitchSystem("vintrel\vintrelm", "coderule\ostrel.cmt", "coderule\ostrel_macro.cmt"))",
                             "conSetSystem(0)", "conSysModeSelect(-1)", "conResetControlParam()", "conEmergencyStop()",
                             "conOnPowerOnControllor(1)", "conSysModeSelect(6)"}) {
        // Matches whole lines and resumes from the previous match, which enforces the order while
        // allowing other calls in between. The position stays on the newline before a match, so
        // that line's closing newline can still open the next one.
        at = output.find(std::string("\n") + line + "\n", at);
        EXPECT_NE(at, std::string::npos) << line << "\n" << output;
        if (at == std::string::npos) break;
    }
}

}  // namespace
