// The PRG page over the fake controller: the directory and its header, the
// views and the title, the O-number search, program names, deleting, the
// MDI grid and the program turned from it.
#include "vintrel_pages_fixture.h"

#include "pages/prg/mdi_rows.h"
#include "tables/display_tables.h"

#include <panelframe/program_texts.h>
#include <panelframe/sysplugin.h>

#include <gmock/gmock.h>

#include <QRegularExpression>

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Fixture for the PRG page tests. Its helpers go through the page's own handlers and read back
// what the grids and the title show, so a test sees the same path as a key press: text into the
// key-in line, then the key.
class VintrelPrg : public VintrelPages {
protected:
    // The directory holds six programs a row, filled from left to right. The seventh program of
    // the list is therefore at row 1, column 0.
    QStringList DirectoryRow(int row)
    {
        QStringList cells;
        for (int column = 0; column < 6; ++column) cells << Prg().Directory().GetItemText(row, column);
        return cells;
    }
    QString Title(int column) { return window->TitleCell(column); }
    // The MDI view in MDI mode, as the MDI soft key leaves it.
    void MdiView()
    {
        // Both the mode and the view have to be set: the input key fills the grid only when the
        // controller is in MDI mode and the MDI view is showing.
        fakeconSetMode(kMdi);
        Prg().ShowMdiView();
    }
    // Type replaces what the key-in line held, so a text refused earlier does not run into the
    // next one.
    void In(const QString& text)
    {
        Type(text);
        Prg().OnInputKey();
    }
    QString Mdi(int row, int col) { return Prg().MdiGrid().GetCellText(row, col); }
};

TEST_F(VintrelPrg, DirectoryAndHeaderFollowTheControllersList)
{
    Start(0);
    // An empty list gives no row at all, not one row of blank cells.
    EXPECT_EQ(Prg().Directory().GetItemCount(), 0);
    EXPECT_EQ(Prg().Header().CellText(1, 1), "0");
    EXPECT_EQ(Prg().Header().CellText(1, 3), "144");

    for (int number = 1; number <= 7; ++number) AddProgram(number);
    // The programs were added behind the page, so the test clears the rows, refills them and
    // refreshes the two counts itself.
    Prg().Directory().DeleteAllRows();
    Prg().FillDirectory();
    Prg().UpdateProgramCounts();
    // Seven programs at six a row need two rows. The five cells left over read as empty strings.
    ASSERT_EQ(Prg().Directory().GetItemCount(), 2);
    EXPECT_EQ(DirectoryRow(0), QStringList({"O0001", "O0002", "O0003", "O0004", "O0005", "O0006"}));
    EXPECT_EQ(DirectoryRow(1), QStringList({"O0007", "", "", "", "", ""}));
    // The two figures share the 144 places between them: 7 used leaves 137.
    EXPECT_EQ(Prg().Header().CellText(1, 1), "7");
    EXPECT_EQ(Prg().Header().CellText(1, 3), "137");
}

TEST_F(VintrelPrg, HeaderHasTheFixedFiguresAndOurVersionLine)
{
    Start(0);
    const vintrel::CHeadStatic& header = Prg().Header();
    ASSERT_EQ(header.Rows().size(), 4u);
    EXPECT_EQ(header.Rows()[1].size(), 4u);
    EXPECT_EQ(header.CellText(2, 1), "126192");
    EXPECT_EQ(header.CellText(2, 3), "398128");
    // Only the shape of the date is checked, so the test does not depend on the day it carries.
    EXPECT_TRUE(QRegularExpression("^VINTREL SIMULATED CONTROL \\d{4}-\\d{2}-\\d{2}$")
                    .match(header.CellText(0, 1))
                    .hasMatch())
        << header.CellText(0, 1).toStdString();
    // The cells tile the 400 x 60 header by thirds and quarters.
    const auto& cell = header.Rows()[2][3];
    // Column 3 of four begins at 3 * 400 / 4 = 300. Each of the four rows is 60 / 4 = 15 high, so
    // row 2 runs from 30 to 45.
    EXPECT_EQ(std::vector<int>({cell.left, cell.top, cell.right, cell.bottom}), std::vector<int>({300, 30, 400, 45}));
    // A cell the row does not have is left alone.
    EXPECT_EQ(header.CellText(3, 1), "");
}

