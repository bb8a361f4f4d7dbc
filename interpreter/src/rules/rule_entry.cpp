#include "rules/rule_entry.h"

#include <climits>
#include <cwchar>

namespace lomdrak {

const RuleEntry& RuleEntry::Empty() {
    // Shared by every miss and const, so that no caller can change what the
    // next miss answers.
    static const RuleEntry empty = [] {
        RuleEntry e;
        e.codename.clear();
        e.codefunc.clear();
        e.groupText = L"-1";
        e.group = -1;
        e.address.clear();
        e.globalnameText.clear();
        e.globalname = 0;
        e.movable = false;
        return e;
    }();
    return empty;
}

short RuleNumber(const std::wstring& text) {
    long value = std::wcstol(text.c_str(), nullptr, 10);
    if (value > INT_MAX) value = INT_MAX;
    if (value < INT_MIN) value = INT_MIN;
    // The field is 16 bits wide; larger numbers wrap as a narrowing store does.
    return static_cast<short>(static_cast<int>(value));
}

}  // namespace lomdrak
