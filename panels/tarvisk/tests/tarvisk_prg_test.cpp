// The program page in the system window over the fake controller: its levels
// and views, the strips it fills, editing and saving the open program, the
// MDI text, search, registration, the program lists and the key-in lines.
#include "tarvisk_window_fixture.h"

#include <fakecon_panel/fake_panel_controller.h>
#include <panelframe/program_texts.h>
#include <platform/codec.h>
#include <platform/notifier.h>
#include <platform/paths.h>

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kEditMdiKey = 1002;
constexpr int kInputKey = 1039;
constexpr int kDeleteKey = 1036;
constexpr int kCancelKey = 1037;
constexpr int kEobKey = 1033;
constexpr int kLeftKey = 1040;
constexpr int kRightKey = 1041;
constexpr int kDownKey = 1043;
constexpr int kEditMode = 0;
constexpr int kMdiMode = 1;

// Adds a recording notifier and short helpers to the shared window fixture. GoogleTest builds a
// new fixture object for each test, so the recorded boxes start empty and a test may count them
// from zero.
class TarviskPrg : public tarvisk_test::TarviskWindow {
protected:
    void SetUp() override
    {
        TarviskWindow::SetUp();
        // Installed before the power-on, so that a box raised while the window starts is recorded
        // as well.
        previousNotifier = platform::installNotifier(boxes);
        PowerOn();
    }
    void TearDown() override
    {
        platform::installNotifier(previousNotifier);
        TarviskWindow::TearDown();
    }

    CPagePrg& Page() { return window->ProgramPage(); }
    void Key(int id) { window->PressKey(id); }
    // Soft keys 0-6 from the left.
    void Soft(int k) { Key(k == 0 ? 1050 : k == 6 ? 1049 : 1050 + k); }
    void Type(const std::wstring& text)
    {
        for (const wchar_t c : text) window->OnKeyChar(c);
    }
    // Item n belongs to soft key n + 1: Soft(4) opens the file list, whose label is Label(3) and
    // whose mark makes Pressed() return 3.
    QString Label(int item) { return window->SoftKeyBar().Items()[static_cast<std::size_t>(item)].label; }
    // Gives the first marked item, or -1 when the bar marks none, as in the large display.
    int Pressed()
    {
        const auto& items = window->SoftKeyBar().Items();
        for (std::size_t k = 0; k < items.size(); ++k)
            if (items[k].pressed) return static_cast<int>(k);
        return -1;
    }
    QString Title(int cell) { return window->TitleBar().Cells()[static_cast<std::size_t>(cell)].text; }
    // Reads the program from disk rather than from the editor, so a comparison proves that a save
    // took place. The "<missing>" text keeps an unreadable file apart from an empty one.
    std::wstring FileText(const wchar_t* name)
    {
        const auto bytes =
            platform::readFileBytes(std::filesystem::path(fakeconProgramFolder()) / (std::wstring(name) + L".cnc"));
        return bytes ? platform::utf8ToWide(*bytes) : L"<missing>";
    }
    // The added "(" stops a name from matching a longer one that merely begins with it. The log
    // covers everything since the last fakeconClearLog(), so clear it just before the step under
    // test.
    bool LoggedCall(const std::string& name)
    {
        return std::string(fakeconLogText()).find(name + "(") != std::string::npos;
    }
    // The EDIT level's view 0.
    void EnterEditLevel()
    {
        // The page key comes first because it leads to the MDI level from wherever the page is;
        // only there does Soft(2) mean EDIT. Within the EDIT level the same key selects
        // registration.
        Key(kEditMdiKey);
        Soft(2);
    }

    std::shared_ptr<platform::RecordingNotifier> boxes = std::make_shared<platform::RecordingNotifier>();
    std::shared_ptr<platform::Notifier> previousNotifier;
};

