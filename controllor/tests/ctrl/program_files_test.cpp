/*
 * Runs the system controller's program handling against real files in a scratch data folder: the
 * numbered list in dir.txt, the program files below ProgramFile, the current folder and the text
 * encodings. The fixture starts the controller and creates the folders; the tests then call the
 * controller and compare its results with the bytes on disk and with the message boxes shown. A
 * recurring rule is that a refused or failed operation reports failure and leaves the disk as it
 * was. The last two tests cover sequence number notices from program edits and the creation of the
 * user's tool library.
 */
#include "controller/program_edits.h"
#include "controller/program_names.h"
#include "controller/system_controller.h"
#include "controller/tool_mag_create.h"
#include "ctrl_test_support.h"

#include <controllor/messages.h>
#include <testing/recording_window.h>

#include <lomdrak/Lomdrak.h>
#include <platform/codec.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class ProgramFilesTest : public ScratchProgramFolder {
protected:
    // The language file gives the two warnings a known wording, so tests can compare box texts
    // exactly. The data folder is known only once the controller is there. Creating Programs()
    // also creates systemFolder, which the tests need because an ofstream makes no folders for
    // dir.txt.
    void SetUp() override
    {
        ScratchProgramFolder::SetUp();
        WriteLanguage("enu.ini", "[String]\nAPP_WARNING_NOEXIST=\"No such program: %s\"\nAPP_WRITEFAILED=Not written\n");
        StartSystemController();
        *conSysGetLanguageCode() = 1;
        system = conSysGetSysController();
        system->CopySysData(nullptr, 0);
        systemFolder = platform::nativePath(system->DataFolder() + L"\\sys");
        Code_SwitchData(system->DataFolder().c_str(), L"sys");
        fs::create_directories(Programs());
    }

    // Binary mode keeps the bytes as given, which the code page test depends on.
    static void WriteBytes(const fs::path& file, const std::string& bytes)
    {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    fs::path Programs() const { return systemFolder / "ProgramFile"; }
    std::vector<std::wstring> Boxes() const
    {
        std::vector<std::wstring> texts;
        for (const auto& request : boxes->requests())
            texts.push_back(request.text);
        return texts;
    }

    // A directory iterator has no fixed order, so compare the result directly only for a folder
    // with at most one entry.
    static std::vector<std::string> FolderEntries(const fs::path& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        return names;
    }

    // Taken from conSysGetSysController() in SetUp; the fixture does not delete it.
    CSystemController* system = nullptr;
    fs::path systemFolder;
};

TEST_F(ProgramFilesTest, TheListFileGivesNumbersAndTheLastOpenedSkippingZeroAndNegatives)
{
    // The first line holds a program number and the last opened one: 12 and 40. The numbers keep
    // the order of the file, and 40 is accepted although it is not in the list.
    std::ofstream(systemFolder / "dir.txt") << "12 40\n7\n0\n-3\n";
    EXPECT_EQ(system->ReadPrgNameFile(), 2);
    EXPECT_EQ(system->Programs().Numbers(), (std::vector<std::int32_t>{12, 7}));
    EXPECT_EQ(system->Programs().LastOpened(), 40);

    // A line longer than 15 characters is read in pieces: the first does not
    // fit a number and is skipped, the rest is a line of its own.
    std::ofstream(systemFolder / "dir.txt") << "123456789012345678\n5 2\n";
    // The first 15 digits, 123456789012345, exceed 32 bits and are dropped, leaving 678 as an
    // entry. The last opened number comes from "5 2", so it need not stand on the first line.
    EXPECT_EQ(system->ReadPrgNameFile(), 2);
    EXPECT_EQ(system->Programs().Numbers(), (std::vector<std::int32_t>{678, 5}));
    EXPECT_EQ(system->Programs().LastOpened(), 2);

    // A missing file counts as an empty list, and the last opened number falls from 2 back to 0.
    fs::remove(systemFolder / "dir.txt");
    EXPECT_EQ(system->ReadPrgNameFile(), 0);
    EXPECT_EQ(system->Programs().LastOpened(), 0);
}

