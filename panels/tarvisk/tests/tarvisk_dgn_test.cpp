// The diagnosis and data in/out page over the real controller, started as a
// host starts it in a fresh user data folder: the menu levels and their
// screens, titles, tables and key-in lines, the two-column file screen, and
// erasing a program by its row on the erase screen.
#include "running_controller.h"
#include "tarvisk_host_window.h"

#include "keypad/key_table.h"

#include <QImage>
#include <QPixmap>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace tarvisk::keypad;

// Mode numbers as conSysModeSelect takes them. Erasing is allowed in the first and refused in the
// second.
constexpr int kEdit = 0;
constexpr int kJog = 6;

// Gives each test a powered-on window over a running controller, with program protect off. Tests
// press keys as an operator would, then compare three things: what the page shows, what the
// controller lists, and which files lie in the program folder. The list and the files are
// separate, and several tests depend on that.
class TarviskDgn : public RunningController {
protected:
    void SetUp() override
    {
        RunningController::SetUp();
        // A fatal assertion in the base's SetUp leaves only that function, so without this check
        // the rest would run on a controller that never started.
        if (HasFatalFailure()) return;
        const wchar_t* names[] = {L"tarvisk"};
        int count = 1;
        ASSERT_EQ(conCopySysData(names, &count), 1);
        window = tarvisk_test::OpenTarviskWindow(host, hostHandle);
        ASSERT_NE(window, nullptr);
        window->OnPowerOn();
        // conPrgLock flips the lock instead of setting it, so it may be called only when the lock
        // is on. The assertion after it confirms the result.
        if (conIsPrgLock() != 0) conPrgLock();
        ASSERT_EQ(conIsPrgLock(), 0);
        folder = ProgramFolder();
        ASSERT_FALSE(folder.empty());
        // Message boxes shown while starting are counted here and skipped later by Boxes().
        boxesBefore = boxes->requests().size();
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the window first, then the host widget it was
        // opened in, and the controller last, so nothing is left using a part that has already
        // gone.
        sysDestroyDlg();
        host.reset();
        RunningController::TearDown();
    }

    static fs::path ProgramFolder()
    {
        // The folder is searched for rather than built from a fixed path: the first directory
        // named ProgramFile directly inside one named e68m. XDG_DATA_HOME has to be set, as its
        // value goes straight to the iterator. An empty path means not found, and SetUp stops on
        // it.
        for (const auto& entry : fs::recursive_directory_iterator(std::getenv("XDG_DATA_HOME")))
            if (entry.is_directory() && entry.path().filename() == "ProgramFile" &&
                entry.path().parent_path().filename() == "e68m")
                return entry.path();
        return {};
    }
    // The number is padded to four digits, so 7 gives "O0007.cnc".
    static std::string FileName(int number)
    {
        return QString::asprintf("O%04d.cnc", number).toStdString();
    }
    // Only the given programs stored, each with a file of its own.
    void StoreOnly(const std::vector<int>& numbers)
    {
        // Removes the first entry until none is left, since the list shrinks with each removal.
        // The assertion also ends the loop if a removal fails, which would otherwise repeat
        // forever. Only the list entries go this way; files of earlier programs stay on disk.
        while (conSysGetCncSize() > 0) {
            int index = 0;
            int number = conSysGetCncNum(&index);
            ASSERT_NE(conSysDelCncNumInArray(&number), 0);
        }
        for (int number : numbers) {
            // The file is written before its number is pushed, so the controller doesn't list a
            // program that has no file. For 7 it holds O0007, then G00 X7; and a closing % line,
            // as the doubled sign prints one.
            std::ofstream(folder / FileName(number)) << QString::asprintf("O%04d\nG00 X%d;\n%%\n", number, number).toStdString();
            int pushed = number;
            conSysPushBackCncNum(&pushed);
        }
        ASSERT_EQ(conSysGetCncSize(), static_cast<int>(numbers.size()));
    }
    // Keeps the controller's own order, which is also the order of the rows on the erase and file
    // screens.
    std::vector<int> Stored() const
    {
        std::vector<int> numbers;
        for (int i = 0; i < conSysGetCncSize(); ++i) {
            int index = i;
            numbers.push_back(conSysGetCncNum(&index));
        }
        return numbers;
    }

