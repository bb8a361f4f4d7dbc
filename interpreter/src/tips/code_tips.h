#pragma once
// The code tips: a help text and a syntax text per G number, loaded from the
// tips file of the chosen language.
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace lomdrak {

class CodeTipTable {
public:
    // Adds every entry of the tips file at path (a later entry of the same
    // number replaces the earlier one). The table is never emptied, and an
    // entry that leaves a key out keeps the previous entry's value.
    void Load(std::wstring_view path);
    // The tip of the code's G number, CR LF, the tip of the next number;
    // empty for a text that is not a G code.
    std::wstring Tip(const wchar_t* code) const;
    // The syntax text of the code's G number; empty when there is none.
    std::wstring Format(const wchar_t* code) const;

    // The number after a leading "G" ("G" alone gives 0); -1 when the text is
    // null, empty or does not begin with "G".
    static int GNumberOf(const wchar_t* code);

private:
    struct Entry {
        std::wstring tip;
        std::wstring format;
    };
    void OnKey(const std::wstring& key, const std::wstring& value);

    mutable std::mutex mutex_;
    std::unordered_map<int, Entry> entries_;
    Entry working_;  // the entry being read, kept across entries and loads
    int workingNumber_ = 0;
};

}  // namespace lomdrak