TEST_F(TarviskPrg, ThePageKeyAlwaysReturnsToTheMdiLevel)
{
    Key(kEditMdiKey);
    EXPECT_EQ(Page().level, CPagePrg::kMdiLevel);
    EXPECT_EQ(Label(0), "MDI");
    EXPECT_EQ(Label(1), "EDIT");
    EXPECT_EQ(Pressed(), 0);
    EXPECT_EQ(Title(2), "E68");
    EXPECT_EQ(Title(3), "MDI");

    Soft(2);
    EXPECT_EQ(Page().level, CPagePrg::kEditLevel);
    EXPECT_EQ(Page().view, CPagePrg::kSearchView);
    EXPECT_EQ(Label(0), "SEARCH");
    EXPECT_EQ(Label(3), "FILE");
    EXPECT_EQ(Pressed(), 0) << "the soft key's own item stays unmarked";
    EXPECT_EQ(Title(3), "EDIT");
    // The second press of the same key is now read by the EDIT level, so it changes the view
    // instead of the level.
    Soft(2);
    EXPECT_EQ(Page().view, CPagePrg::kRegistrationView);
    EXPECT_EQ(Pressed(), 1);

    Key(kEditMdiKey);
    EXPECT_EQ(Page().level, CPagePrg::kMdiLevel);
    EXPECT_EQ(Label(0), "MDI");
    EXPECT_EQ(Pressed(), 0);
    EXPECT_EQ(Title(3), "MDI");
}

TEST_F(TarviskPrg, TheThirdSoftKeyTogglesTheLargeDisplayAndEdits)
{
    EnterEditLevel();
    Soft(3);
    EXPECT_TRUE(Page().largeDisplay);
    EXPECT_EQ(Page().view, CPagePrg::kEditingView);
    EXPECT_EQ(Label(2), "SMALL");
    EXPECT_EQ(Label(3), "") << "no file list in the large display";
    EXPECT_EQ(Pressed(), -1);
    // The file list is refused while the display is large, so this press must leave both the view
    // and the marks alone. After the return to the small display the same key works.
    Soft(4);
    EXPECT_EQ(Page().view, CPagePrg::kEditingView);
    EXPECT_EQ(Pressed(), -1) << "refused: the bar stays";
    Soft(3);
    EXPECT_FALSE(Page().largeDisplay);
    EXPECT_EQ(Label(2), "LARGE");
    Soft(4);
    EXPECT_EQ(Page().view, CPagePrg::kFileListView);
    EXPECT_EQ(Pressed(), 3);
    // Texts follow the language at every refresh.
    fakeconSetLanguage(0);
    // Changing the language alone redraws nothing here; this soft key press causes the refresh
    // that fetches the new texts.
    Soft(1);
    EXPECT_EQ(Label(0), "呼叫");
    EXPECT_EQ(Title(3), "编辑");
    EXPECT_EQ(Page().leftHeader.Label(0, 3), "<注释>");
}

TEST_F(TarviskPrg, TypingWithNoProgramOpenInsertsNothing)
{
    // EDIT mode and the editing view would both allow typing, so the lack of an open program is
    // the one thing left to block it.
    fakeconSetMode(kEditMode);
    EnterEditLevel();
    Soft(3);
    ASSERT_EQ(Page().view, CPagePrg::kEditingView);
    fakeconClearLog();
    Type(L"G1");
    Key(kEobKey);
    Key(kDeleteKey);
    EXPECT_TRUE(Page().programEditor.IsEmpty());
    EXPECT_FALSE(LoggedCall("conSysWriteFileForChar"));
}

