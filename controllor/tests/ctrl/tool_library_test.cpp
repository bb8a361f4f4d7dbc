/*
 * Checks tool records, from the limits on their parameters to the INI file that keeps them. The
 * table tests hand records to the checker with KeyText in place of the translated texts, so an
 * expected message shows which keys and limits went into it. The library tests change a CToolMag
 * over a temporary folder and then often read the same file through IniFile or a second CToolMag,
 * so what they compare comes from disk and not from memory. A recording notifier takes the message
 * boxes, and refusals are compared by their text. The tests of the shipped files read data/ in the
 * source tree instead.
 */
#include <platform/message_format.h>
#include "controller/tool_check.h"
#include "controller/tool_library_file.h"
#include "controller/tool_mag.h"

#include <platform/codec.h>
#include <platform/ini.h>
#include <platform/notifier.h>
#include <testing/temp_dir.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Texts as keys in brackets, so a message shows which texts it was made of.
std::wstring KeyText(std::wstring_view key)
{
    // The warning keys yield formats rather than names, because the checker fills them in: a name
    // and two limits give "[IDC_TOOLS_DIA_STATIC]: 2-30".
    if (key == L"IDC_TOOLS_PARAM_WARNING")
        return L"%s: %g-%g";
    if (key == L"IDC_TOOLS_PARAM_WARNING_GREATER" || key == L"IDC_TOOLS_PARAM_WARNING_OVERSIZE")
        return L"%s>%s";
    // The brackets keep joined keys apart, as in "[TOOLDLG_INSERT][IDC_TOOLS_WIDTH_STATIC]".
    return L"[" + std::wstring(key) + L"]";
}

// The other fields keep what TOOL_INFO itself starts them with, so a test of an insert tool has to
// set width, thickness and angle on its own.
TOOL_INFO Tool(int number, unsigned char type, double diameter, double length)
{
    TOOL_INFO r;
    r.T_TN = number;
    r.T_TYPE = type;
    r.T_D = diameter;
    r.T_L = length;
    return r;
}

