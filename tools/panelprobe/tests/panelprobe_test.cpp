// panelprobe: its command line and script, and a run of the Ostrel plug-in
// on the real controller library.
#include "key_names.h"
#include "probe_options.h"
#include "probe_script.h"

#include <testing/temp_dir.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Tests the option parser, the script parser and the key names by direct calls, and the finished
// program by running it as a child process. For the latter, RunProbe writes the script to a
// temporary folder, starts the probe through the shell and hands back its exit status and standard
// output in a ProbeRun. The run tests then search that output for the lines the probe prints, so a
// change in their wording or order shows up here. A status of -1 means that the child could not be
// started or did not exit normally.
struct ProbeRun {
    int status = -1;
    std::string output;
};

enum class ScriptFrom { File, StandardInput };

// The temporary folder is a local, so the script file stays in place until pclose has waited for
// the child to end.
ProbeRun RunProbe(const std::string& arguments, const std::string& script, ScriptFrom from = ScriptFrom::File)
{
    const testing_support::TempDir folder("panelprobe-test");
    const auto file = folder.write("script.txt", script);
    // The shell splits the arguments, so a module path with a blank in it would fall apart; only
    // the script path is quoted. Standard input is tested by redirecting the same file.
    const std::string command = std::string(PANELPROBE) + " " + arguments +
                                (from == ScriptFrom::File ? " --script '" : " --script - < '") + file.string() + "'";
    ProbeRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[4096];
    // Reads until the pipe closes, which must come before pclose: a child with more output than
    // the pipe holds would otherwise block or be cut off. Only standard output is captured; error
    // output goes to the test's own.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Lets the tests write argument lists as literals while the parser gets the vector of strings it
// takes.
std::vector<std::string> Arguments(std::initializer_list<const char*> words)
{
    return {words.begin(), words.end()};
}

TEST(PanelProbeOptions, ReadsEveryOptionAndRefusesBadValues)
{
    std::string error;
    // Apart from --con, each value differs from its default in ProbeOptions, so a branch that
    // dropped its value would fail the checks below.
    const auto options = ParseProbeOptions(Arguments({"--plugin", "x.so", "--con", "fake", "--machine", "0",
                                                      "--variant", "1", "--panel", "2", "--size", "500x400",
                                                      "--script", "-"}),
                                           error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->plugin, "x.so");
    EXPECT_EQ(options->controller, ControllerKind::Fake);
    EXPECT_EQ(options->machineType, 0);
    EXPECT_EQ(options->variant, 1);
    EXPECT_EQ(options->panel, 2);
    EXPECT_EQ(options->width, 500);
    EXPECT_EQ(options->height, 400);
    EXPECT_EQ(options->script, "-");

    // Without options: the fake controller and the first operator panel;
    // --panel 0 asks for none.
    const auto defaults = ParseProbeOptions(Arguments({"--plugin", "x.so"}), error);
    ASSERT_TRUE(defaults) << error;
    EXPECT_EQ(defaults->controller, ControllerKind::Fake);
    EXPECT_EQ(defaults->panel, 1);
    EXPECT_EQ(ParseProbeOptions(Arguments({"--plugin", "x.so", "--panel", "0"}), error)->panel, 0);

    // The first two lists get through the loop and fail for want of --plugin. A lone --plugin and
    // the trailing stray fail because nothing follows them, and the rest have a value that is out
    // of range or unreadable.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"--con", "real"},
        {"--plugin"},
        {"--plugin", "x.so", "--con", "other"},
        {"--plugin", "x.so", "--machine", "2"},
        {"--plugin", "x.so", "--panel", "3"},
        {"--plugin", "x.so", "--size", "500"},
        {"--plugin", "x.so", "--size", "500x"},
        {"--plugin", "x.so", "--variant", "x"},
        {"--plugin", "x.so", "stray"},
    };
    for (const auto& arguments : bad) {
        // Cleared for each case, so that a reason left by the one before cannot satisfy the check
        // that error is filled.
        error.clear();
        EXPECT_FALSE(ParseProbeOptions(arguments, error)) << ::testing::PrintToString(arguments);
        EXPECT_FALSE(error.empty());
    }
}

