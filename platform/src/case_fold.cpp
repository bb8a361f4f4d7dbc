#include "case_fold.h"

#include <clocale>
#include <cwctype>
#include <locale.h>

namespace platform::detail {

namespace {

// towlower follows LC_CTYPE, which is "C" (ASCII only) until a program calls
// setlocale; a UTF-8 locale of our own keeps the folding the same either way.
locale_t utf8Locale()
{
    static const locale_t locale = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
        if (l == locale_t{})
            l = newlocale(LC_CTYPE_MASK, "en_US.UTF-8", locale_t{});
        return l;
    }();
    return locale;
}

}  // namespace

wchar_t foldCase(wchar_t c)
{
    if (c < 0x80)
        return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c;
    const locale_t locale = utf8Locale();
    return locale != locale_t{} ? static_cast<wchar_t>(towlower_l(static_cast<wint_t>(c), locale))
                                : static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
}

std::wstring foldCase(std::wstring_view text)
{
    std::wstring folded(text);
    for (wchar_t& c : folded)
        c = foldCase(c);
    return folded;
}

bool equalsIgnoringCase(std::wstring_view a, std::wstring_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && foldCase(a[i]) != foldCase(b[i]))
            return false;
    return true;
}

}  // namespace platform::detail