TEST_F(VintrelPrg, AddingAProgramGrowsTheDirectoryByARowAtASeventh)
{
    Start(6);
    // The place in the directory follows the count, not the number: 9 is the seventh program and
    // takes the first cell of the second row, with no gap left for 7 and 8.
    Prg().AddToDirectory(9);
    EXPECT_EQ(Prg().Header().CellText(1, 1), "7");
    ASSERT_EQ(Prg().Directory().GetItemCount(), 2);
    EXPECT_EQ(DirectoryRow(1)[0], "O0009");
    // The page adds the number to the controller's list itself, and does so once.
    EXPECT_THAT(CallsOf({"conSysPushBackCncNum"}), ElementsAre("conSysPushBackCncNum(9)"));
}

TEST_F(VintrelPrg, DirectoryViewKeepsThePreviousTitle)
{
    Start(1);
    // A marker that the page would not write. It shows which views set title cell 0: the directory
    // and MDI views leave it, the program view replaces it.
    window->SetTitleCell(0, "POSITION");
    Prg().ShowDirectoryView();
    EXPECT_EQ(Title(0), "POSITION");
    EXPECT_FALSE(Prg().Directory().isHidden());
    EXPECT_FALSE(Prg().Header().isHidden());
    EXPECT_TRUE(Prg().ProgramView().isHidden());
    EXPECT_TRUE(window->SoftKeyBar().IsHighlighted(3));
    Prg().ShowMdiView();
    EXPECT_EQ(Title(0), "POSITION");
    EXPECT_FALSE(Prg().MdiGrid().isHidden());
    EXPECT_TRUE(window->SoftKeyBar().IsHighlighted(1));
    Prg().ShowProgramView();
    EXPECT_EQ(Title(0), "[PROGRAM]");
    EXPECT_FALSE(Prg().PositionList().isHidden());
    EXPECT_EQ(window->SoftKeyBar().Label(2), " PRGM ");
}

TEST_F(VintrelPrg, ModeChangeToJogLeavesTheProgramAlone)
{
    Start(2);
    ASSERT_EQ(Prg().m_programName, "O0001");
    Prg().ShowProgramView();
    // Another marker: had the change to JOG named the program again, this text would be gone.
    window->SetTitleCell(1, "KEEP");
    fakeconSetMode(kJog);
    // Cleared after the mode is set, so that the log holds only what OnModeChanged calls.
    fakeconClearLog();
    Prg().OnModeChanged();
    EXPECT_THAT(CallsOf({"conSysGetCode"}), IsEmpty());
    EXPECT_EQ(Title(1), "KEEP");
    EXPECT_EQ(Prg().m_programName, "O0001");
    EXPECT_GT(Prg().ProgramView().Layout().lineCount, 0);

    // EDIT takes buffer 0 again and names the program; the run display ends.
    Prg().ProgramView().SetLineMode(true);
    fakeconSetMode(kEdit);
    Prg().OnModeChanged();
    // The log was last cleared before the JOG change, which read nothing, so this one read belongs
    // to the change to EDIT.
    EXPECT_THAT(CallsOf({"conSysGetCode"}), ElementsAre("conSysGetCode(0)"));
    EXPECT_EQ(Title(1), "O0001");
    EXPECT_FALSE(Prg().ProgramView().IsLineMode());
    fakeconSetMode(kMdi);
    Prg().OnModeChanged();
    EXPECT_EQ(Title(0), "PROGRAM(MDI)");
}

TEST_F(VintrelPrg, OAloneCyclesThroughTheListAndWraps)
{
    Start(3);
    fakeconSetMode(kEdit);
    Type("O");
    QStringList opened;
    // One press more than there are programs, so the fourth press has to come round to the first
    // name.
    for (int press = 0; press < 4; ++press) {
        Prg().OnCursorDown();
        opened << Title(1);
        // The letter stays in the key-in line, which is what lets the next press go on through the
        // list without typing again.
        EXPECT_EQ(KeyIn(), "O");
    }
    EXPECT_EQ(opened, QStringList({"O0001", "O0002", "O0003", "O0001"}));
    EXPECT_EQ(Prg().m_view, CVintrelPrg::kOpenedProgram);
}

