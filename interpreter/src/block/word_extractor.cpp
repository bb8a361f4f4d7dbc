/*
 * Cuts a single word out of a line by scanning forward from its letter. Characters that can belong
 * to a value extend the word, and brackets swallow everything up to their match. If nothing
 * follows the letter that could be a value, the rule table decides which statement it begins.
 */
#include "block/word_extractor.h"

#include "block/block.h"
#include "rules/rule_table.h"

#include <cwctype>

namespace lomdrak {

namespace {

bool IsValueCharacter(wchar_t c) {
    return (c >= L'0' && c <= L'9') || c == L'*' || c == L'+' || c == L'-' || c == L'.' || c == L'/';
}

short StatementKindOf(const RuleEntry& entry) {
    // Just an empty entry means no statement. A rule found under another name still counts as a
    // keyword.
    if (entry.IsEmpty()) return kStatementNone;
    if (entry.codefunc == L"IF") return kStatementIf;
    if (entry.codefunc == L"WHILE" || entry.codefunc == L"WH") return kStatementWhile;
    if (entry.codefunc == L"END") return kStatementEnd;
    if (entry.codefunc == L"GOTO") return kStatementGoto;
    return kStatementOtherKeyword;
}

}  // namespace

// In "X10.5Y2" with the letter at 0, the scan stops at Y: the value is "10.5" and end is 5.
ExtractedWord ExtractWord(std::wstring_view line, std::size_t letterPosition, const RuleTable& macroRules) {
    ExtractedWord word;
    std::size_t i = letterPosition + 1;
    int depth = 0;
    bool expression = false;
    for (; i < line.size(); ++i) {
        const wchar_t c = line[i];
        // Inside brackets letters and spaces belong to the value too, and nested pairs are
        // counted. A bracket left open runs to the end of the line.
        if (depth > 0) {
            if (c == L'[') ++depth;
            if (c == L']') --depth;
            continue;
        }
        if (c == L'[') {
            ++depth;
            expression = true;
        } else if (c == L'#') {
            expression = true;
        } else if (!IsValueCharacter(c)) {
            break;
        }
    }
    if (i > letterPosition + 1) {
        word.kind = expression ? WordKind::Expression : WordKind::Plain;
        word.text = line.substr(letterPosition, i - letterPosition);
        word.value = line.substr(letterPosition + 1, i - letterPosition - 1);
        word.end = i;
        return word;
    }
    word.kind = WordKind::Keyword;
    // A letter at the very end of the line gives a text of one character, since substr shortens
    // the count.
    word.text = line.substr(letterPosition, 2);
    std::wstring prefix(word.text);
    for (wchar_t& c : prefix) c = static_cast<wchar_t>(std::towupper(c));
    word.statementKind = StatementKindOf(macroRules.FindByPrefix(prefix));
    word.end = line.size();
    return word;
}

}  // namespace lomdrak
