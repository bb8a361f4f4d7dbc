/*
 * Compares dotted versions and turns a server's reply into a verdict. EvaluateReply takes the text
 * after the first "=" and hands it to CompareVersions, which trims both versions, splits them at
 * the dots and lets the first differing pair decide. The helpers work on views into the caller's
 * strings, which must live until the comparison is done.
 */
#include "update/version_compare.h"

#include <algorithm>
#include <cwctype>
#include <vector>

namespace options {
namespace {

std::wstring_view Trimmed(std::wstring_view text)
{
    const auto blank = [](wchar_t c) { return std::iswspace(static_cast<wint_t>(c)) != 0; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Gives at least one part: an empty version yields one empty part, and "1..2" yields "1", an empty
// part and "2".
std::vector<std::wstring_view> Components(std::wstring_view version)
{
    std::vector<std::wstring_view> parts;
    for (;;) {
        const std::size_t dot = version.find(L'.');
        parts.push_back(version.substr(0, dot));
        if (dot == std::wstring_view::npos)
            return parts;
        version.remove_prefix(dot + 1);
    }
}

bool AllDigits(std::wstring_view text)
{
    // all_of holds for an empty range, so the first test is what sends empty components to the
    // text comparison.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

int Sign(std::ptrdiff_t value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// Numbers of any length: without leading zeros the longer is the larger, and
// equal lengths compare digit by digit.
int CompareNumbers(std::wstring_view a, std::wstring_view b)
{
    // "007" becomes "7" and "000" becomes empty, which is shorter than any number above zero.
    const auto strip = [](std::wstring_view t) {
        const std::size_t first = t.find_first_not_of(L'0');
        return first == std::wstring_view::npos ? std::wstring_view() : t.substr(first);
    };
    a = strip(a);
    b = strip(b);
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return Sign(a.compare(b));
}

int CompareCaseless(std::wstring_view a, std::wstring_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto ca = std::towlower(static_cast<wint_t>(a[i]));
        const auto cb = std::towlower(static_cast<wint_t>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // With one text a prefix of the other, the shorter is the smaller: "rc" is below "RC1".
    return Sign(static_cast<std::ptrdiff_t>(a.size()) - static_cast<std::ptrdiff_t>(b.size()));
}

}  // namespace

int CompareVersions(std::wstring_view a, std::wstring_view b)
{
    const std::vector<std::wstring_view> left = Components(Trimmed(a));
    const std::vector<std::wstring_view> right = Components(Trimmed(b));
    const std::size_t count = std::max(left.size(), right.size());
    for (std::size_t i = 0; i < count; ++i) {
        // The "0" makes "1.2" equal to "1.2.0" and puts it below "1.2.1".
        const std::wstring_view l = i < left.size() ? left[i] : L"0";
        const std::wstring_view r = i < right.size() ? right[i] : L"0";
        const int order = AllDigits(l) && AllDigits(r) ? CompareNumbers(l, r) : CompareCaseless(l, r);
        if (order != 0)
            return order;
    }
    return 0;
}

ReplyEvaluation EvaluateReply(std::wstring_view reply, std::wstring_view currentVersion)
{
    ReplyEvaluation result;
    const std::size_t equals = reply.find(L'=');
    if (equals == std::wstring_view::npos)
        return result;
    result.remoteText.assign(reply.substr(equals + 1));
    result.verdict = CompareVersions(currentVersion, result.remoteText) < 0 ? UpdateVerdict::NewerAvailable
                                                                          : UpdateVerdict::CurrentIsLatest;
    return result;
}

}  // namespace options
