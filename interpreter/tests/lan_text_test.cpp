#include "lan_text.h"

#include "file_utils.h"

#include <platform/codec.h>
#include <platform/ini.h>
#include <platform/paths.h>

#include <gtest/gtest.h>

#include <string>

using namespace lomdrak;

namespace {

std::wstring FixtureFolder() {
    return platform::utf8ToWide(std::string(NCSIM_SOURCE_DIR) + "/interpreter/tests/data");
}

class LanguageTextTest : public ::testing::Test {
protected:
    void SetUp() override { SetLanStringSource(0, FixtureFolder()); }
    void TearDown() override { SetLanStringSource(0, L""); }
};

}  // namespace

TEST_F(LanguageTextTest, TurnsBackslashNIntoLineFeeds) {
    EXPECT_EQ(LoadLanString(L"TWO_LINES"), L"Line one\nLine two");
    EXPECT_EQ(LoadLanString(L"TWO_BREAKS"), L"\n\n");
    // The scan goes on after each replacement: "\\n" keeps its first backslash.
    EXPECT_EQ(LoadLanString(L"BACKSLASH_N"), L"a\\\nb");
}

TEST_F(LanguageTextTest, MissingKeyOrFileGivesEmptyText) {
    EXPECT_EQ(LoadLanString(L"NO_SUCH_KEY"), L"");
    SetLanStringSource(1, L"/no/such/folder");
    EXPECT_EQ(LoadLanString(L"WHICH"), L"");
}

TEST_F(LanguageTextTest, OnlyTheLowByteOfTheLanguageCounts) {
    EXPECT_EQ(LoadLanString(L"WHICH"), L"chinese");
    SetLanStringSource(1, FixtureFolder());
    EXPECT_EQ(LoadLanString(L"WHICH"), L"english");
    SetLanStringSource(0x100, FixtureFolder());  // low byte 0: Chinese
    EXPECT_EQ(LoadLanString(L"WHICH"), L"chinese");
}

TEST(ShippedLanguageFiles, HoldEveryInterpreterKeyInBothLanguages) {
    const wchar_t* keys[] = {
        L"DLL_ALARM_ERROR",
        L"DLL_ALARM_ERROR_INVALIDINS",
        L"DLL_ALARM_ERROR_MACRO_FUNCMISSARGLST",
        L"DLL_ALARM_ERROR_MACRO_IDRNOTFOUND",
        L"DLL_ALARM_ERROR_MACRO_IFERR",
        L"DLL_ALARM_ERROR_MACRO_INVALIDKEY",
        L"DLL_ALARM_ERROR_MACRO_MISSING_LBRACKET",
        L"DLL_ALARM_ERROR_MACRO_MISSING_RBRACKET",
        L"DLL_ALARM_ERROR_MACRO_NOTSUPPORT",
        L"DLL_ALARM_ERROR_MACRO_NOTWCS",
        L"DLL_ALARM_ERROR_MACRO_SQNNOTFOUND",
        L"DLL_ALARM_ERROR_MACRO_SYNTXERR",
        L"DLL_ALARM_ERROR_MACRO_WHILEERR",
    };
    platform::setProgramFolderOverride(NCSIM_BIN_DIR);
    for (const int language : {0, 1}) {
        SetLanStringSource(language, GetProgramFolder());
        for (const wchar_t* key : keys) {
            EXPECT_FALSE(LoadLanString(key).empty()) << "language " << language << " key "
                                                     << platform::wideToUtf8(key);
        }
    }
    // Texts that are joined to words keep their blanks.
    SetLanStringSource(1, GetProgramFolder());
    EXPECT_EQ(LoadLanString(L"DLL_ALARM_ERROR"), L"Error: ");
    SetLanStringSource(0, L"");
    platform::setProgramFolderOverride({});
}

TEST(FormatWide, FormatsWideArgumentsWithPlainSAndAnyLength) {
    EXPECT_EQ(FormatWide(L"%s\\%s\\%s", L"data", L"ostrel", L"offset.dat"), L"data\\ostrel\\offset.dat");
    EXPECT_EQ(FormatWide(L"%d%%, %c, %hs, %ls", 50, L'x', "narrow", L"wide"), L"50%, x, narrow, wide");
    EXPECT_EQ(FormatWide(L"%05.1f|%-4d|", 3.14159, 7), L"003.1|7   |");
    const std::wstring longText(5000, L'a');
    EXPECT_EQ(FormatWide(L"<%s>", longText.c_str()), L"<" + longText + L">");
    EXPECT_EQ(FormatWide(nullptr), L"");
}
