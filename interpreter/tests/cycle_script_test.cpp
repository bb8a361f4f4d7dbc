// The canned-cycle script format, the loading of the script table and the
// scripts shipped beside the program.
#include "cycles/cycle_scripts.h"
#include "cycles/script.h"

#include "scratch_folder.h"

#include <platform/paths.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <fstream>
#include <string>
#include <vector>

namespace {

// StepView and ActionView copy a parsed script into plain values, so that whole scripts compare
// with one ==. hasAction replaces the action pointer, whose address would differ from one script
// to the next.
struct StepView {
    std::wstring name;
    short type;
    bool hasAction;
    bool operator==(const StepView&) const = default;
};

struct ActionView {
    std::wstring name;
    short type;
    std::vector<StepView> steps;
    bool operator==(const ActionView&) const = default;
};

std::vector<ActionView> View(const CScript& script) {
    std::vector<ActionView> view;
    for (int i = 0; i < script.ActionCount(); ++i) {
        const ScriptAction& action = script.ActionAt(i);
        ActionView a{action.name, action.type, {}};
        for (const ScriptStep& step : action.steps) a.steps.push_back({step.name, step.type, step.action != nullptr});
        view.push_back(a);
    }
    return view;
}

// Meant for texts that should load: a refused one fails the expectation here. The actions are
// created before the view is taken, because View records whether each step has one.
std::vector<ActionView> Parse(const std::wstring& text) {
    CScript script;
    EXPECT_TRUE(script.LoadText(text)) << std::string(script.Fault().begin(), script.Fault().end());
    script.CreateActions(0.0);
    return View(script);
}

const std::vector<ActionView> kDrillAndBack = {
    {L"drill", 0, {{L"positioning", 0, true}, {L"move2r", 0, true}, {L"machiningHole", 0, true}}},
    {L"back", 8, {{L"return2initP", 1, true}, {L"return2R", 0, true}}},
};

}  // namespace

// Line breaks next to the braces make no difference, so both layouts give the same two actions. A
// space or comma between items is not dropped in this way; it joins the next key.
TEST(CycleScriptText, ItemsParseTheSameOnOneLineOrOnMany) {
    const std::wstring oneLine =
        L"action={info={name=drill,type=0}subact={name=positioning,type=0}subact={name=move2r,type=0}"
        L"subact={name=machiningHole,type=0}}action={info={name=back,type=8}subact={name=return2initP,type=1}"
        L"subact={name=return2R,type=0}}";
    const std::wstring manyLines =
        L"action={\ninfo={name=drill,type=0}\nsubact={name=positioning,type=0}\nsubact={name=move2r,type=0}\n"
        L"subact={name=machiningHole,type=0}\n}\naction={\ninfo={name=back,type=8}\n"
        L"subact={name=return2initP,type=1}\nsubact={name=return2R,type=0}\n}\n";
    EXPECT_EQ(Parse(oneLine), kDrillAndBack);
    EXPECT_EQ(Parse(manyLines), kDrillAndBack);
}

TEST(CycleScriptText, EntriesAreTrimmedDefaultedAndReplaced) {
    // Spaces around "=" go; a missing type is 0; a later entry wins; a name
    // no step has keeps no action object; unknown keys are passed over.
    const auto actions = Parse(
        L"note={any, text}action={info={name = first , name=drill}"
        L"subact={ name = positioning }subact={name=drillFast,type=2}other={name=move2r}}");
    // The "note" entry stands before any action and "other" holds the name of a real step, yet
    // neither leaves a trace: only the two subact entries become steps.
    const std::vector<ActionView> expected = {
        {L"drill", 0, {{L"positioning", 0, true}, {L"drillFast", 2, false}}},
    };
    EXPECT_EQ(actions, expected);
}

TEST(CycleScriptText, TextBetweenItemsBecomesPartOfTheNextKey) {
    // " action" is no key the script knows: no second action is made, and
    // the steps in its braces go to the action before it.
    const auto actions = Parse(L"action={subact={name=move2r}} action={subact={name=dwell}},info={name=x}");
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].steps.size(), 2u);
    EXPECT_EQ(actions[0].name, L"");  // ",info" is no key either
}

TEST(CycleScriptText, MalformedTextsAreRefusedAndOddOnesEnd) {
    const struct {
        const wchar_t* text;
        bool accepted;
    } cases[] = {
        {L"action={subact={name=move2r}", false},          // a "{" never closed
        {L"action={subact={name=move2r}}}", false},        // a "}" that closes nothing
        {L"}action={{", false},
        {L"subact={name=move2r}action={}", false},         // a step before any action
        {L"info={name=x}", false},
        {L"a=b=c,d=e", true},                              // no braces at all
        {L"=====", true},
        {L"", true},
        {L"action={}", true},
    };
    for (const auto& c : cases) {
        CScript script;
        EXPECT_EQ(script.LoadText(c.text), c.accepted) << std::string(c.text, c.text + std::wcslen(c.text));
        if (!c.accepted) {
            // A refused text leaves nothing half read: the first case contains a complete step,
            // and still no action remains. Fault then holds the reason.
            EXPECT_EQ(script.ActionCount(), 0);
            EXPECT_FALSE(script.Fault().empty());
        }
    }
}

