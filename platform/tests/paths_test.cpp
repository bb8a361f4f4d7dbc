/*
 * Checks path handling on Linux for programs that use Windows-style names: case-insensitive
 * lookup, wildcards, the standard folders, and reading, copying and replacing files. Each test
 * works in a fresh temporary folder and compares what is on disk afterwards, often the full list
 * of entries so that leftover temporary files show. Some tests change state of the whole process,
 * such as environment variables, the program folder or the file size limit, and put it back before
 * they end.
 */
#include <platform/paths.h>

#include <gtest/gtest.h>
#include <testing/file_size_limit.h>
#include <testing/temp_dir.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

using namespace platform;

namespace {

class PathsTest : public ::testing::Test {
protected:
    fs::path write(const fs::path& relative, const std::string& content) { return dir_.write(relative, content); }

    // The marker keeps an unreadable file apart from an empty one in a comparison.
    static std::string read(const fs::path& path) { return readFileBytes(path).value_or("<unreadable>"); }

    // Names of all entries of dir, to see that no temporary file was left.
    static std::vector<std::string> entries(const fs::path& dir)
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            names.push_back(e.path().filename().string());
        // Directory iteration has no fixed order, so the names are sorted before tests compare
        // them.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Turns an absolute path into one with backslashes: /tmp/x becomes \tmp\x, with a leading
    // backslash and no drive.
    static std::wstring windowsForm(const fs::path& path)
    {
        std::wstring text = path.wstring();
        std::replace(text.begin(), text.end(), L'/', L'\\');
        return text;
    }

    testing_support::TempDir dir_{"ncsim-paths"};
    // Must stay below dir_: members are initialised in the order of declaration, and this one
    // reads the other.
    const fs::path root_ = dir_.path();
};

using testing_support::FileSizeLimit;

}  // namespace

TEST_F(PathsTest, NativePathMatchesComponentsIgnoringCase)
{
    write("coderule/G81.txt", "x");
    write("Sub Dir/a.b/File.TXT", "y");
    struct Case { std::wstring windows; fs::path expected; };
    // Matching goes component by component from the base folder. In the last but one row Missing
    // does not exist, so the CodeRule after it is kept as written, although a coderule folder
    // exists directly under the base.
    const Case cases[] = {
        {L"CodeRule\\g81.TXT", root_ / "coderule/G81.txt"},
        {L"coderule/G81.txt", root_ / "coderule/G81.txt"},
        {L"SUB DIR\\A.B\\file.txt", root_ / "Sub Dir/a.b/File.TXT"},
        // What does not exist is kept as written, below the matched folders.
        {L"CODERULE\\New\\G82.txt", root_ / "coderule/New/G82.txt"},
        {L"Missing\\CodeRule", root_ / "Missing/CodeRule"},
        {L"", root_},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nativePath(c.windows, root_), c.expected) << fs::path(c.windows);
}

TEST_F(PathsTest, NativePathDriveOrLeadingBackslashIsAbsolute)
{
    write("coderule/G81.txt", "x");
    const std::wstring upper = windowsForm(root_ / "CODERULE" / "g81.txt");
    const fs::path expected = root_ / "coderule/G81.txt";
    // Does not exist and must not appear in the result: an absolute path ignores the base folder.
    const fs::path elsewhere = root_ / "unrelated";
    // The drive letter is dropped whatever it is, so C: and d: lead to the same file.
    EXPECT_EQ(nativePath(L"C:" + upper, elsewhere), expected);
    EXPECT_EQ(nativePath(L"d:" + upper, elsewhere), expected);
    EXPECT_EQ(nativePath(upper, elsewhere), expected);  // starts with a backslash
    EXPECT_EQ(resolveCaseInsensitive(root_ / "CodeRule/g81.TXT"), expected);
}

TEST_F(PathsTest, ProgramFolderOverrideAndDefault)
{
    const fs::path exeFolder = fs::read_symlink("/proc/self/exe").parent_path();
    EXPECT_EQ(programFolder(), exeFolder);
    setProgramFolderOverride(root_);
    EXPECT_EQ(programFolder(), root_);
    // Without a base folder, names are resolved against the program folder, and so against the
    // override.
    EXPECT_EQ(nativePath(L"x.ini"), root_ / "x.ini");
    // An empty path removes the override.
    setProgramFolderOverride({});
    EXPECT_EQ(programFolder(), exeFolder);
}

