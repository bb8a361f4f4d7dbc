/*
 * Turns script text into a list of commands, checked for form but not for meaning: each line is
 * cut at its comment, split at blanks, looked up in kVerbs and matched against that entry's
 * argument count. Whether a key, widget or library of the given name exists is not asked here. The
 * result is all or nothing, so one bad line yields no commands at all.
 */
#include "probe_script.h"

#include <cstdlib>
#include <sstream>

namespace {

// Decimal, or hexadecimal with 0x.
std::optional<std::int64_t> Number(const std::string& word)
{
    // Without this an empty word would pass as 0, since strtoll then stops at its start, which is
    // also its end.
    if (word.empty())
        return std::nullopt;
    char* end = nullptr;
    const long long value = std::strtoll(word.c_str(), &end, 0);
    if (end != word.c_str() + word.size())
        return std::nullopt;
    return value;
}

struct Verb {
    const char* name;
    ScriptCommand::Kind kind;
    bool takesText;
    int numbers;
};

// The numbers column may be at most 3, the size of ScriptCommand::numbers, which the parser fills
// without a bounds check of its own.
constexpr Verb kVerbs[] = {
    {"key", ScriptCommand::Kind::Key, true, 0},     {"ext", ScriptCommand::Kind::Ext, false, 2},
    {"pc", ScriptCommand::Kind::Pc, true, 0},       {"click", ScriptCommand::Kind::Click, true, 0},
    {"notify", ScriptCommand::Kind::Notify, false, 3}, {"wait", ScriptCommand::Kind::Wait, false, 1},
    {"dump", ScriptCommand::Kind::Dump, false, 0},  {"feed", ScriptCommand::Kind::Feed, false, 1},
    {"waitrun", ScriptCommand::Kind::WaitRun, false, 1}, {"switch", ScriptCommand::Kind::Switch, true, 2},
};

}  // namespace

std::optional<std::vector<ScriptCommand>> ParseScript(const std::string& text, std::string& error)
{
    std::vector<ScriptCommand> commands;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so an error names the line as an editor shows it.
        ++number;
        // The cut is made even inside a word, so no name or path can contain a '#'.
        if (const std::size_t comment = line.find('#'); comment != std::string::npos)
            line.resize(comment);
        std::istringstream words(line);
        std::vector<std::string> parts;
        for (std::string word; words >> word;)
            parts.push_back(word);
        if (parts.empty())
            continue;
        const auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        const Verb* verb = nullptr;
        for (const Verb& v : kVerbs)
            if (parts[0] == v.name)
                verb = &v;
        if (verb == nullptr)
            return fail("unknown command " + parts[0]);
        // The verb itself counts: switch PATH V P gives 1 + 1 + 2 = 4 parts, and the message
        // reports 3.
        const std::size_t expected = 1 + (verb->takesText ? 1 : 0) + static_cast<std::size_t>(verb->numbers);
        if (parts.size() != expected)
            return fail(parts[0] + " takes " + std::to_string(expected - 1) + " argument(s)");
        ScriptCommand command;
        command.kind = verb->kind;
        command.line = number;
        if (verb->takesText)
            command.text = parts[1];
        // The numbers follow the text.
        const std::size_t firstNumber = verb->takesText ? 2 : 1;
        for (int i = 0; i < verb->numbers; ++i) {
            const std::string& word = parts[firstNumber + static_cast<std::size_t>(i)];
            const std::optional<std::int64_t> value = Number(word);
            if (!value)
                return fail("not a number: " + word);
            command.numbers[i] = *value;
        }
        commands.push_back(command);
    }
    return commands;
}