// The tests use a table of their own instead of the shared one. The scratch folder has to be the
// program folder before Load runs, because Load is given only the name of a folder inside it.
class CycleScriptFolder : public ::testing::Test {
protected:
    void SetUp() override { platform::setProgramFolderOverride(folder_.path()); }
    void TearDown() override {
        table_.Clear();
        platform::setProgramFolderOverride({});
    }
    void Write(const std::string& name, const std::string& text) {
        // The parent path is created for each file, so a name may lie in a subfolder, as
        // coderule/sub/G83.txt does. Binary mode keeps "\r\n" as written.
        std::filesystem::create_directories((folder_ / name).parent_path());
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }
    // Adds up the steps of all actions, so a script without actions counts 0.
    static int StepCount(const CScript& script) {
        int n = 0;
        for (int i = 0; i < script.ActionCount(); ++i) n += static_cast<int>(script.ActionAt(i).steps.size());
        return n;
    }

    ScratchFolder folder_;
    CycleScripts table_;
};

TEST_F(CycleScriptFolder, LoadsGFilesByTheirKeyOnly) {
    Write("coderule/G81.txt", "action={\r\nsubact={name=move2r}\r\n}\r\n");
    Write("coderule/g82.txt", "action={subact={name=move2r}}");
    Write("coderule/sub/G83.txt", "action={subact={name=move2r}}");
    Write("coderule/G84.old.txt", "action={subact={name=move2r}}");  // reads G84.txt, which is missing
    Write("coderule/G85.old.txt", "action={subact={name=dwell}}");
    Write("coderule/G85.txt", "action={subact={name=move2r}subact={name=dwell}}");
    Write("coderule/X81.txt", "action={subact={name=move2r}}");
    // The folder is named in another case than it is asked for.
    EXPECT_TRUE(table_.Load(L"CodeRule").empty());
    // The entries are G81, G84 and G85. The lower-case g82, the file in the subfolder and X81 are
    // passed over, and G85.old.txt and G85.txt share one key.
    EXPECT_EQ(table_.Count(), 3);
    EXPECT_EQ(StepCount(*table_.Find(L"G81")), 1);
    EXPECT_EQ(StepCount(*table_.Find(L"G84")), 0);
    // Two steps show that G85.txt was read, as G85.old.txt has only one.
    EXPECT_EQ(StepCount(*table_.Find(L"G85")), 2);
    EXPECT_EQ(table_.Count(), 3);
    // For a code it does not know, Find returns an empty script instead of null and enters it in
    // the table: these three take the count from 3 to 6.
    for (const wchar_t* key : {L"G82", L"G83", L"X81"}) EXPECT_EQ(table_.Find(key)->ActionCount(), 0);
    EXPECT_EQ(table_.Count(), 6);  // every code asked for has an (empty) entry now
    EXPECT_TRUE(table_.Find(L"G81")->ActionAt(0).steps[0].action != nullptr);
}

TEST_F(CycleScriptFolder, RefusedScriptsAreReportedAndKeepTheirFault) {
    Write("CodeRule/G81.txt", "action={subact={name=move2r}");
    Write("CodeRule/G82.txt", "subact={name=move2r}action={subact={name=dwell}}");
    Write("CodeRule/G83.txt", "action={subact={name=dwell}}");
    const std::vector<std::wstring> problems = table_.Load(L"CodeRule");
    ASSERT_EQ(problems.size(), 2u);
    // With position 0, rfind matches only at the very start, so each problem has to begin with its
    // file name, G81 before G82.
    EXPECT_EQ(problems[0].rfind(L"G81.txt: ", 0), 0u);
    EXPECT_EQ(problems[1].rfind(L"G82.txt: ", 0), 0u);
    EXPECT_FALSE(table_.Find(L"G81")->Fault().empty());
    // A well-formed action follows the stray step in G82, but the script is dropped as a whole.
    EXPECT_EQ(table_.Find(L"G82")->ActionCount(), 0);
    EXPECT_TRUE(table_.Find(L"G83")->Fault().empty());
}

TEST_F(CycleScriptFolder, MissingFolderGivesAnEmptyTableAndALoadReplacesTheOldOne) {
    Write("CodeRule/G81.txt", "action={subact={name=dwell}}");
    table_.Load(L"CodeRule");
    const auto held = table_.Find(L"G81");
    // A missing folder is no problem to report, yet Load still drops the old entries, so the table
    // ends up empty.
    EXPECT_TRUE(table_.Load(L"NoSuchFolder").empty());
    EXPECT_EQ(table_.Count(), 0);
    EXPECT_EQ(held->ActionCount(), 1);  // a script in use outlives the reload
}

TEST(ShippedCycleScripts, EveryCycleCodeHasAWellFormedScriptOfKnownSteps) {
    platform::setProgramFolderOverride(NCSIM_BIN_DIR);
    CycleScripts table;
    EXPECT_TRUE(table.Load(L"CodeRule").empty());
    for (const wchar_t* code : {L"G73", L"G74", L"G76", L"G81", L"G82", L"G83", L"G84", L"G85", L"G86", L"G87",
                                L"G88", L"G89"}) {
        const auto script = table.Find(code);
        const std::string name(code, code + 3);
        EXPECT_TRUE(script->Fault().empty()) << name;
        int steps = 0;
        for (int i = 0; i < script->ActionCount(); ++i) {
            for (const ScriptStep& step : script->ActionAt(i).steps) {
                ++steps;
                EXPECT_NE(step.action, nullptr)
                    << name << ": unknown step " << std::string(step.name.begin(), step.name.end());
            }
        }
        // Find gives a code without a file an empty script with no fault, so the checks above
        // would pass; this count is what shows that a shipped script is missing.
        EXPECT_GE(steps, 4) << name;
    }
    // The loop asks for 12 codes and Find enters those that have no file, so this count catches
    // extra scripts instead: one more G code in the folder would make it 13.
    EXPECT_EQ(table.Count(), 12);
    // There is no fixture to undo the override here, so the test does it itself.
    platform::setProgramFolderOverride({});
}