TEST_F(PathsTest, AppDataFolderFollowsXdgDataHome)
{
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied at once, because setenv may invalidate the pointer from getenv. Below, the pointer is
    // only tested for null, to tell a variable that was unset from one that was empty.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";

    ::setenv("HOME", "/home/learner", 1);
    ::setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(appDataFolder(), fs::path("/srv/data"));
    ::setenv("XDG_DATA_HOME", "", 1);
    // An empty variable counts as unset, so the fallback below HOME applies in both cases.
    EXPECT_EQ(appDataFolder(), fs::path("/home/learner/.local/share"));
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(appDataFolder(), fs::path("/home/learner/.local/share"));

    oldXdg ? ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
    oldHome ? ::setenv("HOME", savedHome.c_str(), 1) : ::unsetenv("HOME");
}

TEST_F(PathsTest, ListFolderMatchesWindowsWildcardsSorted)
{
    for (const char* name : {"b.txt", "A.TXT", "c.dat", "noext", "ab.txt.bak"})
        write(name, "x");
    fs::create_directory(root_ / "dir.txt");  // folders are never listed
    auto names = [this](std::wstring_view wildcard) {
        std::vector<std::string> out;
        for (const auto& p : listFolder(root_, wildcard)) {
            EXPECT_EQ(p.parent_path(), root_);
            out.push_back(p.filename().string());
        }
        return out;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(L"*.txt"), (Names{"A.TXT", "b.txt"}));
    EXPECT_EQ(names(L"?.TxT"), (Names{"A.TXT", "b.txt"}));
    EXPECT_EQ(names(L"*"), (Names{"A.TXT", "ab.txt.bak", "b.txt", "c.dat", "noext"}));
    // As on Windows, *.* matches names without a dot too.
    EXPECT_EQ(names(L"*.*"), (Names{"A.TXT", "ab.txt.bak", "b.txt", "c.dat", "noext"}));
    // A trailing dot asks for names without an extension, which leaves only noext.
    EXPECT_EQ(names(L"*."), (Names{"noext"}));
    EXPECT_EQ(names(L"a*"), (Names{"A.TXT", "ab.txt.bak"}));
    // Needs several stars to share the name: the first takes "ab.", the t matches, the second
    // takes "xt", and ".b?k" matches ".bak".
    EXPECT_EQ(names(L"*t*.b?k"), (Names{"ab.txt.bak"}));
    // The pattern has to cover the whole name; a matching beginning is not enough.
    EXPECT_EQ(names(L"c.da"), Names{});
    EXPECT_TRUE(listFolder(root_ / "missing", L"*").empty());
}

TEST_F(PathsTest, CopyNoOverwriteNeverReplacesExistingFiles)
{
    write("from/a.txt", "new a");
    write("from/sub/b.txt", "new b");
    write("from/sub/deeper/c.txt", "new c");
    write("to/a.txt", "user's a");
    write("to/sub/b.txt", "user's b");

    // Skipping files that exist counts as success. Folders on both sides are merged, so
    // deeper/c.txt arrives next to the user's own b.txt.
    EXPECT_TRUE(copyNoOverwrite(root_ / "from", root_ / "to"));
    EXPECT_EQ(read(root_ / "to/a.txt"), "user's a");
    EXPECT_EQ(read(root_ / "to/sub/b.txt"), "user's b");
    EXPECT_EQ(read(root_ / "to/sub/deeper/c.txt"), "new c");
    EXPECT_EQ(entries(root_ / "to/sub"), (std::vector<std::string>{"b.txt", "deeper"}));

    // A single file: copied when missing, left alone when present.
    EXPECT_TRUE(copyNoOverwrite(root_ / "from/a.txt", root_ / "single.txt"));
    EXPECT_EQ(read(root_ / "single.txt"), "new a");
    write("single.txt", "edited");
    EXPECT_TRUE(copyNoOverwrite(root_ / "from/a.txt", root_ / "single.txt"));
    EXPECT_EQ(read(root_ / "single.txt"), "edited");
}

