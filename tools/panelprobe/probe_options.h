#pragma once
// The command line of panelprobe.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

enum class ControllerKind { Fake, Real };

struct ProbeOptions {
    std::filesystem::path plugin;
    // The fake by default: its call log is what a script shows of the
    // controller.
    ControllerKind controller = ControllerKind::Fake;
    int machineType = 1;  // 1 milling, 0 turning
    int variant = 0;
    // The host's first operator panel unless told otherwise; 0: none.
    int panel = 1;
    int width = 0;  // 0 x 0: the window with keypad
    int height = 0;
    std::optional<std::string> script;  // a file, or "-" for standard input
};

// Reads the arguments (without the program name); nullopt, with the reason
// in error, on bad usage.
std::optional<ProbeOptions> ParseProbeOptions(const std::vector<std::string>& arguments, std::string& error);

extern const char* const kProbeUsage;
// The commands of a script and what the options do, for --help.
extern const char* const kProbeHelp;