TEST_F(VintrelPrg, ShortNamesOpenTheirFourDigitProgram)
{
    Start(1);
    AddProgram(12);
    fakeconSetMode(kEdit);
    Type("O12");
    Prg().OnCursorDown();
    // The typed digits are padded to four before the search, so O12 finds O0012.
    EXPECT_EQ(Title(1), "O0012");
    EXPECT_EQ(Prg().m_programName, "O0012");
    EXPECT_EQ(Prg().m_programNumber, 12);
    EXPECT_EQ(KeyIn(), "");
    // Opening a program on this page also loads it into the POS page's view; equal line counts
    // show that both hold the same text.
    EXPECT_EQ(Pos().ProgramView().Layout().lineCount, Prg().ProgramView().Layout().lineCount);

    // Not listed: the page keeps its program, the key-in line empties.
    Type("O13");
    Prg().OnCursorDown();
    EXPECT_EQ(Prg().m_programName, "O0012");
    EXPECT_EQ(KeyIn(), "");
}

TEST_F(VintrelPrg, ProgramNamesAreReadAsTheControllerDoes)
{
    Start(0);
    struct Case {
        const char* typed;
        bool valid;
        const char* name;
        int number;
    };
    // An accepted text gives the padded name and its number. A refused one gives an empty name and
    // -1, which keeps it apart from the valid program 0.
    const Case cases[] = {{"O0", true, "O0000", 0}, {"O0000", true, "O0000", 0}, {"O12", true, "O0012", 12},
                          {"O", false, "", -1},     {"OO1", false, "", -1},      {"X10", false, "", -1}};
    for (const Case& c : cases) {
        Type(c.typed);
        QString name;
        // A start value that no case expects, so the -1 of a refused text must have been written
        // by the call.
        int number = 99;
        EXPECT_EQ(Prg().ReadProgramName(&name, &number), c.valid) << c.typed;
        EXPECT_EQ(name, c.name) << c.typed;
        EXPECT_EQ(number, c.number) << c.typed;
    }
    // This check refuses only a lone O or a second O, wherever it stands. Passing it does not make
    // a text a program name: X10 passes here, while ReadProgramName refuses it.
    for (const auto& [text, ok] : {std::pair{"O", false}, {"OO1", false}, {"O1O", false}, {"", true},
                                  {"O12", true}, {"X10", true}})
        EXPECT_EQ(CVintrelPrg::CheckProgramWord(text), ok) << text;
}

TEST_F(VintrelPrg, TwoOsAreRefusedWithoutSearchOrCursorMove)
{
    Start(2);
    fakeconSetMode(kEdit);
    int line = 2, word = 0;
    bool redraw = false;
    // The cursor starts away from the first line, so that a move in either direction would show.
    Prg().ProgramView().SetCursor(&line, &word, &redraw);
    Type("OO1");
    fakeconClearLog();
    Prg().OnCursorDown();
    // One call for each thing the key could have started: opening a named program, stepping to the
    // next one, and reading the line number after a cursor move.
    EXPECT_THAT(CallsOf({"conSysOpenNCForFormattedStr", "conSysGetNextPrgName", "conSysGetNNum"}), IsEmpty());
    Prg().ProgramView().GetCursor(&line, &word);
    EXPECT_EQ(line, 2);
    EXPECT_EQ(KeyIn(), "OO1");

    // Another word moves the cursor and shows the line's number.
    Type("X");
    Prg().OnCursorUp();
    Prg().ProgramView().GetCursor(&line, &word);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(Title(2), "N00010");
}

