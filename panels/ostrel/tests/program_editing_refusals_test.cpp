// Program editing on the PROGRAM page over the fake controller: what the
// page refuses before it asks the controller anything, and the order of the
// controller calls that delete a program.
#include "system_window_fixture.h"

#include "keypad/mdi_keys.h"
#include "pages/program_messages.h"
#include "pages/program_page.h"

#include <panelframe/bitmap_button_ex.h>
#include <platform/notifier.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using namespace ostrel::keypad;
using ostrel::program::FillProgramName;

// The name replaces the first %s, %ls or %S. A %% is passed over as a pair, so the s behind it is
// not taken for a conversion, and other conversions stay as written.
TEST(ProgramEditingTexts, TheNameFillsTheFirstTextConversionOnly)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {L"Program %s exists.", L"Program O0007 exists."},
        {L"%s %s%n", L"O0007 %s%n"},
        {L"%d%% of %ls", L"%d%% of O0007"},
        {L"%S!", L"O0007!"},
        {L"no name", L"no name"},
        {L"", L""},
        {L"%", L"%"},
        {L"%%s then %s", L"%%s then O0007"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FillProgramName(c.text, L"O0007"), c.shown) << std::wstring(c.text).size();
    // Cut at 99 characters, also when the name would run past them.
    EXPECT_EQ(FillProgramName(std::wstring(120, L'a'), L"O1").size(), 99u);
    // 97 characters leave room for two more, so the name is cut to "O0".
    EXPECT_EQ(FillProgramName(std::wstring(97, L'a') + L"%s", L"O0007"), std::wstring(97, L'a') + L"O0");
}

// Every test starts in EDIT with O0007 open in the program view. Keys are clicked on the keypad,
// message boxes are recorded instead of shown, and the fake controller's log tells which calls a
// key led to.
class ProgramEditingRefusals : public SystemWindowTest {
protected:
    void SetUp() override
    {
        SystemWindowTest::SetUp();
        // The recorder goes in before the window is powered on, so it also catches a box shown
        // during the start.
        previous = platform::installNotifier(boxes);
        // The program has to be stored, listed and marked as last opened before the power comes
        // on, since that is the one the page then shows.
        StoreProgram(7, "O0007\nN10 G01 X1.\nN20 M30\n%\n");
        PowerOn();
        Mode(0);
        Press(kProg);
        ASSERT_TRUE(Page().ProgramView()->isVisible());
    }
    void TearDown() override
    {
        platform::installNotifier(previous);
        SystemWindowTest::TearDown();
    }

    CPagePrg& Page() { return *window->ProgramPage(); }
    void Mode(int mode)
    {
        // The fake controller and the window are told separately; setting only one would leave
        // them in different modes.
        fakeconSetMode(mode);
        window->OnModeChanged(&mode);
    }
    void Press(int key)
    {
        CBitmapButtonEx* button = window->KeypadKey(key);
        ASSERT_NE(button, nullptr) << key;
        button->click();
    }
    // The line's text set as a whole: typing keeps it within the limit,
    // the page holds without that.
    void SetKeyIn(const QString& text) { window->GetKeyInLine()->SetText(QStringLiteral(">") + text + QStringLiteral("_")); }
    QString Typed() const
    {
        QString text;
        window->GetKeyInLine()->GetInput(text);
        return text;
    }
    QString Message() const { return window->MessageLine().GetCellText(0, 0); }
    static void StoreProgram(int number, const std::string& text)
    {
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // its number enters the list.
        std::ofstream(ProgramFile(number)) << text;
        conSysPushBackCncNum(&number);
        conSysSetLastOpenedCNC(number);
    }
    static fs::path ProgramFile(int number)
    {
        char name[16];
        // Program 7 becomes O0007.cnc. A ten-digit number still fits: 1 + 10 + 4 characters and
        // the end mark make 16.
        std::snprintf(name, sizeof name, "O%04d.cnc", number);
        return fs::path(fakeconProgramFolder()) / name;
    }
    static long IndexOf(const std::string& function)
    {
        const auto lines = Log();
        // The opening bracket is part of the match, so a function whose name merely begins the
        // same way is not taken for this one. The result is the position of the first call, or -1.
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind(function + "(", 0) == 0)
                return static_cast<long>(i);
        return -1;
    }

    std::shared_ptr<platform::RecordingNotifier> boxes = std::make_shared<platform::RecordingNotifier>();
    std::shared_ptr<platform::Notifier> previous;
};

