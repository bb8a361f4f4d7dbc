// Lints the shipped rule files against what the block handlers know: every
// entry must name a function its group's handler dispatches, with a selector
// that handler accepts; every code a handler knows must be in the files.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include <platform/paths.h>

#include "rule_handler_catalogue.h"
#include "rules/rule_table.h"

namespace {

using rule_catalogue::HandlerFunction;
using rule_catalogue::Motion;
using rule_catalogue::Table;

// Narrows character by character, which keeps plain ASCII intact but not wider characters. Here it
// feeds failure messages; the checks themselves compare the wide strings.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

std::string Describe(const lomdrak::RuleEntry& e) {
    return Narrow(e.codename) + " (" + Narrow(e.codefunc) + ", group " + std::to_string(e.group) +
           ", globalname " + std::to_string(e.globalname) + ")";
}

// The key is table, group and codefunc together, so a known function standing in the wrong group
// also yields null. The pointer refers into the catalogue's static vector and stays valid after
// the call.
const HandlerFunction* HandlerOf(Table table, const lomdrak::RuleEntry& e) {
    for (const HandlerFunction& h : rule_catalogue::Handlers()) {
        if (h.table == table && h.group == e.group && e.codefunc == h.codefunc) return &h;
    }
    return nullptr;
}

// For example, GMacroArgument lists 0 to 32 and 100, so 32 passes and 33 is refused.
bool Accepts(const std::vector<short>& values, short value) {
    return values.empty() || std::find(values.begin(), values.end(), value) != values.end();
}

class RuleFilesLint : public ::testing::Test {
protected:
    // The override outlives a single test, so it is set once before the first SetUp loads its
    // relative paths and cleared after the last test, lest later suites inherit it.
    static void SetUpTestSuite() { platform::setProgramFolderOverride(NCSIM_BIN_DIR); }
    static void TearDownTestSuite() { platform::setProgramFolderOverride({}); }

    void SetUp() override {
        code_.Load(L"coderule\\ostrel.cmt");
        macro_.Load(L"coderule\\ostrel_macro.cmt");
        // An empty table would let the loops over its entries pass without checking anything. A
        // fatal failure in SetUp keeps the test body from running.
        ASSERT_FALSE(code_.IsEmpty()) << "coderule/ostrel.cmt is missing or empty";
        ASSERT_FALSE(macro_.IsEmpty()) << "coderule/ostrel_macro.cmt is missing or empty";
    }

    const lomdrak::RuleTable& TableFor(Table t) const { return t == Table::Code ? code_ : macro_; }

    lomdrak::RuleTable code_;
    lomdrak::RuleTable macro_;
};

// Goes from the files to the catalogue; EveryHandlerCodeIsInTheFiles goes the other way, and
// neither alone would show that the two agree.
TEST_F(RuleFilesLint, EveryEntryNamesAKnownFunctionWithAnAcceptedSelector) {
    for (Table t : {Table::Code, Table::Macro}) {
        for (const lomdrak::RuleEntry& e : TableFor(t).Entries()) {
            const HandlerFunction* h = HandlerOf(t, e);
            if (h == nullptr) {
                ADD_FAILURE() << "no handler knows " << Describe(e);
                // The failure is not fatal, so one run reports all unknown entries; the continue
                // keeps the null handler from being dereferenced below.
                continue;
            }
            EXPECT_TRUE(Accepts(h->selectors, e.globalname)) << "selector not accepted: " << Describe(e);
            // GPartZero is listed as Stays, so its entry must have movable false; with Any the
            // flag goes unchecked.
            if (h->motion != Motion::Any) {
                EXPECT_EQ(e.movable, h->motion == Motion::Moves) << "motion flag of " << Describe(e);
            }
            if (h->address != nullptr) {
                EXPECT_EQ(e.address, h->address) << "search letter of " << Describe(e);
            }
        }
    }
}

TEST_F(RuleFilesLint, EveryHandlerCodeIsInTheFiles) {
    for (const HandlerFunction& h : rule_catalogue::Handlers()) {
        std::set<short> present;
        // For a handler with no required selectors, such as GDwell, this flag is the sole evidence
        // that an entry exists.
        bool any = false;
        for (const lomdrak::RuleEntry& e : TableFor(h.table).Entries()) {
            if (e.group == h.group && e.codefunc == h.codefunc) {
                present.insert(e.globalname);
                any = true;
            }
        }
        EXPECT_TRUE(any) << "no entry for " << Narrow(h.codefunc) << " in group " << h.group;
        // GCycle requires 73, 74, 76 and 81 to 89, so twelve selectors must each turn up in some
        // entry.
        for (short value : h.required) {
            EXPECT_TRUE(present.count(value)) << Narrow(h.codefunc) << " lacks selector " << value;
        }
    }
}

TEST_F(RuleFilesLint, EveryEntryIsFoundUnderItsOwnCodename) {
    // An entry written "G1" or given twice could never be looked up.
    for (Table t : {Table::Code, Table::Macro}) {
        // Counted afresh for each table, since a codename may stand once in both.
        std::map<std::wstring, int> seen;
        for (const lomdrak::RuleEntry& e : TableFor(t).Entries()) {
            EXPECT_EQ(lomdrak::NormaliseRuleWord(e.codename), e.codename) << Describe(e);
            // A new key starts at 0, so the first sighting gives 1 and a repeat gives 2 and fails.
            EXPECT_EQ(++seen[e.codename], 1) << "given twice: " << Describe(e);
        }
    }
}

TEST_F(RuleFilesLint, EntriesTheInterpreterLooksUpByName) {
    for (const rule_catalogue::NamedEntry& n : rule_catalogue::NamedEntries()) {
        // G00, for instance, must come back with group 1 and selector 1.
        const lomdrak::RuleEntry& e = TableFor(n.table).Find(n.codename);
        EXPECT_FALSE(e.IsEmpty()) << Narrow(n.codename) << " is missing";
        EXPECT_EQ(e.group, n.group) << Describe(e);
        EXPECT_EQ(e.globalname, n.globalname) << Describe(e);
    }
    // Programs and subprogram files are named O plus four digits.
    EXPECT_EQ(code_.CodeNameOf(L"GPH"), L"O");
}

TEST_F(RuleFilesLint, MacroStatementsAndFunctionsAreFoundByTheirPrefixes) {
    // The block classifies a bare keyword by its first two letters, the
    // evaluator a function word by the whole word.
    const std::map<std::wstring, std::wstring> keywords = {
        {L"IF", L"IF"}, {L"WH", L"WHILE"}, {L"EN", L"END"}, {L"GO", L"GOTO"}};
    for (const auto& [prefix, function] : keywords) {
        EXPECT_EQ(macro_.FindByPrefix(prefix).codefunc, function) << Narrow(prefix);
    }
    for (const wchar_t* word : {L"SIN", L"COS", L"TAN", L"ASIN", L"ACOS", L"ATAN", L"ABS", L"SQRT", L"FIX",
                                L"FUP", L"ROUND", L"EXP"}) {
        // The prefix result's codename goes through the exact lookup, so a prefix that lands on a
        // different function shows up as a codename mismatch.
        const lomdrak::RuleEntry& e = macro_.Find(macro_.FindByPrefix(word).codename);
        EXPECT_EQ(e.codename, word);
        EXPECT_EQ(e.group, 201) << Narrow(word);
    }
}

}  // namespace
