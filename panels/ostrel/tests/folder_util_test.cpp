// The program folder utility on a temporary tree, and the policy that keeps
// key-in names inside the program root.
#include "pages/program_folder_policy.h"

#include <platform/folder_util.h>
#include <testing/temp_dir.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using ostrel::program::CheckedRelativeFolder;
using platform::isPlainName;
using platform::pathInsideRoot;

// Entries written one after the other, each a second later than the last,
// so that the search finds them in this order.
void MakeInOrder(const testing_support::TempDir& dir, const std::vector<std::string>& names)
{
    // Starting an hour back keeps the stamps in the past: ten names end at now minus one hour plus
    // nine seconds.
    auto time = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const std::string& name : names) {
        const fs::path path = dir.path() / name;
        // Just the names "A" and "B" become folders; a test that needs another folder name has to
        // extend this condition.
        if (name == "A" || name == "B")
            fs::create_directory(path);
        else
            dir.write(name, "O1\n");
        // The stamp is set after the entry has been made, because creating or writing it would put
        // the current time back.
        fs::last_write_time(path, time);
        time += std::chrono::seconds(1);
    }
}

std::wstring W(const fs::path& path)
{
    return path.wstring();
}

}  // namespace

TEST(FolderUtil, ListsFoldersLastFoundFirstThenProgramFilesInTheOrderFound)
{
    testing_support::TempDir dir("folder-util");
    MakeInOrder(dir, {"O0010.cnc", "O0002.CNC", "o0003.cnc", "O0004.nc", "NOTES.txt", "O12", "A", "B",
                      "O12.34.cnc", "Oabc.cnc"});
    // A leftover entry and a count of 3 show how the two outputs differ: the vector is replaced,
    // while the count goes from 3 to 3 + 2 = 5.
    std::vector<FolderEntry> listing{{L"stale", 1, 0}};
    unsigned int folders = 3;
    CFolderUtil::ListProgramFolder(W(dir.path()), listing, folders);

    struct Expected {
        const wchar_t* name;
        int number;
        unsigned char folder;
    };
    // A is stamped before B, so the reversed folders come as B, A. Files lose their extension and
    // keep their order: "O0010.cnc" gives number 10, "O0002.CNC" shows that the extension may be
    // upper case, and "Oabc.cnc" is listed with number 0. A small leading o, another extension, no
    // extension or a second dot ("O12.34.cnc") keeps a file out.
    const Expected expected[] = {{L"B", 0, 1}, {L"A", 0, 1}, {L"O0010", 10, 0}, {L"O0002", 2, 0}, {L"Oabc", 0, 0}};
    // This must stop the test on a mismatch, since the loop below indexes the expected array by
    // the size of the listing.
    ASSERT_EQ(listing.size(), std::size(expected));
    for (std::size_t i = 0; i < listing.size(); ++i) {
        EXPECT_EQ(listing[i].name, expected[i].name) << i;
        EXPECT_EQ(listing[i].isFolder, expected[i].folder) << i;
        if (expected[i].folder == 0) {
            EXPECT_EQ(listing[i].number, expected[i].number) << i;
        }
    }
    // The count grows by the folders found; it is not reset.
    EXPECT_EQ(folders, 5u);

    // A folder that does not exist still empties the listing, so entries of the previous folder
    // cannot remain on show, and it adds nothing to the count.
    CFolderUtil::ListProgramFolder(W(dir.path() / "missing"), listing, folders);
    EXPECT_TRUE(listing.empty());
    EXPECT_EQ(folders, 5u);
}

TEST(FolderUtil, RenameAndDeleteReportWhetherTheyDidIt)
{
    testing_support::TempDir dir("folder-util");
    dir.write("O0001.cnc", "one");
    dir.write("O0002.cnc", "two");
    // The nested file makes A a tree that is not empty, so deleting A further down has to remove
    // its contents as well.
    dir.write("A/inner/O0003.cnc", "three");
    const std::wstring base = W(dir.path());

    EXPECT_FALSE(CFolderUtil::RenamePath(base + L"\\O0009.cnc", base + L"\\O0008.cnc"));
    EXPECT_FALSE(CFolderUtil::DeletePath(base + L"\\O0009.cnc"));
    // An existing target is never replaced.
    EXPECT_FALSE(CFolderUtil::RenamePath(base + L"\\O0001.cnc", base + L"\\O0002.cnc"));
    // Both contents are read back because a false result alone would not prove that the refused
    // rename left source and target as they were.
    EXPECT_EQ(testing_support::TempDir::read(dir.path() / "O0001.cnc"), "one");
    EXPECT_EQ(testing_support::TempDir::read(dir.path() / "O0002.cnc"), "two");

    EXPECT_TRUE(CFolderUtil::RenamePath(base + L"\\O0001.cnc", base + L"\\O0005.cnc"));
    EXPECT_EQ(testing_support::TempDir::read(dir.path() / "O0005.cnc"), "one");
    EXPECT_FALSE(fs::exists(dir.path() / "O0001.cnc"));

    EXPECT_TRUE(CFolderUtil::IsFolder(base + L"\\A"));
    EXPECT_FALSE(CFolderUtil::IsFolder(base + L"\\O0002.cnc"));
    EXPECT_TRUE(CFolderUtil::IsFolder(L"C:\\"));
    EXPECT_TRUE(CFolderUtil::DeletePath(base + L"\\A"));
    EXPECT_FALSE(fs::exists(dir.path() / "A"));
    EXPECT_TRUE(CFolderUtil::DeletePath(base + L"\\O0002.cnc"));
    EXPECT_FALSE(fs::exists(dir.path() / "O0002.cnc"));
}