    CPageDgn& Page() { return window->DiagnosisPage(); }
    // Index 0 is the "<" key and 6 the ">" key; 1 to 5 are the labelled items between them.
    void Soft(int index) { window->PressKey(SoftKeyId(index)); }
    // The page entered and walked to the erase screen (level 2, view 10).
    void ToEraseScreen()
    {
        // Two ">" presses reach level 2 only from level 0. The page remembers its level after it
        // is left, so this works on a page still in its first state. A failed assertion here
        // returns from this helper alone, and the calling test goes on.
        window->PressKey(kDiagnosisKey);
        ASSERT_EQ(window->Page(), 3);
        Soft(6);
        Soft(6);
        ASSERT_EQ(Page().level, 2);
        ASSERT_EQ(Page().view, CPageDgn::kEraseView);
    }
    void Type(const char* text)
    {
        // Characters go to the window one by one, as from a keyboard, and are added to what the
        // active line already holds. The plain cast suits ASCII text only.
        for (const char* c = text; *c != '\0'; ++c) window->OnKeyChar(static_cast<wchar_t>(*c));
    }
    QString Cell(const CListPanel& list, int column, int row) const
    {
        // at() throws when a row or column is missing, so a table that is too short fails the test
        // instead of being read past its end.
        return list.Rows().at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column)).text;
    }
    QString Title(int cell) const { return window->TitleBar().Cells().at(static_cast<std::size_t>(cell)).text; }
    std::vector<QString> SoftLabels() const
    {
        std::vector<QString> labels;
        for (const CMainMenu::Item& item : window->SoftKeyBar().Items()) labels.push_back(item.label);
        return labels;
    }
    // Gives the zero-based index of the first pressed item, or -1 when none is. Item k belongs to
    // Soft(k + 1), as index 0 is the "<" key.
    int PressedItem() const
    {
        const auto& items = window->SoftKeyBar().Items();
        for (std::size_t k = 0; k < items.size(); ++k)
            if (items[k].pressed != 0) return static_cast<int>(k);
        return -1;
    }
    // Whether the page, as it draws itself, has a pixel of colour in area.
    bool Shows(const QRect& area, QColor colour)
    {
        // Only the page is grabbed, so the area is given in the page's own coordinates, not the
        // window's. QRect's bottom() and right() are still inside the rectangle, hence <= in the
        // loops, and points beyond the picture are skipped.
        const QImage picture = Page().grab().toImage();
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (picture.valid(x, y) && picture.pixelColor(x, y) == colour) return true;
        return false;
    }
    // The texts of the message boxes shown since the window was made.
    std::vector<std::wstring> Boxes() const
    {
        std::vector<std::wstring> texts;
        const std::vector<platform::MessageBoxRequest> shown = boxes->requests();
        for (std::size_t k = boxesBefore; k < shown.size(); ++k) texts.push_back(shown[k].text);
        return texts;
    }

    std::unique_ptr<QWidget> host;
    HWND hostHandle = nullptr;
    // Not owned here: sysDestroyDlg() in TearDown ends the window, so the pointer must not be used
    // after that.
    CTarviskSys* window = nullptr;
    fs::path folder;
    std::size_t boxesBefore = 0;
};

