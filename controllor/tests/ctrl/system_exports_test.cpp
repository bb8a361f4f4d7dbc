// The conSys exports as a panel calls them: the program list, editing with
// sequence numbers, opening programs, folder information and modes.
#include "controller/machine_controllor.h"
#include "controller/system_controller.h"
#include "ctrl_test_support.h"

#include <controllor/messages.h>
#include <lomdrak/Lomdrak.h>
#include <platform/message.h>
#include <testing/recording_window.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// These tests drive the conSys exports against a scratch program folder and judge them by return
// values, message box texts, window notices and the bytes left on disk. SetUp starts the system
// controller first, because the folder that the code buffers and the program files use is read
// from it. A test then lists program numbers, writes program files and calls the exports. The
// program list, buffer 0 and the two controllers are process-wide, so TearDown drops the machine
// controller and clears the buffer before the base class finishes. Edits are checked twice, as
// words in the buffer and as text in the saved file.
class SystemExportsTest : public ScratchProgramFolder {
protected:
    void SetUp() override
    {
        ScratchProgramFolder::SetUp();
        WriteLanguage("enu.ini", "[String]\nAPP_WARNING_NOEXIST=\"No such program: %s\"\nAPP_WRITEFAILED=Not written\n");
        StartSystemController();
        *conSysGetLanguageCode() = 1;
        int none = 0;
        conCopySysData(nullptr, &none);
        const std::wstring dataFolder = conSysGetSysController()->DataFolder();
        systemFolder = platform::nativePath(dataFolder + L"\\sys");
        Code_SwitchData(dataFolder.c_str(), L"sys");
        fs::create_directories(systemFolder / "ProgramFile");
    }

    void TearDown() override
    {
        conSetController(nullptr);
        int buffer = 0;
        Code_ClearBuffer(&buffer);
        ScratchProgramFolder::TearDown();
    }

    // A controller that is not bound to a scene: enough for its flags.
    static CMachineControllor& StartController()
    {
        // The export takes over the new object and the test gets only a reference to it, which
        // must not be used once TearDown has set the controller to null.
        conSetController(new CMachineControllor());
        return *conGetController();
    }

    void List(std::initializer_list<int> numbers) const
    {
        for (int n : numbers)
            conSysPushBackCncNum(&n);
    }

    void WriteProgram(const std::string& name, const std::string& text) const
    {
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before the next export opens it. Binary mode keeps the line ends exactly as the test
        // spells them.
        std::ofstream(systemFolder / "ProgramFile" / (name + ".cnc"), std::ios::binary) << text;
    }

    std::vector<std::wstring> Boxes() const
    {
        std::vector<std::wstring> texts;
        for (const auto& request : boxes->requests())
            texts.push_back(request.text);
        return texts;
    }

    fs::path systemFolder;
};

TEST_F(SystemExportsTest, TheListStepsFromTheLastEntryToTheFirstAndRefusesAnIndexPastTheEnd)
{
    // 30 goes in first yet is read back at index 2, as in an ascending list of 10, 20, 30.
    List({30, 10, 20});
    int last = 2;
    EXPECT_EQ(conSysGetCncNum(&last), 30);
    // Here -9999 asks for the entry after the last one read instead of naming an index; from 30 at
    // the end it wraps round to 10.
    int next = -9999;
    EXPECT_EQ(conSysGetCncNum(&next), 10);
    EXPECT_TRUE(Boxes().empty());

    // The size, 3, is the first index past the end. The box text names that index, not a program
    // number, through the %s of the language file written in SetUp.
    int count = conSysGetCncSize();
    EXPECT_EQ(conSysGetCncNum(&count), -1);
    EXPECT_EQ(Boxes(), (std::vector<std::wstring>{L"No such program: 3"}));
}

