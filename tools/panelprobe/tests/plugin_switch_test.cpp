// Switching control panel plug-ins as the main program's menu does, on the
// real controller: each plug-in is loaded, powered on and runs a short
// program, then gives way to another one, until every plug-in has followed
// every other. The host's unload path is the one panelprobe's switch takes:
// the windows destroyed, the library unloaded, the next one loaded. Under
// the sanitizers a stale pointer into an unloaded plug-in, or anything a
// plug-in leaves behind, ends the probe with an error.
#include <testing/command_output.h>
#include <testing/temp_dir.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Plugin {
    const char* family;  // as the plug-in reports itself
    const char* module;
    const char* openProgram;  // the keys that select the program to run
};

const std::vector<Plugin>& Plugins()
{
    static const std::vector<Plugin> plugins = {
        // Ostrel opens the sample O0001 by an O search; the others run the
        // program they have selected.
        {"Ostrel", OSTREL_MODULE, "key PROG\nkey O\nkey 1\nkey DOWN\n"},
        {"TARVISK", TARVISK_MODULE, ""},
        {"Vintrel", VINTREL_MODULE, ""},
        {"Welmarc", WELMARC_MODULE, ""}};
    return plugins;
}

// A walk through the plug-ins (indexes) that takes every ordered pair of
// two different plug-ins once: each one is switched to from every other.
std::vector<std::size_t> EveryOrderedPair(std::size_t count)
{
    // Hierholzer's walk over the complete directed graph.
    std::vector<std::size_t> next(count, 0);
    std::vector<std::size_t> stack{0};
    std::vector<std::size_t> walk;
    while (!stack.empty()) {
        const std::size_t at = stack.back();
        while (next[at] < count && next[at] == at) ++next[at];
        if (next[at] < count) {
            const std::size_t to = next[at]++;
            stack.push_back(to);
        } else {
            walk.push_back(at);
            stack.pop_back();
        }
    }
    return {walk.rbegin(), walk.rend()};
}

// What each plug-in does while it is the active one: power on, a short run
// of the selected program in MEM mode, and a look at every visible control.
std::string Session(const Plugin& plugin)
{
    return std::string("key POWER_ON\n"
                       "wait 100\n"
                       "key AUTO\n") +
           plugin.openProgram +
           "feed 2000\n"
           "key START\n"
           "wait 500\n"
           "waitrun 20000\n"
           "key RESET\n"
           "wait 100\n"
           "dump\n";
}

TEST(PluginSwitchProbe, WalkVisitsEveryOrderedPairOnce)
{
    const std::vector<std::size_t> walk = EveryOrderedPair(4);
    ASSERT_EQ(walk.size(), 13u);
    EXPECT_EQ(walk.front(), walk.back());
    std::map<std::pair<std::size_t, std::size_t>, int> pairs;
    for (std::size_t i = 1; i < walk.size(); ++i) ++pairs[{walk[i - 1], walk[i]}];
    EXPECT_EQ(pairs.size(), 12u);
    for (const auto& [pair, times] : pairs) {
        EXPECT_NE(pair.first, pair.second);
        EXPECT_EQ(times, 1);
    }
}

TEST(PluginSwitchProbe, EveryPluginFollowsEveryOtherAfterARun)
{
    const std::vector<std::size_t> walk = EveryOrderedPair(Plugins().size());
    std::string script;
    for (std::size_t step = 0; step < walk.size(); ++step) {
        const Plugin& plugin = Plugins()[walk[step]];
        if (step > 0)
            script += std::string("switch ") + plugin.module + " 0 1\n";
        script += Session(plugin);
    }
    const testing_support::TempDir folder("plugin-switch-probe");
    const auto scriptFile = folder.write("script.txt", script);
    const std::string command = "XDG_DATA_HOME='" + (folder.path() / "data").string() + "' HOME='" +
                                (folder.path() / "home").string() + "' " + PANELPROBE + " --plugin " +
                                Plugins()[walk.front()].module + " --con real --panel 1 --script '" +
                                scriptFile.string() + "' 2>&1";
    const testing_support::CommandOutput run = testing_support::RunCommand(command);
    // A sanitizer's report (a stale pointer, a leak) ends the probe with an
    // error status and is in the output.
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("ERROR: AddressSanitizer"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("ERROR: LeakSanitizer"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("runtime error:"), std::string::npos) << run.output;

    // Each plug-in came up with its windows, in the walk's order.
    std::size_t at = 0;
    for (std::size_t step = 0; step < walk.size(); ++step) {
        const std::string family = std::string("PLUGIN \"") + Plugins()[walk[step]].family + "\"";
        const std::size_t found = run.output.find(family, at);
        ASSERT_NE(found, std::string::npos) << "step " << step << ": " << family << "\n" << run.output;
        const std::size_t system = run.output.find("\nSYSTEM ", found);
        ASSERT_NE(system, std::string::npos) << family;
        EXPECT_NE(run.output.compare(system, 13, "\nSYSTEM none\n"), 0) << family;
        at = system;
    }
    EXPECT_NE(run.output.find("\nLOG\n"), std::string::npos) << run.output;
}

}  // namespace
