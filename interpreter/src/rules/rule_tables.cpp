/*
 * Keeps the current code and macro tables behind one mutex and hands them out as shared pointers.
 * A switch fills two new tables first and then swaps them in together, so a reader gets either the
 * old pair or the new one. Release puts an empty pair in their place and clears the loaded flag.
 */
#include "rules/rule_tables.h"

#include <mutex>

namespace lomdrak {

namespace {

struct RuleTableState {
    std::mutex mutex;
    RuleTables current;
    bool loaded = false;
};

RuleTableState& State() {
    static RuleTableState state;
    return state;
}

RuleTables EmptyPair() {
    return RuleTables{std::make_shared<const RuleTable>(), std::make_shared<const RuleTable>()};
}

}  // namespace

RuleTables CurrentRuleTables() {
    RuleTableState& s = State();
    std::lock_guard lock(s.mutex);
    // Both pointers are set together, so testing one tells whether there is a pair yet.
    if (!s.current.code) s.current = EmptyPair();
    return s.current;
}

void SwitchRuleTables(const std::wstring& codeRuleFile, const std::wstring& macroRuleFile) {
    // Loaded outside the lock: reading may show a message box.
    auto code = std::make_shared<RuleTable>();
    code->Load(codeRuleFile);
    auto macro = std::make_shared<RuleTable>();
    macro->Load(macroRuleFile);

    RuleTables previous;
    {
        RuleTableState& s = State();
        std::lock_guard lock(s.mutex);
        previous = std::move(s.current);
        s.current = RuleTables{std::move(code), std::move(macro)};
        s.loaded = true;
    }
    // The old pair goes when its last holder lets go of it.
}

void ReleaseRuleTables() {
    // Declared before the lock and so destroyed after it: if this is the last holder, the tables
    // are freed with the mutex already released.
    RuleTables previous;
    RuleTableState& s = State();
    std::lock_guard lock(s.mutex);
    previous = std::move(s.current);
    s.current = EmptyPair();
    s.loaded = false;
}

bool RuleTablesLoaded() {
    RuleTableState& s = State();
    std::lock_guard lock(s.mutex);
    return s.loaded;
}

}  // namespace lomdrak
