// The POS page: its views and the position texts it shows in each.
#include "pages/pos/vintrel_pos.h"

#include "system/panel_texts.h"
#include "system/vintrel_ids.h"
#include "system/vintrel_sys.h"

#include <panelframe/window_pos.h>

#include <algorithm>

using vintrel::PositionGrid;
using vintrel::PositionKind;

namespace {

// The same split BuildSummaryGrid uses, kept here because PlaceSummary must apply it again after
// each resize.
const std::vector<float> kSummaryColumns = {0.2f, 0.8f};

}  // namespace

CVintrelPos::CVintrelPos()
    : CVintrelPage(vintrel::kPosTemplate),
      m_summaryGrid(this),
      m_infoGrid(this),
      m_largeGrid(this),
      m_programView(this),
      m_machineGrid(this),
      m_positionGrid(this),
      m_modalGrid(this),
      m_captionGrid(this)
{
    m_machineGrid.setObjectName(QStringLiteral("PosALL"));
    m_positionGrid.setObjectName(QStringLiteral("POS"));
    m_modalGrid.setObjectName(QStringLiteral("GFUNC:"));
    UseBlackBackground();
}

void CVintrelPos::OnInitDialog()
{
    // The info labels and the program caption take their language from this one reading, while
    // RefreshView asks again for the headings it rewrites.
    const bool english = vintrel::EnglishTexts();
    BuildMachineGrid(english);
    BuildPositionGrid(english);
    BuildLargeGrid(english);
    // It overlaps the position and machine grids and does not belong to the starting view, kAll.
    m_largeGrid.hide();
    BuildSummaryGrid(english);
    BuildInfoGrid(english);
    BuildModalGrid();
    BuildCaption(english);
    // Starts where the caption ends, 173 + 20 = 193, and ends at 280, level with the bottom of the
    // info grid.
    m_programView.setGeometry(200, 193, 200, 87);
    m_programView.SetFont(SmallFont());
    m_programView.SetColors(RGB(0, 0, 0), RGB(250, 250, 250));
    // The normal pair turned round, near enough: black on white marks the cursor's place.
    m_programView.SetHighlightColors(RGB(255, 255, 255), RGB(0, 0, 0));
    // This view always shows the run display: the whole cursor line.
    m_programView.SetLineMode(true);
}

// The order ALL, REL, MAC, ABS is that of the marks in RefreshView, not the numbering of the
// views.
void CVintrelPos::SetSoftKeyLabels()
{
    if (CVintrelSYS* owner = Owner())
        owner->SetSoftKeyLegends({" ALL ", " REL ", " MAC ", " ABS ", "   "},
                                 {" 综合 ", " 相对 ", " 机床 ", " 绝对 ", "   "});
}

// Moves the summary between its place under the large digits and its place beside the position
// grid. It leaves the heading blank, so a view that wants one must write it after this call, as
// kAll does.
void CVintrelPos::PlaceSummary(int x, int y, int width, int height, const QFont* font)
{
    m_summaryGrid.SetWindowPos(x, y, width, height, SWP_NOZORDER);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 2; ++col) m_summaryGrid.SetCellFont(font, row, col);
    // The column widths follow from the new width: 160 pixels split into 32 and 128, 115 into 23
    // and 92. The heading cells are merged again after that.
    m_summaryGrid.ApplyColumnFractions(kSummaryColumns);
    m_summaryGrid.MergeCells(0, 0, 1);
    m_summaryGrid.SetCellText(QString(), 0, 0);
}

// The numbers in the parameter names are grid rows: 0 and 4 are the heading rows that TwoBlocks
// lays out.
void CVintrelPos::SetPositionHeadings(const char* english0, const char* chinese0, const char* english4,
                                      const char* chinese4)
{
    const bool english = vintrel::EnglishTexts();
    m_positionGrid.SetCellText(QString::fromUtf8(english ? english0 : chinese0), 0, 0);
    m_positionGrid.SetCellText(QString::fromUtf8(english ? english4 : chinese4), 4, 0);
}

// Sets every listed widget either visible or hidden, so nothing of the former view is left behind.
// A widget added to the page must be added to this array too, or view changes will not touch it.
void CVintrelPos::ShowOnly(std::initializer_list<QWidget*> shown)
{
    QWidget* all[] = {&m_largeGrid, &m_positionGrid, &m_machineGrid, &m_summaryGrid,
                      &m_infoGrid,  &m_modalGrid,    &m_captionGrid, &m_programView};
    for (QWidget* widget : all) widget->setVisible(std::find(shown.begin(), shown.end(), widget) != shown.end());
}

