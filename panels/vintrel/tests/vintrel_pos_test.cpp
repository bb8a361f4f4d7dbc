// The POS page over the fake controller: the grids of each view, where the
// position texts go, the fixed modal grid and the program view's run
// display.
#include "vintrel_pages_fixture.h"

#include <gmock/gmock.h>

#include <QImage>

using testing::IsEmpty;
using vintrel::PositionGrid;
using vintrel::PositionKind;

namespace {

class VintrelPos : public VintrelPages {
protected:
    // Sets the view directly instead of pressing its soft key. Nothing on the page changes until
    // RefreshView() has run.
    void View(int view)
    {
        Pos().m_view = view;
        Pos().RefreshView();
    }
    // Every cell text of the page's grids.
    QStringList AllTexts()
    {
        // Covers the seven grids but not the program view. It serves the checks that a text
        // appears nowhere, where looking at one cell would prove too little.
        QStringList texts;
        for (CWelmarcCoordinateStatic* grid :
             {&Pos().LargeGrid(), &Pos().PositionGrid(), &Pos().MachineGrid(), &Pos().SummaryGrid(),
              &Pos().InfoGrid(), &Pos().ModalGrid(), &Pos().ProgramCaption()})
            for (const auto& row : grid->Rows())
                for (const auto& cell : row) texts << cell.text;
        return texts;
    }
    // The cells come row by row in one flat list, so in a grid of four columns row r starts at
    // index 4 * r.
    static QStringList Texts(const CWelmarcCoordinateStatic& grid)
    {
        QStringList texts;
        for (const auto& row : grid.Rows())
            for (const auto& cell : row) texts << cell.text;
        return texts;
    }
    // Which of the page's parts are shown, in a fixed order.
    std::vector<bool> Shown()
    {
        std::vector<bool> shown;
        // isHidden() reads the part's own flag, while isVisible() would also depend on its
        // parents. The order here is the one the expected lists in EachViewShowsItsGrids follow.
        for (QWidget* part : std::initializer_list<QWidget*>{
                 &Pos().LargeGrid(), &Pos().PositionGrid(), &Pos().MachineGrid(), &Pos().SummaryGrid(),
                 &Pos().InfoGrid(), &Pos().ModalGrid(), &Pos().ProgramCaption(), &Pos().ProgramView()})
            shown.push_back(!part->isHidden());
        return shown;
    }
};

// Walks through the four kinds in the four views, plus a view number that does not exist, which
// must route to no grid. The row is that of X, with Y and Z below it. Rows 0 and 4 are headings,
// hence 1 and 5.
TEST_F(VintrelPos, RoutingTableOfThePositionTexts)
{
    struct Case {
        int view;
        PositionKind kind;
        PositionGrid grid;
        int row;
    };
    const Case cases[] = {
        {0, PositionKind::Absolute, PositionGrid::Large, 1},     {1, PositionKind::Absolute, PositionGrid::Position, 5},
        {2, PositionKind::Absolute, PositionGrid::None, 0},      {3, PositionKind::Absolute, PositionGrid::Position, 5},
        {0, PositionKind::Relative, PositionGrid::None, 0},      {1, PositionKind::Relative, PositionGrid::Position, 1},
        {2, PositionKind::Relative, PositionGrid::None, 0},      {3, PositionKind::Relative, PositionGrid::Position, 1},
        {0, PositionKind::DistanceToGo, PositionGrid::None, 0},  {1, PositionKind::DistanceToGo, PositionGrid::None, 0},
        {2, PositionKind::DistanceToGo, PositionGrid::Position, 5}, {3, PositionKind::DistanceToGo, PositionGrid::Machine, 5},
        {0, PositionKind::Machine, PositionGrid::None, 0},       {1, PositionKind::Machine, PositionGrid::None, 0},
        {2, PositionKind::Machine, PositionGrid::Position, 1},   {3, PositionKind::Machine, PositionGrid::Machine, 1},
        {7, PositionKind::Machine, PositionGrid::None, 0}};
    for (const Case& c : cases) {
        const vintrel::PositionTarget target = vintrel::PositionTargetOf(c.view, c.kind);
        EXPECT_EQ(target.grid, c.grid) << c.view << " " << static_cast<int>(c.kind);
        // Without a grid the row has no meaning, so it is left unchecked.
        if (c.grid != PositionGrid::None) {
            EXPECT_EQ(target.firstRow, c.row) << c.view;
        }
    }
}

TEST_F(VintrelPos, MachineViewShowsNoAbsolutePosition)
{
    Start(0);
    View(CVintrelPos::kMac);
    // The machine view has no place for absolute values, so the text must vanish instead of
    // landing in the cells another view uses for it.
    for (int axis = 0; axis < 3; ++axis) Pos().ShowAbsolute(axis, "  12.345");
    EXPECT_FALSE(AllTexts().contains("  12.345"));
    EXPECT_EQ(Pos().PositionGrid().GetCellText(0, 0), "[MACHINE]");
    EXPECT_EQ(Pos().PositionGrid().GetCellText(4, 0), "[DIS.TOGO]");
    Pos().ShowDistanceToGo(1, "   1.000");
    Pos().ShowMachine(2, "   2.000");
    // Distance to go starts at row 5 in this view, so Y is at 5 + 1 = 6. Machine starts at row 1,
    // which puts Z at 1 + 2 = 3.
    EXPECT_EQ(Pos().PositionGrid().GetCellText(6, 1), "   1.000");
    EXPECT_EQ(Pos().PositionGrid().GetCellText(3, 1), "   2.000");
    EXPECT_TRUE(window->SoftKeyBar().IsHighlighted(3));
    // An axis past Z goes nowhere.
    Pos().ShowMachine(3, "bad");
    // Counted on from row 1, axis 3 would fall on row 4, the heading of the lower block.
    EXPECT_FALSE(AllTexts().contains("bad"));
}

// One summary grid serves two views, at a different place, size and heading in each. Going there
// and back shows that neither view leaves its layout behind in the other.
TEST_F(VintrelPos, SummaryGridMovesWithTheAbsoluteViewAndBack)
{
    Start(0);
    ASSERT_EQ(Pos().m_view, CVintrelPos::kAll);
    View(CVintrelPos::kAll);
    EXPECT_EQ(Pos().SummaryGrid().geometry(), QRect(200, 0, 115, 112));
    EXPECT_EQ(Pos().SummaryGrid().GetCellText(0, 0), "[SUMMARY]");
    View(CVintrelPos::kAbs);
    EXPECT_EQ(Pos().SummaryGrid().geometry(), QRect(240, 196, 160, 84));
    EXPECT_EQ(Pos().SummaryGrid().GetCellText(0, 0), "");
    // Re-laid out to the new width, heading across both columns.
    EXPECT_EQ(Pos().SummaryGrid().Rows()[1][1].rect.right, 32 + 128);
    // The heading spans the new width of 160, which is also where the second column ends: 32 +
    // 128. Columns still laid out for the old width of 115 would end short of it.
    EXPECT_EQ(Pos().SummaryGrid().Rows()[0][0].rect.right, 160);
    EXPECT_TRUE(window->SoftKeyBar().IsHighlighted(4));
    EXPECT_EQ(window->TitleCell(0), "POSITION");
    View(CVintrelPos::kAll);
    EXPECT_EQ(Pos().SummaryGrid().geometry(), QRect(200, 0, 115, 112));
    EXPECT_EQ(Pos().SummaryGrid().GetCellText(0, 0), "[SUMMARY]");
    EXPECT_TRUE(window->SoftKeyBar().IsHighlighted(1));
}

TEST_F(VintrelPos, EachViewShowsItsGrids)
{
    Start(0);
    //                          large  pos    mach   summ   info   modal  capt   view
    const std::vector<bool> abs = {true, false, false, true, true, false, false, false};
    // The relative and machine views share this list because both use the position grid and differ
    // in its headings. The machine grid and the modal grid belong to the combined view alone.
    const std::vector<bool> rel = {false, true, false, false, true, false, true, true};
    const std::vector<bool> all = {false, true, true, true, true, true, true, true};
    View(CVintrelPos::kAbs);
    EXPECT_EQ(Shown(), abs);
    View(CVintrelPos::kRel);
    EXPECT_EQ(Shown(), rel);
    EXPECT_EQ(Pos().PositionGrid().GetCellText(0, 0), "[RELATIVE]");
    View(CVintrelPos::kMac);
    EXPECT_EQ(Shown(), rel);
    View(CVintrelPos::kAll);
    EXPECT_EQ(Shown(), all);
    // The position page takes no typed input, so the key-in line is put away.
    EXPECT_TRUE(window->InputLine().isHidden());
}

TEST_F(VintrelPos, ModalGridKeepsItsCodes)
{
    Start(0);
    const QStringList codes = Texts(Pos().ModalGrid());
    EXPECT_EQ(codes.mid(0, 4), QStringList({"G00", "G17", "G90", "G98"}));
    // Index 12 is the start of row 3, which holds one code and three blanks.
    EXPECT_EQ(codes.mid(12, 4), QStringList({"G69", "", "", ""}));
    // Sends every kind of position for each axis in each view, 4 * 4 * 3 = 48 texts, so a wrong
    // route into the modal grid would overwrite one of its codes.
    for (int view : {0, 1, 2, 3}) {
        View(view);
        for (int axis = 0; axis < 3; ++axis) {
            Pos().ShowAbsolute(axis, "1");
            Pos().ShowRelative(axis, "2");
            Pos().ShowDistanceToGo(axis, "3");
            Pos().ShowMachine(axis, "4");
        }
    }
    EXPECT_EQ(Texts(Pos().ModalGrid()), codes);
}

TEST_F(VintrelPos, ProgramViewDrawsTheRunBandInEveryMode)
{
    Start(1);
    View(CVintrelPos::kAll);
    for (int mode : {kEdit, kMdi, kMem, kJog}) {
        // Setting the fake's mode tells the window nothing, so the PRG page is notified by hand
        // before the program is loaded again.
        fakeconSetMode(mode);
        Prg().OnModeChanged();
        int buffer = 0;
        Pos().ReloadProgram(conSysGetCode(&buffer));
        CEditStatic& view = Pos().ProgramView();
        ASSERT_TRUE(view.IsLineMode()) << mode;
        // The cursor line is marked across the whole width: the right-hand
        // end of line 0, past its words, is the band's white.
        const QImage image = view.grab().toImage();
        // Six pixels down is inside the first text line. When the layout has no lines, the top
        // pixel row is looked at instead.
        const int middle = view.Layout().lineCount > 0 ? 6 : 0;
        EXPECT_EQ(image.pixelColor(view.width() - 3, middle), QColor(Qt::white)) << mode;
    }
}

TEST_F(VintrelPos, ChineseHeadingsAndLegends)
{
    // Set before Start, as the info grid below is read without any refresh of the view.
    fakeconSetLanguage(0);
    Start(0);
    Pos().SetSoftKeyLabels();
    EXPECT_EQ(window->SoftKeyBar().Label(1), " 综合 ");
    EXPECT_EQ(Pos().InfoGrid().GetCellText(3, 0), "刀具号:");
    View(CVintrelPos::kMac);
    EXPECT_EQ(Pos().PositionGrid().GetCellText(4, 0), "[余量移动]");
    EXPECT_EQ(window->TitleCell(0), "位置");
    // The language belongs to the fake and outlives the window, so it is put back.
    fakeconSetLanguage(1);
}

}  // namespace
