#pragma once
// The library's two rule tables: the code rule table (every word of a block)
// and the macro rule table (macro statements, functions and the arguments of
// macro calls). Both are replaced together when the imitated control changes.
#include <memory>
#include <string>

#include "rules/rule_table.h"

namespace lomdrak {

// A consistent pair of tables. A parse keeps its pair for its whole life, so
// that entries it remembers stay valid even when the rules are switched
// meanwhile. Never null: before the first switch both tables are empty, and
// every lookup answers RuleEntry::Empty().
struct RuleTables {
    std::shared_ptr<const RuleTable> code;
    std::shared_ptr<const RuleTable> macro;
};

// The current pair.
RuleTables CurrentRuleTables();

// Loads both files (paths relative to the program folder) into new tables
// and makes them current. A file that cannot be read gives an empty table.
void SwitchRuleTables(const std::wstring& codeRuleFile, const std::wstring& macroRuleFile);
// Drops both tables (shut-down); the current pair becomes empty again.
void ReleaseRuleTables();
// True once a switch has loaded tables and until they are released.
bool RuleTablesLoaded();

}  // namespace lomdrak