TEST_F(TarviskDgn, FirstEntryShowsTheAlarmScreenAndItsFixedTable)
{
    window->PressKey(kDiagnosisKey);
    EXPECT_EQ(Page().level, 0);
    EXPECT_EQ(Page().view, CPageDgn::kAlarmView);
    EXPECT_EQ(SoftLabels(), (std::vector<QString>{"ALARM", "SERVO", "SPINDLE", "PLC-I/F", "MENU"}));
    EXPECT_EQ(PressedItem(), 0);
    EXPECT_EQ(Title(0), "[ALARM]");
    EXPECT_EQ(Title(1), "");
    EXPECT_EQ(Title(2), "E68");
    EXPECT_EQ(Title(3), "ALARM/DIAGN");
    // The last title cell shows the view number plus one: view 0 gives "1" here, and views 8 to 11
    // give "9" to "12" on the data screens.
    EXPECT_EQ(Title(4), "1");
    const CListPanel& table = Page().alarmTable;
    ASSERT_EQ(table.Rows().size(), 3u);
    const char* expected[3][2] = {{"<ALARM>", "Code"},
                                  {"<ALARM MESSAGE>", "alarm message value"},
                                  {"<OPERATOR MESSAGE>", "operation message"}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 2; ++column)
            EXPECT_EQ(Cell(table, column, row), expected[row][column]) << row << "," << column;
    EXPECT_EQ(Page().leftHeader.Label(0, 0), "<PROG.>");
    EXPECT_EQ(Page().rightHeader.Label(0, 3), "<COMM>");
    // The first column in blue, the second in yellow, from (20, 20) on.
    const int rowHeight = LayoutMetrics().lineHeight;
    // The text colours are searched for in the left and the right half of the first row, which
    // shows that each column is drawn in its place without fixing the shape of any letter.
    const int half = Page().width() / 2;
    EXPECT_TRUE(Shows(QRect(20, 20, half - 20, rowHeight), QColor(65, 162, 232)));
    EXPECT_TRUE(Shows(QRect(half, 20, half - 20, rowHeight), QColor(255, 225, 0)));
}

TEST_F(TarviskDgn, OuterSoftKeysWalkTheLevelsAndStopAtTheEnds)
{
    window->PressKey(kDiagnosisKey);
    // "<" at the first level changes nothing.
    Soft(0);
    EXPECT_EQ(Page().level, 0);
    EXPECT_EQ(Page().view, 0);
    EXPECT_EQ(PressedItem(), 0);
    struct Step {
        int key;
        int level;
        int view;
        const char* firstLabel;
    };
    // Views are numbered through all levels, four to each, so a level's first view is level * 4.
    // Level 1 opens at view 4, but level 2 opens at 10, its third item, and not at 8. The walk
    // goes up, back down and up again to show that the starting view doesn't depend on the
    // direction.
    const Step steps[] = {{6, 1, 4, "ABS-SRV"}, {6, 2, 10, "INPUT"}, {0, 1, 4, "ABS-SRV"},
                          {0, 0, 0, "ALARM"},   {6, 1, 4, "ABS-SRV"}, {6, 2, 10, "INPUT"}};
    for (const Step& step : steps) {
        Soft(step.key);
        EXPECT_EQ(Page().level, step.level) << step.key;
        EXPECT_EQ(Page().view, step.view) << step.key;
        EXPECT_EQ(SoftLabels().front(), step.firstLabel);
        EXPECT_EQ(SoftLabels().back(), "MENU");
        // The remainder by 4 turns a view into its item within the level: 4 gives item 0 and 10
        // gives item 2.
        EXPECT_EQ(PressedItem(), step.view % 4);
    }
    // ">" at the last level keeps even the typed row number.
    Type("1");
    Soft(6);
    EXPECT_EQ(Page().level, 2);
    EXPECT_EQ(Page().view, CPageDgn::kEraseView);
    EXPECT_EQ(window->KeyInLine(0).Text(), "1");
    EXPECT_EQ(PressedItem(), 2);
}