TEST_F(VintrelPrg, ListedNamesAreNotCreatedAgain)
{
    Start(1);
    fakeconSetMode(kEdit);
    Prg().ShowDirectoryView();
    // The name is compared in its padded form: O1 is typed and the listed O0001 is found.
    Type("O1");
    fakeconClearLog();
    Prg().OnInsertKey();
    EXPECT_THAT(CallsOf({"conSysCreatCode"}), IsEmpty());
    ASSERT_EQ(boxes->requests().size(), 1u);
    EXPECT_EQ(boxes->requests()[0].text, L"APP_WARNING_EXIST");
    EXPECT_EQ(KeyIn(), "");

    // A new name from the directory is created, listed and shown.
    Type("O5");
    Prg().OnInsertKey();
    // The controller is given the padded name, not the O5 that was typed.
    EXPECT_THAT(CallsOf({"conSysCreatCode"}), ElementsAre("conSysCreatCode(\"O0005\", 0)"));
    EXPECT_EQ(Prg().m_programName, "O0005");
    EXPECT_EQ(Title(1), "O0005");
    EXPECT_TRUE(conSysFindCNC(5));
    EXPECT_FALSE(Prg().ProgramView().isHidden());
    EXPECT_EQ(Prg().m_view, CVintrelPrg::kOpenedProgram);

    // Program 0 only from the program text; nothing outside EDIT.
    Prg().ShowDirectoryView();
    Type("O0");
    Prg().OnInsertKey();
    // From the directory view the name O0 creates nothing, although ReadProgramName accepts it.
    EXPECT_FALSE(conSysFindCNC(0));
    fakeconSetMode(kJog);
    Type("O6");
    Prg().OnInsertKey();
    EXPECT_FALSE(conSysFindCNC(6));
}

TEST_F(VintrelPrg, ExistingNameTypedDoesNotBecomeTheSavedName)
{
    // A listed name typed and refused must not redirect the next save.
    Start(2);
    fakeconSetMode(kEdit);
    Prg().ShowProgramView();
    // O2 is in the list, so the insert is refused. If the page took over the name before that
    // check, the next save would put the text of O0001 into O0002.
    Type("O2");
    Prg().OnInsertKey();
    EXPECT_EQ(Prg().m_programName, "O0001");
    Type("X1");
    fakeconClearLog();
    // Inserting a word saves the program under m_programName, so the logged file name tells which
    // name the page kept.
    Prg().OnInsertKey();
    EXPECT_THAT(CallsOf({"conSysWriteFile"}), ElementsAre("conSysWriteFile(\"O0001\", 0)"));
}

TEST_F(VintrelPrg, DeletingProgramsAndTheirWarnings)
{
    Start(0);
    fakeconSetMode(kEdit);
    Prg().ShowDirectoryView();
    Type("O1");
    // With no programs at all the warning is about the list. Once there are programs, an unlisted
    // name gets the warning about the program instead.
    Prg().OnDeleteKey();
    ASSERT_EQ(boxes->requests().size(), 1u);
    EXPECT_EQ(boxes->requests()[0].text, L"APP_WARNING_LIST");

    for (int number = 1; number <= 7; ++number) AddProgram(number);
    Type("O9");
    Prg().OnDeleteKey();
    ASSERT_EQ(boxes->requests().size(), 2u);
    EXPECT_EQ(boxes->requests()[1].text, L"APP_WARNING_PRG");
    EXPECT_EQ(KeyIn(), "");

    // The program to be deleted is also the open one, so the page must let go of its text as well
    // as its directory entry.
    ASSERT_TRUE(Prg().OpenProgram("O0007", 7, true));
    Prg().ShowDirectoryView();
    Type("O7");
    fakeconClearLog();
    Prg().OnDeleteKey();
    // ElementsAre checks the order too: the number leaves the list, then the file is deleted, then
    // the buffer is cleared.
    EXPECT_THAT(CallsOf({"conSysDelCncNumInArray", "conSysDeleteCNCFile", "conSysClearKeys"}),
                ElementsAre("conSysDelCncNumInArray(7)", "conSysDeleteCNCFile(\"O0007\")", "conSysClearKeys(0)"));
    // With the open program gone, the page falls back to the name O0000.
    EXPECT_EQ(Title(1), "O0000");
    EXPECT_EQ(Prg().m_programName, "O0000");
    // Six programs fit in one row again, so the second row has to go.
    EXPECT_EQ(Prg().Directory().GetItemCount(), 1);
    EXPECT_EQ(Prg().Header().CellText(1, 1), "6");
}

