// The POS page's grids as they start: places, fonts, colours and the fixed
// texts of the language.
#include "pages/pos/vintrel_pos.h"

#include "system/vintrel_sys.h"

#include <panelframe/window_pos.h>

#include <platform/drawtext_flags.h>

namespace {

// Put hands kBlack to no cell; it reaches a grid through Start, so a cell that Put never touches
// shows kDefaultText on black.
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kDefaultText = RGB(250, 250, 250);
constexpr UINT kLeft = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
constexpr UINT kCentre = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
constexpr UINT kRight = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;

// Both literals are decoded as UTF-8, which the Chinese texts need; decoding them as Latin-1, as
// is done for the axis letters, would garble them.
QString Pick(bool english, const char* englishText, const char* chineseText)
{
    return QString::fromUtf8(english ? englishText : chineseText);
}

// Comes first in each Build method: it sets the grid-wide defaults, and the Put and SetCellFont
// calls that follow override them cell by cell. SWP_NOZORDER leaves the stacking order of
// overlapping grids as it is.
void Start(CWelmarcCoordinateStatic& grid, int x, int y, int width, int height, const QFont* font)
{
    grid.SetWindowPos(x, y, width, height, SWP_NOZORDER);
    grid.SetColors(kBlack, kDefaultText);
    grid.SetDisplayFont(font);
}

// Takes row and column before the value, while the grid's own setters take the value first; keep
// that in mind when replacing one call with the other.
void Put(CWelmarcCoordinateStatic& grid, int row, int col, const QString& text, COLORREF colour, UINT format)
{
    grid.SetCellTextColor(colour, row, col);
    grid.SetCellFormat(format, row, col);
    grid.SetCellText(text, row, col);
}

// A green heading across both columns.
void Heading(CWelmarcCoordinateStatic& grid, int row, const QString& text)
{
    // The merge spans columns 0 to 1, so the text goes into column 0 and column 1 of a heading row
    // is not used for a value.
    grid.MergeCells(row, 0, 1);
    Put(grid, row, 0, text, kGreen, kLeft);
}

// Rows first.. of "X", "Y", "Z" with "0.000", white.
void Axes(CWelmarcCoordinateStatic& grid, int first)
{
    const char* axes[] = {"X", "Y", "Z"};
    // The axis number is the row offset here, and CVintrelPos::ShowPosition relies on the same
    // order: axis 0 is X, 1 is Y, 2 is Z.
    for (int n = 0; n < 3; ++n) {
        Put(grid, first + n, 0, QString::fromLatin1(axes[n]), kWhite, kLeft);
        Put(grid, first + n, 1, QStringLiteral("0.000"), kWhite, kRight);
    }
}

// Two blocks of a heading and the three axes, in 8 rows.
void TwoBlocks(CWelmarcCoordinateStatic& grid, const QString& first, const QString& second)
{
    // Headings land in rows 0 and 4, the axes in rows 1 to 3 and 5 to 7. PositionTargetOf returns
    // 1 or 5 as the first row for these grids and SetPositionHeadings writes rows 0 and 4, so a
    // change of layout has to be made in all three places.
    grid.SetLayout(8, {0.2f, 0.8f});
    Heading(grid, 0, first);
    Axes(grid, 1);
    Heading(grid, 4, second);
    Axes(grid, 5);
}

}  // namespace

const QFont* CVintrelPos::SmallFont() const
{
    // Null while the page has no owner; the callers pass that null on to the grids unchecked.
    return Owner() != nullptr ? Owner()->PanelFont() : nullptr;
}

const QFont* CVintrelPos::LcdFont() const
{
    return Owner() != nullptr ? Owner()->LcdFont() : nullptr;
}

void CVintrelPos::BuildLargeGrid(bool english)
{
    // This grid covers the area of the position and machine grids, so they must not be visible
    // together; ShowOnly sees to that when the view changes.
    Start(m_largeGrid, 0, 0, 400, 196, LcdFont());
    // Row 4 stays blank as a gap between the Z axis in row 3 and the feed in row 5.
    m_largeGrid.SetLayout(6, {0.2f, 0.8f});
    Heading(m_largeGrid, 0, Pick(english, "[ABSOLUTE]", "[绝对坐标]"));
    Axes(m_largeGrid, 1);
    Put(m_largeGrid, 5, 0, QStringLiteral("F"), kWhite, kLeft);
    Put(m_largeGrid, 5, 1, QStringLiteral("0"), kWhite, kRight);
}

