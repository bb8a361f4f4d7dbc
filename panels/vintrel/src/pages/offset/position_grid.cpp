/*
 * Lays out the coordinate grid as four blocks of four rows, a heading and then X, Y and Z.
 * BuildPositionGrid fills in captions and zero values; ShowPosition later replaces single values,
 * finding the row from the block's heading row.
 */
#include "pages/offset/position_grid.h"

#include "system/panel_texts.h"

#include <panelframe/window_pos.h>

namespace vintrel {

namespace {

constexpr int kRows = 16;
constexpr COLORREF kHeadingColor = RGB(0, 255, 0);

// Cell (r, c) is entry 2r + c.
QString CaptionOf(int row, int column, bool english)
{
    static const char* const kHeadings[2][4] = {
        {"[相对坐标]", "[绝对坐标]", "[机械坐标]", "[余移动量]"},
        {"[RELATIVE]", "[ABSOLUT]", "[MACHINE]", "[DIS.TO GO]"},
    };
    static const char* const kAxes[3] = {"X", "Y", "Z"};
    // Row 6, for example, is 2 in its block, so it shows "Y", and 6 / 4 = 1 puts it under the
    // absolute heading.
    const int inBlock = row % 4;
    if (inBlock == 0) return column == 0 ? QString::fromUtf8(kHeadings[english ? 1 : 0][row / 4]) : QString();
    return QString::fromLatin1(column == 0 ? kAxes[inBlock - 1] : "0.000");
}

}  // namespace

void BuildPositionGrid(CWelmarcCoordinateStatic& grid, const QFont* font)
{
    grid.SetWindowPos(280, 0, 120, 280, SWP_NOZORDER | SWP_SHOWWINDOW);
    grid.SetColors(RGB(0, 0, 0), RGB(250, 250, 250));
    grid.SetDisplayFont(font);
    grid.SetGridLayout(kRows, 2);
    const bool english = EnglishTexts();
    for (int row = 0; row < kRows; ++row) {
        if (row % 4 == 0) {
            // The heading spans both columns, which is why CaptionOf gives column 1 no text in
            // these rows.
            grid.MergeCells(row, 0, 1);
            grid.SetCellTextColor(kHeadingColor, row, 0);
        }
        for (int column = 0; column < 2; ++column) grid.SetCellText(CaptionOf(row, column, english), row, column);
    }
}

void ShowPosition(CWelmarcCoordinateStatic& grid, PositionBlock block, int axis, const QString& text)
{
    // Axis 3 would land on the next block's heading: Relative gives 0 + 1 + 3 = row 4.
    if (axis < 0 || axis > 2) return;
    // The 1 skips the heading: Absolute with axis 1 gives 4 + 1 + 1 = row 6, its Y row.
    grid.SetCellText(text, static_cast<int>(block) + 1 + axis, 1);
}

}  // namespace vintrel
