// The code rule table: reading rule files, lookups with normalisation, and
// the rule exports.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <type_traits>
#include <vector>

#include <lomdrak/Lomdrak.h>
#include <platform/codec.h>
#include <platform/notifier.h>
#include <platform/paths.h>

#include "rules/rule_table.h"
#include "rules/rule_tables.h"

namespace fs = std::filesystem;

namespace {

using lomdrak::RuleEntry;
using lomdrak::RuleTable;

// A program folder of its own, with rule files written in the rule-file
// format (UTF-16LE, byte-order mark, CR LF).
class RuleFolder : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/rule_table_test_XXXXXX";
        // mkdtemp writes the generated name over the six X characters, so the pattern has to be a
        // writable array, and the folder is read from that same array afterwards.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        fs::create_directories(folder_ / "coderule");
        // Tests load their tables by names such as coderule\one.cmt, which are relative to the
        // program folder. The override therefore has to be set before a test loads anything.
        platform::setProgramFolderOverride(folder_);
        notifier_ = std::make_shared<platform::RecordingNotifier>();
        // The recording notifier keeps the boxes that would be shown, so a test can count them and
        // read their text. The notifier it replaces is kept for TearDown to put back.
        previous_ = platform::installNotifier(notifier_);
    }
    void TearDown() override {
        // The current rule tables outlive a single test, so they are released here. Otherwise
        // rules switched in by one test would still answer lookups in the next.
        lomdrak::ReleaseRuleTables();
        platform::installNotifier(previous_);
        platform::setProgramFolderOverride({});
        fs::remove_all(folder_);
    }

    // lines joined with CR LF, each line ended by one
    void WriteRuleFile(const std::string& name, const std::vector<std::wstring>& lines) {
        std::wstring text;
        for (const auto& line : lines) text += line + L"\r\n";
        // Binary mode keeps the CR LF pairs and the two-byte units as they are. The stream is a
        // temporary, so the file is flushed and closed by the end of this statement, before a
        // table reads it.
        std::ofstream(folder_ / "coderule" / name, std::ios::binary) << platform::wideToUtf16le(text, true);
    }

    fs::path folder_;
    std::shared_ptr<platform::RecordingNotifier> notifier_;
    std::shared_ptr<platform::Notifier> previous_;
};

// Gives the lines of one complete entry, with the closing "%" last. The movable key is always
// written and is 0 unless the caller asks otherwise, which differs from leaving the key out: such
// an entry counts as movable.
std::vector<std::wstring> Entry(const std::wstring& codename, const std::wstring& codefunc, int group,
                                int globalname, int movable = 0, const std::wstring& address = L"") {
    return {L"codename=" + codename, L"codefunc=" + codefunc, L"group=" + std::to_wstring(group),
            L"globalname=" + std::to_wstring(globalname), L"movable=" + std::to_wstring(movable),
            L"address=" + address, L"%"};
}