TEST_F(ProgramFilesTest, TheListWrapsAtBothEndsAndDeletingMovesTheIndex)
{
    CProgramList& list = system->Programs();
    EXPECT_EQ(list.Next(), -1);
    EXPECT_EQ(system->GetCncNum(0), -1);
    EXPECT_EQ(Boxes(), (std::vector<std::wstring>{L"No such program: 0"}));

    // Each number is put in its sorted place and the file is rewritten, so 30, 10, 20 is stored as
    // 10, 20, 30. The 0 after the first number says that no program was opened last.
    for (int n : {30, 10, 20})
        system->PushBackCncNum(n);
    EXPECT_EQ(testing_support::TempDir::read(systemFolder / "dir.txt"), "10 0\n20\n30\n");
    EXPECT_EQ(list.Next(), 10);
    EXPECT_EQ(list.Next(), 20);
    EXPECT_EQ(list.Next(), 30);
    EXPECT_EQ(list.Next(), 10);
    // The fourth Next() wrapped to 10 at index 0, so Prev() wraps the other way to 30 at index 2.
    EXPECT_EQ(list.Prev(), 30);
    // kNextIndex is a request to step on, not a position: from 30 it wraps to 10. Other indexes
    // outside 0 to 2, such as 3 and -2, give -1.
    EXPECT_EQ(system->GetCncNum(CProgramList::kNextIndex), 10);
    EXPECT_EQ(system->GetCncNum(3), -1);
    EXPECT_EQ(system->GetCncNum(-2), -1);

    list.SetLastOpened(20);
    // Reading index 2 also makes it the current one. Deleting 20 at index 1 then moves the current
    // index down to 1, so it still points at 30. As 20 was the last opened program, that number is
    // cleared.
    EXPECT_EQ(system->GetCncNum(2), 30);
    EXPECT_TRUE(system->DelCncNumInArray(20));
    EXPECT_EQ(list.CurrentIndex(), 1);
    EXPECT_EQ(list.LastOpened(), 0);
    EXPECT_EQ(testing_support::TempDir::read(systemFolder / "dir.txt"), "10 0\n30\n");
    EXPECT_FALSE(system->DelCncNumInArray(20));

    EXPECT_TRUE(system->FindCNC2(30, true));
    // A failed search leaves the current index alone, whereas FindIndex(10) below moves it to 0.
    EXPECT_FALSE(system->FindCNC2(99, true));
    EXPECT_EQ(list.CurrentIndex(), 1);
    EXPECT_EQ(list.FindIndex(10), 0);
    EXPECT_EQ(list.CurrentIndex(), 0);
    EXPECT_EQ(list.FindIndex(99), -1);

    // Removing by index leaves the file to an explicit write.
    EXPECT_TRUE(list.RemoveAt(0));
    EXPECT_FALSE(list.RemoveAt(1));
    EXPECT_EQ(list.Numbers(), (std::vector<std::int32_t>{30}));
    EXPECT_EQ(testing_support::TempDir::read(systemFolder / "dir.txt"), "10 0\n30\n");
    list.RemoveAt(0);
    EXPECT_TRUE(system->WritePrgNameFile());
    // The last opened number is written only beside a program number, so an empty list gives an
    // empty file.
    EXPECT_EQ(testing_support::TempDir::read(systemFolder / "dir.txt"), "");
}

TEST(ProgramNames, OnlyTheLetterOAndDigits)
{
    // At least one digit must follow a capital O, and there is no limit of four digits here:
    // O12345 is valid as a name, though creating a program with it is refused.
    const struct {
        const wchar_t* name;
        bool valid;
    } cases[] = {{L"O1", true},     {L"O0001", true}, {L"O12345", true}, {L"o12", false}, {L"O", false},
                 {L"O12a", false},  {L"1234", false}, {L"", false},      {L"O 12", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::wideToUtf8(c.name));
        EXPECT_EQ(IsValidPrgName(c.name), c.valid);
    }
}