TEST_F(PathsTest, CopyNoOverwriteFailures)
{
    write("from/a.txt", "a");
    EXPECT_FALSE(copyNoOverwrite(root_ / "missing", root_ / "to"));
    // Into itself would never end.
    EXPECT_FALSE(copyNoOverwrite(root_ / "from", root_ / "from/inner"));
    // Refused before anything is created, so not even an empty target folder remains.
    EXPECT_FALSE(fs::exists(root_ / "from/inner"));
    // A target folder whose place holds a file.
    write("blocked", "file");
    EXPECT_FALSE(copyNoOverwrite(root_ / "from", root_ / "blocked"));
    EXPECT_EQ(read(root_ / "blocked"), "file");
}

TEST_F(PathsTest, ReadFileBytes)
{
    // The length is given because the text holds a zero byte, at which a plain C string would end.
    // The line ending and the byte 0xFF must come back untouched as well.
    const std::string binary("a\0b\r\n\xFF", 6);
    EXPECT_EQ(readFileBytes(write("bin", binary)), binary);
    EXPECT_EQ(readFileBytes(write("empty", "")), "");
    EXPECT_EQ(readFileBytes(root_ / "missing"), std::nullopt);
    // A folder gives no value, unlike an empty file, which gives an empty string.
    EXPECT_EQ(readFileBytes(root_), std::nullopt);
}

// A bounded read refuses a longer file (a sparse 64 GB one too) before it
// allocates; a head read takes only the first bytes.
TEST_F(PathsTest, BoundedAndHeadReads)
{
    const fs::path six = write("six", "abcdef");
    bool tooLarge = false;
    // The limit is inclusive: 6 bytes pass with a limit of 6 and fail with 5.
    EXPECT_EQ(readFileBytes(six, 6, tooLarge), "abcdef");
    EXPECT_FALSE(tooLarge);
    EXPECT_EQ(readFileBytes(six, 5, tooLarge), std::nullopt);
    EXPECT_TRUE(tooLarge);
    EXPECT_EQ(readFileBytes(root_ / "missing", 5, tooLarge), std::nullopt);
    // The flag was true from the call before, so this shows that each call sets it anew and that a
    // missing file is not reported as too large.
    EXPECT_FALSE(tooLarge);
    const fs::path huge = write("huge", "x");
    // Grows the file to 64 GiB without writing data, so it takes hardly any disk space, while
    // reading it whole would need that much memory.
    fs::resize_file(huge, std::uintmax_t{64} << 30);
    EXPECT_EQ(readFileBytes(huge, 1 << 20, tooLarge), std::nullopt);
    EXPECT_TRUE(tooLarge);

    EXPECT_EQ(readFileHead(six, 4), "abcd");
    EXPECT_EQ(readFileHead(six, 10), "abcdef");
    EXPECT_EQ(readFileHead(huge, 1), "x");
    EXPECT_EQ(readFileHead(root_ / "missing", 4), std::nullopt);
    EXPECT_EQ(readFileHead(root_, 4), std::nullopt);
}

TEST_F(PathsTest, ReplaceFileAtomicallyWritesAndKeepsMode)
{
    // Neither folder exists yet; the write has to create both.
    const fs::path target = root_ / "new/folders/config.ini";
    std::error_code ec;
    ASSERT_TRUE(replaceFileAtomically(target, "first", ec)) << ec.message();
    EXPECT_EQ(read(target), "first");

    // A mode that differs from common defaults. The replacement is a new file, so it keeps these
    // permissions only if they are carried over.
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    ASSERT_TRUE(replaceFileAtomically(target, std::string("second\0x", 8)));
    EXPECT_EQ(read(target), std::string("second\0x", 8));
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(entries(target.parent_path()), std::vector<std::string>{"config.ini"});
}

