// Program editing on the PROGRAM page against the real controller in a fresh
// user data folder: programs created by name, words inserted, altered and
// deleted at the cursor, the O and N searches, the file search by list
// position, and the program files and list behind them.
#include "running_controller.h"

#include "keypad/mdi_keys.h"
#include "pages/program_page.h"
#include "plugin/plugin_state.h"
#include "plugin/screen_layout.h"
#include "system/ostrel_system.h"

#include <panelframe/bitmap_button_ex.h>
#include <panelframe/mode_selection.h>
#include <testing/translated_program_folder.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace ostrel::keypad;

class ProgramEditing : public RunningController {
protected:
    void SetUp() override
    {
        RunningController::SetUp();
        if (HasFatalFailure())
            return;
        PluginLayout() = ScreenLayout::Defaults();
        Plugin().machineType = 1;
        const wchar_t* names[] = {L"Ostrel"};
        int count = 1;
        ASSERT_EQ(conCopySysData(names, &count), 1);
        window = std::make_unique<OstrelSystem>(L"ostrel\\0imd", 2, 0);
        window->Create(OstrelSystem::kTemplateId, nullptr);
        window->resize(720, 426);
        window->show();
        conSysSetLastOpenedCNC(1);
        window->OnPowerOn();
        page = window->ProgramPage();
        ASSERT_NE(page, nullptr);
        // The program key switch open, as an operator edits.
        if (conIsPrgLock() != 0)
            conPrgLock();
        ASSERT_EQ(conIsPrgLock(), 0);
        ASSERT_TRUE(panelframe::SelectEditMode(window.get()));
        Press(kProg);
    }

    void TearDown() override
    {
        window.reset();
        RunningController::TearDown();
    }

    // A key of the keypad clicked; the soft keys are window commands.
    void Press(int key)
    {
        CBitmapButtonEx* button = window->KeypadKey(key);
        ASSERT_NE(button, nullptr) << key;
        button->click();
    }
    void Type(const std::wstring& text)
    {
        for (wchar_t c : text)
            window->KeyIn(c);
    }
    void SoftKey(int key) { window->OnCommand(OstrelSystem::kSoftKeyPrevious + key); }
    QString KeyIn() const
    {
        QString text;
        window->GetKeyInLine()->GetInput(text);
        return text;
    }
    QString Message() const { return window->MessageLine().GetCellText(0, 0); }
    QString ShownName() const { return window->TitleStrip().GetCellText(0, 1); }

    static QString Word(int buffer, int line, int word)
    {
        const wchar_t* text = conBufferItemStr(&buffer, &line, &word);
        return text != nullptr ? QString::fromWCharArray(text) : QString();
    }
    static int Lines(int buffer = 0) { return conBufferLineCount(&buffer); }
    static QStringList LineWords(int line, int buffer = 0)
    {
        QStringList words;
        for (int word = 0; word < conBufferColCount(&buffer, &line); ++word)
            words << Word(buffer, line, word);
        return words;
    }
    std::pair<int, int> Cursor() const
    {
        int line = -1;
        int word = -1;
        page->ProgramView()->GetCursor(&line, &word);
        return {line, word};
    }
    void PutCursor(int line, int word)
    {
        bool redraw = true;
        page->ProgramView()->SetCursor(&line, &word, &redraw);
    }

    // The control's program folder in the user data folder.
    static fs::path ProgramFolder()
    {
        for (const auto& entry : fs::recursive_directory_iterator(std::getenv("XDG_DATA_HOME")))
            if (entry.is_directory() && entry.path().filename() == "ProgramFile" &&
                entry.path().parent_path().filename() == "0imd")
                return entry.path();
        return {};
    }
    // A listed program of the given lines, opened by the O search.
    void OpenNewProgram(int number, const std::string& lines)
    {
        const QString name = QString::asprintf("O%04d", number);
        std::ofstream(ProgramFolder() / (name.toStdString() + ".cnc")) << name.toStdString() << "\n" << lines << "%\n";
        conSysPushBackCncNum(&number);
        Type(name.toStdWString());
        page->SearchProgramNumber();
        ASSERT_EQ(ShownName(), name);
        ASSERT_TRUE(page->ProgramView()->isVisible());
    }
    // The one box the key shows after the text was typed.
    std::wstring BoxAfter(const std::wstring& typed, int key)
    {
        const auto before = boxes->requests().size();
        Type(typed);
        Press(key);
        if (boxes->requests().size() != before + 1)
            return L"(" + std::to_wstring(boxes->requests().size() - before) + L" boxes)";
        return boxes->requests().back().text;
    }
    bool Listed(int number) const { return conSysFindCNC(number) != 0; }

