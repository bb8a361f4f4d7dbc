/*
 * Tests IniFile and the profile string and integer helpers on files in a temporary folder. The
 * reading tests check how names, duplicates, quotes and numbers are understood. The writing tests
 * mostly compare the whole file byte for byte, because a write must leave comments, spacing and
 * line ends outside its own line as they were. The others cover failed saves, line breaks inside a
 * value and two threads writing to one file.
 */
#include <platform/codec.h>
#include <platform/ini.h>
#include <platform/paths.h>

#include <gtest/gtest.h>
#include <testing/file_size_limit.h>
#include <testing/temp_dir.h>

#include <fstream>
#include <random>
#include <thread>
#include <unistd.h>

using namespace platform;
namespace fs = std::filesystem;

namespace {

class IniTest : public ::testing::Test {
protected:
    fs::path write(const fs::path& relative, const std::string& content) { return dir_.write(relative, content); }

    // An unreadable file turns into a text that no test expects, so the comparison fails and shows
    // the reason.
    static std::string read(const fs::path& path) { return readFileBytes(path).value_or("<unreadable>"); }

    testing_support::TempDir dir_{"ncsim-ini"};
    // Initialized from dir_, so it must stay declared after it.
    const fs::path root_ = dir_.path();
};

// A file with everything a write must leave alone.
const std::string kSample =
    "; machine settings\r\n"
    "[Machine]\r\n"
    "Type = Mill   \r\n"
    "  ; spindle limits\r\n"
    "MaxSpeed=8000\r\n"
    "MaxSpeed=1\r\n"
    "this line has no equals sign\r\n"
    "Name=\"  quoted value  \"\r\n"
    "Half=\"open\r\n"
    "\r\n"
    "[Panel]\r\n"
    "Active=Ostrel\r\n"
    "\r\n"
    "[machine]\r\n"
    "Type=Lathe\r\n"
    "Extra=1\r\n";

}  // namespace

TEST_F(IniTest, ReadingIgnoresCaseTrimsAndTakesTheFirst)
{
    const IniFile ini(write("sample.ini", kSample));
    struct Case { std::wstring_view section, key; std::optional<std::wstring> expected; };
    // Quotes are removed only as a pair, and the blanks between them stay; the unclosed quote of
    // Half remains part of its value.
    const Case cases[] = {
        {L"Machine", L"Type", L"Mill"},
        {L"MACHINE", L"type", L"Mill"},         // names ignore case
        {L"  machine ", L" TYPE ", L"Mill"},    // and are trimmed
        {L"Machine", L"maxspeed", L"8000"},     // first duplicate key wins
        {L"Machine", L"Extra", std::nullopt},   // only the first duplicate section is read
        {L"Machine", L"Name", L"  quoted value  "},
        {L"Machine", L"Half", L"\"open"},
        {L"Machine", L"; spindle limits", std::nullopt},
        {L"Machine", L"this line has no equals sign", std::nullopt},
        {L"panel", L"ACTIVE", L"Ostrel"},
        {L"Missing", L"Type", std::nullopt},
    };
    // A narrow stream cannot print a wide string view; fs::path converts it for the failure
    // message.
    for (const auto& c : cases)
        EXPECT_EQ(ini.value(c.section, c.key), c.expected) << fs::path(c.section) << " " << fs::path(c.key);
    EXPECT_EQ(ini.string(L"Panel", L"Nope", L"fallback"), L"fallback");
    EXPECT_EQ(ini.sections(), (std::vector<std::wstring>{L"Machine", L"Panel"}));
    // Keys come in file order with the spelling of their first occurrence. The comment and the
    // line without "=" are not keys, and Extra belongs to the second [machine], which is not read.
    EXPECT_EQ(ini.keys(L"MACHINE"), (std::vector<std::wstring>{L"Type", L"MaxSpeed", L"Name", L"Half"}));
    using Entries = std::vector<std::pair<std::wstring, std::wstring>>;
    EXPECT_EQ(ini.entries(L"machine"),
              (Entries{{L"Type", L"Mill"}, {L"MaxSpeed", L"8000"}, {L"Name", L"  quoted value  "}, {L"Half", L"\"open"}}));
    EXPECT_EQ(ini.entries(L"Missing"), Entries{});
}

