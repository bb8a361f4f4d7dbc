#pragma once
// A refusal of a typed value: the language key of the message and what it is
// formatted with (the looked-up text of a name key, then the range's ends).
#include <optional>
#include <string>

namespace options {

struct LimitMessage {
    std::wstring key;
    std::wstring nameKey;  // empty: the message names nothing
    std::optional<std::pair<int, int>> range;

    bool operator==(const LimitMessage&) const = default;
};

// The message as shown: the looked-up format filled in.
std::wstring LimitMessageText(const LimitMessage& message);

}  // namespace options