TEST_F(VintrelPrg, EditsOutsideEditAndMdiCallNothing)
{
    Start(1);
    Prg().ShowProgramView();
    fakeconSetMode(kJog);
    // Pointers to the three handlers let one loop put the same demands on each key.
    for (auto key : {&CVintrelPrg::OnInsertKey, &CVintrelPrg::OnAlterKey, &CVintrelPrg::OnDeleteKey}) {
        Type("X5");
        fakeconClearLog();
        (Prg().*key)();
        EXPECT_THAT(Changes(), IsEmpty());
        // A key that does nothing must not use up the typed text either.
        EXPECT_EQ(KeyIn(), "X5");
    }
    // MDI mode: INSERT and ALTER leave the program, DELETE works on the MDI text.
    fakeconSetMode(kMdi);
    Type("X5");
    fakeconClearLog();
    Prg().OnInsertKey();
    Prg().OnAlterKey();
    EXPECT_THAT(CallsOf({"conSysInsertEdit", "conSysReplaceEdit", "conSysWriteFile"}), IsEmpty());
    Type("X5");
    Prg().OnDeleteKey();
    // Both calls are filtered for and only the delete appears: the MDI text is edited in its
    // buffer without being written to a file.
    EXPECT_THAT(CallsOf({"conSysDelteEdit", "conSysWriteFile"}), ElementsAre("conSysDelteEdit(0, 0, 1)"));
}

TEST_F(VintrelPrg, NameInALanguageTextIsNeverAFormat)
{
    // Only the first %s takes the name. The second %s and the %n come out as plain characters, so
    // a language text cannot make the call read missing arguments.
    EXPECT_EQ(panelframe::FillProgramName(L"%s %s%n", L"O0012"), L"O0012 %s%n");
    // The result is cut to 99 characters. The 150 letters alone exceed that, so the name no longer
    // appears.
    EXPECT_EQ(panelframe::FillProgramName(std::wstring(150, L'x') + L"%s", L"O1").size(), 99u);
}

TEST_F(VintrelPrg, GCodesGoToTheRowOfTheirGroup)
{
    // Each pair is a G number and its grid row, mostly the two ends of a range; -1 means the code
    // has no row. G17 and G19 both give row 4, while G4 gives none.
    const std::pair<int, int> cases[] = {{0, 3},   {1, 3},   {3, 3},   {4, -1},  {5, -1},  {15, 13}, {16, 13},
                                         {17, 4},  {19, 4},  {20, 8},  {23, 8},  {40, 9},  {42, 9},  {43, 10},
                                         {49, 10}, {50, 14}, {52, 14}, {53, 7},  {59, 7},  {60, -1}, {68, 15},
                                         {69, 15}, {73, 11}, {89, 11}, {90, 5},  {91, 5},  {92, 12}, {97, 12},
                                         {98, 6},  {99, 6},  {100, -1}, {-1, -1}};
    for (const auto& [g, row] : cases) EXPECT_EQ(vintrel::MdiRowOfG(g), row) << g;
    // Reading stops at the first character that is not a digit, so a block such as G01X5 is sorted
    // by its leading 1.
    EXPECT_EQ(vintrel::LeadingInteger("01X5"), 1);
    // A number too large for an int stops at INT_MAX instead of wrapping round to some valid G
    // code.
    EXPECT_EQ(vintrel::LeadingInteger("99999999999"), INT_MAX);
    EXPECT_EQ(vintrel::LeadingInteger(""), 0);
}

TEST_F(VintrelPrg, InputFillsTheMdiBlock)
{
    Start(0);
    MdiView();
    In("G01");
    EXPECT_EQ(Mdi(3, 6), "G01");
    EXPECT_EQ(KeyIn(), "");
    In("G5");
    // G5 belongs to no row, so the G column must still hold G01 alone. The loop starts at 2
    // because rows 0 and 1 carry the headings.
    for (int row = 2; row < vintrel::kMdiRows; ++row)
        EXPECT_EQ(Mdi(row, 6), row == 3 ? "G01" : "") << row;
    In("X12.5");
    // The address letter is a fixed text in column 7 and only the number goes into column 8 beside
    // it.
    EXPECT_EQ(Mdi(2, 8), "12.5");
    EXPECT_EQ(Mdi(2, 7), "X");
    In("A10");
    EXPECT_EQ(Mdi(5, 8), "10");
    EXPECT_EQ(Mdi(1, 8), "Data");
    In("G01X5");
    // The first letter decides the cell and the whole text is stored there. The X5 inside it does
    // not reach the X cell, which keeps 12.5.
    EXPECT_EQ(Mdi(3, 6), "G01X5");
    EXPECT_EQ(Mdi(2, 8), "12.5");

    // Outside the MDI view, or outside MDI mode, IN does nothing.
    Prg().ShowProgramView();
    In("Y3");
    EXPECT_EQ(Mdi(3, 8), "");
    Prg().ShowMdiView();
    fakeconSetMode(kEdit);
    In("Y3");
    EXPECT_EQ(Mdi(3, 8), "");
}

