/*
 * Reads a UTF-16 text file whole, cuts it into lines and passes each non-empty one to the caller's
 * handler as a key and a value. Both public readers share ReadFile and differ in whether units
 * beyond ASCII are replaced. The handler runs during the call, on the calling thread.
 * SplitKeyValue and FindBraceBlock work on text alone and can be used without a file.
 */
#include "keyvalue_file.h"

#include "file_utils.h"
#include "text_utils.h"

#include <platform/codec.h>
#include <platform/notifier.h>
#include <platform/paths.h>

namespace lomdrak {

namespace {

void DeliverLine(const std::wstring& line, int context, const KeyValueHandler& handler) {
    if (line.empty()) return;
    if (line == L"%") {
        handler(context, line, std::wstring());
        return;
    }
    std::wstring key;
    std::wstring value;
    if (SplitKeyValue(line, key, value)) handler(context, key, value);
}

bool ReadFile(std::wstring_view path, int context, const KeyValueHandler& handler, bool asciiOnly) {
    const auto bytes = platform::readFileBytes(NativeFilePath(path));
    if (!bytes) {
        platform::messageBox(L"failed to read the file!", L"", platform::BoxButtons::Ok);
        return false;
    }
    // The byte-order mark is dropped by the decoder.
    const std::wstring text = platform::utf16leToWide(*bytes);
    std::wstring line;
    for (size_t i = 0; i < text.size(); ++i) {
        wchar_t c = text[i];
        if (c == L'\r') {
            DeliverLine(line, context, handler);
            line.clear();
            // Skips the LF of a CR LF pair, which would otherwise begin the next line.
            if (i + 1 < text.size() && text[i + 1] == L'\n') ++i;
            continue;
        }
        // The cast makes a negative value of a signed wchar_t large, so it is replaced too.
        if (asciiOnly && static_cast<unsigned long>(c) > 0x7F) c = L'\uFFFD';
        line += c;
    }
    DeliverLine(line, context, handler);  // a last line without a line end
    return true;
}

}  // namespace

bool ReadKeyValueFile(std::wstring_view path, int context, const KeyValueHandler& handler) {
    return ReadFile(path, context, handler, false);
}

bool ReadKeyValueFileAnsi(std::wstring_view path, int context, const KeyValueHandler& handler) {
    return ReadFile(path, context, handler, true);
}

bool SplitKeyValue(std::wstring_view line, std::wstring& key, std::wstring& value) {
    const size_t equals = line.find(L'=');
    if (equals == std::wstring_view::npos) {
        if (line.empty()) return false;
        key.assign(line);
        RemoveBlanks(key);
        value.clear();
        return true;
    }
    // Only the first "=" splits: "a b = c = d" gives the key "ab" and the value "c = d".
    key.assign(line.substr(0, equals));
    RemoveBlanks(key);
    value.assign(line.substr(equals + 1));
    TrimLeadingBlanks(value);
    TrimTrailingBlanks(value);
    return true;
}

bool FindBraceBlock(std::wstring_view text, int& open, int& close) {
    const size_t first = text.find(L'{');
    if (first == std::wstring_view::npos) {
        open = -1;
        return false;
    }
    open = static_cast<int>(first);
    close = 0;
    int depth = 0;
    // The scan starts at the first "{", so an earlier "}" cannot upset the depth: "a}{b{c}d}"
    // gives open 2 and close 8.
    for (size_t i = first; i < text.size(); ++i) {
        if (text[i] == L'{') ++depth;
        else if (text[i] == L'}' && --depth == 0) {
            close = static_cast<int>(i);
            return true;
        }
    }
    return true;
}

}  // namespace lomdrak
