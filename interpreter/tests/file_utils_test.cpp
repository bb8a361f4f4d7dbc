/*
 * Pins down the file helpers against real files in a fresh scratch folder for each test. Text
 * files change line ends on the way in and out, while table files are raw memory blocks whose
 * length the caller gives. Folder creation and path building take Windows-form separators, and the
 * checks read the result back through std::filesystem. The program folder override is
 * process-wide, so the test that sets it also clears it before it ends.
 */
#include "file_utils.h"

#include "scratch_folder.h"

#include <platform/paths.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace lomdrak;

TEST(WholeFile, ReadsCrLfAsLfAndKeepsLoneCr) {
    ScratchFolder folder;
    WriteBytes(folder / "prog.cnc", "O0001\r\nG01 X1\rY2\nM30");
    const auto text = ReadWholeFile(folder.wide("prog.cnc"));
    // ASSERT stops the test here, since the next line dereferences the optional.
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "O0001\nG01 X1\rY2\nM30");

    WriteBytes(folder / "empty.cnc", "");
    const auto empty = ReadWholeFile(folder.wide("empty.cnc"));
    // An empty file gives an engaged optional holding an empty string; just the missing file below
    // gives no value, so callers can tell the two apart.
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty, "");

    EXPECT_FALSE(ReadWholeFile(folder.wide("missing.cnc")));
}

TEST(WholeFile, WriteTextFileWritesCrLfAndReplacesTheFile) {
    ScratchFolder folder;
    const std::string path = (folder / "sub" / "variables.txt").string();
    // The test does not make "sub" itself, so the writer has to create the folder.
    ASSERT_TRUE(WriteTextFile(path, "1.0 2\nnull 0\n"));
    EXPECT_EQ(ReadBytes(path), "1.0 2\r\nnull 0\r\n");
    // The second text is shorter than the first, so any bytes left over from the first write would
    // show.
    ASSERT_TRUE(WriteTextFile(path, "x"));
    EXPECT_EQ(ReadBytes(path), "x");
    EXPECT_EQ(ReadWholeFile(std::filesystem::path(path).wstring()).value_or("?"), "x");
}

TEST(TableFile, WritesAndReadsRawBlocksAndLeavesTheBufferAloneWithoutAFile) {
    ScratchFolder folder;
    const std::wstring path = folder.wide("ostrel\\partzero.dat");  // Windows-form separator inside
    const double written[3] = {1.5, -2.0, 3.25};
    ASSERT_TRUE(WriteTableFile(path, written, sizeof written));
    // The file holds nothing but the block: three doubles of 8 bytes give 24 bytes, with no
    // header.
    EXPECT_EQ(std::filesystem::file_size(folder / "ostrel" / "partzero.dat"), sizeof written);

    double read[3] = {};
    ASSERT_TRUE(ReadTableFile(path, read, sizeof read));
    EXPECT_EQ(read[0], 1.5);
    EXPECT_EQ(read[1], -2.0);
    EXPECT_EQ(read[2], 3.25);

    double untouched[3] = {9.0, 9.0, 9.0};
    EXPECT_FALSE(ReadTableFile(folder.wide("other\\offset.dat"), untouched, sizeof untouched));
    EXPECT_EQ(untouched[0], 9.0);
    // Reading makes the file's folder, as the tables expect when they save later.
    EXPECT_TRUE(std::filesystem::is_directory(folder / "other"));

    // Null data, a zero length and an empty path are each refused with false.
    EXPECT_FALSE(WriteTableFile(path, nullptr, 8));
    EXPECT_FALSE(WriteTableFile(path, written, 0));
    EXPECT_FALSE(WriteTableFile(L"", written, 8));
}

TEST(CreateFolders, CreatesEveryFolderButNotTheFileName) {
    ScratchFolder folder;
    EXPECT_TRUE(CreateFolders(folder.wide("A\\B\\file.dat")));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "A" / "B"));
    // The last component has an extension, so it counts as a file name and is not created.
    EXPECT_FALSE(std::filesystem::exists(folder / "A" / "B" / "file.dat"));

    EXPECT_TRUE(CreateFolders(folder.wide("A\\B\\C")));  // no extension: a folder
    EXPECT_TRUE(std::filesystem::is_directory(folder / "A" / "B" / "C"));
    EXPECT_TRUE(CreateFolders(folder.wide("A\\B\\C")));  // already there
}

TEST(CreateFolders, RefusesComponentsThatNameNoDrive) {
    ScratchFolder folder;
    EXPECT_FALSE(CreateFolders(folder.wide("A\\bad:drive\\B")));
    // The bad component is found before anything is created: even the valid leading folder A does
    // not appear.
    EXPECT_FALSE(std::filesystem::exists(folder / "A"));
    EXPECT_FALSE(CreateFolders(L"::\\x\\y.dat"));
}

TEST(Drives, EveryLetterDriveIsTheFixedRoot) {
    // Accepted is one letter of either case and a colon, with or without a trailing backslash. A
    // missing letter, a digit or two letters are refused.
    EXPECT_TRUE(IsNonRemovableDrive(L"C:"));
    EXPECT_TRUE(IsNonRemovableDrive(L"d:"));
    EXPECT_TRUE(IsNonRemovableDrive(L"E:\\"));
    EXPECT_FALSE(IsNonRemovableDrive(L":"));
    EXPECT_FALSE(IsNonRemovableDrive(L"1:"));
    EXPECT_FALSE(IsNonRemovableDrive(L"CD:"));
    EXPECT_FALSE(IsNonRemovableDrive(L""));
}

TEST(ProgramFolder, IsTheOverriddenFolderWithoutTrailingSeparator) {
    ScratchFolder folder;
    // Joining an empty component gives the override a trailing separator, which GetProgramFolder
    // must strip; otherwise MakeProgramPath would put two separators before "coderule".
    platform::setProgramFolderOverride(folder.path() / "");
    EXPECT_EQ(GetProgramFolder(), folder.wide());
    EXPECT_EQ(MakeProgramPath(L"coderule\\codetips_cn.txt"), folder.wide() + L"\\coderule\\codetips_cn.txt");
    platform::setProgramFolderOverride({});
}
