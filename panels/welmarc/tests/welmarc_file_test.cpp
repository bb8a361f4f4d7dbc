// The program file page over the real controller in a fresh user data
// folder: the list six names a row, opening and creating by short names
// (always as the four-digit program), deleting the program named in the
// confirmation, refusals, focus and cursor keys, search, and the page as a
// window of its own over the screen.
#include "welmarc_keypad_ids.h"
#include "welmarc_program_fixture.h"

#include <panelframe/gdi.h>

#include <gmock/gmock.h>

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

namespace fs = std::filesystem;

using namespace welmarc_keys;

// The box text for a name that is not a program name, expected both when opening and when
// deleting.
const std::wstring kBadName = L"输入模式错误!";

// No program is opened beforehand; the tests begin with O0001 and O0002 listed. Name writes
// straight into the name line whatever has the focus, while Type goes through the window and
// reaches the line that has it.
class WelmarcFile : public WelmarcProgramFixture {
protected:
    void Name(const char* text) { Dialog().FileNameLine().SetText(QString::fromUtf8(text)); }
    QString NameLine() { return Dialog().FileNameLine().Text(); }
    void Type(const char* text)
    {
        for (const char* c = text; *c != '\0'; ++c) window->TypeChar(QLatin1Char(*c));
    }
    // Sets the soft key state under which Enter on the page deletes the named program instead of
    // opening it.
    void DeleteMode() { window->SoftKeys().State().DeleteFile = 1; }
    bool EditorShown() { return !window->EditorPage().isHidden(); }
};

TEST_F(WelmarcFile, StartsWithTheControllersProgramsAndTheFirstName)
{
    // The page has not been shown yet, so the list and the name line must already be filled at
    // creation. Unused cells of the row are empty.
    EXPECT_EQ(Row(0), QStringList({"O0001", "O0002", "", "", "", ""}));
    EXPECT_EQ(Dialog().ProgramList().GetItemCount(), 1);
    EXPECT_EQ(NameLine(), "O0001");
    EXPECT_EQ(Dialog().Focus(), 0);
    EXPECT_TRUE(Dialog().ProgramName().isEmpty());
    EXPECT_TRUE(Dialog().isHidden());

    // Laid out from the screen metrics: the page fills the screen less
    // 6 % of its width and 22 % of its height on each side.
    const WelmarcMetrics& metrics = PluginMetrics();
    // Each margin is cut to whole pixels before it is doubled, and the test has to round in the
    // same order. A width of 640 would give a margin of 38.4, cut to 38, and a page 564 wide.
    const int d = metrics.screenWidth - 2 * static_cast<int>(metrics.screenWidth * 0.06);
    const int b = metrics.screenHeight - 2 * static_cast<int>(metrics.screenHeight * 0.22);
    const int r = metrics.rowHeight;
    const int m = static_cast<int>(d * 0.05);
    EXPECT_EQ(Dialog().size(), QSize(d, b));
    EXPECT_EQ(Dialog().Title().geometry(), QRect(0, 0, d, r));
    EXPECT_EQ(Dialog().ProgramList().geometry().left(), m);
    EXPECT_EQ(Dialog().ProgramList().size(), QSize(d - 2 * m, b - 5 * r));
    EXPECT_EQ(Dialog().ProgramList().columnWidth(5), (d - 2 * m) / 6);
    // Qt's bottom() is top plus height minus 1, hence the 1 added to reach the first pixel below
    // the name line.
    EXPECT_EQ(Dialog().OpenButton().geometry().top(), Dialog().FileNameLine().geometry().bottom() + 1 +
                                                          static_cast<int>(b * 0.02));
}

TEST_F(WelmarcFile, SevenProgramsFillTwoRows)
{
    // Programs 3 to 7 join the two already there, so six fill row 0 and the seventh opens row 1.
    for (int number = 3; number <= 7; ++number) AddProgram(number, "%\n");
    ShowDialog();
    ASSERT_EQ(Dialog().ProgramList().GetItemCount(), 2);
    EXPECT_EQ(Row(0), QStringList({"O0001", "O0002", "O0003", "O0004", "O0005", "O0006"}));
    EXPECT_EQ(Row(1), QStringList({"O0007", "", "", "", "", ""}));
}

TEST_F(WelmarcFile, ShortNameOpensTheListedProgram)
{
    AddProgram(12, "O0012\nG01 X5;\n%\n");
    ShowDialog();
    Name("O12");
    Enter();
    EXPECT_TRUE(Dialog().isHidden());
    EXPECT_TRUE(EditorShown());
    EXPECT_TRUE(window->CoordinatePage().isHidden());
    EXPECT_EQ(Dialog().ProgramName(), "O0012");
    EXPECT_EQ(Word(1, 0), "G01");
    EXPECT_EQ(QString::fromWCharArray(View().GetCurrentWord()), "O0012");
    std::wstring path, name;
    window->GetCurrentProgram(path, name);
    EXPECT_EQ(path, L"O0012");
    EXPECT_EQ(name, L"O0012");
    // The short name must be widened before it reaches the disk, or a second file would stand
    // beside O0012.
    EXPECT_FALSE(fs::exists(ProgramFolder() / "O12.cnc"));
}

