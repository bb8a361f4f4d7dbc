/*
 * Turns the command-line words into a TraceOptions in one pass from left to right. An option that
 * takes values moves the shared index past them, so those words are never tested as options or as
 * the program. The first bad word ends the pass with a reason in error, and no partly filled
 * options are returned. Numbers go through two strict readers that refuse trailing characters.
 */
#include "trace_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

const char* const kTraceUsage =
    "usage: nctrace [--lang cn|en] [--data DIR] [--start LINE] [--at X Y Z] [--path] PROGRAM\n";

namespace {

// Accepts the text only if strtod used all of it, so "1.5mm" fails. value is overwritten even when
// the result is false.
bool ReadNumber(const std::string& text, double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    // strtod also reads "inf" and "nan", which isfinite turns down; errno catches overflow such as
    // 1e999.
    return errno == 0 && end == text.c_str() + text.size() && std::isfinite(value);
}

bool ReadLine(const std::string& text, int& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long n = std::strtol(text.c_str(), &end, 10);
    // value is written only past this test, and the upper bound keeps the cast to int lossless.
    if (errno != 0 || end != text.c_str() + text.size() || n < 0 || n > 100000000) return false;
    value = static_cast<int>(n);
    return true;
}

}  // namespace

std::optional<TraceOptions> ParseTraceOptions(const std::vector<std::string>& arguments, std::string& error) {
    TraceOptions options;
    bool haveProgram = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const auto need = [&](size_t count) {
            // With "--at 1 2" as the whole command line, i + 3 equals the size 3, so the third
            // value is missing.
            if (i + count < arguments.size()) return true;
            error = argument + " needs " + std::to_string(count) + " value(s)";
            return false;
        };
        if (argument == "--lang") {
            if (!need(1)) return std::nullopt;
            const std::string& language = arguments[++i];
            if (language == "cn") {
                options.language = 0;
            } else if (language == "en") {
                options.language = 1;
            } else {
                error = "--lang takes cn or en";
                return std::nullopt;
            }
        } else if (argument == "--data") {
            if (!need(1)) return std::nullopt;
            options.dataFolder = arguments[++i];
        } else if (argument == "--start") {
            if (!need(1)) return std::nullopt;
            if (!ReadLine(arguments[++i], options.startLine)) {
                error = "--start takes a line index";
                return std::nullopt;
            }
        } else if (argument == "--at") {
            if (!need(3)) return std::nullopt;
            for (double& coordinate : options.start) {
                // The next word is taken as it stands, so "--at -5 0 0" reads -5 as a coordinate
                // and not as an option.
                if (!ReadNumber(arguments[++i], coordinate)) {
                    error = "--at takes three numbers";
                    return std::nullopt;
                }
            }
        } else if (argument == "--path") {
            options.printPath = true;
        } else if (argument.size() > 1 && argument[0] == '-') {
            error = "unknown option " + argument;
            return std::nullopt;
        } else if (haveProgram) {
            error = "only one program may be given";
            return std::nullopt;
        } else {
            // A lone "-" lands here too, as an option needs at least one character after the dash.
            options.program = argument;
            haveProgram = true;
        }
    }
    if (!haveProgram) {
        error = "no program given";
        return std::nullopt;
    }
    return options;
}
