/*
 * Builds, edits and paints a grid of text cells whose rows are either fixed names or values.
 * BuildCells lays the rows out from the widget's size and must run before the cursor has a cell to
 * sit on; a later size change needs another call. The cursor is kept in two places, m_cursorRow
 * for the row and a cursorMark in one of its cells, so the move methods must change both together.
 * Changes to text or marks only request a repaint, and paintEvent then draws from the stored cells
 * and colours.
 */
#include "pages/system_static.h"

#include <panelframe/gdi.h>

#include <platform/drawtext_flags.h>
#include <platform/qt/draw_text.h>

#include <QPainter>

using panelframe::MakeRect;
using panelframe::ToQColor;
using panelframe::ToQRect;

namespace {

constexpr int kValueCells = 9;

struct NameText {
    const char* text;
    UINT format;
};

// The fixed texts of a name row, one per cell, and the right edges of its
// cells in the given fraction of the width.
struct NameRow {
    // A cell runs from the previous right edge to its own, the first one from 0. Row 2 at a width
    // of 450 has edges 7 * 450 / 9 = 350 and 9 * 450 / 9 = 450, so its cells span 0 - 350 and 350
    // - 450.
    int row;
    int denominator;
    std::vector<int> rightEdges;
    std::vector<NameText> texts;
};

// The table is built at the first call and stays for the life of the program, so the pointers
// NameRowOf returns into it remain valid. Each row needs as many texts as right edges, because
// painting pairs them.
const std::vector<NameRow>& NameRows()
{
    static const std::vector<NameRow> rows{
        {0, 8, {5, 6, 7, 8}, {{"0000", DT_LEFT}, {"INI", DT_CENTER}, {"ISO", DT_CENTER}, {"TVC", DT_CENTER}}},
        {2, 9, {7, 9}, {{"0001", DT_LEFT}, {"FCV", DT_LEFT}}},
        {4, 9, {8, 9}, {{"0002", DT_LEFT}, {"RDG", DT_CENTER}}},
        {6, 9, {5, 6, 9}, {{"0012", DT_LEFT}, {"MIR", DT_CENTER}, {"RMV", DT_LEFT}}},
    };
    return rows;
}

// Null marks a value row; BuildCells and paintEvent both choose the kind of row by this.
const NameRow* NameRowOf(int row)
{
    for (const NameRow& name : NameRows())
        if (name.row == row)
            return &name;
    return nullptr;
}

// The label of a value row's cell 0.
QString RowLabel(int row)
{
    switch (row) {
    case 7: return QStringLiteral("X");
    case 8: return QStringLiteral("Y");
    case 9: return QStringLiteral("Z");
    default: return QString();
    }
}

}  // namespace

CSystemStatic::CSystemStatic(QWidget* parent) : QWidget(parent) {}

void CSystemStatic::SetColors(COLORREF background, COLORREF text)
{
    m_backColor = background;
    m_textColor = text;
}

void CSystemStatic::SetRowColors(COLORREF background, COLORREF text)
{
    m_rowBackColor = background;
    m_rowTextColor = text;
}

void CSystemStatic::SetCursorColors(COLORREF background, COLORREF text)
{
    m_cursorBackColor = background;
    m_cursorTextColor = text;
}

// Every cell is replaced, so entered texts are lost and no old cursor mark survives.
void CSystemStatic::BuildCells()
{
    const int w = width();
    const int h = height();
    for (int row = 0; row < kRows; ++row) {
        // Multiplying before dividing makes neighbouring rows share an edge and leaves no gap. At
        // a height of 205, row 1 spans 20 - 41 and row 2 starts at 41.
        const int top = row * h / kRows;
        const int bottom = (row + 1) * h / kRows;
        std::vector<UpdateCell>& cells = m_rows[static_cast<size_t>(row)];
        cells.clear();
        if (const NameRow* name = NameRowOf(row)) {
            int left = 0;
            for (int edge : name->rightEdges) {
                const int right = edge * w / name->denominator;
                // The "0" of a name cell is never drawn; PaintNameRow takes only the rectangle
                // from the cell and the text from the table.
                cells.push_back(UpdateCell{MakeRect(left, top, right, bottom), 0, 0, QStringLiteral("0")});
                left = right;
            }
            continue;
        }
        // The width is rounded down first, so up to 8 pixels at the right stay outside the cells:
        // a width of 400 gives nine cells of 44, ending at 396.
        const int cellWidth = w / kValueCells;
        for (int cell = 0; cell < kValueCells; ++cell)
            cells.push_back(
                UpdateCell{MakeRect(cell * cellWidth, top, (cell + 1) * cellWidth, bottom), 0, 0, QStringLiteral("0")});
    }
    // The marks can be set only now, as MarkCursorRow works on the cells just built.
    m_cursorRow = 1;
    MarkCursorRow(true);
    update();
}

// Finds the column by its mark, since no column number is stored. Cell 0 is never marked, so a
// valid result is 1 or more.
int CSystemStatic::CursorCell() const
{
    const std::vector<UpdateCell>& cells = m_rows[static_cast<size_t>(m_cursorRow)];
    for (size_t cell = 0; cell < cells.size(); ++cell)
        if (cells[cell].cursorMark != 0)
            return static_cast<int>(cell);
    return -1;
}

