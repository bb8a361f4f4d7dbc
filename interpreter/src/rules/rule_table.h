#pragma once
// The dialect as loaded from one rule file: every code word with its
// function, modal group, selector, motion flag and address.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "rules/rule_entry.h"

namespace lomdrak {

// Lookup key of a program word: "G1" -> "G01", "D12" -> "D", "S1000" -> "S",
// "T0101" -> "T"; function names such as "SIN", "FIX", "TAN" stay whole.
std::wstring NormaliseRuleWord(std::wstring_view word);
// Lookup key of a function name: two-character G or M keys get a "0" after
// the letter; keys beginning with another upper-case letter except N are cut
// to that letter; anything else stays whole.
std::wstring NormaliseFunctionKey(std::wstring_view key);

class RuleTable {
public:
    RuleTable() = default;
    RuleTable(const RuleTable&) = delete;
    RuleTable& operator=(const RuleTable&) = delete;

    // Reads a rule file named relative to the program folder. The table is
    // emptied first; a file that cannot be read leaves it empty.
    void Load(const std::wstring& relativePath);
    // Fills the table from rule-file lines already split into key and value
    // (the key handler of the file reader; "%" closes an entry).
    void AddLine(const std::wstring& key, const std::wstring& value);
    // Empties the table.
    void Release();

    // The entry of a program word after normalisation; RuleEntry::Empty()
    // when the table has none. With two entries of one codename the later
    // one answers.
    const RuleEntry& Find(std::wstring_view word) const;
    // The first entry in file order whose codename begins with the text.
    const RuleEntry& FindByPrefix(std::wstring_view prefix) const;
    // The first entry in file order whose codefunc equals the normalised
    // function key; null when none does.
    const RuleEntry* FindByFunction(std::wstring_view function) const;
    // The codename of FindByFunction's entry, empty when there is none.
    std::wstring CodeNameOf(std::wstring_view function) const;

    // Every entry in file order (duplicates included).
    const std::vector<RuleEntry>& Entries() const { return entries_; }
    bool IsEmpty() const { return entries_.empty(); }

private:
    std::vector<RuleEntry> entries_;
    // Entries are copies of their own, so that references handed out stay
    // valid while the ordered list grows.
    std::unordered_map<std::wstring, RuleEntry> byName_;
    RuleEntry working_;
};

}  // namespace lomdrak