TEST_F(TarviskDgn, SoftKeysChooseTheViewOfTheLevelAndItsTitle)
{
    window->PressKey(kDiagnosisKey);
    Soft(2);
    EXPECT_EQ(Page().view, 1);
    // The service screens leave the title as it was.
    EXPECT_EQ(Title(0), "[ALARM]");
    Soft(6);
    Soft(3);
    // Level 1 starts at view 4 and the third key is two further on, so 6.
    EXPECT_EQ(Page().view, 6);
    EXPECT_EQ(SoftLabels(), (std::vector<QString>{"ABS-SRV", "ADJUST", "HISTORY", "COMPOSIT", "MENU"}));
    EXPECT_EQ(Title(0), "[ALARM]");
    Soft(6);
    struct Screen {
        int key;
        const char* name;
        const char* number;
    };
    const Screen screens[] = {{1, "[DATA INPUT]", "9"}, {2, "[DATA OUT]", "10"}, {3, "[PRGM ERASE]", "11"},
                              {4, "[PRGM FILE]", "12"}};
    for (const Screen& screen : screens) {
        Soft(screen.key);
        // Level 2 starts at view 8 and its keys count from 1, so key 1 gives view 8 and key 4
        // gives view 11.
        EXPECT_EQ(Page().view, 7 + screen.key);
        EXPECT_EQ(PressedItem(), screen.key - 1);
        EXPECT_EQ(Title(0), screen.name);
        EXPECT_EQ(Title(3), "IN/OUT");
        EXPECT_EQ(Title(4), screen.number);
    }
    // The fifth key has no use here; the page stays as it is.
    Soft(5);
    EXPECT_EQ(Page().view, CPageDgn::kFileView);
    // Level and view survive leaving the page.
    window->PressKey(kMonitorKey);
    window->PressKey(kDiagnosisKey);
    EXPECT_EQ(Page().level, 2);
    EXPECT_EQ(Page().view, CPageDgn::kFileView);
    EXPECT_EQ(Title(0), "[PRGM FILE]");
}

TEST_F(TarviskDgn, ChineseLabelsTitlesAndTables)
{
    *conSysGetLanguageCode() = 0;
    // The language is switched before the page is entered, so labels, titles and tables are all
    // made with code 0 in force.
    window->PressKey(kDiagnosisKey);
    EXPECT_EQ(SoftLabels(), (std::vector<QString>{"报警", "伺服", "主轴", "I/F诊断", "菜单"}));
    EXPECT_EQ(Title(0), "[报警]");
    EXPECT_EQ(Title(3), "报警/诊断");
    EXPECT_EQ(Cell(Page().alarmTable, 0, 0), "<停止码>");
    EXPECT_EQ(Cell(Page().alarmTable, 1, 2), "操作员信息");
    EXPECT_EQ(Page().leftHeader.Label(0, 0), "<程序名>");
    Soft(6);
    Soft(6);
    EXPECT_EQ(SoftLabels(), (std::vector<QString>{"输入", "输出", "删除", "一览表", "菜单"}));
    EXPECT_EQ(Title(0), "[程序删除]");
    EXPECT_EQ(window->KeyInLine(1).Prompt(), "数据(");
    Soft(4);
    EXPECT_EQ(Page().summaryPanel.Label(1, 0), "程序登录");
}