TEST_F(WelmarcFile, ShortNameCreatesTheFourDigitProgram)
{
    ShowDialog();
    Name("O12");
    Enter();
    EXPECT_TRUE(fs::exists(ProgramFile("O0012")));
    EXPECT_FALSE(fs::exists(ProgramFolder() / "O12.cnc"));
    EXPECT_TRUE(Listed(12));
    EXPECT_EQ(Row(0), QStringList({"O0001", "O0002", "O0012", "", "", ""}));
    EXPECT_EQ(Dialog().ProgramName(), "O0012");
    // Creating leaves the name line empty, while the program name keeps the four-digit form for
    // later saves.
    EXPECT_TRUE(NameLine().isEmpty());
    EXPECT_TRUE(Dialog().isHidden());
    EXPECT_TRUE(EditorShown());
    EXPECT_EQ(Word(0, 0), "O0012");

    // Created again under the same short name, it is opened, not doubled.
    ShowDialog();
    Name("O0012");
    Enter();
    // Three programs are the two from the start and O0012. A fourth would mean that the second
    // Enter had created it again.
    EXPECT_EQ(conSysGetCncSize(), 3);
}

TEST_F(WelmarcFile, NamesOfNoProgramAreRefused)
{
    ShowDialog();
    // Each name breaks one rule: five digits, a wrong letter, no digits, and a letter after the
    // digit. The page stays up after each refusal, so the next name can be tried at once.
    for (const char* name : {"O12345", "X12", "O", "O1A"}) {
        Name(name);
        Enter();
        EXPECT_FALSE(Dialog().isHidden()) << name;
    }
    EXPECT_THAT(Boxes(), ElementsAre(kBadName, kBadName, kBadName, kBadName));
    EXPECT_EQ(conSysGetCncSize(), 2);
    EXPECT_FALSE(fs::exists(ProgramFolder() / "O12345.cnc"));
    EXPECT_FALSE(EditorShown());
}

TEST_F(WelmarcFile, DeleteConfirmsAndDeletesTheTypedProgram)
{
    AddProgram(3, "O0003\n%\n");
    AddProgram(5, "O0005\n%\n");
    ShowDialog();
    DeleteMode();
    // The list cursor stands on O0003 while O5 is typed, so the test can tell which of the two is
    // deleted. The name is set afterwards because moving the list cursor can fill the name line.
    Dialog().ProgramList().SetCurrentCell(0, 2);
    Name("O5");
    // The answer must be in place before Enter, since the question is asked while that key is
    // being handled.
    boxes->setAnswer(platform::BoxAnswer::Yes);
    Enter();
    // Fatal, because the next lines index the first request.
    ASSERT_EQ(boxes->requests().size(), 1u);
    EXPECT_EQ(boxes->requests()[0].text, L"确实要删除文件O0005吗?(Y/N)");
    EXPECT_EQ(boxes->requests()[0].buttons, platform::BoxButtons::YesNo);
    EXPECT_FALSE(Listed(5));
    EXPECT_FALSE(fs::exists(ProgramFile("O0005")));
    EXPECT_TRUE(Listed(3));
    EXPECT_TRUE(fs::exists(ProgramFile("O0003")));
    EXPECT_EQ(Row(0), QStringList({"O0001", "O0002", "O0003", "", "", ""}));
    // After a deletion the name line goes back to the first listed program and the page stays open
    // for another.
    EXPECT_EQ(NameLine(), "O0001");
    EXPECT_FALSE(Dialog().isHidden());
}

TEST_F(WelmarcFile, DeleteAnsweredNoChangesNothing)
{
    AddProgram(3, "O0003\n%\n");
    ShowDialog();
    DeleteMode();
    Name("O3");
    boxes->setAnswer(platform::BoxAnswer::No);
    Enter();
    EXPECT_EQ(boxes->requests().size(), 1u);
    EXPECT_TRUE(Listed(3));
    EXPECT_TRUE(fs::exists(ProgramFile("O0003")));
    EXPECT_EQ(Row(0), QStringList({"O0001", "O0002", "O0003", "", "", ""}));
    // After No the typed name stays as it was; a completed deletion would have put O0001 there.
    EXPECT_EQ(NameLine(), "O3");
}

