// Program edits on the PRG page against the real controller in a fresh user
// data folder: a word inserted at the cursor lands there and reaches the
// program's file; keys outside EDIT and MDI change nothing; a name too long
// for a program is never created.
#include "running_controller.h"

#include "system/vintrel_ids.h"
#include "system/vintrel_sys.h"

#include <QRegularExpression>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

namespace fs = std::filesystem;

constexpr int kEdit = 0;
constexpr int kJog = 6;

// The files and the buffer here are real, so a test can compare what the page shows, what the
// controller holds in memory and what reached the disk.
class VintrelPrgEdits : public RunningController {
protected:
    void SetUp() override
    {
        RunningController::SetUp();
        // A fatal failure in the base SetUp() returns from that function only. Without this check
        // the window would be built on a controller that never started.
        if (HasFatalFailure()) return;
        const wchar_t* names[] = {L"vintrel"};
        int count = 1;
        // The panel's data must be in the user folder before the window is created, since
        // ProgramFolder() searches there.
        ASSERT_EQ(conCopySysData(names, &count), 1);
        window = std::make_unique<CVintrelSYS>(1);
        window->Create(vintrel::kSystemTemplate, nullptr);
        window->resize(800, 755);
        window->show();
        conSysSetLastOpenedCNC(1);
        window->OnPowerOnKey();
        // The call takes no wanted state, so it is made only while the lock is on. The assertion
        // then makes sure that edits are possible.
        if (conIsPrgLock() != 0) conPrgLock();
        ASSERT_EQ(conIsPrgLock(), 0);
        // With an empty folder the tests would write their programs into the working directory.
        ASSERT_FALSE(ProgramFolder().empty());
    }
    void TearDown() override
    {
        // The window goes first, while the controller it calls is still running.
        window.reset();
        RunningController::TearDown();
    }

    CVintrelPrg& Prg() { return window->PrgPage(); }
    void Type(const QString& text)
    {
        window->InputLine().Clear();
        for (QChar c : text) window->InputLine().AddChar(c);
    }
    static fs::path ProgramFolder()
    {
        for (const auto& entry : fs::recursive_directory_iterator(std::getenv("XDG_DATA_HOME")))
            if (entry.is_directory() && entry.path().filename() == "ProgramFile" &&
                entry.path().parent_path().filename() == "vintrelm")
                return entry.path();
        return {};
    }
    static std::string FileText(const fs::path& file)
    {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static QString Word(int buffer, int line, int word)
    {
        const wchar_t* text = conBufferItemStr(&buffer, &line, &word);
        return text != nullptr ? QString::fromWCharArray(text) : QString();
    }
    // Program 10 of two lines, listed and opened by its name in EDIT mode.
    void OpenTestProgram()
    {
        // The file has to be on disk before its number is listed, because cursor down then opens
        // it by name. The typed "O10" is padded to four digits and finds O0010.
        std::ofstream(ProgramFolder() / "O0010.cnc") << "O0010\nN10 G01 Y5;\n%\n";
        int number = 10;
        conSysPushBackCncNum(&number);
        conSysModeSelect(kEdit);
        Prg().ShowProgramView();
        Type("O10");
        Prg().OnCursorDown();
        ASSERT_EQ(Prg().m_programName, "O0010");
        ASSERT_EQ(window->TitleCell(1), "O0010");
    }
    void PutCursor(int line, int word)
    {
        bool redraw = true;
        Prg().ProgramView().SetCursor(&line, &word, &redraw);
    }

    std::unique_ptr<CVintrelSYS> window;
};

TEST_F(VintrelPrgEdits, InsertLandsAfterTheCursorWordAndIsSaved)
{
    OpenTestProgram();
    ASSERT_EQ(Word(0, 1, 1), "G01");
    // The cursor is on G01, word 1, so X10 becomes word 2 and Y5 moves from 2 to 3.
    PutCursor(1, 1);
    Type("X10");
    Prg().OnInsertKey();
    EXPECT_EQ(Word(0, 1, 1), "G01");
    EXPECT_EQ(Word(0, 1, 2), "X10");
    EXPECT_EQ(Word(0, 1, 3), "Y5");
    const std::string file = FileText(ProgramFolder() / "O0010.cnc");
    // The blank is optional, as only the order of the words in the saved file matters here.
    EXPECT_TRUE(QRegularExpression("G01 ?X10").match(QString::fromStdString(file)).hasMatch()) << file;
    QString keyIn;
    window->InputLine().GetInput(keyIn);
    EXPECT_EQ(keyIn, "");
}

TEST_F(VintrelPrgEdits, AlterAndDeleteOutsideEditAndMdiChangeNothing)
{
    OpenTestProgram();
    const std::string before = FileText(ProgramFolder() / "O0010.cnc");
    conSysModeSelect(kJog);
    // The cursor stands on a real word and the line holds valid input, so only the mode can be
    // what stops the three keys.
    PutCursor(1, 2);
    Type("X99");
    Prg().OnAlterKey();
    Prg().OnDeleteKey();
    Prg().OnInsertKey();
    EXPECT_EQ(Word(0, 1, 2), "Y5");
    EXPECT_EQ(FileText(ProgramFolder() / "O0010.cnc"), before);

    // In EDIT the same ALTER replaces the word and saves.
    conSysModeSelect(kEdit);
    Prg().ShowProgramView();
    // The cursor is placed again after the view is shown, so that ALTER is sure to act on Y5.
    PutCursor(1, 2);
    Type("X99");
    Prg().OnAlterKey();
    EXPECT_EQ(Word(0, 1, 2), "X99");
    EXPECT_NE(FileText(ProgramFolder() / "O0010.cnc").find("X99"), std::string::npos);
}

TEST_F(VintrelPrgEdits, SixDigitNamesAreNeverCreated)
{
    OpenTestProgram();
    // The controller itself accepts six digits, so the refusal has to come from the page. If this
    // ever changes, the test no longer proves that.
    ASSERT_NE(conSysIsValidPrgName(L"O123456"), 0);
    const int listed = conSysGetCncSize();
    // The insert key is tried in both views. OpenTestProgram() leaves the program view up, so the
    // first round needs no switch.
    for (bool directory : {false, true}) {
        if (directory) Prg().ShowDirectoryView();
        for (const char* name : {"O123456", "O12345"}) {
            Type(name);
            Prg().OnInsertKey();
        }
    }
    EXPECT_EQ(conSysGetCncSize(), listed);
    EXPECT_FALSE(fs::exists(ProgramFolder() / "O123456.cnc"));
    EXPECT_FALSE(fs::exists(ProgramFolder() / "O12345.cnc"));
    EXPECT_EQ(Prg().m_programName, "O0010");

    // A listed name: the language text with the name put in, once.
    const auto shown = boxes->requests().size();
    Type("O10");
    Prg().OnInsertKey();
    // Counted from after the long names, so boxes they may have raised do not matter. "O10" is
    // padded before the lookup, which is why the text names O0010.
    ASSERT_EQ(boxes->requests().size(), shown + 1);
    EXPECT_EQ(boxes->requests().back().text, L"Program O0010 exists already.");

    // Four digits are: created, listed and saved.
    Type("O77");
    Prg().OnInsertKey();
    // The new program is padded to O0077 and becomes the open one, while the list knows it by its
    // number, 77.
    EXPECT_EQ(Prg().m_programName, "O0077");
    EXPECT_NE(conSysFindCNC(77), 0);
    EXPECT_TRUE(fs::exists(ProgramFolder() / "O0077.cnc"));
}

}  // namespace