TEST_F(TarviskDgn, KeyInLinesOfTheDataScreens)
{
    // Text left over from another page, to show that entering this page empties the line.
    window->KeyInLine(0).SetText(QStringLiteral("77"));
    window->PressKey(kDiagnosisKey);
    const RECT keyIn = window->KeyInRect();
    const int width = keyIn.right - keyIn.left;
    // The input lines end one text line above the bottom of the key-in zone and leave that lowest
    // strip free.
    const int bottom = keyIn.bottom - LayoutMetrics().lineHeight;
    // Outside the data screens every line is of zero width and uncaptioned.
    for (int k = 0; k < CTarviskSys::kKeyInLineCount; ++k) {
        const CEditBox& line = window->KeyInLine(k);
        EXPECT_EQ(line.BoxRect().right - line.BoxRect().left, 0) << k;
        EXPECT_EQ(line.Prompt(), "") << k;
        EXPECT_EQ(line.Text(), "") << k;
    }
    struct Layout {
        int key;
        int first;
        int rowWidth;
        int dataWidth;
    };
    // The casts cut off fractions, and the expected widths must be cut in the same way. In a zone
    // 402 wide the first two layouts give 80 and 120, the last one 88 and 112. The file screen's
    // lines begin at half of the zone's right edge instead of its left.
    const Layout layouts[] = {
        {1, keyIn.left, static_cast<int>(0.2 * width), static_cast<int>(0.3 * width)},
        {3, keyIn.left, static_cast<int>(0.2 * width), static_cast<int>(0.3 * width)},
        {4, keyIn.right / 2, static_cast<int>(0.22 * width), static_cast<int>(0.28 * width)},
    };
    Soft(6);
    Soft(6);
    for (const Layout& layout : layouts) {
        // The second line is made active and filled before each key press, so the checks below can
        // tell a real reset from a state that was right already.
        window->activeLine = 1;
        window->KeyInLine(1).SetText(QStringLiteral("5"));
        Soft(layout.key);
        const CEditBox& row = window->KeyInLine(0);
        const CEditBox& data = window->KeyInLine(1);
        EXPECT_EQ(row.BoxRect().left, layout.first) << layout.key;
        EXPECT_EQ(row.BoxRect().top, keyIn.top);
        EXPECT_EQ(row.BoxRect().bottom, bottom);
        EXPECT_EQ(row.BoxRect().right, layout.first + layout.rowWidth) << layout.key;
        EXPECT_EQ(data.BoxRect().left, row.BoxRect().right);
        EXPECT_EQ(data.BoxRect().right, data.BoxRect().left + layout.dataWidth) << layout.key;
        EXPECT_EQ(row.Prompt(), "#(");
        EXPECT_EQ(row.Suffix(), ")");
        EXPECT_EQ(data.Prompt(), "DATA(");
        EXPECT_EQ(data.Text(), "") << "every line is emptied";
        EXPECT_TRUE(row.IsFocused());
        EXPECT_FALSE(data.IsFocused());
        EXPECT_EQ(window->activeLine, 0);
        // Lines not in use collapse to zero width at the right end of the data line, so they cover
        // nothing and have no caption.
        for (int k = 2; k < CTarviskSys::kKeyInLineCount; ++k) {
            const CEditBox& unused = window->KeyInLine(k);
            EXPECT_EQ(unused.BoxRect().left, data.BoxRect().right) << k;
            EXPECT_EQ(unused.BoxRect().right, data.BoxRect().right) << k;
            EXPECT_EQ(unused.Prompt(), "") << k;
        }
    }
    // The caret walks over the two lines in use and no further.
    Type("12");
    window->PressKey(kRightKey);
    window->PressKey(kRightKey);
    EXPECT_EQ(window->activeLine, 1);
    window->PressKey(kRightKey);
    EXPECT_EQ(window->activeLine, 1);
    window->PressKey(kLeftKey);
    EXPECT_EQ(window->activeLine, 0);
}

TEST_F(TarviskDgn, EraseScreenListsTheStoredProgramsByRow)
{
    StoreOnly({3, 7, 12});
    ToEraseScreen();
    const CListPanel& list = Page().leftList;
    // Three programs don't shorten the list: it keeps its fixed number of rows and leaves the
    // spare ones blank.
    ASSERT_EQ(list.Rows().size(), static_cast<std::size_t>(CPageDgn::kListRows));
    const char* names[] = {"O0003", "O0007", "O0012"};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(Cell(list, 0, row), QStringLiteral("#%1").arg(row + 1));
        EXPECT_EQ(Cell(list, 1, row), names[row]);
        int number = Stored()[static_cast<std::size_t>(row)];
        EXPECT_EQ(Cell(list, 2, row), QString::number(conSysGetCncCharLength(&number)));
        EXPECT_GT(Cell(list, 2, row).toInt(), 0);
    }
    EXPECT_EQ(Cell(list, 1, 3), "");
    EXPECT_TRUE(Shows(QRect(8, 0, Page().width() / 4, LayoutMetrics().lineHeight), QColor(65, 162, 232)));

    // More programs than rows: the list grows, and pages by its shown rows.
    std::vector<int> many;
    for (int number = 1; number <= 25; ++number) many.push_back(number);
    StoreOnly(many);
    // StoreOnly changes the controller alone; pressing the erase key again makes the page read the
    // programs anew.
    Soft(3);
    ASSERT_EQ(list.Rows().size(), 25u);
    EXPECT_EQ(Cell(list, 1, 24), "O0025");
    const int shown = list.VisibleRows();
    window->PressKey(kPageDownKey);
    // A page step is one row less than the rows shown, so the last row stays in sight as the
    // first. With 10 rows showing, the top row goes from 0 to 9.
    EXPECT_EQ(list.TopRow(), shown - 1);
    window->PressKey(kPageUpKey);
    EXPECT_EQ(list.TopRow(), 0);
    // Leaves the list scrolled, as otherwise the return to the top checked below would prove
    // nothing.
    window->PressKey(kPageDownKey);
    // Placed anew for another screen, a list starts from its top again.
    Soft(4);
    Soft(3);
    EXPECT_EQ(list.TopRow(), 0);
    EXPECT_EQ(list.ScrollOffset(), 0);
}