TEST_F(ProgramFilesTest, CreationTakesShortValidNamesAndKeepsAnExistingProgram)
{
    // The starting text is returned in memory only; the file made on disk has 0 bytes until
    // something is written. Leading zeros do not count in the number, so O0012 becomes 12.
    const wchar_t* text = system->CreatCodeForChar(L"O0012");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::wstring(text), L"O0012\n%");
    EXPECT_TRUE(fs::exists(Programs() / "O0012.cnc"));
    EXPECT_EQ(fs::file_size(Programs() / "O0012.cnc"), 0u);
    EXPECT_EQ(system->Programs().LastOpened(), 12);

    for (const wchar_t* refused : {L"O12345", L"o12", L"O", L"1234", L"O1a"})
        EXPECT_EQ(system->CreatCodeForChar(refused), nullptr) << platform::wideToUtf8(refused);
    // Only O0012.cnc is there, so none of the refused names left a file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(Programs()), fs::directory_iterator()), 1);

    // For an existing program the call returns the stored text and must not empty the file as it
    // does for a new one.
    WriteBytes(Programs() / "O7.cnc", "O7\nG0X1\n%");
    text = system->CreatCodeForChar(L"O7");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::wstring(text), L"O7\nG0X1\n%");
    EXPECT_EQ(testing_support::TempDir::read(Programs() / "O7.cnc"), "O7\nG0X1\n%");
}

TEST_F(ProgramFilesTest, NamesThatLeaveTheirFolderAreRefusedAndCreateNothing)
{
    // Both separators count on every platform, as do a drive prefix and a doubled separator. In
    // "a\\..\\.." the first step back only undoes "a"; the second one leaves the folder.
    for (const wchar_t* folder : {L"../x", L"a/b", L"a\\..\\..", L"\\..", L"..", L"/tmp", L"C:x", L"a\\\\b"}) {
        SCOPED_TRACE(platform::wideToUtf8(folder));
        EXPECT_FALSE(system->SetCurFolder(folder));
        EXPECT_EQ(system->CurFolder(), L"");
    }
    for (const wchar_t* name : {L"../O1", L"a/O1", L"/tmp/O1", L"..\\O1"}) {
        SCOPED_TRACE(platform::wideToUtf8(name));
        EXPECT_EQ(system->CreatCodeForChar(name), nullptr);
        EXPECT_FALSE(system->WriteFileForChar(name, L"G0", false));
        EXPECT_FALSE(system->DeleteCNCFile(name));
    }
    // These are places where the names above would land if they were simply appended or taken as
    // absolute: "../O1" from the program folder ends up in systemFolder.
    EXPECT_FALSE(fs::exists(systemFolder / "O1.cnc"));
    EXPECT_FALSE(fs::exists(Programs().parent_path().parent_path() / "O1.cnc"));
    EXPECT_FALSE(fs::exists("/tmp/O1.cnc"));
    EXPECT_EQ(Boxes().front(), L"No such program: ../x");

    // Nested folders, as the folder pages keep them.
    EXPECT_TRUE(system->SetCurFolder(L"\\parts\\deep"));
    EXPECT_EQ(system->CurFolder(), L"\\parts\\deep");
    EXPECT_TRUE(system->SetCurFolder(L"parts"));
    EXPECT_NE(system->CreatCodeForChar(L"O5"), nullptr);
    EXPECT_TRUE(fs::exists(Programs() / "parts" / "O5.cnc"));
    EXPECT_TRUE(system->SetCurFolder(L""));
    // An empty current folder leaves a doubled separator in the path, which
    // still names the program folder.
    EXPECT_NE(system->CreatCodeForChar(L"O6"), nullptr);
    EXPECT_TRUE(fs::exists(Programs() / "O6.cnc"));
}