TEST(FolderUtil, CreateFolderPathMakesTheFoldersButNoFileAndRefusesBadDrives)
{
    testing_support::TempDir dir("folder-util");
    const std::wstring base = W(dir.path());
    // The last component decides what is made: "O0001.cnc" is taken as a file name and left out,
    // while "more" in the next call has no extension and becomes a folder.
    EXPECT_TRUE(CFolderUtil::CreateFolderPath(base + L"\\data\\prog\\O0001.cnc"));
    EXPECT_TRUE(fs::is_directory(dir.path() / "data" / "prog"));
    EXPECT_FALSE(fs::exists(dir.path() / "data" / "prog" / "O0001.cnc"));
    EXPECT_TRUE(CFolderUtil::CreateFolderPath(base + L"\\data\\more"));
    EXPECT_TRUE(fs::is_directory(dir.path() / "data" / "more"));

    EXPECT_FALSE(CFolderUtil::CreateFolderPath(base + L"\\x\\1:\\y"));
    EXPECT_FALSE(CFolderUtil::CreateFolderPath(L"XY:\\" + base.substr(1) + L"\\z"));
    // The bad component "1:" comes after "x", so the absence of x shows that the path is refused
    // before its first folder is made.
    EXPECT_FALSE(fs::exists(dir.path() / "x"));

    EXPECT_TRUE(CFolderUtil::IsFixedDrivePath(L"C:"));
    EXPECT_TRUE(CFolderUtil::IsFixedDrivePath(L"d:\\"));
    // What passes is one letter and a colon, with an optional backslash. Refused here are an empty
    // path, a missing colon, a digit, two letters, and text directly after the colon.
    for (const wchar_t* refused : {L"", L"C", L"1:", L"CD:", L"C:x"})
        EXPECT_FALSE(CFolderUtil::IsFixedDrivePath(refused));
}

TEST(FolderPolicy, KeyInNamesStayOneComponentInsideTheRoot)
{
    // Two dots are refused as a whole name and not as a part of one, so "..x" and "x.." are plain.
    for (const wchar_t* plain : {L"A", L"O0001.cnc", L"a b", L"..x", L"x.."})
        EXPECT_TRUE(isPlainName(plain));
    for (const wchar_t* refused : {L"", L".", L"..", L"../x", L"a/b", L"A\\..\\..", L"C:x", L"a\tb", L"a\nb"})
        EXPECT_FALSE(isPlainName(refused));

    testing_support::TempDir dir("folder-policy");
    fs::create_directories(dir.path() / "root" / "A");
    fs::create_directories(dir.path() / "outside");
    // One link leads out of the root and the other stays within it, so the checks below can tell a
    // rule about targets from a ban on links. These overloads throw, so a system that refuses to
    // create links fails the test here.
    fs::create_directory_symlink(dir.path() / "outside", dir.path() / "root" / "away");
    fs::create_directory_symlink(dir.path() / "root" / "A", dir.path() / "root" / "A2");
    const std::wstring root = W(dir.path() / "root");

    EXPECT_EQ(pathInsideRoot(root, root, L"A"), dir.path() / "root" / "A");
    // Nothing called "new" exists in A: a name need not exist yet to be accepted, which creating a
    // folder or file relies on.
    EXPECT_TRUE(pathInsideRoot(root, root + L"\\A", L"new"));
    EXPECT_TRUE(pathInsideRoot(root, root, L"A2"));
    // A link that leads out of the root is outside, whatever its name.
    EXPECT_FALSE(pathInsideRoot(root, root, L"away"));
    EXPECT_FALSE(pathInsideRoot(root, root + L"\\away", L"x"));
    // A current folder outside the root keeps every name outside.
    EXPECT_FALSE(pathInsideRoot(root, W(dir.path()), L"outside"));
    for (const wchar_t* refused : {L"..", L"../x", L"a/b", L"A\\..\\..", L"C:x", L""})
        EXPECT_FALSE(pathInsideRoot(root, root, refused));
}

TEST(FolderPolicy, FolderInfoKeepsOnlyPlainLevels)
{
    // The result is all or nothing: a good path comes back unchanged and a bad one gives an empty
    // string, never its good beginning. "\A\..\.." therefore does not become "\A". A leading
    // backslash is required, and a trailing or doubled one counts as an empty level.
    EXPECT_EQ(CheckedRelativeFolder(L"\\A\\B"), L"\\A\\B");
    EXPECT_EQ(CheckedRelativeFolder(L"\\A"), L"\\A");
    for (const wchar_t* refused : {L"", L"A", L"\\..", L"\\A\\..\\..", L"\\A\\", L"\\A\\\\B", L"\\C:", L"\\a/b"})
        EXPECT_EQ(CheckedRelativeFolder(refused), L"") << refused;
}