// Joins entries in the order given, so the order of the arguments is the file order that the
// listing tests check.
std::vector<std::wstring> Concat(std::initializer_list<std::vector<std::wstring>> parts) {
    std::vector<std::wstring> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST_F(RuleFolder, KeysAnEntryLeavesOutKeepTheirDefaults) {
    // The blanks around the first equals sign must not become part of the key or the value, or the
    // lookup of X below would miss.
    WriteRuleFile("one.cmt", {L"codename = X", L"globalname=0", L"%"});
    RuleTable table;
    table.Load(L"coderule\\one.cmt");
    ASSERT_EQ(table.Entries().size(), 1u);
    const RuleEntry& e = table.Find(L"X");
    EXPECT_EQ(e.codename, L"X");
    // These defaults belong to an entry that was read. They differ from the shared empty entry
    // that a miss answers, where codefunc is empty and movable is false.
    EXPECT_EQ(e.codefunc, L"GRT");
    EXPECT_EQ(e.group, -1);
    EXPECT_EQ(e.globalname, 0);
    EXPECT_TRUE(e.movable);
    EXPECT_TRUE(e.address.empty());
}

TEST_F(RuleFolder, FieldsAreReadAsTextAndNumber) {
    // The second entry gives its keys in another order and has a key the table does not know,
    // which must be passed over without spoiling the entry. The third has a movable value that is
    // neither 0 nor 1.
    WriteRuleFile("fields.cmt", Concat({Entry(L"G41", L"GCompDL", 7, 0, 0, L"D"),
                                        {L"codename=G28", L"movable=1", L"group=0", L"unknown=5", L"%"},
                                        {L"codename=G99", L"movable=2", L"globalname=-1", L"%"}}));
    RuleTable table;
    table.Load(L"coderule\\fields.cmt");
    const RuleEntry& g41 = table.Find(L"G41");
    EXPECT_EQ(g41.codefunc, L"GCompDL");
    EXPECT_EQ(g41.group, 7);
    // The group is kept both as a number and as text, so both forms are checked.
    EXPECT_EQ(g41.groupText, L"7");
    EXPECT_EQ(g41.address, L"D");
    EXPECT_FALSE(g41.movable);
    EXPECT_TRUE(table.Find(L"G28").movable);
    EXPECT_EQ(table.Find(L"G28").group, 0);
    // Only "1" means movable.
    EXPECT_FALSE(table.Find(L"G99").movable);
    EXPECT_EQ(table.Find(L"G99").globalname, -1);
}

TEST_F(RuleFolder, AnEntryThatNoPercentClosesIsNotTaken) {
    // An entry joins the table only when its "%" line arrives. The G01 lines are still pending
    // when the file ends and are dropped, which leaves G00 alone in the table.
    WriteRuleFile("open.cmt", Concat({Entry(L"G00", L"GRT", 1, 1), {L"codename=G01", L"group=1"}}));
    RuleTable table;
    table.Load(L"coderule\\open.cmt");
    EXPECT_EQ(table.Entries().size(), 1u);
    EXPECT_TRUE(table.Find(L"G01").IsEmpty());
}

TEST_F(RuleFolder, AMissingFileLeavesTheTableEmptyAfterTheReadersBox) {
    RuleTable table;
    // A failed load does not throw. It shows as one request to the notifier and an empty table, on
    // which lookups still work and simply miss.
    table.Load(L"coderule\\missing.cmt");
    EXPECT_TRUE(table.IsEmpty());
    EXPECT_TRUE(table.Find(L"G01").IsEmpty());
    ASSERT_EQ(notifier_->requests().size(), 1u);
    EXPECT_EQ(notifier_->requests()[0].text, L"failed to read the file!");
}

TEST_F(RuleFolder, LoadingAgainReplacesTheWholeTable) {
    WriteRuleFile("a.cmt", Entry(L"G00", L"GRT", 1, 1));
    WriteRuleFile("b.cmt", Entry(L"G01", L"GLine", 1, 2));
    RuleTable table;
    table.Load(L"coderule\\a.cmt");
    table.Load(L"coderule\\b.cmt");
    EXPECT_TRUE(table.Find(L"G00").IsEmpty());
    EXPECT_EQ(table.Find(L"G01").globalname, 2);
}

class RuleLookup : public ::testing::Test {
protected:
    // Fills the table line by line without a file; the "%" line is what completes each entry. The
    // set pairs single letters with longer words starting with the same letter, such as D with DIV
    // or S with SIN and SQRT. The order matters too: the prefix test relies on G01 being first and
    // on F coming before FIX.
    void SetUp() override {
        for (const auto& [codename, codefunc] : std::vector<std::pair<std::wstring, std::wstring>>{
                 {L"G01", L"GLine"}, {L"G54.1", L"GWorkCoordSys"}, {L"M03", L"MSpindleCW"}, {L"M30", L"MProgramEnd"},
                 {L"D", L"GRadiusOffsetNo"}, {L"DIV", L"DIV"}, {L"F", L"GFeedRate"}, {L"FIX", L"FIX"},
                 {L"FUP", L"FUP"}, {L"H", L"GLengthOffsetNo"}, {L"S", L"GSpindleSpeed"}, {L"SIN", L"SIN"},
                 {L"SQRT", L"SQRT"}, {L"T", L"GToolNumber"}, {L"TAN", L"TAN"}, {L"X", L"X"}, {L"O", L"GPH"}}) {
            table_.AddLine(L"codename", codename);
            table_.AddLine(L"codefunc", codefunc);
            table_.AddLine(L"%", L"");
        }
    }
    RuleTable table_;
};

TEST_F(RuleLookup, WordsAreNormalisedBeforeTheLookup) {
    // Two rules are covered. G and M with a single digit are padded to two, so G1 becomes G01,
    // while M30 and G54.1 stay. D, F, H, S and T followed by a number are cut to the letter, so
    // T0101 becomes T and F.5 becomes F, but words such as DIV or FIX stay whole.
    const std::vector<std::pair<std::wstring, std::wstring>> cases = {
        {L"G1", L"G01"},     {L"G01", L"G01"},   {L"G54.1", L"G54.1"}, {L"M3", L"M03"},  {L"M30", L"M30"},
        {L"D12", L"D"},      {L"D", L"D"},       {L"DIV", L"DIV"},     {L"F250", L"F"},  {L"F.5", L"F"},
        {L"FIX", L"FIX"},    {L"FUP", L"FUP"},   {L"H01", L"H"},       {L"S1000", L"S"}, {L"SIN", L"SIN"},
        {L"SQRT", L"SQRT"},  {L"T0101", L"T"},   {L"TAN", L"TAN"},     {L"X", L"X"},
    };
    for (const auto& [word, codename] : cases) {
        EXPECT_EQ(table_.Find(word).codename, codename) << std::string(word.begin(), word.end());
    }
}

TEST_F(RuleLookup, WordsThatNormaliseToNoEntryMiss) {
    // Lower case is not normalised; other letters keep their value.
    for (const wchar_t* word : {L"g1", L"G", L"G1.5", L"M", L"X10", L"SQ", L"", L"N10"}) {
        // X10 misses although the table has X, because this lookup does not cut X words to their
        // letter. The lookup by function does cut them.
        EXPECT_TRUE(table_.Find(word).IsEmpty()) << std::string(word, word + std::wcslen(word));
    }
}

TEST_F(RuleLookup, AMissAnswersTheSharedEmptyEntryNoCallerCanChange) {
    // Checked while compiling: if a lookup returned a reference that can be written through, the
    // test would not build. Since misses share one object, a write to it would change the answer
    // of later misses.
    static_assert(std::is_const_v<std::remove_reference_t<decltype(table_.Find(L""))>>);
    static_assert(std::is_const_v<std::remove_reference_t<decltype(table_.FindByPrefix(L""))>>);
    const RuleEntry& miss = table_.Find(L"G99");
    // Addresses are compared, so an equal copy of the empty entry would not pass.
    EXPECT_EQ(&miss, &RuleEntry::Empty());
    EXPECT_TRUE(miss.codename.empty());
    EXPECT_TRUE(miss.codefunc.empty());
    EXPECT_TRUE(miss.globalnameText.empty());
    EXPECT_EQ(miss.group, -1);
    EXPECT_EQ(miss.globalname, 0);
    EXPECT_FALSE(miss.movable);
}

TEST_F(RuleLookup, PrefixLookupAnswersTheFirstEntryInFileOrder) {
    // An empty prefix fits any entry, so the first one added answers. In the same way F finds F
    // rather than FIX, while FI passes over F because that name is shorter than the prefix.
    EXPECT_EQ(table_.FindByPrefix(L"").codename, L"G01");
    EXPECT_EQ(table_.FindByPrefix(L"SQ").codename, L"SQRT");
    EXPECT_EQ(table_.FindByPrefix(L"F").codename, L"F");
    EXPECT_EQ(table_.FindByPrefix(L"FI").codename, L"FIX");
    EXPECT_TRUE(table_.FindByPrefix(L"ZZ").IsEmpty());
}

TEST_F(RuleLookup, FunctionLookupNormalisesTheKey) {
    EXPECT_EQ(table_.CodeNameOf(L"GPH"), L"O");
    // Keys beginning with a letter other than G, M or N are cut to it.
    EXPECT_EQ(table_.CodeNameOf(L"X123"), L"X");
    // DIV is the codefunc of an entry, yet it is not found: the key is cut to D first, and no
    // entry has D as its function. SIN is cut to S in the same way. A miss here is a null pointer,
    // not the shared empty entry, so callers have to test it.
    EXPECT_EQ(table_.FindByFunction(L"DIV"), nullptr);
    EXPECT_EQ(table_.FindByFunction(L"SIN"), nullptr);
    // A key starting with G is not cut to its letter. No entry has this function, and CodeNameOf
    // turns the miss into an empty text.
    EXPECT_EQ(table_.CodeNameOf(L"GNone"), L"");
    EXPECT_EQ(lomdrak::NormaliseFunctionKey(L"G1"), L"G01");
    EXPECT_EQ(lomdrak::NormaliseFunctionKey(L"M3"), L"M03");
    EXPECT_EQ(lomdrak::NormaliseFunctionKey(L"N10"), L"N10");
    EXPECT_EQ(lomdrak::NormaliseFunctionKey(L"sin"), L"sin");
}

TEST(RuleNumber, ReadsLikeTheLibraryIntegerConversion) {
    EXPECT_EQ(lomdrak::RuleNumber(L"-1"), -1);
    // Leading blanks are skipped and reading stops at the first character that is not a digit.
    // Text without a leading number gives 0 rather than an error.
    EXPECT_EQ(lomdrak::RuleNumber(L" 12abc"), 12);
    EXPECT_EQ(lomdrak::RuleNumber(L"abc"), 0);
    EXPECT_EQ(lomdrak::RuleNumber(L""), 0);
    // 65537 is 65536 + 1, so only the 1 remains in the low 16 bits.
    EXPECT_EQ(lomdrak::RuleNumber(L"65537"), 1);  // 16 bits wide
}

TEST(RuleTableDuplicates, TheLaterEntryAnswersAndBothAreListed) {
    RuleTable table;
    for (const wchar_t* func : {L"MFirst", L"MSecond"}) {
        table.AddLine(L"codename", L"M30");
        table.AddLine(L"codefunc", func);
        table.AddLine(L"%", L"");
    }
    // The lookup by name answers with the entry added last, but the list keeps both in the order
    // they came, so the first one is still at index 0.
    EXPECT_EQ(table.Find(L"M30").codefunc, L"MSecond");
    ASSERT_EQ(table.Entries().size(), 2u);
    EXPECT_EQ(table.Entries()[0].codefunc, L"MFirst");
}

// One call of the listing callback, with its texts copied into strings so that they can be checked
// after the callback has returned.
struct ListedRule {
    int index;
    std::wstring codename, codefunc, group, globalname, address, movable;
};
// The callback is a plain function without a context argument, so it can only collect into a
// global. Tests clear it before listing.
std::vector<ListedRule> g_listed;

void Collect(int* index, const wchar_t* codename, const wchar_t* codefunc, const wchar_t* group,
             const wchar_t* globalname, const wchar_t* address, const wchar_t* movable) {
    // The index arrives as a pointer and is read during the call, so a counter that moves on later
    // does not change what was recorded.
    g_listed.push_back({*index, codename, codefunc, group, globalname, address, movable});
}

TEST_F(RuleFolder, ShowCodeRuleListsEveryEntryOfTheCodeTableInFileOrder) {
    // M30 appears twice with different globalname values to show that duplicates are listed
    // separately. The last entry leaves out movable and has a group with a letter after the
    // number.
    WriteRuleFile("code.cmt", Concat({Entry(L"G41", L"GCompDL", 7, 0, 0, L"D"), Entry(L"G28", L"GRefPosReturn", 0, 28, 1),
                                      Entry(L"M30", L"MProgramEnd", 100, 30), Entry(L"M30", L"MProgramEnd", 100, 2),
                                      {L"codename=G99", L"group=10x", L"globalname=-1", L"%"}}));
    WriteRuleFile("macro.cmt", Entry(L"IF", L"IF", -1, -1));
    Code_SwitchRule(L"coderule\\code.cmt", L"coderule\\macro.cmt");

    g_listed.clear();
    Code_ShowCodeRule(&Collect);
    // Five entries are listed: the duplicate M30 counts, and the IF entry of the macro table does
    // not.
    ASSERT_EQ(g_listed.size(), 5u);
    EXPECT_EQ(g_listed[0].index, 0);
    EXPECT_EQ(g_listed[0].codename, L"G41");
    EXPECT_EQ(g_listed[0].codefunc, L"GCompDL");
    EXPECT_EQ(g_listed[0].group, L"7");
    EXPECT_EQ(g_listed[0].globalname, L"0");
    EXPECT_EQ(g_listed[0].address, L"D");
    EXPECT_EQ(g_listed[0].movable, L"0");
    EXPECT_EQ(g_listed[1].globalname, L"28");
    EXPECT_EQ(g_listed[1].movable, L"1");
    EXPECT_EQ(g_listed[3].index, 3);
    EXPECT_EQ(g_listed[3].globalname, L"2");
    // Numbers are listed as the values read, not as written.
    EXPECT_EQ(g_listed[4].group, L"10");
    EXPECT_EQ(g_listed[4].globalname, L"-1");
    // The entry has no movable line, so the default is listed as 1.
    EXPECT_EQ(g_listed[4].movable, L"1");

    // Both tables were switched.
    EXPECT_EQ(lomdrak::CurrentRuleTables().macro->Find(L"IF").codefunc, L"IF");
}

TEST_F(RuleFolder, WithoutRulesNothingIsListedAndEveryLookupMisses) {
    // Released explicitly so that the test does not depend on what ran before it.
    lomdrak::ReleaseRuleTables();
    g_listed.clear();
    Code_ShowCodeRule(&Collect);
    // A null callback has to be accepted without a call through it.
    Code_ShowCodeRule(nullptr);
    EXPECT_TRUE(g_listed.empty());
    EXPECT_FALSE(lomdrak::RuleTablesLoaded());
    // Even with nothing loaded, both pointers can be followed: the tables are there but have no
    // entries.
    EXPECT_TRUE(lomdrak::CurrentRuleTables().code->Find(L"G00").IsEmpty());
    EXPECT_TRUE(lomdrak::CurrentRuleTables().macro->FindByPrefix(L"IF").IsEmpty());
}

TEST_F(RuleFolder, AParseKeepsItsRulesWhenTheyAreSwitched) {
    WriteRuleFile("first.cmt", Entry(L"G00", L"GRT", 1, 1));
    WriteRuleFile("second.cmt", Entry(L"G00", L"GRT", 1, 5));
    Code_SwitchRule(L"coderule\\first.cmt", L"coderule\\first.cmt");
    // This copy keeps the first tables alive across the switch below. The reference taken from it
    // stays valid only as long as the copy does.
    const lomdrak::RuleTables held = lomdrak::CurrentRuleTables();
    const RuleEntry& motion = held.code->Find(L"G00");

    Code_SwitchRule(L"coderule\\second.cmt", L"coderule\\second.cmt");
    EXPECT_TRUE(lomdrak::RuleTablesLoaded());
    EXPECT_EQ(lomdrak::CurrentRuleTables().code->Find(L"G00").globalname, 5);
    // The entry held from before still says 1 while the current table says 5, so a switch brings
    // in new tables instead of rewriting those in use.
    EXPECT_EQ(motion.globalname, 1);
}

}  // namespace