TEST_F(SystemExportsTest, RemovingByIndexRefusesAnIndexOutsideTheListAndLeavesTheFileAlone)
{
    List({10, 20});
    // Taken before any removal, so the comparison at the end shows that removing by index changes
    // the list in memory and does not rewrite dir.txt.
    const std::string written = testing_support::TempDir::read(systemFolder / "dir.txt");

    // Both edges are tried: 2 equals the size and -1 lies before the start. The size must still be
    // 2 after each refusal.
    for (int outside : {2, -1}) {
        SCOPED_TRACE(outside);
        EXPECT_EQ(conSysDelCncNumInArrayByIndex(&outside), -1);
        EXPECT_EQ(conSysGetCncSize(), 2);
    }
    EXPECT_EQ(Boxes(), (std::vector<std::wstring>{L"No such program: 2", L"No such program: -1"}));

    // Index 0 holds 10, so 20 is what remains and becomes the next program name.
    int first = 0;
    EXPECT_EQ(conSysDelCncNumInArrayByIndex(&first), 0);
    EXPECT_EQ(conSysGetCncSize(), 1);
    EXPECT_EQ(conSysGetNextPrgName(), 20);
    EXPECT_EQ(testing_support::TempDir::read(systemFolder / "dir.txt"), written);
}

// Records each sequence-number notice with the word count of the edited
// line at the moment it arrives: the edit must not have happened yet.
class SequenceWindow {
public:
    // The loop has to run before the window is registered on it. The handler captures this, so the
    // object must stay in place for as long as the window is registered.
    SequenceWindow()
    {
        loop_.start();
        hwnd_ = platform::registerWindow(loop_, [this](UINT id, WPARAM wParam, LPARAM lParam) {
            if (id == WM_CON_SEQUENCE_NUMBER) {
                int buffer = 0;
                int line = 1;
                // The lock covers the handler's append against a test thread reading through
                // seen(). The word count is taken inside the handler, since after it returns the
                // edit may already have changed the line.
                std::lock_guard lock(mutex_);
                seen_.push_back({static_cast<std::int64_t>(wParam), static_cast<std::int64_t>(lParam),
                                 Code_BufferColCount(&buffer, &line)});
            }
            return LRESULT{0};
        });
    }
    // Unregistering comes before the loop stops, so no message can reach the handler once the
    // members it uses are being destroyed.
    ~SequenceWindow()
    {
        platform::unregisterWindow(hwnd_);
        loop_.stop();
    }

