// Code tips: loading the tips files and the two lookups.
#include <lomdrak/Lomdrak.h>

#include "file_utils.h"
#include "scratch_folder.h"
#include "tips/code_tips.h"

#include <platform/codec.h>
#include <platform/notifier.h>
#include <platform/paths.h>

#include <gtest/gtest.h>

#include <climits>
#include <fstream>

using lomdrak::CodeTipTable;

namespace {

// The folders are made first because an output stream does not create them. The stream is a
// temporary, so the file is flushed and closed when the statement ends, before a test calls Load
// on it.
void WriteTips(const std::filesystem::path& path, const std::wstring& text) {
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps the UTF-16 bytes as they are. A text stream on Windows would put a byte
    // before each 0x0A byte and shift the two-byte units that follow.
    std::ofstream(path, std::ios::binary) << platform::wideToUtf16le(text, true);
}

// Number 83 is left out on purpose of the lookups: it has no entry of its own but has neighbours
// that do.
const wchar_t* kTips =
    L"nCodeName=81\r\nTip=drill\r\nFmt=G81 X_ Y_ Z_ R_\r\n%\r\n"
    L"nCodeName=82\r\nTip=counter bore\r\nFmt=G82 X_ Y_ Z_ R_ P_\r\n%\r\n"
    L"nCodeName=84\r\nFmt=G84 X_ Y_ Z_ R_\r\n%\r\n";  // no Tip: keeps the one before

}  // namespace

TEST(CodeTips, TipJoinsThisAndTheNextNumber) {
    ScratchFolder folder;
    WriteTips(folder / "tips.txt", kTips);
    CodeTipTable tips;
    tips.Load(folder.wide("tips.txt"));
    // The separator stands between the two tips even when one of them is empty, so G82, followed
    // by the absent 83, ends in a line break and G83 begins with one.
    EXPECT_EQ(tips.Tip(L"G81"), L"drill\r\ncounter bore");
    EXPECT_EQ(tips.Tip(L"G82"), L"counter bore\r\n");
    EXPECT_EQ(tips.Tip(L"G83"), L"\r\ncounter bore");
    EXPECT_EQ(tips.Tip(L"G84"), L"counter bore\r\n");
    EXPECT_EQ(tips.Format(L"G81"), L"G81 X_ Y_ Z_ R_");
    // Format does not look at the next number: G83 stays empty although 84 has a format.
    EXPECT_EQ(tips.Format(L"G83"), L"");
    EXPECT_EQ(tips.Tip(L"G"), L"\r\n");  // G number 0
}

TEST(CodeTips, TextsThatAreNotGCodesGetEmptyAnswers) {
    ScratchFolder folder;
    WriteTips(folder / "tips.txt", kTips);
    CodeTipTable tips;
    tips.Load(folder.wide("tips.txt"));
    // The cast gives the null entry the same type as the literals, without which the list's type
    // could not be deduced. A text that is no G code gets a fully empty tip, unlike a G number
    // without tips, which still gets the separator.
    for (const wchar_t* code : {L"M03", L"", L"g81", static_cast<const wchar_t*>(nullptr)}) {
        EXPECT_EQ(tips.Tip(code), L"");
        EXPECT_EQ(tips.Format(code), L"");
    }
    EXPECT_EQ(CodeTipTable::GNumberOf(L"G1"), 1);
    // The number ends at the decimal point, so G50.1 shares the tip and format of G50.
    EXPECT_EQ(CodeTipTable::GNumberOf(L"G50.1"), 50);
    EXPECT_EQ(CodeTipTable::GNumberOf(L"G99999999999"), INT_MAX);
    // At INT_MAX there is no next number to add one to, so the lookup must answer without
    // overflowing.
    EXPECT_EQ(tips.Tip(L"G99999999999"), L"\r\n");
}

