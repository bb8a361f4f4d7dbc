#pragma once
// Language texts as the widgets take them.
#include <QString>

#include <string>
#include <string_view>

namespace options {

// The text of key in the current language.
QString UiText(std::wstring_view key);
// The text of key followed directly by tail.
QString UiText(std::wstring_view key, std::wstring_view tail);

}  // namespace options