TEST(PanelProbeScript, ReadsCommandsAndNamesTheFirstBadLine)
{
    std::string error;
    // Eight lines give seven commands, as the comment and the blank line yield none while jog and
    // dump each yield one.
    const auto commands = ParseScript("# a comment\nkey POS\n\next 90 1  # jog +\npc F1\nclick ok\n"
                                      "notify 0x401 2 -3\nwait 50\ndump\n",
                                      error);
    ASSERT_TRUE(commands) << error;
    ASSERT_EQ(commands->size(), 7u);
    EXPECT_EQ((*commands)[0].kind, ScriptCommand::Kind::Key);
    EXPECT_EQ((*commands)[0].text, "POS");
    EXPECT_EQ((*commands)[1].kind, ScriptCommand::Kind::Ext);
    EXPECT_EQ((*commands)[1].numbers[0], 90);
    EXPECT_EQ((*commands)[1].numbers[1], 1);
    EXPECT_EQ((*commands)[1].line, 4);
    EXPECT_EQ((*commands)[4].numbers[0], 0x401);
    // The minus sign has to survive in the last of three numbers; 0x401 above covers hexadecimal.
    EXPECT_EQ((*commands)[4].numbers[2], -3);
    EXPECT_EQ((*commands)[6].kind, ScriptCommand::Kind::Dump);

    // The controller's commands: the feed override and the wait for the run.
    const auto controllerCommands = ParseScript("feed 2000\nwaitrun 60000\n", error);
    ASSERT_TRUE(controllerCommands) << error;
    ASSERT_EQ(controllerCommands->size(), 2u);
    EXPECT_EQ((*controllerCommands)[0].kind, ScriptCommand::Kind::Feed);
    EXPECT_EQ((*controllerCommands)[0].numbers[0], 2000);
    EXPECT_EQ((*controllerCommands)[1].kind, ScriptCommand::Kind::WaitRun);
    EXPECT_EQ((*controllerCommands)[1].numbers[0], 60000);

    // One script for each way to fail: an unknown verb, a number missing, a word for a number, and
    // an argument too many. Two of them put a good line first, so that the reported line cannot
    // just be 1.
    for (const auto& [script, line] : {std::pair{"dump\njump 3\n", "line 2"},
                                       {"ext 90\n", "line 1"},
                                       {"wait soon\n", "line 1"},
                                       {"dump\ndump 1\n", "line 2"},
                                       {"feed\n", "line 1"},
                                       {"waitrun soon\n", "line 1"}}) {
        error.clear();
        EXPECT_FALSE(ParseScript(script, error)) << script;
        // rfind from position 0 can match only at the start, so the message must begin with the
        // line number.
        EXPECT_EQ(error.rfind(line, 0), 0u) << error;
    }
}

TEST(PanelProbeKeys, NamesTheKeysInEitherSpellingAndAnyCase)
{
    // Underscore and letter case make no difference, so POWERON, POWER_ON and power_on all give
    // 99. A space does count, as the check for POWER ON below shows.
    const std::pair<const char*, int> names[] = {
        {"POWERON", 99}, {"POWER_ON", 99}, {"power_on", 99}, {"POWEROFF", 100}, {"Power_Off", 100},
        {"pos", 35},     {"JOG+", 90},     {"X1000", 98},    {"PROTECT", 113},
    };
    for (const auto& [name, code] : names) EXPECT_EQ(PanelKeyByName(name), std::optional<PanelKeyCode>(code)) << name;
    EXPECT_EQ(PanelKeyByName("POWER ON"), std::nullopt);
    EXPECT_EQ(PanelKeyByName(""), std::nullopt);
}