// Follows the caret through a series of edits and compares the file after each one, then repeats
// typing and deleting in MDI mode, where neither the text nor the file may change.
TEST_F(TarviskPrg, EveryEditOfTheOpenProgramIsSavedInEditModeOnly)
{
    conSysWriteFileForChar(L"O0003", L"O0003\r\nG00 X1\r\n", 0);
    conSysSetLastOpenedCNC(3);
    fakeconSetMode(kEditMode);
    EnterEditLevel();
    Soft(3);
    EXPECT_EQ(Page().programName, "O0003");
    EXPECT_EQ(Title(0), "O0003");
    EXPECT_EQ(Page().programEditor.WideText(), L"O0003\r\nG00 X1\r\n");

    Type(L"M");
    EXPECT_EQ(FileText(L"O0003"), L"MO0003\r\nG00 X1\r\n");
    // The caret stands after the typed M, at column 1. Down takes it behind the G of the next line
    // and Left puts it before the G, so EOB pushes "G00 X1" down a line and DELETE then removes
    // the G.
    Key(kDownKey);
    Key(kLeftKey);
    Key(kEobKey);
    EXPECT_EQ(FileText(L"O0003"), L"MO0003\r\n\r\nG00 X1\r\n");
    Key(kDeleteKey);
    EXPECT_EQ(FileText(L"O0003"), L"MO0003\r\n\r\n00 X1\r\n");
    // CANCEL deletes backwards: from the start of "00 X1" it takes the whole "\r\n" before it,
    // which removes the empty line that EOB made.
    Key(kCancelKey);
    EXPECT_EQ(FileText(L"O0003"), L"MO0003\r\n00 X1\r\n");

    fakeconSetMode(kMdiMode);
    fakeconClearLog();
    Type(L"X");
    Key(kDeleteKey);
    EXPECT_EQ(Page().programEditor.WideText(), L"MO0003\r\n00 X1\r\n");
    EXPECT_FALSE(LoggedCall("conSysWriteFileForChar"));
}

// The mode rule is the reverse of the program editor's: MDI mode accepts typing and EDIT mode
// ignores it.
TEST_F(TarviskPrg, TheMdiTextIsTypedInMdiModeAndNeverSaved)
{
    fakeconSetMode(kMdiMode);
    Key(kEditMdiKey);
    fakeconClearLog();
    Type(L"G0");
    Key(kEobKey);
    Type(L"X1");
    // Left moves the caret between X and 1, so CANCEL removes the X and "G0\nX1" becomes "G0\n1".
    Key(kLeftKey);
    Key(kCancelKey);
    // EOB at a line's end adds a line with a bare LF.
    EXPECT_EQ(Page().mdiEditor.WideText(), L"G0\n1");
    EXPECT_FALSE(LoggedCall("conSysWriteFileForChar"));
    fakeconSetMode(kEditMode);
    Type(L"Y");
    EXPECT_EQ(Page().mdiEditor.WideText(), L"G0\n1") << "not in EDIT mode";
}

TEST_F(TarviskPrg, SearchOpensTheTypedProgram)
{
    conSysWriteFileForChar(L"O0012", L"O0012\nM30\n", 0);
    EnterEditLevel();
    // The number is typed without its letter or leading zeros; 12 has to find the program O0012.
    // The key-in line is emptied once the program is open.
    Type(L"12");
    EXPECT_EQ(window->KeyInLine(0).Text(), "12");
    Key(kInputKey);
    EXPECT_EQ(Page().programName, "O0012");
    EXPECT_EQ(Page().programEditor.WideText(), L"O0012\nM30\n");
    EXPECT_TRUE(window->KeyInLine(0).Text().isEmpty());
    EXPECT_EQ(Title(0), "O0012");
}

