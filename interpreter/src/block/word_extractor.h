#pragma once
// Cutting one word out of a block's line: an address or code letter with its
// value, an expression value ("#" or brackets), or a bare keyword (a letter
// followed by no value, such as IF, WHILE, GOTO), which the macro rule table
// classifies as a statement.
#include <cstddef>
#include <string>
#include <string_view>

namespace lomdrak {

class RuleTable;

enum class WordKind { Plain = 0, Expression = 1, Keyword = 2 };

struct ExtractedWord {
    WordKind kind = WordKind::Plain;
    // Plain and expression words: the letter and its value. Keywords: the
    // letter and the character after it (as written), for error texts.
    // Both are views into the line, valid while it is unchanged.
    std::wstring_view text;
    // The value behind the letter (plain and expression words).
    std::wstring_view value;
    // Keywords: the statement kind the macro rule table gives them.
    short statementKind = -1;
    // Index one past the word; the line's length for a keyword (the
    // statement reads the line itself).
    std::size_t end = 0;
};

// The word whose letter stands at letterPosition.
ExtractedWord ExtractWord(std::wstring_view line, std::size_t letterPosition, const RuleTable& macroRules);

}  // namespace lomdrak