TEST_F(TarviskDgn, TypedRowInEditWithProtectOffErasesThatProgram)
{
    StoreOnly({1, 2, 3});
    ToEraseScreen();
    conSysModeSelect(kEdit);
    ASSERT_NE(conSysModeCmp(kEdit), 0);
    Type("1");
    window->PressKey(kInputKey);
    // The typed number is a row, not a program number. Here row 1 happens to hold program 1. Both
    // the list entry and the file go, unlike a bare conSysDelCncNumInArray, which leaves the file.
    EXPECT_EQ(Stored(), (std::vector<int>{2, 3}));
    EXPECT_FALSE(fs::exists(folder / FileName(1)));
    EXPECT_TRUE(fs::exists(folder / FileName(2)));
    const CListPanel& list = Page().leftList;
    // The remaining programs close up and the rows are numbered afresh, so O0003 is now #2 and the
    // third row loses its number as well as its name.
    EXPECT_EQ(Cell(list, 1, 0), "O0002");
    EXPECT_EQ(Cell(list, 0, 1), "#2");
    EXPECT_EQ(Cell(list, 1, 1), "O0003");
    EXPECT_EQ(Cell(list, 0, 2), "");
    EXPECT_EQ(Cell(list, 1, 2), "");
    EXPECT_EQ(window->KeyInLine(0).Text(), "");
    EXPECT_TRUE(Boxes().empty());
    // The list is written back: read again it holds the two that are left.
    EXPECT_EQ(conSysReadPrgNameFile(), 2);
}

TEST_F(TarviskDgn, EraseRefusedLeavesProgramsAndTypedRow)
{
    struct Case {
        const char* name;
        int mode;
        bool protect;
        const char* row;
    };
    // Each case breaks one condition and keeps the others: protect off, EDIT mode, and a row that
    // holds a program. The last number has twenty digits, more than even a 64-bit integer can
    // hold, so it must be refused as unreadable and not wrapped round to some valid row.
    const Case cases[] = {
        {"program protect on", kEdit, true, "1"},
        {"outside EDIT", kJog, false, "1"},
        {"row 99 of 3", kEdit, false, "99"},
        {"a row without a program", kEdit, false, "5"},
        {"row 0", kEdit, false, "0"},
        {"a negative row", kEdit, false, "-1"},
        {"no digits", kEdit, false, "A"},
        {"past every int", kEdit, false, "99999999999999999999"},
    };
    StoreOnly({1, 2, 3});
    ToEraseScreen();
    for (const Case& c : cases) {
        conSysModeSelect(c.mode);
        // The lock is a toggle, so it is flipped only when its state differs from what the case
        // needs.
        if ((conIsPrgLock() != 0) != c.protect) conPrgLock();
        ASSERT_EQ(conIsPrgLock() != 0, c.protect) << c.name;
        // Set as a whole instead of typed: a refusal keeps the old text, and typed characters
        // would be added to the previous case's row.
        window->KeyInLine(0).SetText(QString::fromLatin1(c.row));
        window->PressKey(kInputKey);
        EXPECT_EQ(Stored(), (std::vector<int>{1, 2, 3})) << c.name;
        for (int number : {1, 2, 3}) EXPECT_TRUE(fs::exists(folder / FileName(number))) << c.name;
        EXPECT_EQ(window->KeyInLine(0).Text(), c.row) << c.name;
        EXPECT_EQ(Cell(Page().leftList, 1, 0), "O0001") << c.name;
    }
    // These refusals are silent; the warnings are for rows that are shown but no longer stored.
    EXPECT_TRUE(Boxes().empty());
    // INPUT on any other screen erases nothing either.
    conSysModeSelect(kEdit);
    if (conIsPrgLock() != 0) conPrgLock();
    // All the other conditions for erasing hold now, so only the screen, data input instead of
    // erase, keeps program 1.
    Soft(1);
    window->KeyInLine(0).SetText(QStringLiteral("1"));
    window->PressKey(kInputKey);
    EXPECT_EQ(Stored(), (std::vector<int>{1, 2, 3}));
}