// Covers three outcomes of INPUT in the registration view: a new number, a number already in use,
// and a name the controller refuses. The first two clear the key-in line, the last keeps it for
// correction.
TEST_F(TarviskPrg, RegistrationCreatesANewProgramAndRefusesAnExistingOne)
{
    fakeconSetMode(kEditMode);
    EnterEditLevel();
    Soft(2);
    ASSERT_EQ(Page().view, CPagePrg::kRegistrationView);
    Type(L"5");
    Key(kInputKey);
    EXPECT_EQ(Page().programName, "O0005");
    EXPECT_EQ(Page().programEditor.WideText(), L"O0005\n%");
    EXPECT_EQ(FileText(L"O0005"), L"O0005\n%");
    EXPECT_TRUE(conSysFindCNC(5));
    EXPECT_EQ(Title(0), "O0005");
    EXPECT_EQ(Page().rightList.Rows()[0][0].text, "O0005");
    EXPECT_TRUE(window->KeyInLine(0).Text().isEmpty());

    // Puts a Q straight into the editor without going through the window's keys. It serves as a
    // marker: if the refused registration reloaded or rewrote the program, the Q would be gone
    // from the text below.
    Page().programEditor.InsertChar(L'Q');
    fakeconClearLog();
    Type(L"5");
    Key(kInputKey);
    ASSERT_EQ(boxes->requests().size(), 1u);
    EXPECT_EQ(boxes->requests()[0].text, L"APP_WARNING_EXIST") << "the text as it stands, not a format";
    EXPECT_FALSE(LoggedCall("conSysCreatCodeForChar"));
    EXPECT_FALSE(LoggedCall("conSysWriteFileForChar"));
    EXPECT_EQ(Page().programEditor.WideText(), L"QO0005\n%");
    EXPECT_TRUE(window->KeyInLine(0).Text().isEmpty());

    // A name the controller refuses changes nothing and keeps the typing.
    Type(L"-7");
    Key(kInputKey);
    EXPECT_EQ(window->KeyInLine(0).Text(), "-7");
    EXPECT_EQ(boxes->requests().size(), 1u);
    EXPECT_EQ(Page().programName, "O0005");
}

// Fills the list to its limit of 1000, so the remaining count must come out as 0. Only O0001 gets
// a file, and its "O0001\n" has 6 characters, so the size figures are 6 used and 25000 - 6 = 24994
// left.
TEST_F(TarviskPrg, AThousandProgramsLeaveNoneRemaining)
{
    for (int n = 1; n <= CPagePrg::kMaxPrograms; ++n) conSysPushBackCncNum(&n);
    conSysWriteFileForChar(L"O0001", L"O0001\n", 0);
    EnterEditLevel();
    EXPECT_EQ(Page().summaryPanel.Value(1, 0), "1000");
    EXPECT_EQ(Page().summaryPanel.Value(1, 1), "0");
    EXPECT_EQ(Page().summaryPanel.Value(2, 0), "6");
    EXPECT_EQ(Page().summaryPanel.Value(2, 1), "24994");
    ASSERT_GE(Page().rightList.Rows().size(), 1000u) << "the list grows a row a program";
    // Rows count from 0, so row 999 holds the thousandth program.
    EXPECT_EQ(Page().rightList.Rows()[999][0].text, "O1000");
    EXPECT_EQ(Page().rightList.Rows()[0][1].text, "6");
}

// Three programs leave 1000 - 3 = 997. A resize must move the cells without losing these values.
TEST_F(TarviskPrg, TheSummaryFollowsTheWidthAndKeepsItsCounts)
{
    for (int n = 1; n <= 3; ++n) conSysPushBackCncNum(&n);
    EnterEditLevel();
    ASSERT_EQ(Page().summaryPanel.Value(1, 0), "3");
    const int left = Page().summaryPanel.At(0, 0)->rect.left;
    Page().resize(Page().width() + 100, Page().height());
    // The panel's left edge moves by half of the added width: 100 pixels more give 50.
    EXPECT_EQ(Page().summaryPanel.At(0, 0)->rect.left, left + 50);
    EXPECT_EQ(Page().summaryPanel.Value(1, 0), "3");
    EXPECT_EQ(Page().summaryPanel.Value(1, 1), "997");
}

