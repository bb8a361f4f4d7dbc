// The code-rule exports: switching the dialect and listing its code rules.
#include <lomdrak/Lomdrak.h>

#include <string>

#include "export_guard.h"
#include "rules/rule_tables.h"

extern "C" {

LOMDRAK_API void Code_SwitchRule(const wchar_t* ruleFile, const wchar_t* macroRuleFile) {
    lomdrak::GuardExport(
        [&] {
            lomdrak::SwitchRuleTables(ruleFile ? ruleFile : L"", macroRuleFile ? macroRuleFile : L"");
        },
        &lomdrak::NothingToRepair);
}

LOMDRAK_API void Code_ShowCodeRule(ShowCodeRuleCallback callback) {
    lomdrak::GuardExport(
        [&] {
            if (callback == nullptr) return;
            // Before the first switch the code rule table is empty: nothing is listed.
            const lomdrak::RuleTables rules = lomdrak::CurrentRuleTables();
            int index = 0;
            for (const lomdrak::RuleEntry& e : rules.code->Entries()) {
                const std::wstring group = std::to_wstring(e.group);
                const std::wstring globalname = std::to_wstring(e.globalname);
                const wchar_t* movable = e.movable ? L"1" : L"0";
                int current = index;
                callback(&current, e.codename.c_str(), e.codefunc.c_str(), group.c_str(), globalname.c_str(),
                         e.address.c_str(), movable);
                ++index;
            }
        },
        &lomdrak::NothingToRepair);
}

}  // extern "C"
