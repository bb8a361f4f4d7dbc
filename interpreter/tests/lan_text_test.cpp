/*
 * Checks the lookup of interface texts by key in per-language ini files, and the wide printf-style
 * formatter. SetLanStringSource selects a language and a folder for the whole process, and each
 * LoadLanString after it reads from there, so tests set the source first and reset it when done.
 * Small fixture files cover escapes, missing keys and language choice, and a scratch file covers
 * changes on disk. A further test scans the interpreter's sources for keys and looks each one up
 * in both shipped languages.
 */
#include "lan_text.h"

#include "file_utils.h"
#include "scratch_folder.h"

#include <platform/codec.h>
#include <platform/ini.h>
#include <platform/paths.h>

#include <gtest/gtest.h>
#include <testing/language_keys.h>
#include <filesystem>
#include <fstream>
#include <cctype>
#include <set>

#include <string>

using namespace lomdrak;

namespace {

std::wstring FixtureFolder() {
    return platform::utf8ToWide(std::string(NCSIM_SOURCE_DIR) + "/interpreter/tests/data");
}

class LanguageTextTest : public ::testing::Test {
protected:
    void SetUp() override { SetLanStringSource(0, FixtureFolder()); }
    // The source outlives a test, so it is moved off the fixture folder again before the next one
    // runs.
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
    // A folder that does not exist is treated like a missing key: the result is empty text, not an
    // exception.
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

TEST_F(LanguageTextTest, AChangedOrNewLanguageFileIsReadAgain) {
    const ScratchFolder scratch;
    const std::filesystem::path folder = scratch.path();
    std::filesystem::create_directories(folder / "language");
    // Truncates and rewrites the file. The temporary stream closes within the statement, so the
    // next lookup sees the whole new text.
    const auto write = [&](const std::string& text) {
        std::ofstream(folder / "language" / "enu.ini", std::ios::binary | std::ios::trunc) << text;
    };
    SetLanStringSource(1, folder.wstring());
    // This failed lookup must not be remembered as final, or the file written next would never be
    // noticed.
    EXPECT_EQ(LoadLanString(L"KEY"), L"");  // no file yet
    write("[String]\r\nKEY=first\r\n");
    EXPECT_EQ(LoadLanString(L"KEY"), L"first");
    EXPECT_EQ(LoadLanString(L"key"), L"first");  // keys ignore case
    write("[String]\r\nKEY=second text\r\nOTHER=x\r\n");
    EXPECT_EQ(LoadLanString(L"KEY"), L"second text");
    EXPECT_EQ(LoadLanString(L"OTHER"), L"x");
    std::filesystem::remove(folder / "language" / "enu.ini");
    // Removing the file must also drop the texts read from it earlier.
    EXPECT_EQ(LoadLanString(L"KEY"), L"");
}

// Every key the interpreter's sources name, as a wide literal such as
// L"DLL_ALARM_ERROR", must have a text in both shipped language files.
std::set<std::wstring> KeysNamedBySources() {
    return testing_support::LanguageKeysNamedBy(
        {std::filesystem::path(NCSIM_SOURCE_DIR) / "interpreter" / "src"});
}

TEST(ShippedLanguageFiles, HoldEveryInterpreterKeyInBothLanguages) {
    const std::set<std::wstring> keys = KeysNamedBySources();
    // Guards against a scan that finds nothing, for example after a folder is renamed: the loops
    // below would then pass without checking a single key.
    ASSERT_GT(keys.size(), 10u);
    // The shipped files are looked up from the program folder, which would otherwise be that of
    // the test program. The override must be set before GetProgramFolder is called.
    platform::setProgramFolderOverride(NCSIM_BIN_DIR);
    for (const int language : {0, 1}) {
        SetLanStringSource(language, GetProgramFolder());
        for (const std::wstring& key : keys) {
            EXPECT_FALSE(LoadLanString(key).empty()) << "language " << language << " key "
                                                     << platform::wideToUtf8(key);
        }
    }
    // Texts that are joined to words keep their blanks.
    SetLanStringSource(1, GetProgramFolder());
    // The blank after the colon is part of the text, so a reader that trims values would run the
    // message into the word joined to it.
    EXPECT_EQ(LoadLanString(L"DLL_ALARM_ERROR"), L"Error: ");
    SetLanStringSource(0, L"");
    platform::setProgramFolderOverride({});
}

TEST(FormatWide, FormatsWideArgumentsWithPlainSAndAnyLength) {
    EXPECT_EQ(FormatWide(L"%s\\%s\\%s", L"data", L"ostrel", L"offset.dat"), L"data\\ostrel\\offset.dat");
    // %s and %ls both take wide text, and narrow text needs %hs.
    EXPECT_EQ(FormatWide(L"%d%%, %c, %hs, %ls", 50, L'x', "narrow", L"wide"), L"50%, x, narrow, wide");
    // The width 5 counts the point and the decimals, so 3.1 is padded to 003.1, and %-4d fills up
    // on the right.
    EXPECT_EQ(FormatWide(L"%05.1f|%-4d|", 3.14159, 7), L"003.1|7   |");
    const std::wstring longText(5000, L'a');
    // The result has 5002 characters and must arrive whole, which a formatter with a small fixed
    // buffer would not manage.
    EXPECT_EQ(FormatWide(L"<%s>", longText.c_str()), L"<" + longText + L">");
    EXPECT_EQ(FormatWide(nullptr), L"");
}