// Unlike Row, this checks both indices and gives an empty string outside the grid, for example for
// cell 5 of row 2, which has two cells.
QString CSystemStatic::CellText(int row, int cell) const
{
    if (row < 0 || row >= kRows || cell < 0 || cell >= static_cast<int>(Row(row).size()))
        return QString();
    return Row(row)[static_cast<size_t>(cell)].text;
}

// Switching on puts the cursor on cell 1 and marks all cells but the label as part of the row;
// switching off clears both kinds of mark. It works on m_cursorRow, so the old row must be
// switched off before that changes.
void CSystemStatic::MarkCursorRow(bool on)
{
    std::vector<UpdateCell>& cells = m_rows[static_cast<size_t>(m_cursorRow)];
    for (size_t cell = 1; cell < cells.size(); ++cell) {
        cells[cell].rowMark = on ? 1 : 0;
        cells[cell].cursorMark = on && cell == 1 ? 1 : 0;
    }
}

void CSystemStatic::MoveToRow(int row)
{
    MarkCursorRow(false);
    m_cursorRow = row;
    MarkCursorRow(true);
    update();
}

void CSystemStatic::CursorDown()
{
    if (m_cursorRow >= kRows - 1)
        return;
    int row = m_cursorRow + 1;
    // Rows with fewer than 8 cells are name rows, which have at most four. From row 5 the search
    // passes row 6 and lands on 7; from row 7 it goes straight to 8. It ends at the last row,
    // which is a value row.
    while (row < kRows - 1 && m_rows[static_cast<size_t>(row)].size() < 8)
        ++row;
    MoveToRow(row);
}

void CSystemStatic::CursorUp()
{
    if (m_cursorRow <= 1)
        return;
    int row = m_cursorRow - 1;
    // The search ends at row 1 at the latest, also a value row. From row 7 it passes row 6 and
    // lands on 5.
    while (row > 1 && m_rows[static_cast<size_t>(row)].size() < kValueCells)
        --row;
    MoveToRow(row);
}

void CSystemStatic::CursorLeft()
{
    const int cell = CursorCell();
    // Covers both the first bit and the -1 of a row without a mark, so cell - 1 below is at least
    // 1.
    if (cell <= 1)
        return;
    std::vector<UpdateCell>& cells = m_rows[static_cast<size_t>(m_cursorRow)];
    cells[static_cast<size_t>(cell)].cursorMark = 0;
    cells[static_cast<size_t>(cell - 1)].cursorMark = 1;
    update();
}

void CSystemStatic::CursorRight()
{
    const int cell = CursorCell();
    std::vector<UpdateCell>& cells = m_rows[static_cast<size_t>(m_cursorRow)];
    if (cell < 0 || cell + 1 >= static_cast<int>(cells.size()))
        return;
    cells[static_cast<size_t>(cell)].cursorMark = 0;
    cells[static_cast<size_t>(cell + 1)].cursorMark = 1;
    update();
}

// Writes only to the marked cell; without a mark nothing changes.
void CSystemStatic::SetCursorText(const QString& text)
{
    for (UpdateCell& cell : m_rows[static_cast<size_t>(m_cursorRow)])
        if (cell.cursorMark != 0)
            cell.text = text;
    update();
}

void CSystemStatic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_font != nullptr)
        painter.setFont(*m_font);
    for (int row = 0; row < kRows; ++row) {
        if (NameRowOf(row) != nullptr)
            PaintNameRow(painter, row);
        else
            PaintValueRow(painter, row);
    }
}

void CSystemStatic::PaintNameRow(QPainter& painter, int row) const
{
    const std::vector<UpdateCell>& cells = Row(row);
    const std::vector<NameText>& texts = NameRowOf(row)->texts;
    painter.setPen(ToQColor(m_textColor));
    for (const UpdateCell& cell : cells)
        painter.fillRect(ToQRect(cell.rect), ToQColor(m_backColor));
    // The names fill the row from its last cell backwards.
    auto text = texts.rbegin();
    // Both lists are walked from the end and the loop stops at the shorter one, so a missing text
    // would leave the leftmost cells blank.
    for (auto cell = cells.rbegin(); cell != cells.rend() && text != texts.rend(); ++cell, ++text) {
        QRect rect = ToQRect(cell->rect);
        platform::qt::drawText(painter, QString::fromLatin1(text->text), rect, text->format | DT_SINGLELINE);
    }
}

void CSystemStatic::PaintValueRow(QPainter& painter, int row) const
{
    const std::vector<UpdateCell>& cells = Row(row);
    for (size_t index = 0; index < cells.size(); ++index) {
        const UpdateCell& cell = cells[index];
        QRect rect = ToQRect(cell.rect);
        if (index == 0) {
            painter.fillRect(rect, ToQColor(m_backColor));
            painter.setPen(ToQColor(m_textColor));
            platform::qt::drawText(painter, RowLabel(row), rect, DT_LEFT);
            continue;
        }
        const bool inRow = cell.rowMark != 0;
        painter.fillRect(rect, ToQColor(inRow ? m_rowBackColor : m_backColor));
        // Drawn over the row colour, because the cursor cell carries the row mark as well.
        if (cell.cursorMark != 0)
            painter.fillRect(rect, ToQColor(m_cursorBackColor));
        painter.setPen(ToQColor(inRow ? m_rowTextColor : m_textColor));
        platform::qt::drawText(painter, cell.text, rect, DT_CENTER | DT_TOP);
    }
}