TEST_F(WelmarcFile, DeletingTheOpenProgramLeavesNoNameToSaveUnder)
{
    AddProgram(3, "O0003\nG01 X1;\n%\n");
    OpenInEditor("O0003");
    ShowDialog();
    DeleteMode();
    Name("O3");
    boxes->setAnswer(platform::BoxAnswer::Yes);
    Enter();
    // The program being edited has lost its file, so its name must go too. Otherwise a later save
    // could write O0003 back to the disk.
    EXPECT_TRUE(Dialog().ProgramName().isEmpty());
    std::wstring path, name;
    window->GetCurrentProgram(path, name);
    EXPECT_TRUE(name.empty());
    EXPECT_FALSE(fs::exists(ProgramFile("O0003")));
}

TEST_F(WelmarcFile, DeleteModeReportsWhatCannotBeDeleted)
{
    ShowDialog();
    DeleteMode();
    // O9 is a proper name but not listed, while X9 and the empty line are no names at all. This
    // gives the first three messages in order, and no confirmation is asked for any of them.
    Name("O9");
    Enter();
    Name("X9");
    Enter();
    Name("");
    Enter();
    // Takes both numbers out of the controller's list but leaves their files on disk. O1 then
    // meets an empty list, which has its own message, and the file of O0001 must survive.
    for (int number : {1, 2}) ASSERT_EQ(conSysDelCncNumInArray(&number), 1);
    Name("O1");
    Enter();
    EXPECT_THAT(Boxes(), ElementsAre(L"无你要删除的程序!", kBadName, kBadName, L"列表中无程序!"));
    EXPECT_FALSE(Dialog().isHidden());
    EXPECT_TRUE(fs::exists(ProgramFile("O0001")));
}

TEST_F(WelmarcFile, EnterOnCancelOnlyHides)
{
    ShowDialog();
    // Focus 3 is the cancel button. O12 would be created by an ordinary Enter, so its absence
    // shows that the name line was ignored.
    Dialog().ApplyFocus(3);
    Name("O12");
    Enter();
    EXPECT_TRUE(Dialog().isHidden());
    EXPECT_FALSE(EditorShown());
    EXPECT_FALSE(Listed(12));
    EXPECT_FALSE(fs::exists(ProgramFile("O0012")));
    EXPECT_TRUE(Dialog().ProgramName().isEmpty());
    EXPECT_THAT(Boxes(), IsEmpty());
}

TEST_F(WelmarcFile, ListedProgramWithoutItsFileStaysClosed)
{
    OpenInEditor("O0001");
    // The number is put in the controller's list without a file behind it, so O9 passes as listed
    // and fails on opening.
    int missing = 9;
    conSysPushBackCncNum(&missing);
    ShowDialog();
    Name("O9");
    Enter();
    EXPECT_FALSE(Dialog().isHidden());
    EXPECT_EQ(NameLine(), "O9");
    // The failed opening must not disturb the program already in the editor: its name and text
    // stay O0001, and no empty O0009 file is made.
    EXPECT_EQ(Dialog().ProgramName(), "O0001");
    EXPECT_EQ(Word(0, 0), "O0001");
    EXPECT_FALSE(fs::exists(ProgramFile("O0009")));
    EXPECT_EQ(Boxes().size(), 1u);
}

// The focus runs from 0, the list, through 1, the name line, 2, open, 3, cancel, and 4, search,
// then back to 0. At each stop the previous mark, a blinking caret or a blue button, must be gone.
TEST_F(WelmarcFile, TabWalksTheFocusAndReturnsToTheList)
{
    ShowDialog();
    const auto highlighted = [](CBaseStatic& caption) { return caption.BackgroundColor() == RGB(0, 0, 255); };
    Key(kTab);
    EXPECT_EQ(Dialog().Focus(), 1);
    EXPECT_TRUE(Dialog().FileNameLine().IsBlinking());
    EXPECT_EQ(NameLine(), "O0001");
    Key(kTab);
    EXPECT_EQ(Dialog().Focus(), 2);
    EXPECT_TRUE(highlighted(Dialog().OpenButton()));
    EXPECT_FALSE(Dialog().FileNameLine().IsBlinking());
    Key(kTab);
    EXPECT_EQ(Dialog().Focus(), 3);
    EXPECT_TRUE(highlighted(Dialog().CancelButton()));
    EXPECT_FALSE(highlighted(Dialog().OpenButton()));
    Key(kTab);
    EXPECT_EQ(Dialog().Focus(), 4);
    EXPECT_TRUE(Dialog().SearchLine().IsBlinking());
    EXPECT_FALSE(highlighted(Dialog().CancelButton()));
    Key(kTab);
    EXPECT_EQ(Dialog().Focus(), 0);
    EXPECT_FALSE(Dialog().SearchLine().IsBlinking());
    EXPECT_EQ(NameLine(), "O0001");
}

