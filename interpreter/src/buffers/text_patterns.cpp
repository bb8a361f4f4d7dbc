#include "text_patterns.h"

#include <algorithm>
#include <climits>

namespace lomdrak {

namespace {

// The class [N|n] also matches a "|": kept as the labels have always been read.
const std::wregex& NWordPattern() {
    static const std::wregex pattern(L"\\b[N|n]([0-9]{1,5})(\\s*)", std::regex::ECMAScript);
    return pattern;
}

}  // namespace

int FindNWord(std::wstring_view text, int& position) {
    std::match_results<std::wstring_view::const_iterator> match;
    if (!std::regex_search(text.begin(), text.end(), match, NWordPattern())) return 0;
    position += static_cast<int>(match.length(0)) - 1;
    return std::stoi(match.str(1));
}

int BracketBalance(std::wstring_view text) {
    return static_cast<int>(std::count(text.begin(), text.end(), L'['))
           - static_cast<int>(std::count(text.begin(), text.end(), L']'));
}

void LastMatchGroups(std::wstring_view text, const std::wregex& pattern, std::vector<std::wstring>& groups) {
    using Iterator = std::regex_iterator<std::wstring_view::const_iterator>;
    std::match_results<std::wstring_view::const_iterator> last;
    for (Iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) last = *it;
    if (last.empty()) return;
    for (size_t i = 1; i < last.size(); ++i) groups.push_back(last.str(i));
}

void SplitLetterRuns(std::wstring_view text, std::vector<std::wstring>& runs) {
    const auto isLetter = [](wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); };
    for (size_t i = 0; i < text.size();) {
        if (!isLetter(text[i])) {
            ++i;
            continue;
        }
        const size_t start = i;
        while (i < text.size() && isLetter(text[i])) ++i;
        runs.emplace_back(text.substr(start, i - start));
    }
}

}  // namespace lomdrak
