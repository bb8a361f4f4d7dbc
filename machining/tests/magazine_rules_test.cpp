// The tool magazine dialog's rules without widgets: records from field
// texts, fields by type, angle choice, row and menu texts, the tool list file.
#include "magazine/tool_list_file.h"
#include "magazine/tool_record_rules.h"

#include <platform/paths.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <climits>
#include <fstream>

#include <unistd.h>

namespace {

using magazine::ToolFields;

// Every text gets its own number, so a value copied into the wrong member of the record shows up
// in the tests. Insert length 16 and insert width 9.5 differ on purpose: for some types the record
// takes the width as its insert length, and only unequal values can show which one was used.
ToolFields Fields(int type) {
    ToolFields f;
    f.type = type;
    f.material = 2;
    // The unit stays in the text as in the angle list. The record is expected to hold 55.0, so
    // only the leading number counts.
    f.angle = L"55 deg";
    f.toolNumber = L"7";
    f.length = L"80.5";
    f.width = L"20";
    f.diameter = L"12.7";
    f.insertLength = L"16";
    f.insertWidth = L"9.5";
    f.thickness = L"4";
    f.noseRadius = L"0.8";
    f.feed = L"120";
    f.speed = L"2400";
    return f;
}

TEST(magazine_rules, record_from_fields_by_type) {
    struct Case {
        int type;
        double insertLength, angle, ratio;
        int horizontal;
    };
    // In these rows ratio 1.35 goes with horizontal 1 and ratio 0.55 with horizontal 0. Types 2
    // and 5 keep the insert length 16; the others take 9.5 from the width.
    const Case cases[] = {
        {2, 16.0, 55.0, 0.55, 0},   // keeps its insert length
        {14, 9.5, 0.0, 1.35, 1},    // end mill: insert length = width, no angle
        {7, 9.5, 0.0, 0.55, 0},     // angle dropped after it was read
        {5, 16.0, 55.0, 1.35, 1},
        {3, 9.5, 0.0, 0.55, 0},
        {4, 9.5, 55.0, 1.35, 1},
        {18, 9.5, 0.0, 1.35, 1},
        {0, 9.5, 55.0, 0.55, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const TOOL_INFO r = magazine::RecordFromFields(Fields(c.type));
        EXPECT_EQ(r.T_TYPE, c.type);
        EXPECT_DOUBLE_EQ(r.T_INSERT_LENGTH, c.insertLength);
        EXPECT_DOUBLE_EQ(r.T_INSERT_R, c.angle);
        EXPECT_DOUBLE_EQ(r.T_PlaceRatio, c.ratio);
        EXPECT_EQ(r.T_Horizontal, c.horizontal);
    }
    // The remaining members are plain conversions that are checked once, for type 2.
    const TOOL_INFO r = magazine::RecordFromFields(Fields(2));
    EXPECT_DOUBLE_EQ(r.T_L, 80.5);
    EXPECT_DOUBLE_EQ(r.T_W, 20.0);
    EXPECT_DOUBLE_EQ(r.T_D, 12.7);
    EXPECT_DOUBLE_EQ(r.T_INSERT_WIDTH, 9.5);
    EXPECT_DOUBLE_EQ(r.T_INSERT_THICKNESS, 4.0);
    EXPECT_DOUBLE_EQ(r.T_NoseR, 0.8);
    EXPECT_DOUBLE_EQ(r.T_Feed, 120.0);
    EXPECT_DOUBLE_EQ(r.T_RPM, 2400.0);
    EXPECT_EQ(r.T_TN, 7);
    EXPECT_EQ(r.T_Material, 2);
    // No field text feeds T_SN, so it has to come out as 0 and not as leftover memory.
    EXPECT_EQ(r.T_SN, 0);
}

TEST(magazine_rules, unreadable_texts_give_zero) {
    ToolFields f = Fields(0);
    f.angle.clear();  // empty angle list
    f.length = L"abc";
    // Reading stops at the decimal point, which gives 12. Rounding would give 13.
    f.toolNumber = L"12.9x";
    const TOOL_INFO r = magazine::RecordFromFields(f);
    EXPECT_EQ(r.T_INSERT_R, 0.0);
    EXPECT_EQ(r.T_L, 0.0);
    EXPECT_EQ(r.T_TN, 12);
    // The number does not fit an int and is held at INT_MAX instead of wrapping round.
    EXPECT_EQ(magazine::LeadingInteger(L"99999999999"), INT_MAX);
    // A leading blank is skipped and the sign is kept.
    EXPECT_EQ(magazine::LeadingInteger(L" -3"), -3);
}

TEST(magazine_rules, fields_labels_and_angle_lists_by_type) {
    using magazine::EnablingForType;
    const auto e18 = EnablingForType(18);
    EXPECT_FALSE(e18.length || e18.width || e18.diameter || e18.insertLength || e18.angle || e18.noseRadius);
    const auto e4 = EnablingForType(4);
    EXPECT_TRUE(e4.length && e4.diameter && e4.angle);
    EXPECT_FALSE(e4.width || e4.insertLength || e4.noseRadius);
    // Greying a field and filling the record are separate rules. Type 2 has its angle field off
    // here, yet its record still keeps the 55 degrees of the field text.
    const auto e2 = EnablingForType(2);
    EXPECT_TRUE(e2.insertLength && e2.width && e2.noseRadius);
    EXPECT_FALSE(e2.diameter || e2.angle);
    const auto e14 = EnablingForType(14);
    EXPECT_TRUE(e14.diameter);
    EXPECT_FALSE(e14.width || e14.angle);
    // A type without a rule of its own leaves all six fields open, so nothing about it is locked
    // away from the user.
    const auto unknown = EnablingForType(42);
    EXPECT_TRUE(unknown.length && unknown.width && unknown.diameter && unknown.insertLength && unknown.angle &&
                unknown.noseRadius);

    EXPECT_STREQ(magazine::InsertWidthLabelKey(7), L"TOOLDLG_DIA");
    EXPECT_STREQ(magazine::InsertWidthLabelKey(6), L"TOOLDLG_INSTWID");
    EXPECT_STREQ(magazine::AngleListSection(4), L"DRILLTIPANGLE");
    EXPECT_STREQ(magazine::AngleListSection(13), L"DRILLTIPANGLE");
    EXPECT_STREQ(magazine::AngleListSection(0), L"INSERTANGLE");
}

TEST(magazine_rules, showing_a_record) {
    TOOL_INFO r = magazine::EdgeFinderRecord();
    r.T_TN = 12;
    const ToolFields f = magazine::FieldsFromRecord(r);
    // Measures are shown with three decimals, while the tool number below is a plain integer.
    EXPECT_EQ(f.length, L"100.000");
    EXPECT_EQ(f.diameter, L"8.000");
    EXPECT_EQ(f.width, L"0.000");
    EXPECT_EQ(f.toolNumber, L"12");

    const std::vector<std::wstring> angles = {L"35 deg", L"55 deg", L"80 deg", L"90 deg"};
    EXPECT_EQ(magazine::AngleEntryIndex(55.9, angles), 1);  // truncated, not rounded
    EXPECT_EQ(magazine::AngleEntryIndex(90.0, angles), 3);
    EXPECT_EQ(magazine::AngleEntryIndex(60.0, angles), 0);  // no entry: the first
    // Converting a double beyond the range of int is undefined in C++. The expected answer is the
    // same as for any angle without an entry.
    EXPECT_EQ(magazine::AngleEntryIndex(1e300, angles), 0);
    // With an empty list there is no first entry to fall back on, hence -1.
    EXPECT_EQ(magazine::AngleEntryIndex(55.0, {}), -1);
}

TEST(magazine_rules, row_texts_by_column_count) {
    TOOL_INFO r = magazine::RecordFromFields(Fields(2));
    const std::vector<std::wstring> materials = {L"A", L"B", L"C"};
    // Five columns are number, name, length, width and diameter.
    const auto five = magazine::ToolRowTexts(r, 5, L"Boring bar", materials);
    EXPECT_EQ(five, (std::vector<std::wstring>{L"7", L"Boring bar", L"80.500", L"20.000", L"12.700"}));
    const auto eleven = magazine::ToolRowTexts(r, 11, L"Boring bar", materials);
    // The size is asserted because the next lines index up to 10.
    ASSERT_EQ(eleven.size(), 11u);
    EXPECT_EQ(eleven[5], L"16.000");
    EXPECT_EQ(eleven[8], L"55.000");
    EXPECT_EQ(eleven[10], L"C");
    r.T_Material = 3;  // outside the material list
    // Index 3 lies just past a list of three, and the cell stays empty instead of reading beyond
    // the end.
    EXPECT_EQ(magazine::ToolRowTexts(r, 11, L"x", materials)[10], L"");
}

TEST(magazine_rules, holder_menu_entries) {
    // The holder index counts from 0 and is added to 6000 for the command, while the text shows
    // index + 1. Tool number 0 means an empty holder: no arrow part and no check mark.
    const auto empty = magazine::HolderEntry(0, 0, L"SN", L"NO");
    EXPECT_EQ(empty.command, 6000);
    EXPECT_EQ(empty.text, L"SN:1");
    EXPECT_FALSE(empty.checked);
    const auto mounted = magazine::HolderEntry(3, 12, L"SN", L"NO");
    EXPECT_EQ(mounted.command, 6003);
    EXPECT_EQ(mounted.text, L"SN:4<-NO:12");
    EXPECT_TRUE(mounted.checked);
}

TEST(magazine_rules, tool_list_file_by_language) {
    // The process id in the name keeps test processes running side by side out of each other's
    // folder.
    const auto folder = std::filesystem::temp_directory_path() / ("magazine_rules_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        // The stream lives in its own block so that it is closed, and its text written out, before
        // the file is read.
        std::ofstream out(folder / "ToolList.ini");
        out << "[TOOLLIST0]\nCount=2\nField1=a\nField2=b\n"
               "[TOOLLIST1]\nCount=3\nField1=No.\nField2=Type\nField3=Length\n"
               "[INSERTMATERIAL1]\nCount=1\nIM0=Carbide\n"
               "[DRILLTIPANGLE]\nCount=2\nA0=118 deg\nA1=135 deg\n"
               "[INSERTANGLE]\nCount=99999999\n";
    }
    // The flag picks the section suffix: false reads TOOLLIST1 and INSERTMATERIAL1, true reads
    // TOOLLIST0. The angle sections have no suffix. Column keys count from 1, material and angle
    // keys from 0.
    const auto english = magazine::ReadToolListFile(folder, false);
    EXPECT_EQ(english.columns, (std::vector<std::wstring>{L"No.", L"Type", L"Length"}));
    EXPECT_EQ(english.materials, (std::vector<std::wstring>{L"Carbide"}));
    EXPECT_EQ(english.Angles(L"DRILLTIPANGLE"), (std::vector<std::wstring>{L"118 deg", L"135 deg"}));
    EXPECT_TRUE(english.insertAngles.size() <= 1000u);  // a damaged count is bounded
    const auto chinese = magazine::ReadToolListFile(folder, true);
    EXPECT_EQ(chinese.columns.size(), 2u);
    // The file has no INSERTMATERIAL0 section, and a missing section gives an empty list.
    EXPECT_TRUE(chinese.materials.empty());
    std::filesystem::remove_all(folder);
    // With the folder gone the reader returns empty lists rather than throwing.
    EXPECT_TRUE(magazine::ReadToolListFile(folder, false).columns.empty());
}

}  // namespace
