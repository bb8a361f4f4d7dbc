// Macro variables: the variable objects, variables.txt, and the shipped
// default data of every control.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <lomdrak/Lomdrak.h>
#include <platform/codec.h>

#include "data/macro_variable.h"
#include "data_test_folder.h"

namespace {

using lomdrak::CVariableBase;
using lomdrak::CVariables;

// The data exports take their arguments by address, so the table number needs a variable of its
// own. The helpers below do the same for row and column, and use column 0 throughout.
unsigned kVariables = DataMacroVariables;

std::wstring Str(int row) {
    int column = 0;
    return Code_GetDataStr(&kVariables, &row, &column);
}
std::wstring Type(int row) {
    int column = 0;
    return Code_GetDataType(&kVariables, &row, &column);
}
double Get(int row) {
    int column = 0;
    return Code_GetDataValue(&kVariables, &row, &column);
}
void Set(int row, double value) {
    int column = 0;
    Code_SetDataValue(&kVariables, &row, &column, &value);
}

// A variable holds a number and a display text of at most seven characters. The text is cut, not
// rounded: 12.345678 shows as 12.3456 while the value keeps every digit.
TEST(MacroVariable, TextAndValue) {
    CVariableBase v(CVariableBase::kCommon);
    EXPECT_TRUE(v.IsVacant());
    EXPECT_EQ(v.GetValue(), 0.0);
    EXPECT_EQ(v.SetText(L"12.345678"), 1);
    EXPECT_EQ(v.GetText(), L"12.3456");
    EXPECT_EQ(v.GetValue(), 12.345678);
    // "null" in any case changes nothing.
    EXPECT_EQ(v.SetText(L"NuLL"), 0);
    EXPECT_EQ(v.GetText(), L"12.3456");
    v.SetValue(2.5);
    EXPECT_EQ(v.GetText(), L"2.50000");
    v.SetValue(-123456789.0);
    // The sign counts towards the seven characters, so three digits are lost here. The text can
    // therefore not be used to get the value back.
    EXPECT_EQ(v.GetText(), L"-123456");
    EXPECT_EQ(v.GetValue(), -123456789.0);
    v.SetValue(1e300);  // "%f" of it is 301 characters long
    EXPECT_EQ(v.GetText().size(), CVariableBase::kDisplayLength);
    v.SetValue(100.75);
    v.FormatInteger(L"%d", 3);
    EXPECT_EQ(v.GetText(), L"100");
    v.SetValue(3.75);
    // An integer format drops the fraction, so 3.75 becomes 3 and is padded to 0003.
    v.FormatInteger(L"%04d", 10);
    EXPECT_EQ(v.GetText(), L"0003");
    // Formatting starts from the stored value and not from the text 0003 shown before. With one
    // decimal 3.75 rounds to 3.8.
    v.FormatReal(L"%.1f", 10);
    EXPECT_EQ(v.GetText(), L"3.8");
    EXPECT_EQ(v.SetTextNarrow("-0.5"), 1);
    EXPECT_EQ(v.GetValue(), -0.5);
}

TEST(MacroVariable, KindNames) {
    EXPECT_STREQ(CVariableBase().GetKindName(), L"null");
    EXPECT_STREQ(lomdrak::CVariableLocal().GetKindName(), L"Local");
    EXPECT_STREQ(lomdrak::CVariableCommon().GetKindName(), L"Common");
    EXPECT_STREQ(lomdrak::CVariableSystem().GetKindName(), L"System");
    EXPECT_EQ(lomdrak::CVariableSystem().GetKind(), CVariableBase::kSystem);
}

// The 33 locals have the indexes 0 to 32, so 33 is the first one refused. Column 0 is the only
// column used here, and a write to column 1 fails as a negative row does.
TEST(MacroVariables, AProgramsLocalsStartWithoutValue) {
    CVariables locals(lomdrak::kLocalVariableCount);
    EXPECT_EQ(locals.Count(), 33);
    EXPECT_TRUE(locals.IsVacant(32));
    EXPECT_EQ(locals.GetKind(0), CVariableBase::kLocal);
    EXPECT_TRUE(locals.SetText(5, L"1.50"));
    // Text set by hand is shown as it was typed. Set as a number, 1.5 would show as 1.50000.
    EXPECT_EQ(locals.GetValueText(5, 0), L"1.50");
    EXPECT_EQ(locals.GetValue(5, 0), 1.5);
    EXPECT_FALSE(locals.SetText(33, L"1"));
    EXPECT_FALSE(locals.SetValue(-1, 0, 1.0));
    EXPECT_FALSE(locals.SetValue(5, 1, 1.0));
}

using VariablesFile = DataFolderTest;

TEST_F(VariablesFile, ValuesSurviveASaveAndALoadExactly) {
    WriteBytes(File("sys", "variables.txt"), "null 0\r\n12.5 1\r\nnull 2\r\n7 3\r\n");
    Code_SwitchData(Folder().c_str(), L"sys");
    ASSERT_EQ(lomdrak::dataTables().Current().variables->Count(), 4);

    // Values that a fixed number of decimals would spoil: 1e-300 would turn into 0 with six
    // decimals, one third needs some 17 digits to come back the same, and the last but one is the
    // largest finite double.
    const double values[] = {123456789.125, 12.34567, -0.1, 1e-300, std::numeric_limits<double>::max(), 1.0 / 3.0};
    for (double value : values) {
        Set(3, value);
        // Loading the same system again makes the next Get read what came through the file and not
        // what Set left in memory.
        Code_SwitchData(Folder().c_str(), L"sys");
        EXPECT_EQ(Get(3), value);
    }
    Set(3, 12.34567);
    Code_SwitchData(Folder().c_str(), L"sys");
    // The display keeps seven characters; the value all its digits.
    const auto variables = lomdrak::dataTables().Current().variables;
    EXPECT_EQ(variables->GetValueText(3, 0), L"12.3456");
    EXPECT_EQ(variables->GetValue(3, 0), 12.34567);

    // The file gets the digits needed to read the value back, without padding zeros and without
    // the cut of the display. The vacant rows are still written as null with their kind.
    EXPECT_EQ(Bytes(File("sys", "variables.txt")), "null 0\r\n12.5 1\r\nnull 2\r\n12.34567 3\r\n");
}

TEST_F(VariablesFile, VacantVariablesStayNullWithTheirKind) {
    // Lines ending in a bare line feed are accepted, but the save below writes carriage return and
    // line feed.
    WriteBytes(File("sys", "variables.txt"), "null 2\nnull 3\n");
    Code_SwitchData(Folder().c_str(), L"sys");
    // The word null belongs to the file only. A vacant variable shows an empty text.
    EXPECT_EQ(lomdrak::dataTables().Current().variables->GetValueText(1, 0), L"");
    EXPECT_TRUE(lomdrak::dataTables().Current().variables->IsVacant(0));
    lomdrak::dataTables().SaveAll();
    EXPECT_EQ(Bytes(File("sys", "variables.txt")), "null 2\r\nnull 3\r\n");
}

TEST_F(VariablesFile, OddLinesKeepTheirRows) {
    // A blank line, a line without kind, an unknown kind, a last line
    // without line end.
    WriteBytes(File("sys", "variables.txt"), "1.5 2\r\n\r\n2.5\r\n3.5 9\r\n4.5 3");
    Code_SwitchData(Folder().c_str(), L"sys");
    const auto variables = lomdrak::dataTables().Current().variables;
    // The row is the line number, so the blank line must still take up row 1. If it were skipped,
    // 4.5 would move from row 4 to row 3 and every later variable would change its number.
    ASSERT_EQ(variables->Count(), 5);
    EXPECT_TRUE(variables->IsVacant(1));
    EXPECT_EQ(variables->GetKind(2), CVariableBase::kNone);
    // A missing kind does not cost the value: 2.5 is kept and only the kind falls back to none, as
    // it does for the unknown kind 9.
    EXPECT_EQ(variables->GetValue(2, 0), 2.5);
    EXPECT_EQ(variables->GetKind(3), CVariableBase::kNone);
    EXPECT_EQ(variables->GetValue(4, 0), 4.5);
    EXPECT_EQ(variables->GetKind(4), CVariableBase::kSystem);
}

TEST_F(VariablesFile, EditsThroughTheExportsReachTheFileAtOnce) {
    std::string text;
    // The rows run from 0 to 119, which makes 120 the first one beyond the table.
    for (int i = 0; i < 120; ++i) text += "null 2\r\n";
    WriteBytes(File("sys", "variables.txt"), text);
    Code_SwitchData(Folder().c_str(), L"sys");
    Set(100, 42.0);
    const std::string bytes = Bytes(File("sys", "variables.txt"));
    // The line end in front makes the search match a whole line, so that a value such as 142 could
    // not pass for 42.
    EXPECT_NE(bytes.find("\r\n42 2\r\n"), std::string::npos);
    // A row beyond the table is refused and the file stays as it was.
    Set(120, 1.0);
    EXPECT_EQ(Bytes(File("sys", "variables.txt")), bytes);
    // The same value has two forms: 42 in the file and 42.0000, filled up to seven characters, on
    // the display.
    EXPECT_EQ(Str(100), L"42.0000");
    EXPECT_EQ(Type(100), L"Common");
    EXPECT_EQ(Type(120), L"");
}

// Puts the number asked for into the answer, so a test can tell which local the display requested.
std::wstring LocalText(int number) { return L"#" + std::to_wstring(number); }

// While a text source is set, the low rows take their text from it and not from the table. Row 1
// holds 5 in the file but never shows it.
TEST_F(VariablesFile, LowRowsShowTheRunningProgramsLocals) {
    WriteBytes(File("sys", "variables.txt"), "null 0\r\n5 1\r\n");
    Code_SwitchData(Folder().c_str(), L"sys");
    // No program is parsed: empty.
    EXPECT_EQ(Str(1), L"");
    lomdrak::SetLocalVariableTextSource(&LocalText);
    EXPECT_EQ(Str(1), L"#1");
    // The table has two rows only, so a local's text does not depend on the table having that row.
    // A negative row is not passed to the source and stays empty.
    EXPECT_EQ(Str(32), L"#32");
    EXPECT_EQ(Str(-1), L"");
    // The type still comes from the table.
    EXPECT_EQ(Type(1), L"Local");
}

TEST(ShippedControlData, EveryControlHasItsVariables) {
    // The override holds for the whole process, so it is cleared again at the end of the test.
    // These tables are loaded straight from their files into a local object, without the shared
    // tables.
    platform::setProgramFolderOverride(NCSIM_BIN_DIR);
    for (const char* system : {"ostrel/0imd", "ostrel/mf", "ostrel/td", "ostrel/tf", "vintrel/vintrelm",
                               "vintrel/vintrelt", "welmarc/21m", "welmarc/21t", "tarvisk/e68m"}) {
        CVariables variables;
        variables.Load(platform::programFolder().wstring() + L"/" + platform::utf8ToWide(system) + L"/variables.txt");
        // Rows count from 0, so 5004 of them are needed for row 5003 to exist. The rows tested
        // after this mark where the kinds change: 0 has none, 1 is local, 100 common and 4109
        // system.
        EXPECT_GE(variables.Count(), 5004) << system;
        EXPECT_EQ(variables.GetTypeText(0, 0), L"null");
        EXPECT_EQ(variables.GetTypeText(1, 0), L"Local");
        EXPECT_EQ(variables.GetTypeText(100, 0), L"Common");
        EXPECT_EQ(variables.GetTypeText(4109, 0), L"System");
        for (int row : {4001, 4003, 4010, 4109, 5003}) EXPECT_TRUE(variables.Has(row)) << system << " #" << row;
    }
    platform::setProgramFolderOverride({});
}

}  // namespace