TEST(PanelProbeRun, ShowsTheOstrelWindowsOnTheRealController)
{
    // Plays keys, a PC key, a click, a message and a wait in one run; the status check below fails
    // if any of them cannot be played.
    const ProbeRun run = RunProbe(std::string("--plugin ") + OSTREL_MODULE + " --con real --panel 1",
                             "dump\nkey POS\next 90 1\next 90 0\npc F1\nclick OstrelControl\nnotify 0x401 0 0\nwait 10\n");
    EXPECT_EQ(run.status, 0) << run.output;
    // Searched as one string, so the three lines must follow each other directly. No --machine is
    // given, so these are the names for the default type 1, milling; the turning test expects
    // other names.
    EXPECT_NE(run.output.find("PLUGIN \"Ostrel\" 2\nVARIANT 0 \"0iMD\" 2\nVARIANT 1 \"0iMF\" 2\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("SYSTEM OstrelSystem 720x426\nPANEL OstrelControl 720x287\n"), std::string::npos)
        << run.output;
    // The system window's soft keys are listed below it, then the panel.
    EXPECT_NE(run.output.find("DUMP 1\nW 0 OstrelSystem \"\"\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\nW 0 OstrelControl \"\"\n"), std::string::npos) << run.output;
    // The system window takes every key the host hands it.
    EXPECT_NE(run.output.find("PC F1 handled\n"), std::string::npos) << run.output;
    // The LOG line is expected with the real controller too, not just with the fake one.
    EXPECT_NE(run.output.find("\nLOG\n"), std::string::npos) << run.output;
}

TEST(PanelProbeRun, HelpListsTheScriptCommands)
{
    // No --plugin is given, so --help has to work without the option that is otherwise required.
    const ProbeRun run = RunProbe("--help", "");
    EXPECT_EQ(run.status, 0) << run.output;
    for (const char* command : {"usage: panelprobe", "key NAME", "dump", "feed PERCENT", "waitrun MS"})
        EXPECT_NE(run.output.find(command), std::string::npos) << command << "\n" << run.output;
}

TEST(PanelProbeRun, TurningSizedAndFailingRuns)
{
    const std::string plugin = std::string("--plugin ") + OSTREL_MODULE + " --con real";
    const ProbeRun turning = RunProbe(plugin + " --machine 0 --variant 1 --size 500x400 --panel 0", "");
    EXPECT_EQ(turning.status, 0) << turning.output;
    EXPECT_NE(turning.output.find("VARIANT 1 \"0iTF\" 2\n"), std::string::npos) << turning.output;
    // LOG directly after SYSTEM shows that --panel 0 prints no PANEL line and that an empty script
    // adds nothing. The window is reported as 650x550 for the 500x400 asked for.
    EXPECT_NE(turning.output.find("SYSTEM OstrelSystem 650x550\nLOG\n"), std::string::npos) << turning.output;

    // Variant 5 is within the parser's 0 to 255, but the plug-in lists only variants 0 and 1. That
    // is no error: the run ends with status 0, no system window and a dump without widgets.
    const ProbeRun noWindow = RunProbe(plugin + " --variant 5 --panel 0", "dump\n");
    EXPECT_EQ(noWindow.status, 0);
    EXPECT_NE(noWindow.output.find("SYSTEM none\nDUMP 1\nLOG\n"), std::string::npos) << noWindow.output;

    // Both scripts are well formed, so they fail only when played, with status 1. A library that
    // cannot be loaded gives status 2.
    EXPECT_EQ(RunProbe(plugin, "key NOSUCHKEY\ndump\n").status, 1);
    EXPECT_EQ(RunProbe(plugin, "click nothing\n").status, 1);
    EXPECT_EQ(RunProbe("--plugin /nonexistent/libNone.so --con real", "").status, 2);
}

TEST(PanelProbeRun, PosTwiceAfterPowerOnShowsTheRelativeTitleAndAsksForRelativeReadouts)
{
    // Without --con the fake controller is used, whose logged calls are checked below, and the
    // default panel 1 supplies the operator panel the power key goes through.
    const ProbeRun run = RunProbe(std::string("--plugin ") + OSTREL_MODULE + " --machine 1 --variant 0",
                                  "key POWER_ON\nkey PROG\nkey POS\nkey POS\ndump\n", ScriptFrom::StandardInput);
    ASSERT_EQ(run.status, 0) << run.output;
    // The power key reaches the system window through the operator panel.
    EXPECT_NE(run.output.find("\nconOnPowerOnControllor(1)\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\nW 1 OstrelTitle \"ACTUAL POSITION(RELATIVE)\"\n"), std::string::npos) << run.output;
    // The search for the display mode call starts here, so it must be found in the log and not in
    // the lines before it. The assertion guards that start position.
    const std::size_t log = run.output.find("\nLOG\n");
    ASSERT_NE(log, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\nconSetPosDisplayMode(0)\n", log), std::string::npos) << run.output;
}

}  // namespace