TEST_F(ProgramEditingRefusals, KeysOutsideEditAndMdiAskNothingOfTheController)
{
    Mode(6);  // JOG
    for (int key : {int{kInsert}, int{kAlter}, int{kDelete}}) {
        SetKeyIn("X5");
        // The line is blanked before each key, or the message left by the key before would satisfy
        // the check.
        window->MessageLine().SetCellText(QString(), 0, 0);
        fakeconClearLog();
        Press(key);
        EXPECT_EQ(Message(), "WRONG MODE") << key;
        for (const char* edit : {"conSysInsertEdit", "conSysReplaceEdit", "conSysDelteEdit", "conSysIsValidPrgName"})
            EXPECT_EQ(CallsOf(edit), 0) << key << " " << edit;
    }
}

TEST_F(ProgramEditingRefusals, KeyInTextPastTheControllersLimitIsAFormatError)
{
    // The limit itself is still accepted, and one character more is refused. Both sides are tested
    // with the same text.
    const QString longest(ostrel::program::kMaxKeyInText, QLatin1Char('X'));
    for (int key : {int{kInsert}, int{kAlter}, int{kDelete}}) {
        SCOPED_TRACE(key);
        SetKeyIn(longest + QLatin1Char('1'));
        window->MessageLine().SetCellText(QString(), 0, 0);
        fakeconClearLog();
        Press(key);
        EXPECT_EQ(Message(), "FORMAT ERROR");
        // The list also holds calls that only look something up, because the length has to be
        // checked before the controller is asked anything.
        for (const char* call : {"conSysInsertEdit", "conSysReplaceEdit", "conSysDelteEdit", "conSysIsValidPrgName",
                                 "conGetCodeTip", "conSysFindCNC"})
            EXPECT_EQ(CallsOf(call), 0) << call;
        EXPECT_EQ(window->ProgramPage()->CurrentProgram(), "O0007");
    }
    // The longest text the controller takes is inserted.
    SetKeyIn(longest);
    fakeconClearLog();
    Press(kInsert);
    EXPECT_EQ(CallsOf("conSysInsertEdit"), 1);
    // A text past the limit asks for no tip.
    SetKeyIn(longest + QLatin1Char('1'));
    fakeconClearLog();
    Page().ShowInputTip();
    EXPECT_EQ(CallsOf("conGetCodeTip"), 0);
}

TEST_F(ProgramEditingRefusals, TheListLosesAProgramOnlyAfterItsFile)
{
    StoreProgram(8, "O0008\n%\n");
    SetKeyIn("O8");
    fakeconClearLog();
    Press(kDelete);
    EXPECT_FALSE(fs::exists(ProgramFile(8)));
    EXPECT_EQ(conSysFindCNC(8), 0);
    // A missing call gives -1, which would pass the comparison below, so the delete call has to be
    // found first.
    ASSERT_GE(IndexOf("conSysDeleteCNCFile"), 0);
    EXPECT_LT(IndexOf("conSysDeleteCNCFile"), IndexOf("conSysDelCncNumInArray"));

    // A file that cannot go: a folder with something in it stands in its
    // place. The program stays listed and the box says so.
    StoreProgram(9, "");
    fs::remove(ProgramFile(9));
    // A folder that is not empty cannot be removed as a file, so the delete fails while number 9
    // is still in the list.
    fs::create_directory(ProgramFile(9));
    std::ofstream(ProgramFile(9) / "keep") << "x";
    SetKeyIn("O9");
    fakeconClearLog();
    Press(kDelete);
    EXPECT_EQ(conSysFindCNC(9), 1);
    EXPECT_EQ(CallsOf("conSysDelCncNumInArray"), 0);
    // Calling back() on an empty list is undefined, so the test stops here if no box was recorded.
    ASSERT_FALSE(boxes->requests().empty());
    EXPECT_EQ(boxes->requests().back().text, L"APP_WARNING_DELETEFAILED");
    EXPECT_EQ(Typed(), "");
    // The folder still holds a file, so a plain remove would throw.
    fs::remove_all(ProgramFile(9));
}

TEST_F(ProgramEditingRefusals, SequenceSearchSetsTheStartLine)
{
    Mode(2);  // MEM
    Press(kProg);
    ASSERT_TRUE(Page().ProgramView()->isVisible());
    // M30 does stand in the program, so only its first letter keeps the search from starting.
    SetKeyIn("M30");
    fakeconClearLog();
    Page().SearchSequenceNumber();  // not an N word: nothing
    EXPECT_EQ(CallsOf("conSysSetStartLine"), 0);
    SetKeyIn("N20");
    fakeconClearLog();
    Page().SearchSequenceNumber();
    EXPECT_TRUE(Logged("conSysSetStartLine(2)"));
    EXPECT_EQ(Typed(), "");
}

}  // namespace