TEST(CodeTips, LoadingAddsToTheTableAndAMissingFileChangesNothing) {
    auto notifier = std::make_shared<platform::RecordingNotifier>();
    auto previous = platform::installNotifier(notifier);
    ScratchFolder folder;
    WriteTips(folder / "a.txt", kTips);
    WriteTips(folder / "b.txt", L"nCodeName=82\r\nTip=replaced\r\n%\r\n");
    CodeTipTable tips;
    tips.Load(folder.wide("a.txt"));
    tips.Load(folder.wide("b.txt"));
    EXPECT_EQ(tips.Tip(L"G81"), L"drill\r\nreplaced");
    // The second file's entry for 82 has no Fmt. The carried value outlives a Load call, so it
    // takes the format of 84, the last one read from the first file.
    EXPECT_EQ(tips.Format(L"G82"), L"G84 X_ Y_ Z_ R_");  // kept from the last entry read
    tips.Load(folder.wide("missing.txt"));
    EXPECT_EQ(tips.Tip(L"G81"), L"drill\r\nreplaced");
    // One request over all three loads: the two files that exist raise none.
    EXPECT_EQ(notifier->requests().size(), 1u);
    platform::installNotifier(previous);
}

TEST(CodeTips, InitializeLoadsTheFileOfTheLanguage) {
    ScratchFolder folder;
    WriteTips(folder / "coderule" / "codetips_en.txt", L"nCodeName=1\r\nTip=line\r\nFmt=G01 X_\r\n%\r\n");
    WriteTips(folder / "coderule" / "codetips_cn.txt", L"nCodeName=2\r\nTip=圆弧\r\nFmt=G02 X_\r\n%\r\n");
    platform::setProgramFolderOverride(folder.path());
    short flag = 1;
    int english = 1;
    Code_Initialize(&flag, nullptr, nullptr, nullptr, nullptr, &english);
    // Six characters cover G01's own tip and the separator. What follows belongs to number 2,
    // which the English file does not define.
    EXPECT_EQ(std::wstring(Code_GetCodeTip(L"G01")).substr(0, 6), L"line\r\n");
    EXPECT_STREQ(Code_GetCodeFmt(L"G1"), L"G01 X_");
    int chinese = 0;
    Code_Initialize(&flag, nullptr, nullptr, nullptr, nullptr, &chinese);
    // The second initialization adds to the same table: the tip of 1 is still the English one,
    // while 2 comes from the Chinese file.
    EXPECT_STREQ(Code_GetCodeTip(L"G01"), L"line\r\n圆弧");
    EXPECT_STREQ(Code_GetCodeTip(nullptr), L"");
    EXPECT_STREQ(Code_GetCodeFmt(L"M03"), L"");
    Code_Uninitialize();
    // The override is global, so it is cleared for the tests that run after this one.
    platform::setProgramFolderOverride({});
}

TEST(ShippedCodeTips, EveryGCodeOfTheDialectHasATipAndAFormatInBothLanguages) {
    const int codes[] = {0,  1,  2,  3,  4,  9,  10, 11, 15, 16, 17, 18, 19, 20, 21, 27, 28, 29, 30, 31,
                         40, 41, 42, 43, 44, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 65, 66, 67, 68,
                         69, 73, 74, 76, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 94, 95, 98, 99};
    for (const char* file : {"codetips_cn.txt", "codetips_en.txt"}) {
        // A fresh table for each language keeps the entries of one file from hiding gaps in the
        // other.
        CodeTipTable tips;
        tips.Load((std::filesystem::path(NCSIM_BIN_DIR) / "coderule" / file).wstring());
        for (const int code : codes) {
            const std::wstring text = L"G" + std::to_wstring(code);
            const std::wstring tip = tips.Tip(text.c_str());
            // Only the part before the separator is the code's own tip. Comparing the whole text
            // would pass even for a code without one.
            EXPECT_NE(tip.substr(0, tip.find(L"\r\n")), L"") << file << " G" << code;
            EXPECT_NE(tips.Format(text.c_str()), L"") << file << " G" << code;
        }
    }
}