// The caller sets m_view first. The grids are arranged even without an owner; only the input line,
// the title and the soft keys need one. An unknown view keeps the current arrangement and clears
// all four marks.
void CVintrelPos::RefreshView()
{
    CVintrelSYS* owner = Owner();
    if (owner != nullptr) owner->InputLine().hide();
    // Indexed by soft key, not by view: kAbs is 0 but marks the fourth key, and kAll is 3 but
    // marks the first.
    unsigned char marks[4] = {0, 0, 0, 0};
    switch (m_view) {
    case kAbs:
        // Below the large grid, which ends at 196, and flush with its right edge at 240 + 160 =
        // 400; the info grid takes the left 200 pixels of the same strip.
        PlaceSummary(240, 196, 160, 84, SmallFont());
        ShowOnly({&m_largeGrid, &m_summaryGrid, &m_infoGrid});
        marks[3] = 1;
        break;
    case kRel:
        ShowOnly({&m_positionGrid, &m_infoGrid, &m_captionGrid, &m_programView});
        SetPositionHeadings("[RELATIVE]", "[相对坐标]", "[ABSOLUTE]", "[绝对坐标]");
        marks[1] = 1;
        break;
    case kMac:
        ShowOnly({&m_positionGrid, &m_infoGrid, &m_captionGrid, &m_programView});
        // In kRel and kAll these rows hold absolute positions. They are zeroed so that those
        // figures do not stand under the distance heading until new distances arrive.
        for (int row = 5; row < 8; ++row) m_positionGrid.SetCellText(QStringLiteral("0.000"), row, 1);
        SetPositionHeadings("[MACHINE]", "[机械坐标]", "[DIS.TOGO]", "[余量移动]");
        marks[2] = 1;
        break;
    case kAll:
        PlaceSummary(200, 0, 115, 112, LcdFont());
        ShowOnly({&m_positionGrid, &m_machineGrid, &m_summaryGrid, &m_infoGrid, &m_modalGrid, &m_captionGrid,
                  &m_programView});
        SetPositionHeadings("[RELATIVE]", "[相对坐标]", "[ABSOLUTE]", "[绝对坐标]");
        // Must follow PlaceSummary, which has just emptied this cell.
        m_summaryGrid.SetCellText(vintrel::EnglishTexts() ? QStringLiteral("[SUMMARY]")
                                                          : QStringLiteral("[主轴转速 实际速度]"),
                                  0, 0);
        marks[0] = 1;
        break;
    default: break;
    }
    if (owner == nullptr) return;
    owner->SetTitleCell(0, vintrel::EnglishTexts() ? QStringLiteral("POSITION") : QStringLiteral("位置"));
    owner->SoftKeyBar().SetHighlights(marks[0], marks[1], marks[2], marks[3]);
}

// Writes a text only where the current view has a place for it. In kAbs, for example, an absolute
// Y (axis 1) goes to row 1 + 1 = 2 of the large grid, while a machine position is dropped. Dropped
// texts are not kept, so after a view change a cell shows its earlier text until the next one
// arrives.
void CVintrelPos::ShowPosition(PositionKind kind, int axis, const QString& text)
{
    if (axis < 0 || axis > 2) return;
    const vintrel::PositionTarget target = vintrel::PositionTargetOf(m_view, kind);
    CWelmarcCoordinateStatic* grid = target.grid == PositionGrid::Large      ? &m_largeGrid
                                     : target.grid == PositionGrid::Position ? &m_positionGrid
                                     : target.grid == PositionGrid::Machine  ? &m_machineGrid
                                                                             : nullptr;
    if (grid != nullptr) grid->SetCellText(text, target.firstRow + axis, 1);
}

void CVintrelPos::ShowAbsolute(int axis, const QString& text)
{
    ShowPosition(PositionKind::Absolute, axis, text);
}

void CVintrelPos::ShowRelative(int axis, const QString& text)
{
    ShowPosition(PositionKind::Relative, axis, text);
}

void CVintrelPos::ShowDistanceToGo(int axis, const QString& text)
{
    ShowPosition(PositionKind::DistanceToGo, axis, text);
}

void CVintrelPos::ShowMachine(int axis, const QString& text)
{
    ShowPosition(PositionKind::Machine, axis, text);
}

void CVintrelPos::ReloadProgram(const ProgramWordTable* table)
{
    // The cursor goes back before the table is swapped, so that a position in the old program is
    // not carried into the new one.
    m_programView.ResetCursor();
    m_programView.SetProgram(table);
    m_programView.update();
}
