// panelprobe: loads a control panel plug-in as the main program does, with
// the real controller library or the fake one, plays a script of keys,
// clicks and notifications on its windows and prints what it shows (see
// plugin_host.h for the lines; the script's waitrun prints RUN ENDED or
// RUN GOING), then the controller's call log:
//   LOG, then the fake controller's lines as they were logged.
// Runs headless (offscreen Qt platform unless another is set).
//
// Exit status: 0 the script ran, 1 a command could not be played, 2 bad usage
// or a library that does not load.
#include "controller_binding.h"
#include "plugin_host.h"
#include "probe_options.h"
#include "probe_script.h"

#include <platform/paths.h>

#include <QApplication>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string_view>

namespace {

int Fail(const std::string& message)
{
    std::cerr << "panelprobe: " << message << '\n';
    return 2;
}

std::optional<std::string> ReadScript(const std::string& source)
{
    std::stringstream text;
    if (source == "-") {
        text << std::cin.rdbuf();
        return text.str();
    }
    std::ifstream file(source);
    if (!file)
        return std::nullopt;
    text << file.rdbuf();
    return text.str();
}

// The commands that go to the controller rather than to the plug-in.
bool PlayOnController(ControllerBinding& controller, const ScriptCommand& command)
{
    switch (command.kind) {
    case ScriptCommand::Kind::Feed:
        controller.SetFeedOverride(static_cast<double>(command.numbers[0]));
        return true;
    case ScriptCommand::Kind::WaitRun: {
        const auto ms = std::clamp<std::int64_t>(command.numbers[0], 0, INT32_MAX);
        const bool ended = controller.WaitForRunEnd(static_cast<int>(ms));
        std::printf("RUN %s\n", ended ? "ENDED" : "GOING");
        std::fflush(stdout);
        return true;
    }
    default:
        return false;
    }
}

// The host's menu choice of another control: the plug-in's starter data is
// there as the host's enumeration left it, then the other library starts.
bool SwitchPlugin(PluginHost& host, ControllerBinding& controller, ProbeOptions options, const ScriptCommand& command,
                  std::string& error)
{
    if (command.numbers[0] < 0 || command.numbers[0] > 255 || command.numbers[1] < 0 || command.numbers[1] > 255) {
        error = "switch takes a variant and an operator panel from 0 to 255";
        return false;
    }
    if (!host.SwitchTo(command.text, error))
        return false;
    options.plugin = command.text;
    options.variant = static_cast<int>(command.numbers[0]);
    options.panel = static_cast<int>(command.numbers[1]);
    controller.CopyStarterData(host.Describe());
    host.Open(options, controller.Controller(), controller.SystemController());
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--help") {
            std::cout << kProbeUsage << kProbeHelp;
            return 0;
        }
    }
    std::string error;
    const std::optional<ProbeOptions> options =
        ParseProbeOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "panelprobe: " << error << '\n' << kProbeUsage;
        return 2;
    }
    std::vector<ScriptCommand> commands;
    if (options->script) {
        const std::optional<std::string> text = ReadScript(*options->script);
        if (!text)
            return Fail("cannot read " + *options->script);
        std::optional<std::vector<ScriptCommand>> parsed = ParseScript(*text, error);
        if (!parsed)
            return Fail(error);
        commands = std::move(*parsed);
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt reads options of its own ("-plugin") from the command line: it gets
    // only the program's name.
    int qtArgc = 1;
    QApplication application(qtArgc, argv);

    std::unique_ptr<ControllerBinding> controller = ControllerBinding::Load(options->controller, error);
    if (!controller)
        return Fail(error);
    controller->Start(options->machineType);
    int status = 0;
    {
        std::unique_ptr<PluginHost> host = PluginHost::Load(options->plugin, error);
        if (!host)
            return Fail(error);
        controller->CopyStarterData(host->Describe());
        host->Open(*options, controller->Controller(), controller->SystemController());
        for (const ScriptCommand& command : commands) {
            if (command.kind == ScriptCommand::Kind::Switch) {
                if (!SwitchPlugin(*host, *controller, *options, command, error)) {
                    std::cerr << "panelprobe: line " << command.line << ": " << error << '\n';
                    status = 1;
                    break;
                }
                continue;
            }
            if (!PlayOnController(*controller, command) && !host->Play(command, error)) {
                std::cerr << "panelprobe: line " << command.line << ": " << error << '\n';
                status = 1;
                break;
            }
        }
        host->Close();
    }
    std::printf("LOG\n%s", controller->Log().c_str());
    std::fflush(stdout);
    controller->Stop();
    return status;
}
