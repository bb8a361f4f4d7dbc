// The update check's pure parts: version comparison, the answer's
// evaluation, the version text and the module list.
#include "update/process_modules.h"
#include "update/version_compare.h"
#include "update/version_info.h"

#include <options/options.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <memory>
#include <string>

namespace {

using options::CompareVersions;
using options::UpdateVerdict;

// Feeds literal input to the functions behind the update check and the about text, then calls the
// exports that use them on the running process. A server reply goes to EvaluateReply(), which
// takes what follows the equals sign and compares it with the installed version;
// ProductVersionOf() finds that version on the second line of the version text. The module list is
// made in two steps: ModulesOfMaps() picks files out of a memory map and ModuleList() keeps those
// under a folder. The export for it takes the folder from the last SetLanguage() call, so that
// call has to come first.
TEST(UpdateVersion, ComponentsCompareAsNumbersWhereBothAreDigitsElseAsCaselessText)
{
    struct Case {
        const wchar_t* a;
        const wchar_t* b;
        int order;
    };
    const Case cases[] = {
        {L"1.2.0.9", L"1.2.0.10", -1},
        {L"1.2.0.10", L"1.2.0.9", 1},
        {L"1.2.0.2", L"1.2.0.3", -1},
        {L"1.2.0.3", L"1.2.0.3", 0},
        {L" 1.2.0.3\r\n", L"1.2.0.3", 0},
        {L"1.2", L"1.2.0.0", 0},
        {L"1.2", L"1.2.0.1", -1},
        {L"1.02", L"1.2", 0},
        {L"1.99999999999999999999999", L"1.100000000000000000000000", -1},
        {L"1.2-Beta", L"1.2-beta", 0},
        {L"1.2a", L"1.2b", -1},
        {L"1.2.RC", L"1.2.10", 1},  // 'r' sorts after '1'
        {L"", L"0", -1},  // no installed version: anything is newer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "a=\"" << c.a << "\" b=\"" << c.b << "\"");
        const int order = CompareVersions(c.a, c.b);
        // Only the sign of the result is promised, so it is reduced to -1, 0 or 1 first.
        EXPECT_EQ((order > 0) - (order < 0), c.order);
        // Swapping the arguments must flip the sign, which also checks every row from the other
        // side.
        const int reverse = CompareVersions(c.b, c.a);
        EXPECT_EQ((reverse > 0) - (reverse < 0), -c.order);
    }
}

TEST(UpdateVersion, TheAnswersVersionFollowsItsFirstEqualsSignAndIsKeptAsReceived)
{
    const auto newer = options::EvaluateReply(L"version=1.2.0.10\r\n", L"1.2.0.9");
    EXPECT_EQ(newer.verdict, UpdateVerdict::NewerAvailable);
    // The line end is ignored in the comparison but stays in the text handed on for display.
    EXPECT_EQ(newer.remoteText, L"1.2.0.10\r\n");

    const auto same = options::EvaluateReply(L"version= 1.2.0.9 ", L"1.2.0.9");
    EXPECT_EQ(same.verdict, UpdateVerdict::CurrentIsLatest);

    // Only the first equals sign splits the reply, leaving 1.1=x. Its second component is not all
    // digits, so it is compared with 2 as text and sorts before it.
    const auto older = options::EvaluateReply(L"v=1.1=x", L"1.2");
    EXPECT_EQ(older.verdict, UpdateVerdict::CurrentIsLatest);
    EXPECT_EQ(older.remoteText, L"1.1=x");

    // With no equals sign there is nothing to compare, so an empty reply and an error page both
    // fail and are not taken for an old version.
    EXPECT_EQ(options::EvaluateReply(L"", L"1.0").verdict, UpdateVerdict::CheckFailed);
    EXPECT_EQ(options::EvaluateReply(L"<html>Not found</html>", L"1.0").verdict, UpdateVerdict::CheckFailed);
}

TEST(UpdateVersion, VersionTextHasFourLinesPerTranslationInTableOrder)
{
    const std::vector<options::VersionStrings> two = {
        {L"Sim", L"1.2.0.9", L"(c) one", L"Maker"},
        {L"Sim CN", L"1.2.0.9 cn", L"(c) two", L"Maker CN"},
    };
    // Each line is ended by CR LF, the last one too, so translations can simply be joined.
    EXPECT_EQ(options::VersionText(two),
              L"Sim\r\n1.2.0.9\r\n(c) one\r\nMaker\r\nSim CN\r\n1.2.0.9 cn\r\n(c) two\r\nMaker CN\r\n");
    // The second line of the whole text is the version, so the first translation wins. A text of
    // one line has none and gives an empty string, while a second line may end with the text
    // itself.
    EXPECT_EQ(options::ProductVersionOf(options::VersionText(two)), L"1.2.0.9");
    EXPECT_EQ(options::ProductVersionOf(L"name only"), L"");
    EXPECT_EQ(options::ProductVersionOf(L"name\r\n1.0"), L"1.0");
}

TEST(UpdateVersion, GetVerInfoGivesTheCompiledVersionAsANewArray)
{
    wchar_t* raw = nullptr;
    ASSERT_EQ(GetVerInfo(&raw), 1);
    // The array was made with new[] and now belongs to the caller.
    const std::unique_ptr<wchar_t[]> text(raw);
    ASSERT_NE(text, nullptr);
    // One translation: four lines, the second the product version.
    const std::wstring version(text.get());
    // Every line has its own line feed, so a second translation would make this 8.
    EXPECT_EQ(std::count(version.begin(), version.end(), L'\n'), 4);
    EXPECT_TRUE(version.ends_with(L"\r\n"));
    EXPECT_FALSE(options::ProductVersionOf(version).empty());
}

TEST(UpdateVersion, ModulesAreFilesWithCodeEachOnceInMapOrder)
{
    // A row counts if its rights include x and it names a file. The program has three rows and
    // enters by its r-xp one; the font is never executable; [vdso] is, but is no file. The second
    // libc row is a repeat. The deleted mark is cut off, while the blank inside a file name stays.
    // The last row has no line end and must still be read.
    const std::string maps =
        "55d0a000-55d0b000 r--p 00000000 08:01 100 /opt/sim/bin/Machining\n"
        "55d0b000-55d0c000 r-xp 00001000 08:01 100 /opt/sim/bin/Machining\n"
        "55d0c000-55d0d000 rw-p 00002000 08:01 100 /opt/sim/bin/Machining\n"
        "55d0e000-55d2f000 rw-p 00000000 00:00 0                          [heap]\n"
        "7f000000-7f001000 r--p 00000000 08:01 200 /opt/sim/bin/fonts/LiberationSans-Regular.ttf\n"
        "7f001000-7f002000 r-xp 00000000 08:01 300 /usr/lib/libc.so.6\n"
        "7f002000-7f003000 r-xp 00000000 08:01 400 /opt/sim/bin/libOptions.so\n"
        "7f003000-7f004000 r-xp 00000000 08:01 500 /opt/sim/bin/My Module.so (deleted)\n"
        "7f004000-7f005000 r-xp 00000000 08:01 300 /usr/lib/libc.so.6\n"
        "7f005000-7f006000 r-xp 00000000 00:00 0                          [vdso]\n"
        "7f006000-7f007000 r-xp 00000000 08:01 600 /OPT/SIM/BIN/libUpper.so";
    const std::vector<std::wstring> expected = {L"/opt/sim/bin/Machining", L"/usr/lib/libc.so.6",
                                                L"/opt/sim/bin/libOptions.so", L"/opt/sim/bin/My Module.so",
                                                L"/OPT/SIM/BIN/libUpper.so"};
    const std::vector<std::wstring> modules = options::ModulesOfMaps(maps);
    EXPECT_EQ(modules, expected);
    // The folder is compared with case, so /OPT/SIM is left out along with /usr. Map order is kept
    // and each path gets its own line end.
    EXPECT_EQ(options::ModuleList(modules, L"/opt/sim"),
              L"/opt/sim/bin/Machining\r\n/opt/sim/bin/libOptions.so\r\n/opt/sim/bin/My Module.so\r\n");
    EXPECT_EQ(options::ModuleList(modules, L"/nowhere"), L"");
}

TEST(UpdateVersion, GetEnumProcessModulesListsTheModulesUnderTheFolderAsPassedExactly)
{
    std::wstring folder = NCSIM_BIN_DIR L"";
    // Sets the folder by which the export below filters the loaded modules.
    SetLanguage(1, folder.data());
    wchar_t* raw = nullptr;
    GetEnumProcessModules(&raw);
    std::unique_ptr<wchar_t[]> list(raw);
    ASSERT_NE(list, nullptr);
    // The platform library is loaded from the program folder.
    EXPECT_NE(std::wstring(list.get()).find(folder), std::wstring::npos);
    EXPECT_EQ(std::wstring(list.get()).find(L"libc.so"), std::wstring::npos);

    // The same folder in capitals is another folder to an exact comparison, so no module may
    // match.
    std::wstring upper = folder;
    for (wchar_t& c : upper)
        c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    // A path without small letters would make the rest of the test pointless.
    ASSERT_NE(upper, folder);
    SetLanguage(1, upper.data());
    raw = nullptr;
    GetEnumProcessModules(&raw);
    // Frees the first list before taking over the second.
    list.reset(raw);
    ASSERT_NE(list, nullptr);
    // No match gives an empty string in a new array, not a null pointer.
    EXPECT_EQ(std::wstring(list.get()), L"");
}

}  // namespace