TEST_F(PathsTest, ReplaceFileAtomicallyFailureLeavesOldFileAndNoTemp)
{
    std::error_code ec;
    // The target's place holds a non-empty folder: the rename fails.
    write("cfg/settings.ini/keep.txt", "old");
    // A folder that is not empty cannot be replaced by a rename. This fails late, when the
    // temporary file already exists, so the entry list below shows that it was removed.
    EXPECT_FALSE(replaceFileAtomically(root_ / "cfg/settings.ini", "new", ec));
    EXPECT_TRUE(ec);
    EXPECT_EQ(read(root_ / "cfg/settings.ini/keep.txt"), "old");
    EXPECT_EQ(entries(root_ / "cfg"), std::vector<std::string>{"settings.ini"});

    // A parent on the path is a regular file.
    write("plain", "old");
    EXPECT_FALSE(replaceFileAtomically(root_ / "plain/settings.ini", "new", ec));
    EXPECT_TRUE(ec);
    EXPECT_EQ(read(root_ / "plain"), "old");

    // The write itself fails half-way (file size limit): the old file stays whole.
    const fs::path target = write("data/settings.ini", "old contents");
    {
        // 4096 bytes run into a limit of 16. The block ends the limit before the checks and later
        // writes.
        FileSizeLimit limit(16);
        EXPECT_FALSE(replaceFileAtomically(target, std::string(4096, 'n'), ec));
    }
    EXPECT_EQ(ec, std::errc::file_too_large);
    EXPECT_EQ(read(target), "old contents");
    EXPECT_EQ(entries(root_ / "data"), std::vector<std::string>{"settings.ini"});
}

TEST_F(PathsTest, AWriteRemovesTheTemporaryFilesThatKilledWritersLeft)
{
    // A process that has ended: its files will never be finished.
    const pid_t child = ::fork();
    // Leaves with _exit so that the child runs no exit handlers and does not flush the test output
    // it inherited a second time.
    if (child == 0)
        ::_exit(0);
    ASSERT_GT(child, 0);
    int status = 0;
    // Until it is waited for, an ended child still holds its process number and would look alive.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const std::string ended = std::to_string(child);
    const std::string self = std::to_string(::getpid());

    // The names follow one pattern: a dot, the target's name, .tmp-, the process number, a counter
    // and a hexadecimal part. Whether a file is stale depends on the process and the file's age,
    // not on which target it was for.
    const std::vector<std::string> stale = {
        ".stock.wp.tmp-" + ended + "-0-1a2b3c",
        ".config.ini.tmp-" + ended + "-17-ff",
        // Ours by number, but written before this process started: the
        // number was reused.
        ".stock.wp.tmp-" + self + "-3-abc",
    };
    // Each differs from a stale file in one respect: a live process, a last part that is not
    // hexadecimal, no leading dot, or no target name. Deleting on a looser match could destroy a
    // user's file or a write in progress.
    const std::vector<std::string> kept = {
        ".stock.wp.tmp-" + self + "-4-abc",  // a write of this process going on
        ".stock.wp.tmp-1-0-abc",              // a running process's, written after it started
        ".stock.wp.tmp-" + ended + "-0-xyz",  // not our naming
        "stock.wp.tmp-" + ended + "-0-abc",
        ".tmp-" + ended + "-0-abc",
        "stock.wp",
    };
    for (const auto& name : stale)
        write("data/" + name, "half");
    for (const auto& name : kept)
        write("data/" + name, "keep");
    const fs::path old = root_ / "data" / stale[2];
    // Moves the time back about 30 years, before this process started, so its number in the name
    // cannot mean this process.
    fs::last_write_time(old, fs::last_write_time(old) - std::chrono::hours(24 * 365 * 30));
    write("other/.stock.wp.tmp-" + ended + "-0-abc", "another folder");

    // The target is a new name, so the cleanup covers all stale files in its folder and not just
    // those of the file being written.
    ASSERT_TRUE(replaceFileAtomically(root_ / "data/new.ini", "x"));
    std::vector<std::string> expected = kept;
    expected.push_back("new.ini");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries(root_ / "data"), expected);
    // Only the folder written to is cleaned; the same kind of leftover elsewhere stays.
    EXPECT_EQ(entries(root_ / "other").size(), 1u);
}

TEST_F(PathsTest, CreateFolders)
{
    EXPECT_TRUE(createFolders(root_ / "a/b/c"));
    // Folders that already exist count as success, so callers need not check first.
    EXPECT_TRUE(createFolders(root_ / "a/b/c"));
    write("file", "x");
    EXPECT_FALSE(createFolders(root_ / "file/sub"));
}