TEST(ToolCheck, LimitsByToolType)
{
    // With angle 0 the quotient thickness / tan(angle) has no finite value, so the width 5 is
    // refused although it lies inside the 0.5-10 that the message names.
    TOOL_INFO parting = Tool(3, 12, 0, 100);
    parting.T_W = 20;
    parting.T_INSERT_THICKNESS = 4;
    parting.T_INSERT_WIDTH = 5;
    parting.T_INSERT_R = 0;
    // At 45 degrees 4 / tan(45) is 4, and the expected lower limit is 0.5 more, 4.5; the width 3
    // lies below it.
    TOOL_INFO partingSteep = parting;
    partingSteep.T_INSERT_R = 45;
    partingSteep.T_INSERT_WIDTH = 3;
    // A drill of this size would be refused. Type 18 passes with it, yet its number is still held
    // to 1-99, as the row numbered 0 shows.
    TOOL_INFO oddEdgeFinder = Tool(5, 18, 500, 1);

    // A row without a message is a record that passes. The limits themselves count as inside: a
    // drill of diameter 2 and length 30 passes, length 29.9 does not. A ball is measured against
    // its radius instead, so diameter 20 with length 9 fails because 10 > 9.
    const struct {
        const char* what;
        TOOL_INFO record;
        std::optional<std::wstring> message;
    } cases[] = {
        {"drill at the lower limits", Tool(1, 4, 2, 30), std::nullopt},
        {"drill too short", Tool(1, 4, 2, 29.9), L"[IDC_TOOLS_LENGTH_STATIC]: 30-190"},
        {"drill too thick", Tool(1, 4, 30.5, 50), L"[IDC_TOOLS_DIA_STATIC]: 2-30"},
        {"end mill too small", Tool(1, 14, 20, 50), L"[IDC_TOOLS_DIA_STATIC]: 30-160"},
        {"ball longer than any length check", Tool(1, 16, 20, 200), std::nullopt},
        {"ball shorter than its radius", Tool(1, 16, 20, 9), L"[IDC_TOOLS_LENGTH_STATIC]>[IDC_TOOLS_PARAM_RADIUS]"},
        {"tool number 100", Tool(100, 4, 10, 50), L"[TOOLDLG_TOOLNO]: 1-99"},
        {"edge finder, odd geometry", oddEdgeFinder, std::nullopt},
        {"edge finder numbered 0", Tool(0, 18, 10, 100), L"[TOOLDLG_TOOLNO]: 1-99"},
        {"insert angle 0", parting, L"[TOOLDLG_INSERT][IDC_TOOLS_WIDTH_STATIC]: 0.5-10"},
        {"insert narrower than thickness / tan(angle)", partingSteep,
         L"[TOOLDLG_INSERT][IDC_TOOLS_WIDTH_STATIC]: 4.5-10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CheckToolParameters(c.record, KeyText), c.message);
    }
}

TEST(ToolCheck, NumbersThatAreNotFiniteLieOutsideEveryRange)
{
    // A comparison with NaN is false, so a check that asks "below the minimum or above the
    // maximum" would let NaN through. These rows hold only if the check asks whether the value
    // lies inside and refuses everything else.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    TOOL_INFO parting = Tool(3, 12, 0, 100);
    parting.T_W = 20;
    parting.T_INSERT_THICKNESS = 4;
    parting.T_INSERT_R = 45;
    parting.T_INSERT_WIDTH = nan;
    // Each copy first repairs the field that was NaN before and then spoils another, so a record
    // holds a single NaN and its message can be traced to that field.
    TOOL_INFO thick = parting;
    thick.T_INSERT_WIDTH = 5;
    thick.T_INSERT_THICKNESS = nan;
    TOOL_INFO steep = thick;
    steep.T_INSERT_THICKNESS = 4;
    steep.T_INSERT_R = nan;
    // The finite insert sizes have to pass, or their own message could come instead of the one for
    // the nose radius.
    TOOL_INFO turning = Tool(4, 0, 0, 100);
    turning.T_W = 20;
    turning.T_INSERT_THICKNESS = 4;
    turning.T_INSERT_R = 80;
    turning.T_INSERT_WIDTH = 5;
    turning.T_INSERT_LENGTH = 10;
    turning.T_NoseR = nan;

    // One message comes back for each record: with length and diameter both NaN it is the one for
    // the length. An infinite ball length is refused as well, although a ball of length 200 passes
    // in the test above.
    const struct {
        const char* what;
        TOOL_INFO record;
        std::wstring message;
    } cases[] = {
        {"length and diameter NaN", Tool(1, 4, nan, nan), L"[IDC_TOOLS_LENGTH_STATIC]: 30-190"},
        {"diameter NaN", Tool(1, 4, nan, 50), L"[IDC_TOOLS_DIA_STATIC]: 2-30"},
        {"length infinite", Tool(1, 4, 10, inf), L"[IDC_TOOLS_LENGTH_STATIC]: 30-190"},
        {"end mill diameter infinite", Tool(1, 14, inf, 50), L"[IDC_TOOLS_DIA_STATIC]: 30-160"},
        {"ball length NaN", Tool(1, 16, 20, nan), L"[IDC_TOOLS_LENGTH_STATIC]>[IDC_TOOLS_PARAM_RADIUS]"},
        {"ball length infinite", Tool(1, 16, 20, inf), L"[IDC_TOOLS_LENGTH_STATIC]>[IDC_TOOLS_PARAM_RADIUS]"},
        {"ball diameter -infinite", Tool(1, 16, -inf, 50), L"[IDC_TOOLS_DIA_STATIC]: 2-30"},
        {"insert width NaN", parting, L"[TOOLDLG_INSERT][IDC_TOOLS_WIDTH_STATIC]: 0.5-10"},
        {"insert thickness NaN", thick, L"[IDC_TOOLS_PARAM_WARNING_THICKOVERWID]"},
        {"insert angle NaN", steep, L"[TOOLDLG_INSERT][IDC_TOOLS_WIDTH_STATIC]: 0.5-10"},
        {"nose radius NaN", turning, L"[TOOLDLG_INSERT][TOOLDLG_NOSER]: 0-2.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CheckToolParameters(c.record, KeyText), c.message);
    }
}

TEST(MessageFormat, FillsOnlyWhatTheTextAsksForAndShowsAMismatchedTextAsWritten)
{
    // Every row is filled from the same three arguments: the text "Length", 30 and 190.5.
    // Arguments left over do no harm, but one conversion that does not fit leaves the whole text
    // as written, even the %% in "%d%% of %s". Numbered conversions count from 1, so %0$s is
    // turned down like %4$s.
    const struct {
        const wchar_t* format;
        std::wstring expected;
    } cases[] = {
        {L"%s lies in %g to %g", L"Length lies in 30 to 190.5"},
        {L"%s: %0.3lf", L"Length: 30.000"},
        {L"%d%% of %s", L"%d%% of %s"},  // a number where a text is given
        {L"%s %g %g %g", L"%s %g %g %g"},  // more conversions than arguments
        {L"%s %n", L"%s %n"},
        {L"%s %999g", L"%s %999g"},
        {L"no conversion", L"no conversion"},
        {L"%-8s|", L"%-8s|"},
        {L"%2$g to %3$.1f: %1$s", L"30 to 190.5: Length"},
        {L"%4$s", L"%4$s"},
        {L"%0$s", L"%0$s"},
        {L"%2$s", L"%2$s"},  // the second argument is a number
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::wideToUtf8(c.format));
        EXPECT_EQ(platform::FormatMessageText(c.format, {L"Length", 30.0, 190.5}), c.expected);
    }
    // The last argument caps the length of the result: 300 characters are cut to 99.
    EXPECT_EQ(platform::FormatMessageText(L"%s", {std::wstring(300, L'x')}, 99).size(), 99u);
}

// GoogleTest builds a new fixture for each test, so every test has a folder and a recorder of its
// own. Open may be called repeatedly: each library reads the same Tool_mill.ini, which is how a
// test sees what an earlier library wrote.
class ToolLibraryTest : public ::testing::Test {
protected:
    // installNotifier hands back the notifier it replaces. TearDown has to put that one back, or
    // later tests would report into this fixture's recorder.
    void SetUp() override { previous_ = platform::installNotifier(boxes); }
    void TearDown() override { platform::installNotifier(previous_); }

    std::unique_ptr<CToolMag> Open() const
    {
        // The 1 picks the names under [TOOLTYPE1]; tests that want [TOOLTYPE0] build a CToolMag
        // with 0 themselves. Most tests write no ToolList.ini, so the library has to open without
        // one.
        return std::make_unique<CToolMag>(File(), folder.path() / "ToolList.ini", 1, KeyText);
    }
    std::filesystem::path File() const { return folder.path() / "Tool_mill.ini"; }
    std::vector<std::wstring> Boxes() const
    {
        // The texts keep the order in which the boxes were raised. Tests compare the whole list,
        // so one box too many fails them too.
        std::vector<std::wstring> texts;
        for (const auto& request : boxes->requests())
            texts.push_back(request.text);
        return texts;
    }

    testing_support::TempDir folder{"ncsim-tools"};
    std::shared_ptr<platform::RecordingNotifier> boxes = std::make_shared<platform::RecordingNotifier>();

private:
    std::shared_ptr<platform::Notifier> previous_;
};

TEST_F(ToolLibraryTest, AppendedToolsAreWrittenAndReadBack)
{
    auto library = Open();
    EXPECT_EQ(library->GetToolCount(), 0);
    TOOL_INFO drill = Tool(7, 4, 8.5, 95.25);
    drill.T_Feed = 120;
    drill.T_SN = 3;
    ASSERT_TRUE(library->AppendTool(drill));
    ASSERT_TRUE(library->AppendTool(Tool(2, 16, 10, 100)));
    // Number 7 is taken, and length 29 is below the drill's minimum of 30. Each refusal raises one
    // box, and the count in the file stays at 2.
    EXPECT_FALSE(library->AppendTool(Tool(7, 14, 40, 100)));
    EXPECT_FALSE(library->AppendTool(Tool(8, 4, 8, 29)));
    EXPECT_EQ(Boxes(), (std::vector<std::wstring>{L"[DLL_TLNOEXISTING]", L"[IDC_TOOLS_LENGTH_STATIC]: 30-190"}));

    const platform::IniFile file(File());
    EXPECT_EQ(file.string(L"TOOLNumbers", L"Count"), L"2");
    // Sections count from 1 while library indexes count from 0, so the first tool stands in
    // TOOL_INFO1. Sizes are written with three decimals: 95.25 becomes "95.250".
    EXPECT_EQ(file.string(L"TOOL_INFO1", L"T_L"), L"95.250");
    EXPECT_EQ(file.string(L"TOOL_INFO1", L"T_TN"), L"7");
    // Guards the set of keys written for a tool: a field added to or dropped from the file changes
    // this number.
    EXPECT_EQ(file.keys(L"TOOL_INFO1").size(), 17u);

    auto again = Open();
    TOOL_INFO read;
    ASSERT_TRUE(again->GetToolInfo(0, &read));
    EXPECT_EQ(read.T_TN, 7);
    EXPECT_EQ(read.T_D, 8.5);
    EXPECT_EQ(read.T_Feed, 120);
    EXPECT_EQ(read.T_SN, 3);
    EXPECT_TRUE(again->HasTool(2));
    EXPECT_EQ(again->FindTool(2)->GetType(), 16);
    // Two tools make 0 and 1 the valid indexes, so 2 is already one past the end.
    EXPECT_FALSE(again->GetToolInfo(2, &read));
    EXPECT_FALSE(again->GetToolInfo(-1, &read));
}

TEST_F(ToolLibraryTest, DeletingRenumbersTheSections)
{
    auto library = Open();
    for (int n : {11, 12, 13})
        ASSERT_TRUE(library->AppendTool(Tool(n, 4, 10, 50)));
    // Index 1 is the tool numbered 12. Two tools remain after it, so index 2, valid a moment ago,
    // is refused.
    EXPECT_TRUE(library->DelTool(1));
    EXPECT_FALSE(library->DelTool(2));
    EXPECT_FALSE(library->DelTool(-1));

    const platform::IniFile file(File());
    EXPECT_EQ(file.string(L"TOOLNumbers", L"Count"), L"2");
    EXPECT_EQ(file.string(L"TOOL_INFO1", L"T_TN"), L"11");
    EXPECT_EQ(file.string(L"TOOL_INFO2", L"T_TN"), L"13");
    // Tool 13 has moved from section 3 to section 2. If the old section stayed, the file would
    // hold that tool twice.
    EXPECT_FALSE(file.value(L"TOOL_INFO3", L"T_TN").has_value());
    EXPECT_FALSE(library->HasTool(12));
    EXPECT_EQ(Open()->GetToolCount(), 2);
}

TEST_F(ToolLibraryTest, ModifyingKeepsTheStationAndMovesTheNumber)
{
    auto library = Open();
    ASSERT_TRUE(library->AppendTool(Tool(1, 4, 10, 50)));
    ASSERT_TRUE(library->AppendTool(Tool(2, 4, 10, 50)));
    ASSERT_TRUE(library->SetStationNo(0, 4));

    TOOL_INFO changed = Tool(1, 4, 12, 60);
    // This station must not arrive: a modified tool keeps the 4 that SetStationNo gave it, both in
    // memory and in the file.
    changed.T_SN = 9;
    EXPECT_TRUE(library->ModifyTool(0, changed));
    changed.T_TN = 5;
    EXPECT_TRUE(library->ModifyTool(0, changed));
    EXPECT_FALSE(library->HasTool(1));
    EXPECT_EQ(library->FindTool(5)->GetStationNumber(), 4);
    // Number 2 belongs to the other tool, so taking it would leave two tools with one number.
    changed.T_TN = 2;
    EXPECT_FALSE(library->ModifyTool(0, changed));
    EXPECT_FALSE(library->ModifyTool(-1, changed));
    EXPECT_FALSE(library->ModifyTool(2, Tool(3, 4, 10, 50)));
    // Three calls above are refused but two boxes are expected, so one of the refusals is silent.
    EXPECT_EQ(Boxes(), (std::vector<std::wstring>{L"[DLL_TLNOEXISTING]", L"[DLL_TOOLMODIFY]"}));

    const platform::IniFile file(File());
    EXPECT_EQ(file.string(L"TOOL_INFO1", L"T_TN"), L"5");
    EXPECT_EQ(file.string(L"TOOL_INFO1", L"T_SN"), L"4");
    EXPECT_EQ(file.string(L"TOOL_INFO1", L"T_D"), L"12.000");

    // These two calls go by tool number, whereas SetStationNo goes by index. A cleared station
    // reads back as 0.
    library->SetStation(2, 25);
    library->ClearStation(5);
    EXPECT_EQ(Open()->FindTool(2)->GetStationNumber(), 25);
    EXPECT_EQ(Open()->FindTool(5)->GetStationNumber(), 0);
}

TEST_F(ToolLibraryTest, TypeNamesFollowTheLanguage)
{
    folder.write("ToolList.ini", "[TOOLTYPE0]\nCount=1\nType0=钻头\n[TOOLTYPE1]\nCount=2\nType0=Drill\nType1=Tap\n");
    auto library = Open();
    EXPECT_EQ(library->TypeCount(), 2);
    EXPECT_EQ(std::wstring(library->GetToolTypeText(1)), L"Tap");
    // Code 2 is one past the last name and gives an empty text.
    EXPECT_EQ(std::wstring(library->GetToolTypeText(2)), L"");
    EXPECT_EQ(CToolMag(File(), folder.path() / "ToolList.ini", 0, KeyText).GetToolTypeText(0), std::wstring(L"钻头"));
}

// The dialog offers each named type with its index as the type code, so the
// names stand at their codes with none between them.
TEST_F(ToolLibraryTest, TypeNamesStandAtTheirTypeCodes)
{
    // Count is the highest code plus one, not the number of names: 19 covers the codes 0 to 18, of
    // which three are named here.
    folder.write("ToolList.ini", "[TOOLTYPE1]\nCount=19\nType4=Drill\nType14=End mill\nType18=Edge finder\n"
                                 "[TOOLTYPE0]\nCount=100000\nType4=钻头\n");
    auto library = Open();
    EXPECT_EQ(library->TypeCount(), 19);
    EXPECT_EQ(std::wstring(library->GetToolTypeText(4)), L"Drill");
    EXPECT_EQ(std::wstring(library->GetToolTypeText(14)), L"End mill");
    EXPECT_EQ(std::wstring(library->GetToolTypeText(18)), L"Edge finder");
    EXPECT_EQ(std::wstring(library->GetToolTypeText(5)), L"");
    // A damaged count reaches no further than the byte of a type code.
    EXPECT_EQ(CToolMag(File(), folder.path() / "ToolList.ini", 0, KeyText).TypeCount(), 256);
}

TEST(ShippedToolList, NamesEveryTypeWithGeometryAtItsCodeInBothLanguages)
{
    const platform::IniFile file(std::filesystem::path(NCSIM_SOURCE_DIR) / "data/ToolList.ini");
    for (const unsigned char language : {0, 1}) {
        SCOPED_TRACE(static_cast<int>(language));
        const std::vector<std::wstring> names = ReadToolTypeNames(file, language);
        for (std::size_t code = 0; code < 256; ++code) {
            // A code past the end of the list counts as unnamed, just like an empty entry, so the
            // loop can run over all 256 values of a type byte.
            const bool named = code < names.size() && !names[code].empty();
            const bool withGeometry = code == 4 || code == 10 || (code >= 13 && code <= 18);
            // The match goes both ways: a missing name fails, and so does a name at a code outside
            // 4, 10 and 13 to 18.
            EXPECT_EQ(named, withGeometry) << "type " << code;
        }
    }
}

TEST(StarterToolLibrary, EveryToolPassesTheChecks)
{
    const std::filesystem::path file = std::filesystem::path(NCSIM_SOURCE_DIR) / "data/Tool_mill.ini";
    const platform::IniFile library(file);
    const int count = ReadToolCount(library);
    // Without this floor a missing or empty file would pass, because the loop below would not run
    // at all.
    EXPECT_GE(count, 8);
    for (int i = 1; i <= count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(CheckToolParameters(ReadToolRecord(library, i), KeyText), std::nullopt);
    }
}

// The starter programs call T1, a 10 mm flat end mill, and T2, a drill; the
// shipped pocket file mounts them in pockets 1 and 2, lying along the pocket
// as every tool the dialog or the pocket file mounts.
TEST(StarterToolLibrary, HoldsTheStarterProgramsToolsMountedInPockets1And2)
{
    const platform::IniFile library(std::filesystem::path(NCSIM_SOURCE_DIR) / "data/Tool_mill.ini");
    const TOOL_INFO mill = ReadToolRecord(library, 1);
    const TOOL_INFO drill = ReadToolRecord(library, 2);
    EXPECT_EQ(mill.T_TN, 1);
    EXPECT_EQ(mill.T_TYPE, 17);
    EXPECT_DOUBLE_EQ(mill.T_D, 10.0);
    EXPECT_EQ(mill.T_SN, 1);
    EXPECT_EQ(drill.T_TN, 2);
    EXPECT_EQ(drill.T_TYPE, 4);
    EXPECT_EQ(drill.T_SN, 2);
    for (int i = 1; i <= ReadToolCount(library); ++i) {
        const TOOL_INFO tool = ReadToolRecord(library, i);
        EXPECT_EQ(tool.T_Horizontal, 1) << i;
        EXPECT_DOUBLE_EQ(tool.T_PlaceRatio, 1.35) << i;
    }
}

}  // namespace