    std::unique_ptr<OstrelSystem> window;
    CPagePrg* page = nullptr;
};

TEST_F(ProgramEditing, EndOfBlockAfterANameCreatesTheProgramInEditOnly)
{
    ASSERT_FALSE(Listed(12));
    Type(L"O12;");
    EXPECT_TRUE(Listed(12));
    EXPECT_EQ(ShownName(), "O0012");
    EXPECT_EQ(KeyIn(), "");
    ASSERT_EQ(Lines(), 2);
    EXPECT_EQ(Word(0, 0, 0), "O0012");
    EXPECT_EQ(LineWords(0), (QStringList{"O0012", ";"}));
    EXPECT_EQ(LineWords(1), (QStringList{"%"}));
    EXPECT_TRUE(page->ProgramView()->isVisible());
    EXPECT_EQ(page->ProgramView()->Layout().lineCount, 2);
    // The new program's file holds what is shown.
    std::ifstream file(ProgramFolder() / "O0012.cnc", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "O0012\r\n%");
    EXPECT_EQ(page->DirectoryHeader().isVisible(), false);
    // The list shows it, six to a row, in the list's order.
    const int count = conSysGetCncSize();
    bool shown = false;
    for (int index = 0; index < count; ++index)
        shown = shown || page->DirectoryList().GetItemText(index / 6, index % 6) == "O0012";
    EXPECT_TRUE(shown);

    struct Case {
        const wchar_t* typed;
        const char* message;
    };
    for (const Case& c : {Case{L"O12345;", "FORMAT ERROR"}, Case{L"OO12;", "FORMAT ERROR"},
                          Case{L"O1X;", "FORMAT ERROR"}}) {
        SCOPED_TRACE(QString::fromWCharArray(c.typed).toStdString());
        window->ClearKeyInLine();
        const int before = conSysGetCncSize();
        Type(c.typed);
        EXPECT_EQ(Message(), c.message);
        EXPECT_EQ(conSysGetCncSize(), before);
    }
    EXPECT_FALSE(Listed(2345));

    window->ClearKeyInLine();
    ASSERT_TRUE(panelframe::SelectMdiMode(window.get()));
    Type(L"O13;");
    EXPECT_EQ(Message(), "WRONG MODE");
    EXPECT_FALSE(Listed(13));
}

TEST_F(ProgramEditing, InsertAndDeleteOfAProgramName)
{
    ASSERT_EQ(ShownName(), "O0001");
    Type(L"O7");
    Press(kInsert);
    EXPECT_TRUE(Listed(7));
    EXPECT_EQ(ShownName(), "O0007");
    EXPECT_TRUE(fs::exists(ProgramFolder() / "O0007.cnc"));

    // Listed already: the box, the key-in line cleared, the cursor kept.
    Type(L"O1");
    page->SearchProgramNumber();
    ASSERT_EQ(ShownName(), "O0001");
    PutCursor(2, 1);
    const auto cursor = Cursor();
    EXPECT_EQ(BoxAfter(L"O7", kInsert), L"Program O0007 exists already.");
    EXPECT_EQ(KeyIn(), "");
    EXPECT_EQ(Cursor(), cursor);
    EXPECT_EQ(Word(0, 0, 0), "O0001");
    // The page's program stays the one shown, also after ALTER with a name.
    EXPECT_EQ(page->CurrentProgram(), "O0001");
    Type(L"O7");
    Press(kAlter);
    EXPECT_EQ(page->CurrentProgram(), "O0001");
    window->ClearKeyInLine();

    // Deleting a program not shown leaves the screen as it is.
    Type(L"O7");
    Press(kDelete);
    EXPECT_FALSE(Listed(7));
    EXPECT_FALSE(fs::exists(ProgramFolder() / "O0007.cnc"));
    EXPECT_EQ(KeyIn(), "");
    EXPECT_EQ(ShownName(), "O0001");
    EXPECT_EQ(page->State().screen, ostrel::program::kProgramScreen);
    EXPECT_EQ(window->ProgramPage()->DirectoryHeader().isVisible(), false);

    // Deleting the program shown goes to the directory under "O0000".
    Type(L"O8;");
    ASSERT_EQ(ShownName(), "O0008");
    Type(L"O8");
    Press(kDelete);
    EXPECT_FALSE(Listed(8));
    EXPECT_FALSE(fs::exists(ProgramFolder() / "O0008.cnc"));
    EXPECT_EQ(ShownName(), "O0000");
    EXPECT_EQ(page->CurrentProgram(), "O0000");
    EXPECT_EQ(page->State().screen, ostrel::program::kDirectoryScreen);
    EXPECT_FALSE(page->IsProgramOpen());
    EXPECT_TRUE(page->DirectoryList().isVisible());
    EXPECT_FALSE(page->ProgramView()->isVisible());

    // With the directory shown, cursor right is INSERT: O9 is created.
    Type(L"O9");
    Press(kCursorRight);
    EXPECT_TRUE(Listed(9));
    EXPECT_EQ(ShownName(), "O0009");
}