TEST_F(TarviskDgn, ErasingTheOpenProgramEmptiesTheProgramAndPositionPages)
{
    StoreOnly({1, 2, 3});
    CPagePrg& program = window->ProgramPage();
    CPagePos& position = window->PositionPage();
    // The open program is set up by hand on both pages and in the controller. The program page
    // holds its name with the O, the position page only the digits.
    program.programName = QStringLiteral("O0002");
    program.programEditor.SetText(QStringLiteral("O0002\nG00 X2;\n"));
    position.programNumberText = QStringLiteral("0002");
    position.programView.SetText(QStringLiteral("O0002\nG00 X2;\n"));
    position.runText = QStringLiteral("O0002\nG00 X2;\n");
    conSysSetLastOpenedCNC(2);
    ToEraseScreen();
    conSysModeSelect(kEdit);

    // Another program goes; the open one stays open on both pages.
    Type("3");
    window->PressKey(kInputKey);
    ASSERT_EQ(Stored(), (std::vector<int>{1, 2}));
    EXPECT_EQ(program.programName, "O0002");
    EXPECT_EQ(program.programEditor.Text(), "O0002\nG00 X2;\n");
    EXPECT_EQ(position.programNumberText, "0002");
    EXPECT_FALSE(position.programView.Text().isEmpty());
    EXPECT_FALSE(position.runText.isEmpty());
    // The controller's record of the last opened program must also survive the erasing of another
    // one.
    EXPECT_EQ(conSysGetLastOpenedCNC(), 2);

    // Row 2 still holds O0002, because only the row after it has gone.
    Type("2");
    window->PressKey(kInputKey);
    ASSERT_EQ(Stored(), (std::vector<int>{1}));
    EXPECT_EQ(program.programName, "");
    EXPECT_EQ(program.programEditor.Text(), "");
    EXPECT_EQ(position.programNumberText, "");
    EXPECT_EQ(position.programView.Text(), "");
    EXPECT_EQ(position.runText, "");
    // Zero means that no program is open, so the erased one isn't taken for the last opened
    // program any more.
    EXPECT_EQ(conSysGetLastOpenedCNC(), 0);
}

TEST_F(TarviskDgn, StaleRowsWarnWithTheLanguageTextsAsTheyStand)
{
    StoreOnly({1, 2});
    ToEraseScreen();
    conSysModeSelect(kEdit);
    // The controller loses program 1 behind the shown list.
    int gone = 1;
    // Removes the list entry alone. The page isn't told, so its row 1 still names O0001, and the
    // file stays on disk.
    ASSERT_NE(conSysDelCncNumInArray(&gone), 0);
    Type("1");
    window->PressKey(kInputKey);
    // The expected text is loaded from the language strings and not written out here, so the check
    // holds for whichever language is set. The warning must leave both the file and the typed row
    // as they were.
    const std::wstring notListed = conSysLoadLanString2(L"APP_WARNING_PRG");
    ASSERT_FALSE(notListed.empty());
    EXPECT_EQ(Boxes(), (std::vector<std::wstring>{notListed}));
    EXPECT_TRUE(fs::exists(folder / FileName(1)));
    EXPECT_EQ(window->KeyInLine(0).Text(), "1");

    // And then every program: nothing is left to erase.
    int last = 2;
    ASSERT_NE(conSysDelCncNumInArray(&last), 0);
    // The row isn't typed again, as the refusal above kept it. With the controller's list empty, a
    // different warning is due for the same input.
    window->PressKey(kInputKey);
    const std::wstring empty = conSysLoadLanString2(L"APP_WARNING_LIST");
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[1], empty);
    EXPECT_TRUE(fs::exists(folder / FileName(2)));
}

