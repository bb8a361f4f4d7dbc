#pragma once
// TextLookup: the text of a language key in the current language, for the
// machine model's messages. Any thread may ask.
#include <string>
#include <string_view>

class TextLookup {
public:
    virtual ~TextLookup() = default;
    // Empty when the key is unknown.
    virtual std::wstring Text(std::wstring_view key) const = 0;
};