    struct Seen {
        std::int64_t wParam;
        std::int64_t lParam;
        int wordsOnLine;
        bool operator==(const Seen&) const = default;
    };
    HWND handle() const { return hwnd_; }
    // Returns a copy made under the lock, so the caller can compare it while further notices
    // arrive.
    std::vector<Seen> seen() const
    {
        std::lock_guard lock(mutex_);
        return seen_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<Seen> seen_;
    platform::MessageLoop loop_;
    HWND hwnd_ = nullptr;
};

TEST_F(SystemExportsTest, SequenceWordsAreAnnouncedToTheSystemWindowBeforeTheEdit)
{
    SequenceWindow window;
    conSetSystemHwnd(window.handle());
    int buffer = 0;
    conSysAnalysis(&buffer, L"O0001", L"O0001\nN10G0X1\n%");
    int line = 1;
    int column = 0;
    ASSERT_EQ(conBufferColCount(&buffer, &line), 4);  // N10 G0 X1 and the line end
    EXPECT_EQ(conSysGetNNum(&line, &buffer), 10);

    // Insertion goes after the column and leaves it on the new word.
    ASSERT_NE(conSysInsertEdit(L"N120", &line, &column, &buffer), nullptr);
    EXPECT_EQ(std::wstring(conBufferItemStr(&buffer, &line, &column)), L"N120");
    // The column stands on N120 at 1, so G90 lands at 2 and the column follows it. The delete
    // below therefore removes G90 and not the sequence word.
    conSysInsertEdit(L"G90", &line, &column, &buffer);  // not a sequence word: no notice
    conSysDelteEdit(&line, &column, &buffer);           // G90 goes: no notice
    // Set again by hand, so that the replace and the delete both hit the sequence word whatever
    // column the last delete left.
    column = 1;
    conSysReplaceEdit(L"N130", &line, &column, &buffer);
    conSysDelteEdit(&line, &column, &buffer);
    EXPECT_EQ(conBufferColCount(&buffer, &line), 4);

    // Each entry is wParam, lParam and the words on the line before the edit. Inserting N120 finds
    // 4 words and carries its number twice; replacing it with N130 finds 5 and carries 130 and 0;
    // deleting it still finds 5 and carries two zeros.
    const std::vector<SequenceWindow::Seen> expected = {{120, 120, 4}, {130, 0, 5}, {0, 0, 5}};
    EXPECT_EQ(window.seen(), expected);
}

TEST_F(SystemExportsTest, NothingOpensWhileARunIsHeldOrMoving)
{
    List({1});
    WriteProgram("O0001", "O0001\nG0X1\n%");
    CMachineControllor& controller = StartController();

    // A hold alone is enough to refuse all three ways of opening. The refusal is silent: null
    // comes back, no box appears and the last opened number stays 0.
    controller.Interpolation().Hold(0);
    EXPECT_EQ(conSysOpenNCForFormattedStr(L"O0001", 1, 0), nullptr);
    EXPECT_EQ(conSysDirectOpenNCForFormattedStr(L"", L"O0001", 0), nullptr);
    EXPECT_EQ(conSysOpenNCForChar(L"O0001", 1), nullptr);
    controller.Interpolation().ReleaseHold();
    controller.Interpolation().SetCycle(1);
    EXPECT_EQ(conSysOpenNCForChar(L"O0001", 1), nullptr);
    EXPECT_EQ(conSysGetLastOpenedCNC(), 0);
    EXPECT_TRUE(Boxes().empty());

    // With the hold released and the cycle cleared, the same call succeeds, which shows that the
    // run state caused the refusals and not the program or the list.
    controller.Interpolation().SetCycle(0);
    const wchar_t* text = conSysOpenNCForChar(L"O0001", 1);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::wstring(text), L"O0001\nG0X1\n%");
    EXPECT_EQ(conSysGetLastOpenedCNC(), 1);
}

TEST_F(SystemExportsTest, OpeningRefusesUnlistedProgramsAndFilesThatCannotBeRead)
{
    List({1});
    WriteProgram("O0001", "O0001\n%");
    // O0002 is neither in the list nor on disk, and both listed-program exports must refuse it.
    EXPECT_EQ(conSysOpenNCForFormattedStr(L"O0002", 2, 0), nullptr);
    EXPECT_EQ(conSysOpenNCForChar(L"O0002", 2), nullptr);
    // The file checked is the one that would be loaded: a folder without
    // the program refuses it even though the current folder has one.
    const std::wstring elsewhere = (dataHome.path() / "elsewhere").wstring();
    EXPECT_EQ(conSysDirectOpenNCForFormattedStr(elsewhere.c_str(), L"O0001", 1), nullptr);
    EXPECT_EQ(conSysDirectOpenNCForFormattedStr(L"", L"O0003", 0), nullptr);
    // One box for each of the four refusals, in call order, naming the program as the caller
    // passed it.
    EXPECT_EQ(Boxes(), (std::vector<std::wstring>{L"No such program: O0002", L"No such program: O0002",
                                                  L"No such program: O0001", L"No such program: O0003"}));
    EXPECT_EQ(conSysGetLastOpenedCNC(), 0);
}

