// Filling a data folder from a shipped tree without overwriting the user's files.
#include <platform/folder_util.h>
#include <testing/temp_dir.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// The constructor runs before each test, so every test starts from a fresh shipped tree. The user
// folder is not created here; tests that need it beforehand make it themselves.
class FolderCopyTest : public testing::Test {
protected:
    FolderCopyTest() {
        dir.write("shipped/Data/a.txt", "a");
        dir.write("shipped/Data/sub/b.txt", "b");
        dir.write("shipped/Data/sub/deeper/c.txt", "c");
        dir.write("shipped/loose.txt", "loose");
    }
    // The rest is appended as raw text and not joined as a path, so doubled styles of separator,
    // trailing separators and wildcards reach the copy functions exactly as written.
    std::wstring Source(const std::wstring& rest) const { return (dir.path() / "shipped").wstring() + rest; }
    std::wstring Target() const { return (dir.path() / "user").wstring(); }
    fs::path User(const fs::path& rest) const { return dir.path() / "user" / rest; }

    TempDir dir{"folder_copy"};
};

TEST_F(FolderCopyTest, folder_copy_SecondCopyKeepsEditsAndRestoresDeletions) {
    fs::create_directories(User(""));
    // The folder itself is recreated inside the target, so a.txt arrives as user/Data/a.txt. The
    // return value is a count of failures, and 0 means none.
    EXPECT_EQ(CFolderUtil::CopyFolder(Source(L"\\Data"), Target()), 0);
    EXPECT_EQ(TempDir::read(User("Data/a.txt")), "a");
    EXPECT_EQ(TempDir::read(User("Data/sub/b.txt")), "b");
    EXPECT_EQ(TempDir::read(User("Data/sub/deeper/c.txt")), "c");
    EXPECT_FALSE(fs::exists(User("loose.txt")));  // plain files beside the folder are the caller's

    // One file is changed and another removed, so the second copy has to tell an existing file,
    // which it leaves alone, from an absent one, which it supplies again.
    dir.write("user/Data/sub/b.txt", "edited");
    fs::remove(User("Data/sub/deeper/c.txt"));
    EXPECT_EQ(CFolderUtil::CopyFolder(Source(L"\\Data"), Target()), 0);
    EXPECT_EQ(TempDir::read(User("Data/sub/b.txt")), "edited");
    EXPECT_EQ(TempDir::read(User("Data/sub/deeper/c.txt")), "c");
}

TEST_F(FolderCopyTest, folder_copy_PatternsAndTrailingSeparators) {
    dir.write("shipped/Other/o.txt", "o");
    struct Case {
        std::wstring source;
        std::wstring target;
        bool dataCopied;
        bool otherCopied;
    } cases[] = {
        {Source(L"\\Data\\"), Target(), true, false},
        {Source(L"/Data/"), Target() + L"\\", true, false},
        {Source(L"\\*"), Target(), true, true},
        {Source(L"\\D*"), Target(), true, false},
        {Source(L"\\Nothing*"), Target(), false, false},
        {Source(L"\\loose.txt"), Target(), false, false},
    };
    for (const Case& c : cases) {
        // Without this, files copied by an earlier case would satisfy a later one. It also removes
        // the target folder itself, so the copy has to create it. A pattern that matches nothing
        // still returns 0.
        fs::remove_all(User(""));
        EXPECT_EQ(CFolderUtil::CopyFolder(c.source, c.target), 0);
        EXPECT_EQ(fs::exists(User("Data/sub/deeper/c.txt")), c.dataCopied);
        EXPECT_EQ(fs::exists(User("Other/o.txt")), c.otherCopied);
        EXPECT_FALSE(fs::exists(User("loose.txt")));
    }
}

TEST_F(FolderCopyTest, folder_copy_CopyFilesTakesOnlyPlainFilesWithOrWithoutASeparator) {
    fs::create_directories(User(""));
    for (const std::wstring& source : {Source(L"\\Data"), Source(L"\\Data\\")}) {
        fs::remove(User("a.txt"));
        // CopyFiles takes the target first and the source second, the reverse of CopyFolder.
        EXPECT_EQ(CFolderUtil::CopyFiles(Target(), source), 0);
        EXPECT_EQ(TempDir::read(User("a.txt")), "a");
        EXPECT_FALSE(fs::exists(User("sub")));
    }
}

TEST_F(FolderCopyTest, folder_copy_FailuresAreCounted) {
    // A file where a target folder should be: that branch cannot be created.
    dir.write("user/Data", "in the way");
    // The blocked branch counts once, although a.txt and the whole of sub lie below it.
    EXPECT_EQ(CFolderUtil::CopyFolder(Source(L"\\Data"), Target()), 1);
    // A copy into its own source is refused rather than growing without end.
    EXPECT_GE(CFolderUtil::CopyFolder(Source(L"\\Data"), Source(L"\\Data\\sub")), 1);
    EXPECT_FALSE(fs::exists(dir.path() / "shipped/Data/sub/Data/sub/Data"));
}

// The length limits the search before the last separator is looked for. In the 15-character path,
// length 14 still includes the separator at index 13, while length 13 ends just before it and
// falls back to the one at index 7. A length past the end acts as the whole string, and zero or
// less gives an empty result.
TEST(folder_copy_DirectoryPart, KeepsUpToTheLastSeparatorWithinLength) {
    const struct {
        std::wstring source;
        int length;
        std::wstring expected;
    } cases[] = {
        {L"C:\\data\\files\\*", 15, L"C:\\data\\files\\"},
        {L"C:\\data\\files\\*", 13, L"C:\\data\\"},
        {L"C:\\data\\files\\*", 14, L"C:\\data\\files\\"},
        {L"/opt/a/b", 99, L"/opt/a/"},
        {L"name", 4, L""},
        {L"\\x", 0, L""},
        {L"\\x", -5, L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CFolderUtil::DirectoryPart(c.source, c.length), c.expected) << c.length;
}

}  // namespace
