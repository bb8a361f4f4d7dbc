/*
 * Turns the command line into a ProbeOptions and holds the usage and help texts. Arguments are
 * read strictly in pairs, an option and its value, in one pass from left to right, and the first
 * bad pair ends the parse with a reason in error. An option that is not given keeps its default
 * from ProbeOptions, and one given twice keeps the later value. Only --plugin is mandatory, which
 * is checked after the loop.
 */
#include "probe_options.h"

#include <charconv>

const char* const kProbeUsage =
    "usage: panelprobe --plugin SO [--con fake|real] [--machine 0|1] [--variant N] [--panel 0|1|2]\n"
    "                  [--size WxH] [--script FILE|-] | --help\n";

const char* const kProbeHelp =
    "\n"
    "Loads a panel plug-in as the main program does, plays the script on its windows and prints\n"
    "what they show. --con real runs the controller library in a fresh user data folder, with the\n"
    "plug-in's starter data and a stand-in machine without a scene; --con fake (the default) logs\n"
    "the controller calls after the line LOG.\n"
    "\n"
    "Script, one command a line ('#' starts a comment):\n"
    "  key NAME        press and release a panel key by name (POWER_ON, EDIT, AUTO, REF, PROG,\n"
    "                  SOFT1, START, O, 1, DOWN, ...)\n"
    "  ext CODE STATE  one external-panel key code with its state byte (1 pressed, 0 released)\n"
    "  pc KEY          a PC key (F1, A, Return, PgUp, ...)\n"
    "  click NAME      click the visible widget of that object name\n"
    "  notify MSG W L  post a message to the system window\n"
    "  wait MS         let the GUI thread run for MS milliseconds\n"
    "  dump            print the visible widgets and their texts\n"
    "  feed PERCENT    set the controller's feed override (100 = as programmed)\n"
    "  waitrun MS      wait until the automatic run has ended, at most MS milliseconds;\n"
    "                  prints RUN ENDED, or RUN GOING when it still runs or is held\n"
    "  switch PATH V P switch to the plug-in library PATH, variant V, operator panel P, as the\n"
    "                  main program's menu does (the old windows destroyed, the old library\n"
    "                  unloaded, the new one loaded and started)\n";

namespace {

// The whole text must be a decimal int: from_chars skips no blanks and takes no plus sign, and the
// check on end refuses trailing characters. So 12 and -3 are read, while an empty text, 12a and a
// value too large for int give nullopt.
std::optional<int> Number(const std::string& text)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<ProbeOptions> ParseProbeOptions(const std::vector<std::string>& arguments, std::string& error)
{
    ProbeOptions options;
    bool hasPlugin = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // The last argument can have no value after it. This is tested before the name is looked
        // at, so a lone --panel needs a value and a lone stray is unexpected, while stray followed
        // by another word ends as a bad option.
        if (i + 1 >= arguments.size()) {
            error = option.rfind("--", 0) == 0 ? option + " needs a value" : "unexpected argument " + option;
            return std::nullopt;
        }
        const std::string& value = arguments[++i];
        // Tried on every value, paths included; a failed read matters only in the branches that
        // test number. A number out of range matches no branch and falls through to the bad option
        // error, as --panel 3 does.
        const std::optional<int> number = Number(value);
        if (option == "--plugin") {
            options.plugin = value;
            hasPlugin = true;
        } else if (option == "--con" && (value == "fake" || value == "real")) {
            options.controller = value == "fake" ? ControllerKind::Fake : ControllerKind::Real;
        } else if (option == "--machine" && number && (*number == 0 || *number == 1)) {
            options.machineType = *number;
        } else if (option == "--variant" && number && *number >= 0 && *number <= 255) {
            options.variant = *number;
        } else if (option == "--panel" && number && *number >= 0 && *number <= 2) {
            options.panel = *number;
        } else if (option == "--size") {
            const std::size_t x = value.find('x');
            // For 500x400 the x is at 3, which gives 500 and 400; 500x leaves an empty height,
            // which Number refuses.
            const std::optional<int> width = x == std::string::npos ? std::nullopt : Number(value.substr(0, x));
            const std::optional<int> height = x == std::string::npos ? std::nullopt : Number(value.substr(x + 1));
            if (!width || !height || *width < 0 || *height < 0) {
                error = "--size takes WIDTHxHEIGHT";
                return std::nullopt;
            }
            options.width = *width;
            options.height = *height;
        } else if (option == "--script") {
            options.script = value;
        } else {
            error = "bad option " + option + " " + value;
            return std::nullopt;
        }
    }
    if (!hasPlugin) {
        error = "--plugin is required";
        return std::nullopt;
    }
    return options;
}
