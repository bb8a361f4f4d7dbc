// The program editor page and the window's program services over the real
// controller in a fresh user data folder: word edits that reach the
// program's file at once, an empty input that changes nothing, the cursor
// keys with the word limit, the program text notifications, the reload,
// what the exports ask, and the screen's black ground.
#include "welmarc_keypad_ids.h"
#include "welmarc_program_fixture.h"

#include <panelframe/import_program.h>

#include <controllor/messages.h>
#include <platform/message.h>

#include <gmock/gmock.h>

#include <QImage>

namespace {

namespace fs = std::filesystem;

using namespace welmarc_keys;

class WelmarcEdit : public WelmarcProgramFixture {
protected:
    void SetUp() override
    {
        WelmarcProgramFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the program would be added to a half-built fixture.
        if (HasFatalFailure()) return;
        AddProgram(10, "O0010\nN10 G01 X5 Y5 Z1;\nG00 Z9;\n%\n");
        OpenInEditor("O0010");
    }
    void Type(const char* text)
    {
        for (const char* c = text; *c != '\0'; ++c) window->TypeChar(QLatin1Char(*c));
    }
    // SetCursor takes addresses, so the by-value parameters serve as its storage and anything it
    // writes back is dropped here.
    void PutCursor(int line, int word)
    {
        bool redraw = true;
        View().SetCursor(&line, &word, &redraw);
    }
    // Both numbers start at -1, so a GetCursor that leaves them alone can't be mistaken for a
    // cursor at (0, 0).
    std::pair<int, int> Cursor()
    {
        int line = -1;
        int word = -1;
        View().GetCursor(&line, &word);
        return {line, word};
    }
    static Path File() { return ProgramFile("O0010"); }
    // The file removed, so that any write shows as the file coming back.
    static void RemoveFile() { ASSERT_TRUE(fs::remove(File())); }
};

TEST_F(WelmarcEdit, TheEditorShowsTheOpenedProgram)
{
    EXPECT_TRUE(window->IsEditorViewVisible());
    EXPECT_EQ(Word(1, 1), "G01");
    EXPECT_EQ(Cursor(), std::make_pair(0, 0));
    EXPECT_EQ(View().geometry(), QRect(0, 0, static_cast<int>(PluginMetrics().screenWidth * 0.8),
                                       PluginMetrics().pageHeight));
    EXPECT_EQ(window->EditorPage().EditorFont().weight(), QFont::DemiBold);
}

TEST_F(WelmarcEdit, EmptyInputInsertsAndReplacesNothing)
{
    PutCursor(1, 1);
    // With the input line empty, Enter has nothing to insert and Alt nothing to replace with. The
    // file staying away shows that the keys don't even save the unchanged text.
    RemoveFile();
    Enter();
    Key(kAlt);
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_EQ(Word(1, 1), "G01");
    EXPECT_EQ(Word(1, 2), "X5");
}

TEST_F(WelmarcEdit, EveryEditIsWrittenToTheFileAtOnce)
{
    struct Case {
        const char* typed;
        int key;
        int cursorWord;
        int checkedWord;
        const char* expected;  // the checked word of line 1 after the edit
        const char* inFile;
        const char* goneFromFile;
    };
    // The cases build on each other and must keep their order. Inserting X10 after G01 moves Y5
    // from word 3 to word 4, where the second case replaces it. Deleting word 2 then takes X10 out
    // again, and X5 moves back into its place.
    const Case cases[] = {
        {"X10", kEnter, 1, 2, "X10", "X10", nullptr},  // inserted after G01
        {"Y7", kAlt, 4, 4, "Y7", "Y7", "Y5"},       // replaces Y5
        {"", kDel, 2, 2, "X5", nullptr, "X10"},     // deletes X10
    };
    for (const Case& edit : cases) {
        SCOPED_TRACE(edit.key);
        PutCursor(1, edit.cursorWord);
        // Removing the file before each edit means that the text read below was written by this
        // edit and not by an earlier one.
        RemoveFile();
        // For the delete case this types nothing, so Del meets an empty input line and works on
        // the word under the cursor.
        Type(edit.typed);
        Key(edit.key);
        EXPECT_EQ(Word(1, edit.checkedWord), edit.expected);
        // Fatal, because the file is read next and the text checks mean nothing without it.
        ASSERT_TRUE(fs::exists(File()));
        const std::string text = FileText(File());
        if (edit.inFile) {
            EXPECT_NE(text.find(edit.inFile), std::string::npos) << text;
        }
        // The search covers the whole file, so the string must not occur elsewhere in it: O0010
        // and N10 contain 10 but not X10.
        if (edit.goneFromFile) {
            EXPECT_EQ(text.find(edit.goneFromFile), std::string::npos) << text;
        }
        EXPECT_TRUE(window->InputLine().Text().isEmpty());
        EXPECT_EQ(Cursor().first, 1);
    }
    EXPECT_EQ(Word(1, 1), "G01");
    EXPECT_EQ(Word(1, 2), "X5");
    EXPECT_EQ(Word(1, 3), "Y7");
}

TEST_F(WelmarcEdit, UpAndDownKeepTheWordInsideTheLine)
{
    // Line 1 is longer than line 2 ("G00 Z9;").
    const int shortLast = View().Layout().WordCount(2) - 1;
    ASSERT_GT(View().Layout().WordCount(1) - 1, shortLast);
    PutCursor(1, 4);
    Key(kDown);
    EXPECT_EQ(Cursor(), std::make_pair(2, shortLast));
    // Going up keeps the limited word; the view does not return to word 4, where the cursor stood
    // before.
    Key(kUp);
    EXPECT_EQ(Cursor(), std::make_pair(1, shortLast));
    PutCursor(1, 1);
    Key(kDown);
    EXPECT_EQ(Cursor(), std::make_pair(2, 1));

    const int last = View().Layout().lineCount - 1;
    PutCursor(last, 0);
    Key(kDown);
    EXPECT_EQ(Cursor(), std::make_pair(last, 0));
    PutCursor(0, 0);
    Key(kUp);
    EXPECT_EQ(Cursor(), std::make_pair(0, 0));

    // While the view follows a run the keys leave it alone.
    window->SetEditorRunMode(true);
    Key(kDown);
    EXPECT_EQ(Cursor(), std::make_pair(0, 0));
}

TEST_F(WelmarcEdit, ProgramTextNotificationShowsTheProgramFromItsFirstLine)
{
    // The cursor starts away from the origin, so finding it at (0, 0) afterwards proves that the
    // notification moved it.
    PutCursor(2, 1);
    window->SetEditorRunMode(true);
    int buffer = 0;
    // The text pointer of buffer 0 travels in WPARAM. The checks that follow rely on the message
    // being handled before SendMessage returns.
    platform::SendMessage(window->Handle(), WM_CON_PROGRAM_TEXT, reinterpret_cast<WPARAM>(conSysGetCode(&buffer)), 0);
    EXPECT_EQ(Cursor(), std::make_pair(0, 0));
    EXPECT_EQ(View().ScrollOffset(), 0);
    EXPECT_EQ(QString::fromWCharArray(View().GetCurrentWord()), "O0010");
    EXPECT_TRUE(View().IsLineMode());
    // The run's current line moves the cursor there.
    platform::SendMessage(window->Handle(), WM_CON_CURRENT_LINE, 2, 0);
    // The 2 sent in the message is a line index counted from 0, as in the view, and the cursor
    // goes to the first word of that line.
    EXPECT_EQ(Cursor(), std::make_pair(2, 0));
}

TEST_F(WelmarcEdit, ReloadTakesBufferZeroAndEndsTheRunMode)
{
    // Run mode and a cursor away from the start give the reload two things to undo.
    window->SetEditorRunMode(true);
    PutCursor(2, 1);
    window->ReloadProgramText();
    EXPECT_FALSE(window->EditorRunMode());
    EXPECT_FALSE(View().IsLineMode());
    EXPECT_EQ(Cursor(), std::make_pair(0, 0));
    int buffer = 0;
    EXPECT_EQ(View().Layout().lineCount, conBufferLineCount(&buffer));
    // The program has four lines: its name, two blocks and the percent sign. Without this floor,
    // two line counts of 0 would also pass as equal.
    EXPECT_GE(View().Layout().lineCount, 4);
}

TEST_F(WelmarcEdit, ExportsSeeTheEditorAndItsProgram)
{
    EXPECT_EQ(window->GetProgramView(), &View());
    EXPECT_TRUE(window->IsProgramOpenForEdit());
    std::wstring path, name;
    window->GetCurrentProgram(path, name);
    EXPECT_EQ(name, L"O0010");
    // The path is the bare program name, with no folder and no extension.
    EXPECT_EQ(path, L"O0010");
    // Hiding the editor page is enough for the answer to change; no program is closed or deleted
    // here.
    window->ShowPage(welmarc::Page::Editor, false);
    EXPECT_FALSE(window->IsProgramOpenForEdit());
}

TEST_F(WelmarcEdit, ImportReplacesTheOpenProgramAndSavesIt)
{
    testing_support::TempDir folder{"welmarc-import"};
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the import reads it.
    std::ofstream(folder.path() / "part.nc") << "G01 X7;\n%\n";
    const std::wstring path = (folder.path() / "part.nc").wstring();
    panelframe::ImportProgramIntoEditor(*window, path.c_str(), L"part.nc");
    EXPECT_THAT(Boxes(), testing::IsEmpty());
    EXPECT_EQ(Word(0, 0), "O0010");
    EXPECT_EQ(Word(1, 1), "X7");
    int buffer = 0;
    EXPECT_EQ(View().Layout().lineCount, conBufferLineCount(&buffer));
    EXPECT_NE(FileText(File()).find("X7"), std::string::npos);
    EXPECT_EQ(Dialog().ProgramName(), "O0010");
}

TEST_F(WelmarcEdit, ProgramChoiceListsOpenBelowTheCommandStrip)
{
    window->ShowRunProgramChoice();
    CWelmarcMenu& run = window->Menu(static_cast<int>(welmarc::MenuWindow::ProgramChoice));
    EXPECT_FALSE(run.isHidden());
    EXPECT_EQ(run.ItemCount(), 2);
    EXPECT_EQ(run.SelectedIndex(), 0);
    EXPECT_EQ(run.width(), static_cast<int>(PluginMetrics().screenWidth * 0.45));
    // The second choice is a menu window of its own with its own width, 40 % of the screen against
    // 45 % for the first.
    window->ShowEditProgramChoice();
    CWelmarcMenu& edit = window->Menu(static_cast<int>(welmarc::MenuWindow::EditProgram));
    EXPECT_FALSE(edit.isHidden());
    EXPECT_EQ(edit.ItemCount(), 2);
    EXPECT_EQ(edit.width(), static_cast<int>(PluginMetrics().screenWidth * 0.4));
}

TEST_F(WelmarcEdit, TheScreenIsBlackWithoutItsPages)
{
    // With the power off no page should cover the screen, so the picture shows its bare ground.
    window->OnCommand(welmarc::kPowerOffButton);
    const QImage image = window->grab().toImage();
    const WelmarcMetrics& metrics = PluginMetrics();
    // Two opposite corners are sampled 3 pixels inside the screen. The pixel at (1, 1) lies on the
    // panel around it and must keep its own colour, so a window painted black all over would fail.
    EXPECT_EQ(image.pixelColor(metrics.screenLeft + 3, metrics.screenTop + 3), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(metrics.screenLeft + metrics.screenWidth - 3, metrics.screenTop + metrics.screenHeight - 3),
              QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(1, 1), QColor(0x40, 0x51, 0x61));
}

}  // namespace