TEST_F(ProgramFilesTest, AFolderLinkLeadingOutOfTheProgramFolderIsNeitherEnteredNorWritten)
{
    const fs::path outside = systemFolder.parent_path() / "outside";
    fs::create_directories(outside);
    fs::create_directories(Programs() / "parts");
    // One link leads out and one stays inside, so the check has to follow the link to its target
    // instead of refusing every link.
    fs::create_directory_symlink(outside, Programs() / "away");
    fs::create_directory_symlink(Programs() / "parts", Programs() / "alias");

    EXPECT_FALSE(system->SetCurFolder(L"away"));
    EXPECT_FALSE(system->SetCurFolder(L"\\away\\deeper"));
    EXPECT_EQ(system->CurFolder(), L"");
    // A link that stays inside is a folder like any other.
    EXPECT_TRUE(system->SetCurFolder(L"alias"));
    EXPECT_TRUE(system->WriteFileForChar(L"O7", L"O7\n%", false));
    EXPECT_TRUE(fs::exists(Programs() / "parts" / "O7.cnc"));

    // The current folder turned into a link after it was set.
    EXPECT_TRUE(system->SetCurFolder(L"moved"));
    fs::create_directory_symlink(outside, Programs() / "moved");
    EXPECT_FALSE(system->WriteFileForChar(L"O8", L"O8\n%", false));
    EXPECT_EQ(system->CreatCodeForChar(L"O9"), nullptr);
    // A real file lies behind the link, so the refused deletion cannot be explained by a missing
    // program.
    WriteBytes(outside / "O1.cnc", "O1\n%");
    EXPECT_FALSE(system->DeleteCNCFile(L"O1"));
    EXPECT_FALSE(system->WriteFile(L"O1", false));
    EXPECT_EQ(FolderEntries(outside), std::vector<std::string>{"O1.cnc"});
    EXPECT_EQ(testing_support::TempDir::read(outside / "O1.cnc"), "O1\n%");
}

TEST_F(ProgramFilesTest, AWriteThatCannotHappenIsNotReportedAsDone)
{
    // A plain file stands where a folder is needed, so nothing can be created below it. The final
    // true makes the first argument a full path instead of a name in the current folder.
    WriteBytes(Programs() / "plain", "x");
    const std::wstring path = (Programs() / "plain" / "O4.cnc").wstring();
    EXPECT_FALSE(system->WriteFileForChar(path, L"O4\n%", true));
    EXPECT_EQ(Boxes(), (std::vector<std::wstring>{L"Not written"}));
    EXPECT_EQ(testing_support::TempDir::read(Programs() / "plain"), "x");
}

TEST_F(ProgramFilesTest, AFailedWriteKeepsTheOldFileAndSaysSo)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "a read-only folder does not stop root";
    WriteBytes(Programs() / "O3.cnc", "O3\nold\n%");
    // Without write permission no entry can be added to or replaced in the folder, but the old
    // file itself stays writable. An overwrite in place would succeed here, so the expected
    // failure depends on the new text going through a new file.
    fs::permissions(Programs(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(system->WriteFileForChar(L"O3", L"O3\nnew\n%", false));
    // Restored before the checks, since the second write below needs the permission too.
    fs::permissions(Programs(), fs::perms::owner_all);
    EXPECT_EQ(testing_support::TempDir::read(Programs() / "O3.cnc"), "O3\nold\n%");
    EXPECT_EQ(Boxes(), (std::vector<std::wstring>{L"Not written"}));

    EXPECT_TRUE(system->WriteFileForChar(L"O3", L"O3\nnew\n%", false));
    EXPECT_EQ(testing_support::TempDir::read(Programs() / "O3.cnc"), "O3\nnew\n%");
}

TEST_F(ProgramFilesTest, AProgramInTheChineseCodePageOpensIntactAndIsWrittenBackAsUtf8)
{
    const std::wstring text = L"O8\n(粗加工 外轮廓)\nG0X0\n%";
    // The text has 19 characters, six of them Chinese. That makes 13 + 6 * 2 = 25 bytes in GB18030
    // and 13 + 6 * 3 = 31 in UTF-8, so the two files differ in length as well as content.
    WriteBytes(Programs() / "O0008.cnc", platform::wideToGb18030(text));
    system->PushBackCncNum(8);
    const wchar_t* opened = system->OpenNCForChar(L"O0008", 8);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(std::wstring(opened), text);
    EXPECT_EQ(system->Programs().LastOpened(), 8);
    // The length is the file's size in bytes, 25 here, not the number of characters; a missing
    // program gives -1.
    EXPECT_EQ(system->GetCncCharLength(8), static_cast<std::int64_t>(platform::wideToGb18030(text).size()));

    ASSERT_TRUE(system->WriteFileForChar(L"O0008", opened, false));
    EXPECT_EQ(testing_support::TempDir::read(Programs() / "O0008.cnc"), platform::wideToUtf8(text));

    EXPECT_EQ(system->OpenNCForChar(L"O0009", 9), nullptr);
    EXPECT_EQ(Boxes().back(), L"No such program: O0009");
    EXPECT_EQ(system->GetCncCharLength(9), -1);
    const std::wstring path = system->DataFolder() + L"\\sys\\ProgramFile\\O0008.cnc";
    // This reads the file after it was rewritten, so the same text must now come out of UTF-8. It
    // takes a full path and remembers the folder part without the file name.
    EXPECT_TRUE(system->InstantTracedCncCode(path, L"O0008"));
    EXPECT_EQ(std::wstring(system->ProgramText()), text);
    EXPECT_EQ(system->InstantFolder(), system->DataFolder() + L"\\sys\\ProgramFile");

    EXPECT_TRUE(system->DeleteCNCFile(L"O0008"));
    EXPECT_FALSE(fs::exists(Programs() / "O0008.cnc"));
}

TEST_F(ProgramFilesTest, FolderSettingsAreCutToTheCallersBuffer)
{
    EXPECT_TRUE(system->WriteFolderInfo(L"CURRENT", L"Folder", L"parts"));
    // Filled with x so that the terminator must come from the call: a size of 4 leaves room for
    // three characters and the null. A missing key must overwrite the earlier "par" with an empty
    // string.
    wchar_t out[4] = {L'x', L'x', L'x', L'x'};
    system->ReadFolderInfo(L"CURRENT", L"Folder", out, 4);
    EXPECT_EQ(std::wstring(out), L"par");
    system->ReadFolderInfo(L"CURRENT", L"Missing", out, 4);
    EXPECT_EQ(std::wstring(out), L"");
}

}  // namespace