namespace {

// Walks the indexes until GetToolInfo refuses one, so the result shows the tools really held, in
// their order, whatever Count the file states.
std::vector<int> Numbers(const CToolMag& library)
{
    std::vector<int> numbers;
    TOOL_INFO r;
    for (int i = 0; library.GetToolInfo(i, &r); ++i)
        numbers.push_back(r.T_TN);
    return numbers;
}

}  // namespace

TEST_F(ToolLibraryTest, ACountBeyondTheToolSectionsLoadsOnlyTheToolsThere)
{
    const std::string tools = "[TOOL_INFO1]\nT_TN=3\nT_TYPE=4\nT_D=10\nT_L=50\n"
                              "[TOOL_INFO2]\nT_TN=4\nT_TYPE=4\nT_D=10\nT_L=50\n[Notes]\nby=hand\n";
    // The first two counts promise more tools than the two sections there, and loading has to end
    // at the sections. A loop or reservation that followed the largest int would run far past
    // them. The last count is the true one, for comparison.
    for (const char* count : {"2147483647", "5", "2"}) {
        SCOPED_TRACE(count);
        folder.write("Tool_mill.ini", std::string("[TOOLNumbers]\nCount=") + count + "\n" + tools);
        EXPECT_EQ(Numbers(*Open()), (std::vector<int>{3, 4}));
    }
}