TEST_F(TarviskDgn, FileScreenShowsTwoColumnsAndTheDirectorySummary)
{
    std::vector<int> numbers;
    for (int number = 1; number <= 30; ++number) numbers.push_back(number);
    StoreOnly(numbers);
    ToEraseScreen();
    Soft(4);
    ASSERT_EQ(Page().view, CPageDgn::kFileView);
    const CListPanel& left = Page().leftList;
    const CListPanel& right = Page().rightList;
    // The number of rows that fit depends on the page's height, so everything below is worked out
    // from it instead of fixed.
    const int rows = left.VisibleRows();
    ASSERT_GT(rows, 2);
    // Every row that shows holds a program: none falls between the columns.
    ASSERT_GE(static_cast<int>(left.Rows().size()), rows);
    ASSERT_GE(static_cast<int>(right.Rows().size()), rows);
    EXPECT_EQ(Cell(left, 0, 0), "O0001");
    EXPECT_EQ(Cell(left, 0, rows - 1), QString::asprintf("O%04d", rows));
    // The right column carries on where the left one ends: with 10 rows the left shows O0001 to
    // O0010 and the right begins at O0011.
    EXPECT_EQ(Cell(right, 0, 0), QString::asprintf("O%04d", rows + 1));
    int total = 0;
    for (int number : numbers) {
        int n = number;
        total += conSysGetCncCharLength(&n);
    }
    int first = 1;
    EXPECT_EQ(Cell(left, 1, 0), QString::number(conSysGetCncCharLength(&first)));
    EXPECT_EQ(Page().summaryPanel.Value(1, 0), "30");
    EXPECT_EQ(Page().summaryPanel.Value(2, 0), QString::number(total));
    // The remaining places count down from 1000 programs, so 30 stored leave 970. The remaining
    // length below counts down from 25000 in the same way.
    EXPECT_EQ(Page().summaryPanel.Value(1, 1), "970");
    EXPECT_EQ(Page().summaryPanel.Value(2, 1), QString::number(25000 - total));
    EXPECT_EQ(Page().summaryPanel.Label(0, 0), "[PROGRAM]");
    EXPECT_EQ(Page().summaryPanel.Label(2, 1), "REMAIN");
    // The two columns and the white line between them.
    const int middle = Page().width() / 2;
    EXPECT_TRUE(Shows(QRect(middle, 0, 1, Page().height()), Qt::white));
    // Two pixels to the right of the line there must be no white, which shows that the line is
    // thin and not the edge of a white area.
    EXPECT_FALSE(Shows(QRect(middle + 2, 0, 1, 3 * LayoutMetrics().lineHeight), Qt::white));
    EXPECT_TRUE(Shows(QRect(middle + 8, 4 * LayoutMetrics().lineHeight, middle / 4, LayoutMetrics().lineHeight),
                      QColor(65, 162, 232)));

    // Back at the first page changes nothing; forward moves by a page less
    // one row while programs follow.
    window->PressKey(kPageUpKey);
    EXPECT_EQ(Page().listStart, 0);
    int expected = 0;
    // Follows the page's own rule: a step is taken only while more than rows - 1 programs follow
    // the start. With 10 rows the start goes 0, 9, 18, 27 and then stays, because only 3 are left.
    // The left column then shows O0028 to O0030 and blank rows below.
    while (rows - 1 < 30 - expected) {
        window->PressKey(kPageDownKey);
        expected += rows - 1;
        ASSERT_EQ(Page().listStart, expected);
        EXPECT_EQ(Cell(left, 0, 0), QString::asprintf("O%04d", expected + 1));
    }
    window->PressKey(kPageDownKey);
    EXPECT_EQ(Page().listStart, expected) << "fewer than a page follow";
    const int lastOnLeft = expected + rows;
    EXPECT_EQ(Cell(left, 0, rows - 1), lastOnLeft <= 30 ? QString::asprintf("O%04d", lastOnLeft) : QString());
    // Fewer than a page remain from the start, so the right column, which begins a whole page
    // later, has nothing to show.
    EXPECT_EQ(Cell(right, 0, rows - 1), "");
    window->PressKey(kPageUpKey);
    // Going back takes the same step as going forward, so the start returns to the one before:
    // from 27 to 18 with 10 rows.
    EXPECT_EQ(Page().listStart, expected - (rows - 1));
}

}  // namespace