TEST_F(TarviskPrg, TheFileListPagesWithinThePrograms)
{
    for (int n = 1; n <= 25; ++n) conSysPushBackCncNum(&n);
    EnterEditLevel();
    Soft(4);
    ASSERT_EQ(Page().view, CPagePrg::kFileListView);
    const int rows = std::min(Page().leftList.VisibleRows(), static_cast<int>(Page().leftList.Rows().size()));
    // With a single row the step would be 0 and the paging loop below would never end.
    ASSERT_GE(rows, 3);
    // A page moves on by one row less than it shows, so the last row of one page is the first of
    // the next.
    const int step = rows - 1;
    auto first = [&] { return Page().leftList.Rows()[0][0].text; };
    EXPECT_EQ(first(), "O0001");
    EXPECT_EQ(Page().rightList.Rows()[0][0].text, panelframe::ProgramName(rows + 1));
    Soft(0);
    EXPECT_EQ(Page().listStart, 0) << "back at the first page";
    int expected = 0;
    // Pages forward while more than a step of programs remains. With 10 rows the step is 9: the
    // start goes 0, 9, 18 and stops there, as 25 - 18 = 7 is no more than 9, and the list then
    // begins with O0019.
    while (step < 25 - expected) {
        Soft(6);
        expected += step;
        ASSERT_EQ(Page().listStart, expected);
    }
    EXPECT_EQ(first(), panelframe::ProgramName(expected + 1));
    Soft(6);
    EXPECT_EQ(Page().listStart, expected) << "fewer than a page follow";
    Soft(0);
    EXPECT_EQ(Page().listStart, expected - step);
}

TEST_F(TarviskPrg, KeyInLinesAreLaidOutForTheView)
{
    EnterEditLevel();
    const RECT zone = window->KeyInRect();
    // The key-in lines share the right half of the zone. Subtracting the halved value keeps the
    // odd pixel: a right edge of 801 gives a start of 400 and a strip of 401.
    const int strip = zone.right - zone.right / 2;
    struct Expected {
        int width;
        const char* prompt;
    };
    // Checks the lines from left to right, each starting where the previous one ends. Widths are
    // cut to whole pixels one by one, so 0.35 of 401 is 140. An unused line has width 0 and
    // neither prompt nor suffix. The first line must also have the focus again after a change of
    // view.
    auto check = [&](std::initializer_list<Expected> lines) {
        int n = 0;
        int x = zone.right / 2;
        for (const Expected& line : lines) {
            const CEditBox& box = window->KeyInLine(n++);
            EXPECT_EQ(box.BoxRect().left, x) << n;
            EXPECT_EQ(box.BoxRect().right - box.BoxRect().left, line.width) << n;
            EXPECT_EQ(box.Prompt(), line.prompt) << n;
            EXPECT_EQ(box.Suffix(), std::string(line.prompt).empty() ? "" : ")") << n;
            x += line.width;
        }
        EXPECT_TRUE(window->KeyInLine(0).IsFocused());
        EXPECT_EQ(window->activeLine, 0);
    };
    check({{static_cast<int>(0.35 * strip), "O("}, {static_cast<int>(0.35 * strip), "N("},
           {static_cast<int>(0.3 * strip), "-("}, {0, ""}, {0, ""}});
    Key(kRightKey);
    Key(kRightKey);
    Key(kRightKey);
    EXPECT_EQ(window->activeLine, 2) << "three lines in the search view";
    Soft(2);
    check({{static_cast<int>(0.35 * strip), "O("}, {static_cast<int>(0.45 * strip), "COMM("},
           {static_cast<int>(0.2 * strip), "ST("}, {0, ""}, {0, ""}});
    Soft(4);
    check({{static_cast<int>(0.44 * strip), "O("}, {static_cast<int>(0.56 * strip), "COMM("}, {0, ""}});
    Key(kRightKey);
    Key(kRightKey);
    EXPECT_EQ(window->activeLine, 1) << "two lines in the file list";
}

// Samples single pixels of the rendered page to tell which of its two layouts was drawn.
TEST_F(TarviskPrg, ThePageDrawsTheMdiEditorOrTheLists)
{
    Key(kEditMdiKey);
    QImage image = Page().grab().toImage();
    const int middle = Page().width() / 2;
    EXPECT_EQ(image.pixelColor(middle, 3), QColor(0, 220, 0)) << "the empty MDI text's cursor row";
    EnterEditLevel();
    Soft(4);
    image = Page().grab().toImage();
    EXPECT_EQ(image.pixelColor(middle, Page().height() - 2), QColor(Qt::white)) << "the line between the lists";
    // Three pixels to the right of the dividing line the background must show again, so the line
    // is known to be thin.
    EXPECT_EQ(image.pixelColor(middle + 3, 3), QColor(Qt::black));
}

}  // namespace
