#pragma once
// One code word of the dialect as a rule file describes it.
#include <string>

namespace lomdrak {

struct RuleEntry {
    // The code word as programs write it after normalisation ("G01", "X",
    // "S"); the table's key.
    std::wstring codename = L"G00";
    // The interpreter function the code stands for ("GABS", "GPH", ...).
    std::wstring codefunc = L"GRT";
    // Modal group as written, and its value; -1 means no group.
    std::wstring groupText = L"-1";
    short group = -1;
    // Descriptive, or the letter whose number belongs to the code (the D of
    // a radius compensation).
    std::wstring address;
    // The handler's selector as written, and its value; for an address letter
    // the word slot.
    std::wstring globalnameText = L"1";
    short globalname = 1;
    // The code moves the axes (in group 0 it picks the reference returns).
    bool movable = true;

    // What every entry read from a file starts from.
    static RuleEntry Defaults() { return RuleEntry{}; }
    // The answer of a lookup that finds nothing.
    static const RuleEntry& Empty();

    bool IsEmpty() const { return codename.empty() && codefunc.empty(); }
};

// Numeric value of a rule-file field: leading blanks, a sign and digits, as
// the C library reads an integer; 0 when there is none. Wraps to 16 bits.
short RuleNumber(const std::wstring& text);

}  // namespace lomdrak
