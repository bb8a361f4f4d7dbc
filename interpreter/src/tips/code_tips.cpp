/*
 * Fills a table of tip and syntax texts by G number and looks them up from the text of a code.
 * Load feeds the keys and values of the file to OnKey, which gathers them in a working entry and
 * stores it at the closing "%" key. Load and both lookups take the same mutex.
 */
#include "code_tips.h"

#include "../keyvalue_file.h"

#include <climits>
#include <cwchar>

namespace lomdrak {

namespace {

// Wide atoi: leading blanks, a sign and digits; clipped to the int range.
int WideToInt(const wchar_t* text) {
    // wcstol stops at the first character that is no digit, so "54.1" gives 54.
    const long value = std::wcstol(text, nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

int CodeTipTable::GNumberOf(const wchar_t* code) {
    if (code == nullptr || code[0] != L'G') return -1;
    return WideToInt(code + 1);
}

void CodeTipTable::Load(std::wstring_view path) {
    std::lock_guard lock(mutex_);
    ReadKeyValueFile(path, 0, [this](int, const std::wstring& key, const std::wstring& value) {
        OnKey(key, value);
    });
}

// Runs under the lock Load holds; mutex_ is not recursive, so it must not be locked again here.
void CodeTipTable::OnKey(const std::wstring& key, const std::wstring& value) {
    if (key == L"nCodeName") {
        workingNumber_ = WideToInt(value.c_str());
    } else if (key == L"Tip") {
        working_.tip = value;
    } else if (key == L"Fmt") {
        working_.format = value;
    } else if (key == L"%") {
        // Copied, not moved: the next entry inherits whatever it leaves out.
        entries_[workingNumber_] = working_;
    }
}

std::wstring CodeTipTable::Tip(const wchar_t* code) const {
    const int number = GNumberOf(code);
    if (number < 0) return {};
    std::lock_guard lock(mutex_);
    std::wstring text;
    if (const auto it = entries_.find(number); it != entries_.end()) text = it->second.tip;
    text += L"\r\n";
    // INT_MAX has no next number; adding 1 would overflow.
    if (number < INT_MAX) {
        if (const auto it = entries_.find(number + 1); it != entries_.end()) text += it->second.tip;
    }
    return text;
}

std::wstring CodeTipTable::Format(const wchar_t* code) const {
    const int number = GNumberOf(code);
    if (number < 0) return {};
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(number);
    return it != entries_.end() ? it->second.format : std::wstring();
}

}  // namespace lomdrak
