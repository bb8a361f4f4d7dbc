/*
 * Checks that braces pair up, then walks the text item by item and passes each key with its
 * entries to a handler. Nested items are parsed by recursion between the opening and the closing
 * call of the item around them, so a handler can attach children to the parent it saw last. The
 * first refusal stops the whole walk.
 */
#include "cycles/script_text.h"

#include "keyvalue_file.h"

#include <algorithm>

namespace lomdrak {

namespace {

// Every "}" closes an earlier "{" and none is left open.
bool BracesBalance(const std::wstring& text) {
    long depth = 0;
    for (const wchar_t c : text) {
        if (c == L'{') ++depth;
        // Equal counts are not enough: "}{" falls to -1 at its first character and fails.
        if (c == L'}' && --depth < 0) return false;
    }
    return depth == 0;
}

// Nested items are not respected here: the caller has parsed them already,
// and their fragments are left for the handler to ignore.
ScriptEntries SplitEntries(const std::wstring& value) {
    ScriptEntries entries;
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = value.find(L',', from);
        const std::wstring part = value.substr(from, comma == std::wstring::npos ? std::wstring::npos : comma - from);
        std::wstring name;
        std::wstring text;
        // A part that does not split into name and value is skipped.
        if (SplitKeyValue(part, name, text)) entries[name] = text;
        if (comma == std::wstring::npos) break;
        from = comma + 1;
    }
    return entries;
}

bool ParseItems(std::wstring text, const ScriptItemHandler& handler, std::wstring& fault) {
    while (true) {
        const std::size_t equals = text.find(L'=');
        if (equals == std::wstring::npos) return true;
        const std::wstring key = text.substr(0, equals);
        std::wstring value = text.substr(equals + 1);
        int open = -1;
        int close = 0;
        if (FindBraceBlock(text, open, close)) {
            if (close <= open) {
                fault = L"unbalanced braces";
                return false;
            }
            value = text.substr(static_cast<std::size_t>(open) + 1, static_cast<std::size_t>(close - open - 1));
            // A refusal leaves fault as it was, so giving the reason is up to the handler.
            if (!handler(key, nullptr)) return false;
            if (value.find(L'{') != std::wstring::npos && value.find(L'}') != std::wstring::npos &&
                !ParseItems(value, handler, fault)) {
                return false;
            }
            text.erase(0, static_cast<std::size_t>(close) + 1);
        } else {
            // Without a braced block only one character is removed, which still shortens the text
            // on each pass, so the loop ends.
            text.erase(0, 1);
        }
        const ScriptEntries entries = SplitEntries(value);
        if (!handler(key, &entries)) return false;
    }
}

}  // namespace

bool ParseScriptText(std::wstring text, const ScriptItemHandler& handler, std::wstring& fault) {
    text.erase(std::remove(text.begin(), text.end(), L'\n'), text.end());
    // Checked before parsing, so the handler sees nothing of a text with unpaired braces.
    if (!BracesBalance(text)) {
        fault = L"unbalanced braces";
        return false;
    }
    return ParseItems(std::move(text), handler, fault);
}

}  // namespace lomdrak
