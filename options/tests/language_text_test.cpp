// The language lookup every dialog uses.
#include "core/options_state.h"

#include <options/options.h>
#include <platform/ini.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class LanguageText : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir_ = fs::temp_directory_path() / ("options_lan_" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "language");
        // The doubled backslash puts a backslash and an "n" into the file, not a line break;
        // turning them into one is left to the lookup.
        std::ofstream(dir_ / "language" / "enu.ini") << "[String]\nHELLO=Hello\nTWO=one\\ntwo\nLONG="
                                                     << std::string(600, 'x') << "\n";
        std::ofstream(dir_ / "language" / "chs.ini") << "[String]\nHELLO=Ni hao\n";
        folder_ = dir_.wstring();
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
    std::wstring folder_;
};

TEST_F(LanguageText, NonzeroLanguageIsEnglishZeroChineseAndTheLowByteIsKept)
{
    EXPECT_EQ(SetLanguage(2, folder_.data()), 2);
    EXPECT_EQ(options::GetLanText(L"HELLO"), L"Hello");
    EXPECT_EQ(SetLanguage(0, folder_.data()), 0);
    EXPECT_EQ(options::GetLanText(L"HELLO"), L"Ni hao");
    // 0x101 has the low byte 1, so the language is English and 1 is returned.
    EXPECT_EQ(SetLanguage(0x101, folder_.data()), 1);
    EXPECT_EQ(options::GetLanText(L"HELLO"), L"Hello");
}

TEST_F(LanguageText, MissingKeyIsEmptyLongTextIsCutAndEscapedBreaksBecomeBreaks)
{
    SetLanguage(1, folder_.data());
    EXPECT_EQ(options::GetLanText(L"NO_SUCH_KEY"), L"");
    // The file holds 600 characters, of which 511 are kept.
    EXPECT_EQ(options::GetLanText(L"LONG").size(), 511u);
    EXPECT_EQ(options::GetLanText(L"TWO"), L"one\ntwo");
}

TEST_F(LanguageText, TheProgramFolderIsCopied)
{
    std::wstring transient = folder_;
    SetLanguage(1, transient.data());
    // The same length is written over the caller's buffer. Had SetLanguage kept only the pointer,
    // the next lookup would search a folder named by question marks.
    transient.assign(transient.size(), L'?');
    EXPECT_EQ(options::GetLanText(L"HELLO"), L"Hello");
}

}  // namespace