TEST_F(ProgramEditing, DeletingWhatIsNotListedShowsABoxAndClearsTheKeyIn)
{
    EXPECT_EQ(BoxAfter(L"O4321", kDelete), L"This program is not in the program list.");
    EXPECT_EQ(KeyIn(), "");
    // Every program off the list: nothing to delete.
    while (conSysGetCncSize() > 0) {
        int first = 0;
        int number = conSysGetCncNum(&first);
        conSysDelCncNumInArray(&number);
    }
    EXPECT_EQ(BoxAfter(L"O1", kDelete), L"There is no program to delete.");
    EXPECT_EQ(KeyIn(), "");
    EXPECT_TRUE(fs::exists(ProgramFolder() / "O0001.cnc"));
}

TEST_F(ProgramEditing, WordsAreInsertedAlteredAndDeletedAtTheCursor)
{
    OpenNewProgram(21, "G01 Z5.\nM30\n");
    ASSERT_EQ(LineWords(1), (QStringList{"G01", "Z5.", ";"}));
    PutCursor(1, 0);
    Type(L"X10");
    Press(kInsert);
    EXPECT_EQ(LineWords(1), (QStringList{"G01", "X10", "Z5.", ";"}));
    EXPECT_EQ(Cursor(), std::make_pair(1, 1));
    EXPECT_EQ(KeyIn(), "");
    Type(L"Y5");
    Press(kInsert);
    EXPECT_EQ(LineWords(1), (QStringList{"G01", "X10", "Y5", "Z5.", ";"}));
    EXPECT_EQ(Cursor(), std::make_pair(1, 2));

    // ALTER replaces the cursor word and leaves the cursor on it.
    PutCursor(1, 3);
    Type(L"Z7.");
    Press(kAlter);
    EXPECT_EQ(LineWords(1), (QStringList{"G01", "X10", "Y5", "Z7.", ";"}));
    EXPECT_EQ(Cursor(), std::make_pair(1, 3));

    // DELETE on the end of block joins the next line.
    PutCursor(1, 4);
    Press(kDelete);
    EXPECT_EQ(LineWords(1), (QStringList{"G01", "X10", "Y5", "Z7.", "M30", ";"}));
    EXPECT_EQ(Cursor(), std::make_pair(1, 4));
    const wchar_t* current = page->ProgramView()->GetCurrentWord();
    EXPECT_EQ(current != nullptr ? std::wstring(current) : std::wstring(), L"M30");

    // The program-number word stays.
    PutCursor(0, 0);
    Press(kDelete);
    EXPECT_EQ(Word(0, 0, 0), "O0021");
    // The program opened by the search keeps its edits in its own file.
    std::ifstream file(ProgramFolder() / "O0021.cnc", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "O0021\r\nG01X10Y5Z7.M30\r\n%\r\n");

    // Outside EDIT and MDI the keys are refused.
    ASSERT_TRUE(panelframe::SelectJogMode(window.get()));
    for (int key : {int{kInsert}, int{kAlter}, int{kDelete}}) {
        window->MessageLine().SetCellText(QString(), 0, 0);
        Type(L"X1");
        Press(key);
        EXPECT_EQ(Message(), "WRONG MODE") << key;
        window->ClearKeyInLine();
    }
    EXPECT_EQ(LineWords(1), (QStringList{"G01", "X10", "Y5", "Z7.", "M30", ";"}));
}