namespace {

TEST_F(ProgramFilesTest, SequenceWordsTellTheSystemWindowBeforeTheEdit)
{
    recording_window::RecordingWindow window(conFree);
    conSetSystemHwnd(window.handle());
    int buffer = 0;
    Code_CreateBufferFromString(&buffer, L"O1.cnc", L"O1\nN10G0X1\n%");
    int line = 1;
    int column = 0;
    // An inserted N word posts its number in both parameters, 20 and 20; a replacing one posts 30
    // and 0. G1 is no sequence word, so the third edit posts nothing and the count stays at two.
    InsertEditNotifying(&buffer, L"N20", &line, &column);
    ReplaceEditNotifying(&buffer, L"N30", &line, &column);
    ReplaceEditNotifying(&buffer, L"G1", &line, &column);
    window.flush();
    const auto notices = window.notices();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].id, WM_CON_SEQUENCE_NUMBER);
    EXPECT_EQ(notices[0].wParam, 20u);
    EXPECT_EQ(notices[0].lParam, 20);
    EXPECT_EQ(notices[1].wParam, 30u);
    EXPECT_EQ(notices[1].lParam, 0);
    // Releases the buffer that Code_CreateBufferFromString stored behind the handle.
    Code_ClearBuffer(&buffer);
}

TEST_F(ProgramFilesTest, TheUserToolLibraryStartsFromTheProgramFoldersCopy)
{
    // The library is written only to the program folder, with one tool numbered 4. Finding a file
    // under dataHome afterwards shows that the user's copy was made from it.
    program.write("SystemData/mill/Tool_mill.ini", "[TOOLNumbers]\nCount=1\n[TOOL_INFO1]\nT_TN=4\nT_TYPE=4\n");
    program.write("ToolList.ini", "[TOOLTYPE1]\nCount=1\nType0=Drill\n");
    auto library = CreateUserToolMag(*system, L"SystemData\\mill\\Tool_mill.ini");
    ASSERT_NE(library, nullptr);
    EXPECT_TRUE(library->HasTool(4));
    EXPECT_EQ(std::wstring(library->GetToolTypeText(0)), L"Drill");
    EXPECT_TRUE(fs::exists(dataHome.path() / "NCSimData/SystemData/mill/Tool_mill.ini"));
}

}  // namespace