TEST_F(SystemExportsTest, OpeningLoadsTheProgramIntoBufferZeroAndShowsIt)
{
    List({1});
    WriteProgram("O0001", "O0001\nG0X1\n%");
    StartController();  // forgets the host's windows
    recording_window::RecordingWindow window(conFree);
    // This must follow StartController, which would otherwise clear the handle again and the
    // notice looked for below would never arrive.
    conSetSystemHwnd(window.handle());
    int buffer = 0;
    int line = 1;
    int column = 0;

    ProgramWordTable* table = conSysOpenNCForFormattedStr(L"O0001", 1, 0);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table, conSysGetCode(&buffer));
    EXPECT_EQ(std::wstring(conBufferItemStr(&buffer, &line, &column)), L"G0");
    EXPECT_EQ(conSysGetLastOpenedCNC(), 1);
    // Flushed before reading, so that notices still on their way to the window are in the copy
    // that is searched.
    window.flush();
    const auto notices = window.notices();
    const auto shown = std::find_if(notices.begin(), notices.end(),
                                    [](const auto& notice) { return notice.id == WM_CON_PROGRAM_TEXT; });
    ASSERT_NE(shown, notices.end());
    // The notice carries the table's address itself, the same pointer the export returned and
    // conSysGetCode gives for buffer 0.
    EXPECT_EQ(shown->wParam, reinterpret_cast<WPARAM>(table));

    const fs::path elsewhere = dataHome.path() / "elsewhere";
    fs::create_directories(elsewhere);
    std::ofstream(elsewhere / "part.cnc", std::ios::binary) << "O0005\nG1X2\n%";
    ASSERT_NE(conSysDirectOpenNCForFormattedStr(elsewhere.wstring().c_str(), L"part.cnc", 1), nullptr);
    EXPECT_EQ(std::wstring(conBufferItemStr(&buffer, &line, &column)), L"G1");

    unsigned char isPath = 1;
    unsigned char keep = 0;
    // The last opened number comes from the name argument: O0007 gives 7, although the file is
    // part.cnc and its first line says O0005.
    ASSERT_NE(conSysOpenFile(elsewhere.wstring().c_str(), L"part.cnc", L"O0007", &isPath, &keep), nullptr);
    EXPECT_EQ(conSysGetLastOpenedCNC(), 7);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(SystemExportsTest, AFolderInformationWriteThatFailsSaysSoAndReturnsFailure)
{
    EXPECT_EQ(conSysWriteFolderInfo(L"CURRENT", L"Folder", L"parts"), 1);
    wchar_t out[8] = {};
    // The size passed counts the terminating null: 4 leaves room for three characters, so "parts"
    // is cut to "par" and 3 is returned.
    EXPECT_EQ(conSysReadFolderInfo(L"CURRENT", L"Folder", out, 4), 3);
    EXPECT_EQ(std::wstring(out), L"par");
    EXPECT_TRUE(Boxes().empty());

    // A folder where the file should be: no write can replace it.
    fs::remove(systemFolder / "folder.ini");
    // The file from the first write had to be removed first, because a directory cannot be created
    // where a file of that name exists.
    fs::create_directory(systemFolder / "folder.ini");
    EXPECT_EQ(conSysWriteFolderInfo(L"CURRENT", L"Folder", L"other"), 0);
    EXPECT_EQ(Boxes(), (std::vector<std::wstring>{L"Not written"}));
}

TEST_F(SystemExportsTest, TheModeKeysNeedPowerAndAModeChangeEndsAHeldRun)
{
    EXPECT_EQ(conSysModeSelectForButton(kModeEdit), 0);  // no controller yet
    CMachineControllor& controller = StartController();
    // A controller exists now but has no power, so the key is still refused and the mode stays at
    // jog.
    EXPECT_EQ(conSysModeSelectForButton(kModeEdit), 0);
    EXPECT_EQ(conSysModeCmp(kModeJog), 1);
    EXPECT_EQ(controller.State().GetMode(), kModeJog);

    controller.State().SetPowered(true);
    // Running and held together make the state of a paused run; the mode change must clear both
    // flags, not just the hold.
    controller.Interpolation().SetRunning(1);
    controller.Interpolation().Hold(0);
    EXPECT_EQ(conSysModeSelectForButton(kModeMem), 1);
    EXPECT_EQ(conSysModeCmp(kModeMem), 1);
    EXPECT_EQ(std::wstring(conSysGetModeString()), L"MEM");
    EXPECT_EQ(controller.State().GetMode(), kModeMem);
    EXPECT_FALSE(controller.IsFeedHold());
    EXPECT_FALSE(controller.Interpolation().IsRunning());
}