TEST_F(ProgramEditing, SequenceSearchGoesForwardThenBackward)
{
    OpenNewProgram(22, "N10 G00\nN20 X1.\nN100 Y1.\nM30\n");
    ASSERT_TRUE(panelframe::SelectAutoMode(window.get()));
    ASSERT_TRUE(page->ProgramView()->isVisible());
    PutCursor(0, 0);
    // From the top: N10, then N100 (it contains N10), then back to N10.
    for (int expected : {1, 3, 1}) {
        Type(L"N10");
        page->SearchSequenceNumber();
        EXPECT_EQ(Cursor().first, expected);
        EXPECT_EQ(KeyIn(), "");
    }
    // Not found: the key-in line stays.
    Type(L"N55");
    page->SearchSequenceNumber();
    EXPECT_EQ(KeyIn(), "N55");
    EXPECT_EQ(Cursor().first, 1);
}

TEST_F(ProgramEditing, CursorDownWithOAloneOpensTheNextProgramWithoutMoving)
{
    ASSERT_EQ(ShownName(), "O0001");
    PutCursor(0, 0);
    Type(L"O");
    Press(kCursorDown);
    EXPECT_EQ(ShownName(), "O0002");
    EXPECT_EQ(Word(0, 0, 0), "O0002");
    EXPECT_EQ(Cursor().first, 0);
    // Without a name the cursor moves.
    window->ClearKeyInLine();
    Press(kCursorDown);
    EXPECT_EQ(Cursor().first, 1);
    EXPECT_EQ(ShownName(), "O0002");
}

TEST_F(ProgramEditing, FileSearchOpensByListPositionOnly)
{
    const int count = conSysGetCncSize();
    ASSERT_GE(count, 2);
    EXPECT_EQ(page->ParseNumberedInput("N0", QLatin1Char('N')), -1);
    EXPECT_EQ(page->ParseNumberedInput(QString::asprintf("N%d", count + 1), QLatin1Char('N')), -1);
    EXPECT_EQ(page->ParseNumberedInput("X1", QLatin1Char('N')), -1);
    EXPECT_EQ(page->ParseNumberedInput("N99999999999", QLatin1Char('N')), -1);

    // The menu's F.SRH armed with N0, then EXEC: nothing opens.
    ASSERT_EQ(ShownName(), "O0001");
    SoftKey(6);  // the operation menu's second page
    Type(L"N0");
    SoftKey(1);
    ASSERT_EQ(page->State().searchState, ostrel::program::kFileSearchArmed);
    SoftKey(5);
    EXPECT_EQ(ShownName(), "O0001");
    window->ClearKeyInLine();
    Type(QString::asprintf("N%d", count + 1).toStdWString());
    SoftKey(5);
    EXPECT_EQ(ShownName(), "O0001");
    // N2 opens the second listed program.
    window->ClearKeyInLine();
    Type(L"N2");
    SoftKey(5);
    int second = 1;
    EXPECT_EQ(ShownName(), QString::asprintf("O%04d", conSysGetCncNum(&second)));
    EXPECT_EQ(KeyIn(), "");
}

// A translation whose exists text holds more conversions than the one name:
// the name goes into the first, the rest is shown as written.
class ProgramEditingLanguage : public ProgramEditing {
protected:
    void SetUp() override
    {
        // A program folder like the build's, with its own English texts.
        testing_support::makeTranslatedProgramFolder(NCSIM_BIN_DIR, folder_.path(), "APP_WARNING_EXIST", "%s %s%n");
        ProgramEditing::SetUp();
        platform::setProgramFolderOverride(folder_.path());
        // A system controller on that folder; the first one is kept alive.
        conSysInitializeSysController();
        *conSysGetLanguageCode() = 1;
        // Its data folder is this test's user data folder too.
        const wchar_t* names[] = {L"Ostrel"};
        int count = 1;
        ASSERT_EQ(conCopySysData(names, &count), 1);
        conSysReadPrgNameFile();
        conSysModeSelect(0);  // EDIT, as the first one was
    }

    testing_support::TempDir folder_{"ncsim-panels-language"};
};

TEST_F(ProgramEditingLanguage, ExistsTextShowsTheNameOnceAndTheRestAsWritten)
{
    EXPECT_EQ(BoxAfter(L"O1", kInsert), L"O0001 %s%n");
    EXPECT_EQ(ShownName(), "O0001");
}

}  // namespace