TEST_F(WelmarcFile, CursorKeysMoveTheListAndTheLines)
{
    ShowDialog();
    Key(kRight);
    EXPECT_EQ(NameLine(), "O0002");
    // The two programs share one row, so Up and Down have no other row to go to and the cursor
    // stays in row 0.
    Key(kUp);
    Key(kDown);
    EXPECT_EQ(Dialog().ProgramList().GetCurrentRow(), 0);
    Key(kLeft);
    // The first Left returns to column 0; the second finds no column before it and changes
    // nothing.
    Key(kLeft);
    EXPECT_EQ(Dialog().ProgramList().GetCurrentColumn(), 0);
    EXPECT_EQ(NameLine(), "O0001");

    // In the name line they move its caret, and the list stays.
    Key(kTab);
    Key(kLeft);
    Key(kLeft);
    // O0001 has five characters and the caret starts behind the last one, so two steps left put it
    // at 3 and one step right at 4.
    EXPECT_EQ(Dialog().FileNameLine().Caret(), 3);
    Key(kRight);
    EXPECT_EQ(Dialog().FileNameLine().Caret(), 4);
    EXPECT_EQ(Dialog().ProgramList().GetCurrentColumn(), 0);
}

TEST_F(WelmarcFile, BackspaceEditsTheLineOfTheFocus)
{
    ShowDialog();
    Key(kBackspace);
    EXPECT_EQ(NameLine(), "O000");
    // The name is set again after each change of focus, so every result belongs to the focus just
    // applied. The name line loses a character at focus 0 and 3, keeps its text at 2, and at 4 the
    // search line is shortened instead.
    Dialog().ApplyFocus(2);
    Name("O12");
    Key(kBackspace);
    EXPECT_EQ(NameLine(), "O12");
    Dialog().ApplyFocus(3);
    Name("O12");
    Key(kBackspace);
    EXPECT_EQ(NameLine(), "O1");
    Dialog().ApplyFocus(4);
    Name("O12");
    Type("O7");
    Key(kBackspace);
    EXPECT_EQ(Dialog().SearchLine().Text(), "O");
    EXPECT_EQ(NameLine(), "O12");
}

TEST_F(WelmarcFile, SearchPutsTheCursorOnTheProgram)
{
    for (int number = 3; number <= 8; ++number) AddProgram(number, "%\n");
    ShowDialog();
    Dialog().ApplyFocus(4);
    Type("O7");
    Enter();
    // With eight programs, six to a row, O0007 has index 6 and therefore sits in row 1, column 0.
    // The short form O7 is enough to find it.
    EXPECT_EQ(Dialog().ProgramList().GetCurrentRow(), 1);
    EXPECT_EQ(Dialog().ProgramList().GetCurrentColumn(), 0);
    // A successful search hands the focus back to the list, and the name line takes the program
    // found, ready to be opened.
    EXPECT_EQ(Dialog().Focus(), 0);
    EXPECT_EQ(NameLine(), "O0007");
    EXPECT_FALSE(Dialog().SearchLine().IsBlinking());

    // A program that is not listed moves nothing.
    Dialog().ApplyFocus(4);
    Type("O99");
    Enter();
    // The focus stays in the search line and no box appears, so another number can be typed
    // straight away.
    EXPECT_EQ(Dialog().Focus(), 4);
    EXPECT_EQ(Dialog().ProgramList().GetCurrentRow(), 1);
    EXPECT_FALSE(Dialog().isHidden());
    EXPECT_THAT(Boxes(), IsEmpty());
}

TEST_F(WelmarcFile, ShownAsAToolWindowOverTheScreen)
{
    // Moving the window away from the desktop origin makes the check depend on the page adding the
    // window's position to its own offset.
    window->move(40, 30);
    window->ShowPage(welmarc::Page::ProgramFile, true);
    EXPECT_TRUE(Dialog().isWindow());
    EXPECT_TRUE(Dialog().windowFlags().testFlag(Qt::Tool));
    EXPECT_TRUE(Dialog().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(Dialog().parentWidget(), window.get());
    const WelmarcMetrics& metrics = PluginMetrics();
    const int a = static_cast<int>(metrics.screenWidth * 0.06);
    const int b = static_cast<int>(metrics.screenHeight * 0.22);
    // A top-level window's geometry is in desktop coordinates even when it has a parent, so the
    // expected rectangle starts from the mapped corner of the main window.
    const QPoint origin = window->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(Dialog().geometry(), QRect(origin.x() + metrics.screenLeft + a, origin.y() + metrics.screenTop + b,
                                         metrics.screenWidth - 2 * a, metrics.screenHeight - 2 * b));
    EXPECT_TRUE(window->IsPageVisible(welmarc::Page::ProgramFile));
    // Esc hides it.
    Key(kEsc);
    EXPECT_TRUE(Dialog().isHidden());
}

}  // namespace