TEST_F(SystemExportsTest, ReplacingTheSystemControllerKeepsTheOldOneUsable)
{
    CSystemController* first = conSysGetSysController();
    // Built from the first one's folder, so both must report the same program folder after the
    // swap.
    auto* second = new CSystemController(first->ProgramFolder());
    EXPECT_EQ(conSysSetSysController(second), second);
    EXPECT_EQ(conSysGetSysController(), second);
    // A caller that kept the first one can still use it.
    EXPECT_EQ(std::wstring(first->ProgramFolder()), second->ProgramFolder());
    EXPECT_EQ(first->Programs().Size(), 0);
}

}  // namespace

namespace {

using Lines = std::vector<std::vector<std::wstring>>;

// Copies every word into its own string, so a snapshot stays valid when later edits change the
// buffer. The exports take addresses, which is why the loop counters are passed by pointer.
Lines BufferLines(int buffer)
{
    Lines lines;
    for (int line = 0; line < conBufferLineCount(&buffer); ++line) {
        lines.emplace_back();
        for (int column = 0; column < conBufferColCount(&buffer, &line); ++column)
            lines.back().emplace_back(conBufferItemStr(&buffer, &line, &column));
    }
    return lines;
}

// Reads in binary so that carriage returns show up in comparisons. A file that cannot be opened
// gives an empty string.
std::string FileText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(SystemExportsTest, ANewProgramIsItsNameAndTheTapeMarkAndIsSavedWithIt)
{
    int buffer = 0;
    ASSERT_NE(conSysCreatCode(L"O0012", &buffer), nullptr);
    EXPECT_EQ(BufferLines(0), (Lines{{L"O0012", L";"}, {L"%"}}));
    // Each end of block is saved as a carriage return and line feed, while the tape mark, having
    // no end of block here, closes the file without one.
    conSysWriteFile(L"O0012", 0);
    EXPECT_EQ(FileText(systemFolder / "ProgramFile" / "O0012.cnc"), "O0012\r\n%");

    // Words typed on the end of the last block form a new block before the
    // mark, the position on its first word; more words join that block.
    int line = 0;
    int column = 1;
    ASSERT_NE(conSysInsertEdit(L"G01", &line, &column, &buffer), nullptr);
    EXPECT_EQ(BufferLines(0), (Lines{{L"O0012", L";"}, {L"G01", L";"}, {L"%"}}));
    EXPECT_EQ(std::make_pair(line, column), std::make_pair(1, 0));
    ASSERT_NE(conSysInsertEdit(L"X10", &line, &column, &buffer), nullptr);
    EXPECT_EQ(BufferLines(0), (Lines{{L"O0012", L";"}, {L"G01", L"X10", L";"}, {L"%"}}));
    // No write is called after the inserts: each edit saves the program by itself.
    EXPECT_EQ(FileText(systemFolder / "ProgramFile" / "O0012.cnc"), "O0012\r\nG01X10\r\n%");
    // Blocks typed there stay blocks; a lone end of block is an empty one.
    line = 1;
    column = 2;
    conSysInsertEdit(L"Y5;Z1", &line, &column, &buffer);
    EXPECT_EQ(BufferLines(0), (Lines{{L"O0012", L";"}, {L"G01", L"X10", L";"}, {L"Y5", L";"}, {L"Z1", L";"}, {L"%"}}));
    line = 3;
    column = 1;
    conSysInsertEdit(L";", &line, &column, &buffer);
    // There were five lines before, with the mark last; the empty block makes six and must go in
    // ahead of the mark.
    EXPECT_EQ(BufferLines(0).size(), 6u);
    EXPECT_EQ(BufferLines(0).back(), (std::vector<std::wstring>{L"%"}));
}

TEST_F(SystemExportsTest, NothingGoesAfterTheTapeMarkAndTheBlockBeforeItKeepsItsEnd)
{
    List({1});
    WriteProgram("O0001", "O0001\nG0X1\n%\n");
    StartController();
    ASSERT_NE(conSysOpenNCForFormattedStr(L"O0001", 1, 0), nullptr);
    // The line feed after the mark in the file becomes a fourth line holding only an end of block.
    const Lines opened{{L"O0001", L";"}, {L"G0", L"X1", L";"}, {L"%"}, {L";"}};
    ASSERT_EQ(BufferLines(0), opened);
    int buffer = 0;
    struct Place {
        int line;
        int column;
    };
    for (const Place place : {Place{2, 0}}) {
        // Copies are passed because the exports may move the position, while the failure message
        // needs the original place.
        int line = place.line;
        int column = place.column;
        conSysInsertEdit(L"X5", &line, &column, &buffer);
        EXPECT_EQ(BufferLines(0), opened) << "insert at " << place.line << "," << place.column;
    }
    // Place 1,2 is the end of block just before the mark, whose removal would pull the mark into
    // the G0 block; 3,0 is the one after the mark.
    for (const Place place : {Place{1, 2}, Place{3, 0}}) {
        int line = place.line;
        int column = place.column;
        conSysDelteEdit(&line, &column, &buffer);
        EXPECT_EQ(BufferLines(0), opened) << "delete at " << place.line << "," << place.column;
    }
    // Other ends of block still join their blocks.
    int line = 0;
    int column = 1;
    // Removing the end of block at 0,1 joins the name with the G0 block, and the saved file loses
    // that line break too.
    conSysDelteEdit(&line, &column, &buffer);
    EXPECT_EQ(BufferLines(0), (Lines{{L"O0001", L"G0", L"X1", L";"}, {L"%"}, {L";"}}));
    EXPECT_EQ(FileText(systemFolder / "ProgramFile" / "O0001.cnc"), "O0001G0X1\r\n%\r\n");
}

TEST_F(SystemExportsTest, EditsOfAnOpenedProgramReachItsOwnFile)
{
    List({1});
    WriteProgram("O0001", "O0001\nG0X1\n%");
    StartController();
    // A program created earlier must not receive the opened one's edits.
    int buffer = 0;
    // Created and saved first, so that a save target left over from it would show up as a changed
    // O0012.cnc.
    ASSERT_NE(conSysCreatCode(L"O0012", &buffer), nullptr);
    conSysWriteFile(L"O0012", 0);

    ASSERT_NE(conSysOpenNCForFormattedStr(L"O0001", 1, 0), nullptr);
    int line = 1;
    int column = 1;
    ASSERT_NE(conSysInsertEdit(L"Y2", &line, &column, &buffer), nullptr);
    // The file was written with bare line feeds; the save after the edit rewrites all of it with
    // carriage returns added.
    EXPECT_EQ(FileText(systemFolder / "ProgramFile" / "O0001.cnc"), "O0001\r\nG0X1Y2\r\n%");
    EXPECT_EQ(FileText(systemFolder / "ProgramFile" / "O0012.cnc"), "O0012\r\n%");

    // The same for a file opened by its path.
    const fs::path elsewhere = dataHome.path() / "elsewhere";
    fs::create_directories(elsewhere);
    std::ofstream(elsewhere / "part.cnc", std::ios::binary) << "O0005\nG1X2\n%";
    ASSERT_NE(conSysDirectOpenNCForFormattedStr(elsewhere.wstring().c_str(), L"part.cnc", 1), nullptr);
    line = 1;
    column = 0;
    ASSERT_NE(conSysReplaceEdit(L"G0", &line, &column, &buffer), nullptr);
    EXPECT_EQ(FileText(elsewhere / "part.cnc"), "O0005\r\nG0X2\r\n%");
    EXPECT_EQ(FileText(systemFolder / "ProgramFile" / "O0001.cnc"), "O0001\r\nG0X1Y2\r\n%");
}

}  // namespace
