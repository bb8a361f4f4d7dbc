// The editor and the program file page over the fake controller while a
// program runs automatically (nothing is edited, opened or created), and
// the cycle start in MEM mode, which shows the program chosen in the file
// page from its first line before the run starts.
#include "system/welmarc_ids.h"
#include "welmarc_host_fixture.h"
#include "welmarc_keypad_ids.h"

#include <controllor/con.h>
#include <fakecon_panel/fake_panel_controller.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace welmarc_keys;
constexpr int kCycleStart = 602;
constexpr int kMem = 2;

class WelmarcEditRun : public WelmarcHostTest {
protected:
    WelmarcSystem& CreatePowered()
    {
        WelmarcSystem& window = Create();
        window.OnCommand(welmarc::kPowerOnButton);
        return window;
    }
    // Program 10 of three lines in the fake's program folder, listed, and
    // the file page showing it.
    static void AddProgram(WelmarcSystem& window)
    {
        const std::filesystem::path folder(fakeconProgramFolder());
        std::ofstream(folder / "O0010.cnc") << "G01 X5;\nG00 Z9;\n%\n";
        int number = 10;
        conSysPushBackCncNum(&number);
        window.FilePage().ProgramList().DeleteAllRows();
        window.FilePage().FillProgramList();
    }
    static void Open(WelmarcSystem& window, const char* name)
    {
        window.ShowPage(welmarc::Page::ProgramFile, true);
        window.FilePage().FileNameLine().SetText(QString::fromLatin1(name));
        window.OnCommand(kEnter);
    }
    static void Type(WelmarcSystem& window, const char* text)
    {
        for (const char* c = text; *c != '\0'; ++c) window.TypeChar(QLatin1Char(*c));
    }
    static bool Logged(const char* call) { return std::string(fakeconLogText()).find(call) != std::string::npos; }
    static std::pair<int, int> Cursor(WelmarcSystem& window)
    {
        int line = -1;
        int word = -1;
        window.EditorPage().ProgramView().GetCursor(&line, &word);
        return {line, word};
    }
};

TEST_F(WelmarcEditRun, NothingIsEditedWhileAProgramRuns)
{
    WelmarcSystem& window = CreatePowered();
    AddProgram(window);
    Open(window, "O10");
    ASSERT_TRUE(window.FilePage().isHidden());
    ASSERT_TRUE(window.IsEditorViewVisible());
    const QString before = QString::fromWCharArray(window.EditorPage().ProgramView().GetCurrentWord());

    fakeconSetAutoRun(1);
    fakeconClearLog();
    Type(window, "X1");
    window.OnCommand(kAlt);
    EXPECT_EQ(window.InputLine().Text(), "X1");
    window.OnCommand(kDel);
    window.OnCommand(kEnter);
    for (const char* call : {"conSysInsertEdit", "conSysReplaceEdit", "conSysDelteEdit", "conSysWriteFile"})
        EXPECT_FALSE(Logged(call)) << call;
    EXPECT_EQ(QString::fromWCharArray(window.EditorPage().ProgramView().GetCurrentWord()), before);

    // Once the run is over the same key edits and saves.
    fakeconSetAutoRun(0);
    Type(window, "X1");
    window.OnCommand(kAlt);
    EXPECT_TRUE(Logged("conSysReplaceEdit(\"X1\""));
    EXPECT_TRUE(Logged("conSysWriteFile(\"O0010\", 0)"));
}

TEST_F(WelmarcEditRun, NothingIsOpenedOrCreatedWhileAProgramRuns)
{
    WelmarcSystem& window = CreatePowered();
    AddProgram(window);
    fakeconSetAutoRun(1);
    fakeconClearLog();
    Open(window, "O10");
    Open(window, "O11");
    EXPECT_FALSE(Logged("conSysOpenFile"));
    EXPECT_FALSE(Logged("conSysCreatCode"));
    EXPECT_FALSE(window.FilePage().isHidden());
    EXPECT_FALSE(window.IsEditorViewVisible());
    EXPECT_TRUE(window.FilePage().ProgramName().isEmpty());
}

TEST_F(WelmarcEditRun, MemCycleStartRunsTheChosenProgramFromItsFirstLine)
{
    WelmarcSystem& window = CreatePowered();
    AddProgram(window);
    // Automatic machining, its program choice, the disk program: the file
    // page chooses the program to run.
    for (int press = 0; press < 3; ++press) window.PressSoftKey(0);
    ASSERT_FALSE(window.FilePage().isHidden());
    Open(window, "O10");
    ASSERT_NE(window.StoredProgram(), nullptr);
    EXPECT_EQ(window.SoftKeys().State().CurrentFileName, "O0010");
    EXPECT_TRUE(window.EditorRunMode());

    int line = 2;
    int word = 0;
    bool redraw = true;
    window.EditorPage().ProgramView().SetCursor(&line, &word, &redraw);
    fakeconSetMode(kMem);
    fakeconClearLog();
    window.OnCommand(kCycleStart);
    EXPECT_TRUE(Logged("conOnCycStart"));
    EXPECT_EQ(Cursor(window), std::make_pair(0, 0));
    EXPECT_TRUE(window.EditorPage().ProgramView().IsLineMode());
    EXPECT_EQ(QString::fromWCharArray(window.EditorPage().ProgramView().GetCurrentWord()), "O0010");
}

}  // namespace
