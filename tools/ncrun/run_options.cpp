/*
 * Turns the argument list into RunOptions in one pass from left to right, gathering whatever is
 * not an option as a program name and checking at the end that there is exactly one. Options may
 * stand before or after the program, and a repeated option keeps its last value. The first bad
 * argument ends the pass.
 */
#include "run_options.h"

const char* const kRunUsage =
    "usage: ncrun [--lang cn|en] [--data DIR] [--mdi] [--single-block] [--instant REPORT] [--removed-volume] "
    "PROGRAM\n";

std::optional<RunOptions> ParseRunOptions(const std::vector<std::string>& arguments, std::string& error)
{
    RunOptions options;
    std::vector<std::string> programs;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // The value of an option that takes one.
        const auto value = [&]() -> const std::string* {
            // Advancing i consumes the value, so the loop does not read it as an argument of its
            // own. It is taken even when it looks like an option: "--data --mdi" makes "--mdi" the
            // folder.
            if (i + 1 < arguments.size())
                return &arguments[++i];
            error = argument + " needs a value";
            return nullptr;
        };
        if (argument == "--lang") {
            const std::string* language = value();
            if (!language)
                return std::nullopt;
            if (*language != "cn" && *language != "en") {
                error = "--lang takes cn or en";
                return std::nullopt;
            }
            options.language = *language == "en" ? 1 : 0;
        } else if (argument == "--data" || argument == "--instant") {
            const std::string* path = value();
            if (!path)
                return std::nullopt;
            (argument == "--data" ? options.dataFolder : options.instantReport) = *path;
        } else if (argument == "--mdi") {
            options.mdi = true;
        } else if (argument == "--single-block") {
            options.singleBlock = true;
        } else if (argument == "--removed-volume") {
            // A lone "-" is too short for this test and counts as a program name.
            options.removedVolume = true;
        } else if (argument.size() > 1 && argument[0] == '-') {
            error = "unknown option " + argument;
            return std::nullopt;
        } else {
            programs.push_back(argument);
        }
    }
    if (programs.size() != 1) {
        error = programs.empty() ? "no program given" : "only one program may be given";
        return std::nullopt;
    }
    options.program = programs.front();
    return options;
}
