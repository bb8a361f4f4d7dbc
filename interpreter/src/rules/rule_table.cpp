/*
 * Turns the key and value lines of a rule file into entries and answers lookups on them. Load
 * empties the table and passes each line to AddLine, which fills working_ field by field until a
 * "%" line stores it in both the ordered list and the map. Find normalises the word and asks the
 * map, while the prefix and function lookups scan the list in file order.
 */
#include "rules/rule_table.h"

#include "file_utils.h"
#include "keyvalue_file.h"

namespace lomdrak {

namespace {

bool IsUpper(wchar_t c) { return c >= L'A' && c <= L'Z'; }

}  // namespace

std::wstring NormaliseRuleWord(std::wstring_view word) {
    if (word.empty()) return std::wstring(word);
    const wchar_t first = word[0];
    const std::size_t n = word.size();
    switch (first) {
    case L'D':
    case L'F':
    case L'H':
        // D01 -> D; the functions FIX and FUP (and names such as DIV) stay.
        if (n >= 2 && word[1] != L'I' && word[1] != L'U') return std::wstring(1, first);
        break;
    case L'G':
    case L'M':
        // Exactly two characters are needed: "M3" becomes "M03", while "M30" and a lone "M" stay
        // as they are.
        if (n == 2) return std::wstring{first, L'0', word[1]};
        break;
    case L'S':
        if (n >= 2 && word[1] != L'I' && word[1] != L'Q') return std::wstring(1, first);
        break;
    case L'T':
        if (n >= 2 && word[1] != L'A') return std::wstring(1, first);
        break;
    default:
        break;
    }
    return std::wstring(word);
}

std::wstring NormaliseFunctionKey(std::wstring_view key) {
    if (key.empty()) return std::wstring(key);
    const wchar_t first = key[0];
    if ((first == L'G' || first == L'M')) {
        if (key.size() == 2) return std::wstring{first, L'0', key[1]};
        return std::wstring(key);
    }
    // The cut goes by the first letter alone, so "SIN" becomes "S" here, although
    // NormaliseRuleWord keeps it whole.
    if (IsUpper(first) && first != L'N') return std::wstring(1, first);
    return std::wstring(key);
}

void RuleTable::Load(const std::wstring& relativePath) {
    Release();
    working_ = RuleEntry::Defaults();
    ReadKeyValueFileAnsi(MakeProgramPath(relativePath), 0,
                         [this](int, const std::wstring& key, const std::wstring& value) {
                             AddLine(key, value);
                         });
    // An entry that no "%" closes is not taken.
    working_ = RuleEntry::Defaults();
}

void RuleTable::AddLine(const std::wstring& key, const std::wstring& value) {
    if (key == L"%") {
        entries_.push_back(working_);
        // The file must spell a codename in its normalised form ("G01", not "G1"): the map key is
        // stored as read, and Find normalises just the word it is asked for.
        byName_.insert_or_assign(working_.codename, working_);
        // Fields the next entry leaves out get the defaults, not the values of this one.
        working_ = RuleEntry::Defaults();
    } else if (key == L"codename") {
        working_.codename = value;
    } else if (key == L"codefunc") {
        working_.codefunc = value;
    } else if (key == L"group") {
        working_.groupText = value;
        working_.group = RuleNumber(value);
    } else if (key == L"movable") {
        // A value must read as 1 to count as true; "0", "2" and text without a number give false.
        working_.movable = RuleNumber(value) == 1;
    } else if (key == L"address") {
        working_.address = value;
    } else if (key == L"globalname") {
        working_.globalnameText = value;
        working_.globalname = RuleNumber(value);
    }
    // Any other key is ignored.
}

void RuleTable::Release() {
    byName_.clear();
    entries_.clear();
    entries_.shrink_to_fit();
}

const RuleEntry& RuleTable::Find(std::wstring_view word) const {
    auto it = byName_.find(NormaliseRuleWord(word));
    return it == byName_.end() ? RuleEntry::Empty() : it->second;
}

const RuleEntry& RuleTable::FindByPrefix(std::wstring_view prefix) const {
    // The answer refers into entries_, so a later AddLine may invalidate it, unlike a reference
    // from Find.
    for (const RuleEntry& e : entries_) {
        if (std::wstring_view(e.codename).starts_with(prefix)) return e;
    }
    return RuleEntry::Empty();
}

const RuleEntry* RuleTable::FindByFunction(std::wstring_view function) const {
    const std::wstring key = NormaliseFunctionKey(function);
    for (const RuleEntry& e : entries_) {
        if (e.codefunc == key) return &e;
    }
    return nullptr;
}

std::wstring RuleTable::CodeNameOf(std::wstring_view function) const {
    const RuleEntry* e = FindByFunction(function);
    return e ? e->codename : std::wstring();
}

}  // namespace lomdrak