TEST_F(ToolLibraryTest, ChangesAfterTheFileWentMissingKeepEveryTool)
{
    auto library = Open();
    for (int n : {11, 12, 13})
        ASSERT_TRUE(library->AppendTool(Tool(n, 4, 10, 50)));
    // The file is removed before each of the next three changes. A change that wrote just its own
    // section would lose the other tools, so the full list has to come from memory.
    const auto gone = [&] { std::filesystem::remove(File()); };

    gone();
    ASSERT_TRUE(library->AppendTool(Tool(14, 4, 10, 50)));
    EXPECT_EQ(Numbers(*Open()), (std::vector<int>{11, 12, 13, 14}));

    gone();
    // Index 1 is tool 12; it becomes 22 and keeps its place between 11 and 13.
    ASSERT_TRUE(library->ModifyTool(1, Tool(22, 4, 12, 60)));
    EXPECT_EQ(Numbers(*Open()), (std::vector<int>{11, 22, 13, 14}));

    gone();
    ASSERT_TRUE(library->SetStationNo(2, 5));
    auto reopened = Open();
    EXPECT_EQ(Numbers(*reopened), (std::vector<int>{11, 22, 13, 14}));
    ASSERT_NE(reopened->FindTool(13), nullptr);
    EXPECT_EQ(reopened->FindTool(13)->GetStationNumber(), 5);

    // Keys the library does not keep survive a change.
    folder.write("Tool_mill.ini", std::string("[TOOLNumbers]\nCount=1\n[TOOL_INFO1]\nT_TN=11\nT_TYPE=4\nT_D=10\n"
                                              "T_L=50\nT_NAME_1=Centre drill\n"));
    // The library still holds four tools while the file now lists one. Index 0 is tool 11 in both.
    ASSERT_TRUE(library->SetStationNo(0, 2));
    EXPECT_EQ(platform::IniFile(File()).string(L"TOOL_INFO1", L"T_NAME_1"), L"Centre drill");
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(ToolLibraryTest, AFileThatCannotBeReadIsNeitherReplacedNorCountedAsEmpty)
{
    auto library = Open();
    ASSERT_TRUE(library->AppendTool(Tool(11, 4, 10, 50)));
    // The file now points where nothing can be read (a drive not mounted).
    std::filesystem::remove(File());
    // The link exists but its target folder does not, so opening the file fails. That differs from
    // a file that is simply gone, which the library writes anew in the test above.
    std::filesystem::create_symlink(folder.path() / "unmounted" / "Tool_mill.ini", File());

    EXPECT_FALSE(library->AppendTool(Tool(12, 4, 10, 50)));
    EXPECT_FALSE(library->ModifyTool(0, Tool(13, 4, 10, 50)));
    EXPECT_EQ(Boxes(), (std::vector<std::wstring>{L"[APP_WRITEFAILED]", L"[APP_WRITEFAILED]"}));
    // A write that put a new file in place would have turned the link into a regular file.
    EXPECT_TRUE(std::filesystem::is_symlink(File()));
    // The refused changes leave memory alone too: 12 was not added, and 11 did not become 13.
    EXPECT_EQ(Numbers(*library), (std::vector<int>{11}));
}
