// Conditions of IF and WHILE: comparisons (GE GT LE LT NE EQ) between two
// expressions, joined by AND and OR (AND binding closer), with bracketed
// sub-conditions: [#1 GT 0 AND #2 LT 5], [[#1 GT 0] OR [#2 EQ 1]]. Every
// comparison is evaluated, so that an error in any operand is reported.
#include "buffers/text_patterns.h"
#include "macro/macro_errors.h"
#include "macro/macro_evaluator.h"
#include "macro/macro_text.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <vector>

namespace lomdrak {

namespace {

using macro_text::npos;

enum class Word { Or, And, GE, GT, LE, LT, NE, EQ };

struct WordName {
    std::wstring_view text;
    Word word;
};

// Longer names first, so that a run is split at the longest word it begins
// with.
constexpr std::array<WordName, 8> kWords{{{L"AND", Word::And},
                                          {L"OR", Word::Or},
                                          {L"GE", Word::GE},
                                          {L"GT", Word::GT},
                                          {L"LE", Word::LE},
                                          {L"LT", Word::LT},
                                          {L"NE", Word::NE},
                                          {L"EQ", Word::EQ}}};

struct FoundWord {
    std::size_t position;
    std::size_t length;
    Word word;
};

bool IsComparison(Word word) { return word != Word::Or && word != Word::And; }

// The logic and comparison words outside brackets. A word written against
// its operand (#1GT0, #1GTP5) is found too.
std::vector<FoundWord> TopLevelWords(std::wstring_view text) {
    std::vector<FoundWord> found;
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'[') ++depth;
        if (c == L']') --depth;
        if (depth != 0 || !macro_text::IsLetter(c)) continue;
        const std::size_t end = macro_text::LetterRunEnd(text, i);
        const std::wstring_view run = text.substr(i, end - i);
        for (const WordName& name : kWords) {
            if (run == name.text) {
                found.push_back({i, run.size(), name.word});
                break;
            }
            // A P variable right behind the word: GTP5.
            if (run.size() == name.text.size() + 1 && run.starts_with(name.text) && run.back() == L'P' &&
                end < text.size() && macro_text::IsDigit(text[end])) {
                found.push_back({i, name.text.size(), name.word});
                break;
            }
        }
        i = end - 1;
    }
    return found;
}

bool IsWhollyBracketed(std::wstring_view text) {
    return !text.empty() && text.front() == L'[' && macro_text::MatchingBracket(text, 0) == text.size() - 1;
}

class ConditionReader {
public:
    ConditionReader(std::wstring_view whole, MacroEvaluator& evaluator) : whole_(whole), evaluator_(evaluator) {}

    std::optional<bool> Or(std::wstring_view text) { return Joined(text, Word::Or); }

private:
    // The parts of text between its top-level words of one kind, each read
    // one step down (OR parts as AND lists, AND parts as comparisons).
    std::optional<bool> Joined(std::wstring_view text, Word joiner) {
        bool result = joiner == Word::And;
        std::size_t start = 0;
        std::vector<FoundWord> words = TopLevelWords(text);
        words.push_back({text.size(), 0, joiner});  // the end closes the last part
        for (const FoundWord& found : words) {
            if (found.word != joiner) continue;
            const std::wstring_view part = text.substr(start, found.position - start);
            const std::optional<bool> value = joiner == Word::Or ? Joined(part, Word::And) : Comparison(part);
            if (!value) return std::nullopt;
            result = joiner == Word::Or ? (result || *value) : (result && *value);
            start = found.position + found.length;
        }
        return result;
    }

    std::optional<bool> Comparison(std::wstring_view text) {
        const std::wstring_view term = macro_text::Trim(text);
        if (term.empty()) return Malformed();
        // A bracketed condition ([#1 GT 0]), or more brackets around one.
        if (IsWhollyBracketed(term)) {
            const std::wstring_view inner = macro_text::Trim(term.substr(1, term.size() - 2));
            const bool compares = !TopLevelWords(inner).empty();
            if (compares || IsWhollyBracketed(inner)) {
                const MacroEvaluator::Nesting nesting(evaluator_);
                if (!nesting.Entered()) return std::nullopt;
                return compares ? Or(inner) : Comparison(inner);
            }
        }
        const std::vector<FoundWord> words = TopLevelWords(term);
        if (words.size() != 1 || !IsComparison(words.front().word)) return Malformed();
        const FoundWord& op = words.front();
        const std::wstring_view left = macro_text::Trim(term.substr(0, op.position));
        const std::wstring_view right = macro_text::Trim(term.substr(op.position + op.length));
        if (left.empty() || right.empty()) return Malformed();
        const std::optional<double> a = evaluator_.EvaluateNested(left);
        if (!a) return std::nullopt;
        const std::optional<double> b = evaluator_.EvaluateNested(right);
        if (!b) return std::nullopt;
        switch (op.word) {
            case Word::GE: return *a >= *b;
            case Word::GT: return *a > *b;
            case Word::LE: return *a <= *b;
            case Word::LT: return *a < *b;
            case Word::NE: return *a != *b;
            // Equal within the spacing of doubles around 1, absolutely.
            case Word::EQ: return std::fabs(*a - *b) < DBL_EPSILON;
            default: return Malformed();
        }
    }

    std::optional<bool> Malformed() {
        evaluator_.AddError(macro_errors::InvalidInstruction(whole_));
        return std::nullopt;
    }

    std::wstring_view whole_;
    MacroEvaluator& evaluator_;
};

}  // namespace

int MacroEvaluator::EvaluateCondition(std::wstring_view text) {
    const std::size_t mark = errors_.size();
    const int balance = BracketBalance(text);
    if (balance < 0) {
        AddError(macro_errors::Text(macro_errors::kMissingLeftBracket));
        return -1;
    }
    if (balance > 0) {
        AddError(macro_errors::Text(macro_errors::kMissingRightBracket));
        return -1;
    }
    std::wstring_view content = macro_text::Trim(text);
    if (IsWhollyBracketed(content)) content = content.substr(1, content.size() - 2);
    const std::optional<bool> result = ConditionReader(text, *this).Or(content);
    if (!result || errors_.size() > mark) return -1;
    return *result ? 1 : 0;
}

}  // namespace lomdrak
