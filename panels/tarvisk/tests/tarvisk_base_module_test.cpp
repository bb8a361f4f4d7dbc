// The built Tarvisk module as a host meets it: exactly the 17 sys*
// functions exported, and panelprobe loading it over the fake controller.
#include <panelframe/sysplugin.h>

#include <testing/dynamic_symbols.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <sys/wait.h>

namespace {

// Checks the built module from outside, first by its symbol table and then by running it in the
// panelprobe program. Comparing sets makes both a missing and an extra exported function fail. The
// second test reads the dumped state and the controller log from the program's output.
TEST(TarviskModule, ExportsExactlyTheSysFunctions)
{
    std::set<std::string> exported;
    for (const auto& symbol : testing_support::DefinedDynamicSymbols(TARVISK_MODULE))
        if (symbol.type == 'T') exported.insert(symbol.name);
    const std::set<std::string> expected(std::begin(kSysPluginExportNames), std::end(kSysPluginExportNames));
    // A repeated name in the list would shrink the set below 17.
    EXPECT_EQ(expected.size(), 17u);
    EXPECT_EQ(exported, expected);
}

TEST(TarviskModule, PanelprobeLoadsTheControlAndItsPanel)
{
    // The shell's printf turns the escaped \n into a line end. Error output is merged in, so a
    // failure message shows it too.
    const std::string command = std::string("printf 'dump\\n' | ") + PANELPROBE + " --plugin " +
                                TARVISK_MODULE + " --machine 1 --script - 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    // This is the shell's status, which for a pipeline is that of its last command, panelprobe.
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    for (const char* line : {"PLUGIN \"TARVISK\" 1\n", "VARIANT 0 \"E68M\" 1\n", "SYSTEM  695x380\n", "PANEL  695x365\n",
                             "W 1 - \"MON\nITOR\"\n"})
        EXPECT_NE(output.find(line), std::string::npos) << line << output;
    const std::size_t log = output.find("\nLOG\n");
    ASSERT_NE(log, std::string::npos) << output;
    std::size_t at = log;
    for (const char* line : {R"(conSwitchSystem("tarvisk\e68m", "coderule\ostrel.cmt", "coderule\ostrel_macro.cmt"))",
                             "conSetSystem(0)", "conSysModeSelect(6)", "conSetFeedrate(1)", "conSetControlHwnd(?)"}) {
        // Each search starts at the previous match, so the calls must appear in this order. One
        // line's closing newline can also serve as the next one's opening newline.
        at = output.find(std::string("\n") + line + "\n", at);
        EXPECT_NE(at, std::string::npos) << line << "\n" << output;
        // Once a line is missing there is no position to go on from, so the later lines are not
        // tried.
        if (at == std::string::npos) break;
    }
}

}  // namespace
