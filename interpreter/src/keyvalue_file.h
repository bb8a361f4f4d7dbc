#pragma once
// The key=value text format of the code rule and code tips files: UTF-16LE
// with a byte-order mark, lines ended by CR LF, each line "key=value" split at
// the first "=", a line "%" closing an entry.
#include <functional>
#include <string>
#include <string_view>

namespace lomdrak {

// Receives (context, key, value) for every non-empty line in file order; a
// "%" line arrives as key "%" with an empty value. context is passed through
// unchanged (the table being filled).
using KeyValueHandler = std::function<void(int context, const std::wstring& key, const std::wstring& value)>;

// Reads a key=value file keeping every character. A file that cannot be read
// shows the box "failed to read the file!" and gives false.
bool ReadKeyValueFile(std::wstring_view path, int context, const KeyValueHandler& handler);
// The same for files that must hold ASCII text (the rule files): any unit
// beyond ASCII arrives as U+FFFD.
bool ReadKeyValueFileAnsi(std::wstring_view path, int context, const KeyValueHandler& handler);

// "key = value": key without any space, value without leading and trailing
// spaces. Without "=" the whole line (spaces removed) is the key and value is
// emptied. False, with nothing set, for an empty line.
bool SplitKeyValue(std::wstring_view line, std::wstring& key, std::wstring& value);

// open: index of the first "{" (-1 when none); close: index of the "}" that
// balances it, left at 0 when none does. False only when there is no "{".
bool FindBraceBlock(std::wstring_view text, int& open, int& close);

}  // namespace lomdrak