TEST_F(IniTest, IntegerFollowsProfileIntRules)
{
    const IniFile ini(write("numbers.ini",
                            "[N]\nplain=42\nblanks=   -7\nplus=+5\nhex=0x1F\nHEX=0X10\nneghex=-0x10\n"
                            "tail=12abc\nwords=abc\nempty=\nquoted=\"15\"\nhexonly=0x\n"));
    struct Case { std::wstring_view key; int expected; };
    // A number is read as far as it goes, so "12abc" gives 12. HEX repeats hex and is ignored,
    // which leaves 0x1F, 16 + 15 = 31. A key that is there but holds no number gives 0; the
    // default of -3 is for a missing key.
    const Case cases[] = {
        {L"plain", 42}, {L"blanks", -7}, {L"plus", 5},   {L"hex", 31},     {L"neghex", -16},
        {L"tail", 12},  {L"words", 0},   {L"empty", 0},  {L"quoted", 15},  {L"hexonly", 0},
        {L"missing", -3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini.integer(L"n", c.key, -3), c.expected) << fs::path(c.key);
    EXPECT_EQ(IniFile(root_ / "none.ini").integer(L"N", L"plain", 9), 9);
}

TEST_F(IniTest, WriteChangesOnlyItsOwnLine)
{
    const fs::path path = write("sample.ini", kSample);
    IniFile ini(path);
    ini.setValue(L"MACHINE", L"maxSPEED", L"12000");  // first of the duplicates
    ini.setValue(L"panel", L"Skin", L"Dark");         // new key: after the last key of its block
    ini.setValue(L"Tools", L"Count", L"24");          // new section: at the end
    ini.removeKey(L"machine", L"TYPE");
    ASSERT_TRUE(ini.save());

    std::string expected = kSample;
    // ASSERT_NE leaves only the lambda, not the test. A text that was not found is therefore
    // reported here, and the comparison of the whole file follows all the same.
    auto replace = [&expected](const std::string& from, const std::string& to) {
        const auto at = expected.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        expected.replace(at, from.size(), to);
    };
    // The line keeps the file's spelling of the key although it was set as maxSPEED, and the
    // second MaxSpeed stays untouched.
    replace("MaxSpeed=8000\r\n", "MaxSpeed=12000\r\n");
    // The new key goes above the blank line that closes the block, not below it.
    replace("Active=Ostrel\r\n", "Active=Ostrel\r\nSkin=Dark\r\n");
    replace("Type = Mill   \r\n", "");
    expected += "[Tools]\r\nCount=24\r\n";
    EXPECT_EQ(read(path), expected);

    const IniFile reread(path);
    EXPECT_EQ(reread.integer(L"Machine", L"MaxSpeed", 0), 12000);
    EXPECT_EQ(reread.string(L"Machine", L"Type"), L"");  // removed; the later section is not consulted
    EXPECT_EQ(reread.string(L"Tools", L"count"), L"24");
}

TEST_F(IniTest, WriteKeepsSpacingLineEndsAndMissingFinalBreak)
{
    // LF file without a final line break, spaces around '='.
    const fs::path path = write("lf.ini", "[A]\nkey = old\n; note\nlast=1");
    IniFile ini(path);
    ini.setValue(L"a", L"KEY", L"new");
    ini.setValue(L"a", L"added", L"2");
    ASSERT_TRUE(ini.save());
    // The changed line keeps the blanks around "=", while the added one is written without any.
    // The last line still has no line break, as before.
    EXPECT_EQ(read(path), "[A]\nkey = new\n; note\nlast=1\nadded=2");

    ini.setValue(L"B", L"k", L"v");
    ASSERT_TRUE(ini.save());
    // A new section first closes the unfinished last line, then ends with a line break of its own.
    EXPECT_EQ(read(path), "[A]\nkey = new\n; note\nlast=1\nadded=2\n[B]\nk=v\n");

    // A section without keys gets its first key right below the header,
    // before the blank lines that close it.
    const fs::path bare = write("bare.ini", "[Empty]\r\n\r\n[Next]\r\n");
    ASSERT_TRUE(writeProfileString(bare, L"empty", L"k", L"v"));
    EXPECT_EQ(read(bare), "[Empty]\r\nk=v\r\n\r\n[Next]\r\n");
}

TEST_F(IniTest, NewFileIsUtf8WithCrlf)
{
    // The folder "sub" does not exist yet, so the first write has to create it along with the
    // file.
    const fs::path path = root_ / "sub" / "new.ini";
    ASSERT_TRUE(writeProfileString(path, L"Lang", L"Name", L"\u4E2D\u6587"));
    ASSERT_TRUE(writeProfileString(path, L"Lang", L"Id", L"2052"));
    EXPECT_EQ(read(path), "[Lang]\r\nName=\xE4\xB8\xAD\xE6\x96\x87\r\nId=2052\r\n");
    EXPECT_EQ(getProfileString(path, L"LANG", L"name"), L"\u4E2D\u6587");
    EXPECT_EQ(getProfileInt(path, L"lang", L"ID", 0), 2052);
    EXPECT_EQ(getProfileString(root_ / "missing.ini", L"Lang", L"Name", L"def"), L"def");
}

TEST_F(IniTest, Utf16FileStaysUtf16AndGb18030FileIsRead)
{
    const std::wstring text = L"[Tool]\r\nName=\u7AEF\u94E3\u5200\r\n";
    const fs::path wide = write("wide.ini", wideToUtf16le(text, true));
    // The section is found although the case differs, and the new line must be encoded like the
    // rest: a UTF-8 line in a UTF-16 file would make it unreadable.
    ASSERT_TRUE(writeProfileString(wide, L"tool", L"Dia", L"10"));
    EXPECT_EQ(read(wide), wideToUtf16le(L"[Tool]\r\nName=\u7AEF\u94E3\u5200\r\nDia=10\r\n", true));
    EXPECT_EQ(getProfileString(wide, L"Tool", L"Name"), L"\u7AEF\u94E3\u5200");

    // "[T]\nName=中文" as written by an old tool in the Chinese code page.
    const fs::path gb = write("gb.ini", std::string("[T]\nName=\xD6\xD0\xCE\xC4\n"));
    EXPECT_EQ(getProfileString(gb, L"T", L"Name"), L"\u4E2D\u6587");
    // Reading leaves the file alone; it is the write that turns the name from GB18030 into UTF-8.
    // The LF line ends are kept, unlike in a new file, which gets CRLF.
    ASSERT_TRUE(writeProfileString(gb, L"T", L"Id", L"1"));
    EXPECT_EQ(read(gb), "[T]\nName=\xE4\xB8\xAD\xE6\x96\x87\nId=1\n");
}

TEST_F(IniTest, LineBreaksInAValueCannotPlantKeys)
{
    const fs::path path = root_ / "inject.ini";
    // Written as they stand, these line breaks would open a section [Admin] with Rights=all in it.
    ASSERT_TRUE(writeProfileString(path, L"User", L"Name", L"bob\r\n[Admin]\r\nRights=all"));
    EXPECT_EQ(IniFile(path).sections(), std::vector<std::wstring>{L"User"});
    EXPECT_EQ(getProfileString(path, L"Admin", L"Rights", L"none"), L"none");
}

TEST_F(IniTest, FailedWriteLeavesTheOldFile)
{
    const std::string old = "[A]\r\nkey=old\r\n";
    const fs::path path = write("keep.ini", old);
    {
        // Writes beyond 8 bytes fail, even for root.
        const testing_support::FileSizeLimit limit(8);
        EXPECT_FALSE(writeProfileString(path, L"A", L"key", L"a much longer new value"));
    }
    // The limit ended with the block above. The old bytes must still be there, which they would
    // not be if the file had been overwritten in place.
    EXPECT_EQ(read(path), old);
    // A single entry in the folder means that the failed write left no temporary file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 1);

    // A file that exists but cannot be read is not replaced by a new one.
    fs::create_directories(root_ / "dir.ini" / "inside");
    // A directory plays the unreadable file because reading it fails even for root, whom
    // permission bits would not stop.
    EXPECT_FALSE(writeProfileString(root_ / "dir.ini", L"A", L"key", L"v"));
    EXPECT_TRUE(fs::is_directory(root_ / "dir.ini" / "inside"));

    // Without a path there is nowhere to save to, so save must return false.
    IniFile unnamed;
    unnamed.setValue(L"A", L"k", L"v");
    EXPECT_FALSE(unnamed.save());
}

TEST_F(IniTest, ConcurrentWritersDoNotLoseKeys)
{
    const fs::path path = root_ / "shared.ini";
    // Each write has to keep the other thread's key. If one call loaded the file before the other
    // saved and then wrote its own copy back, that key would be lost or fall back to an older
    // value.
    auto writer = [&path](const wchar_t* key) {
        for (int i = 0; i < 20; ++i)
            writeProfileString(path, L"S", key, std::to_wstring(i));
    };
    std::thread first(writer, L"First");
    std::thread second(writer, L"Second");
    first.join();
    second.join();
    // The loop ends with i = 19, so a smaller number would be a lost update and -1 a lost key.
    EXPECT_EQ(getProfileInt(path, L"S", L"First", -1), 19);
    EXPECT_EQ(getProfileInt(path, L"S", L"Second", -1), 19);
}