TEST_F(VintrelPrg, CycleStartProgramIsTheGridsWordsAndResetsIt)
{
    Start(0);
    MdiView();
    // The words go in as F, X, G and come out as G, X, F: the program follows the order of the
    // grid, not the order of typing.
    In("F100");
    In("X10.5");
    In("G01");
    EXPECT_EQ(Prg().BuildMdiProgram(), "G01X10.5F100");
    // Building the program also empties the cells it read, while the headings stay. A second build
    // therefore gives an empty program instead of repeating the block.
    EXPECT_EQ(Mdi(3, 6), "");
    EXPECT_EQ(Mdi(2, 8), "");
    EXPECT_EQ(Mdi(0, 6), "(MDI)");
    EXPECT_EQ(Prg().BuildMdiProgram(), "");
}

TEST_F(VintrelPrg, MdiGridTablesByLanguage)
{
    const vintrel::MdiTable& english = vintrel::MdiGridTexts(true);
    const vintrel::MdiTable& chinese = vintrel::MdiGridTexts(false);
    // The table is one flat array, row after row, so a cell is found at row * kMdiColumns + col.
    const auto at = [](const vintrel::MdiTable& table, int row, int col) {
        return std::string(table[static_cast<std::size_t>(row * vintrel::kMdiColumns + col)]);
    };
    EXPECT_EQ(at(english, 0, 9), "(Modal Data)");
    EXPECT_EQ(at(chinese, 1, 1), "地址");
    EXPECT_EQ(at(english, 17, 7), "M");
    EXPECT_EQ(at(english, 15, 9), "G69");
    EXPECT_EQ(at(english, 7, 10), "D");
    EXPECT_EQ(at(english, 10, 0), "G80");
    // Only the two heading rows are translated; the codes and addresses below them must agree in
    // both languages.
    for (int row = 2; row < vintrel::kMdiRows; ++row)
        for (int col = 0; col < vintrel::kMdiColumns; ++col) EXPECT_EQ(at(english, row, col), at(chinese, row, col));
    EXPECT_EQ(std::string(vintrel::CoordinateCaptions(true)[8]), "[ABSOLUT]");
    EXPECT_EQ(std::string(vintrel::CoordinateCaptions(false)[24]), "[余移动量]");
}

TEST_F(VintrelPrg, ChineseGridAndPositionList)
{
    // The language is chosen before the window is created, because the page takes its texts while
    // it is being built.
    fakeconSetLanguage(0);
    Start(0);
    EXPECT_EQ(Mdi(1, 0), "G指令");
    EXPECT_EQ(Prg().PositionList().GetCellText(4, 0), "[绝对坐标]");
    // The caption is in row 4 and the axes follow it, so axis 2 lands in row 5 + 2 = 7.
    Prg().ShowAbsolute(2, "  -1.500");
    EXPECT_EQ(Prg().PositionList().GetCellText(7, 1), "  -1.500");
    Prg().ShowDistanceToGo(3, "x");
    EXPECT_EQ(Prg().PositionList().GetCellText(16, 1), "");
    // The language belongs to the controller and not to this window, so it is put back for the
    // tests that follow.
    fakeconSetLanguage(1);
}

TEST_F(VintrelPrg, TheListIsSavedWhenThePageGoes)
{
    Start(1);
    // Destroying the window destroys the page, which writes the list as it goes. The log outlives
    // both and can still be read.
    window.reset();
    EXPECT_THAT(Log(), Contains("conSysWritePrgNameFile()"));
}

}  // namespace