void CVintrelPos::BuildPositionGrid(bool english)
{
    Start(m_positionGrid, 0, 0, 200, 196, LcdFont());
    TwoBlocks(m_positionGrid, Pick(english, "[RELATIVE]", "[相对坐标]"), Pick(english, "[ABSOLUTE]", "[绝对坐标]"));
}

void CVintrelPos::BuildMachineGrid(bool english)
{
    // Begins one pixel right of the summary grid, which ends at 200 + 115 = 315, and ends at 316 +
    // 84 = 400, the right edge of the large grid.
    Start(m_machineGrid, 316, 0, 84, 173, SmallFont());
    TwoBlocks(m_machineGrid, Pick(english, "[MACHINE]", "[机械坐标]"), Pick(english, "[DIS. TO GO]", "[余量移动]"));
}

void CVintrelPos::BuildSummaryGrid(bool english)
{
    // The middle column is stacked without gaps: this grid ends at 117 where the modal grid
    // starts, that one ends at 117 + 56 = 173 where the caption starts, and the caption ends at
    // 193 where the program view starts.
    Start(m_summaryGrid, 200, 0, 115, 117, SmallFont());
    m_summaryGrid.SetLayout(5, {0.2f, 0.8f});
    Heading(m_summaryGrid, 0, Pick(english, "[SUMMARY]", "[主轴转速 实际速度]"));
    const char* labels[] = {"F", "M", "S", "T"};
    for (int n = 0; n < 4; ++n) {
        Put(m_summaryGrid, n + 1, 0, QString::fromLatin1(labels[n]), kGreen, kLeft);
        Put(m_summaryGrid, n + 1, 1, QStringLiteral("0"), kWhite, kRight);
    }
    // The figures in the LCD face.
    for (int row = 0; row < 4; ++row) m_summaryGrid.SetCellFont(LcdFont(), row, 1);
    // Starts at row 1 so that the heading, whose text sits in column 0 of row 0, keeps the small
    // font.
    for (int row = 1; row < 4; ++row) m_summaryGrid.SetCellFont(LcdFont(), row, 0);
}

void CVintrelPos::BuildInfoGrid(bool english)
{
    Start(m_infoGrid, 0, 196, 200, 84, SmallFont());
    // The fractions add up to 1; of the 200 pixels they give 52 and 60 to the first label and
    // value, 52 and 36 to the second pair.
    m_infoGrid.SetLayout(4, {0.26f, 0.3f, 0.26f, 0.18f});
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            // Even columns hold labels and odd ones values, so each row is two label and value
            // pairs.
            const bool label = col % 2 == 0;
            Put(m_infoGrid, row, col, QString(), label ? kGreen : kWhite, label ? kLeft : kRight);
        }
    }
    struct Label {
        int row;
        int col;
        const char* english;
        const char* chinese;
    };
    // Only texts are set from this table, so the loop above must already have given the cells
    // their colour and format. Row 3 has a single label; its last two cells stay empty.
    static const Label kLabels[] = {{0, 0, "FEEDRATE:", "编程速率:"}, {0, 2, "RAPDRIDE:", "快速倍率:"},
                                    {1, 0, "RUN TIME:", "加工时间:"}, {1, 2, "COUNT:", "加工件数:"},
                                    {2, 0, "CYC TIME:", "循环时间:"}, {2, 2, "GOAL:", "目标件数:"},
                                    {3, 0, "TOOL NO.:", "刀具号:"}};
    for (const Label& label : kLabels)
        m_infoGrid.SetCellText(Pick(english, label.english, label.chinese), label.row, label.col);
}

void CVintrelPos::BuildModalGrid()
{
    Start(m_modalGrid, 200, 117, 115, 56, SmallFont());
    m_modalGrid.SetLayout(4, {0.25f, 0.25f, 0.25f, 0.25f});
    // The codes read the same in both languages, which is why this method takes no language flag.
    // The empty entries still pass through Put, so those cells are formatted for a text set later.
    static const char* const kCodes[4][4] = {{"G00", "G17", "G90", "G98"},
                                             {"G54", "G21", "G40", "G49"},
                                             {"G80", "G94", "G15", "G50"},
                                             {"G69", "", "", ""}};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) Put(m_modalGrid, row, col, QString::fromLatin1(kCodes[row][col]), kWhite, kCentre);
}

void CVintrelPos::BuildCaption(bool english)
{
    Start(m_captionGrid, 200, 173, 115, 20, SmallFont());
    m_captionGrid.SetLayout(1, {1.0f});
    Put(m_captionGrid, 0, 0, Pick(english, "[PROGRAM]", "[程式]"), kGreen, kLeft);
}
