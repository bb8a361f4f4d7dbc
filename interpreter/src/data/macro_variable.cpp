/*
 * Stores a number beside a display text of at most seven characters. The setters change both,
 * while the format methods rewrite only the text from the stored number. Empty text is what marks
 * a variable as vacant, so any call that leaves it empty also makes the variable count as having
 * no value.
 */
#include "data/macro_variable.h"

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <cwctype>

#include <platform/codec.h>

namespace lomdrak {

namespace {

bool IsNullText(const std::wstring& text) {
    if (text.size() != 4) return false;
    static const wchar_t kNull[] = L"null";
    for (std::size_t i = 0; i < 4; ++i) {
        if (static_cast<wchar_t>(std::towlower(static_cast<wint_t>(text[i]))) != kNull[i]) return false;
    }
    return true;
}

}  // namespace

const wchar_t* CVariableBase::GetKindName() const {
    switch (kind_) {
    case kLocal: return L"Local";
    case kCommon: return L"Common";
    case kSystem: return L"System";
    default: return L"null";
    }
}

int CVariableBase::SetText(const std::wstring& text) {
    if (IsNullText(text)) return 0;
    text_ = text.substr(0, kDisplayLength);
    // The number comes from the full text, not the cut one: 123.456789 shows as 123.456 but keeps
    // all its digits. Text that does not start with a number gives 0.
    value_ = std::wcstod(text.c_str(), nullptr);
    return 1;
}

void CVariableBase::SetValue(double value) {
    value_ = value;
    // "%f" of a large value is long; measure first.
    const int n = std::snprintf(nullptr, 0, "%f", value);
    std::string s(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
    if (n > 0) std::snprintf(s.data(), s.size() + 1, "%f", value);
    text_ = platform::utf8ToWide(s.substr(0, kDisplayLength));
}

int CVariableBase::SetTextNarrow(const std::string& text) {
    return SetText(platform::decodeAnsiText(text));
}

void CVariableBase::FormatInteger(const wchar_t* format, int length) {
    if (!format) return;
    wchar_t buffer[64] = {};
    const double whole = std::trunc(value_);
    // Converting a double outside the int range is undefined, so such values become 0, as does
    // NaN, which fails both comparisons. -2.7 gives -2.
    const int asInt = (whole >= -2147483648.0 && whole <= 2147483647.0) ? static_cast<int>(whole) : 0;
    if (std::swprintf(buffer, 64, format, asInt) < 0) return;
    SetDisplay(buffer, length);
}

void CVariableBase::FormatReal(const wchar_t* format, int length) {
    if (!format) return;
    wchar_t buffer[64] = {};
    if (std::swprintf(buffer, 64, format, value_) < 0) return;
    SetDisplay(buffer, length);
}

void CVariableBase::SetDisplay(const std::wstring& text, int length) {
    std::size_t keep = kDisplayLength;
    // A negative length means the display limit alone; 3 keeps three characters, 20 keeps seven.
    if (length >= 0 && static_cast<std::size_t>(length) < keep) keep = static_cast<std::size_t>(length);
    text_ = text.substr(0, keep);
}

}  // namespace lomdrak
