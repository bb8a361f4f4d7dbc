/*
 * Shows axis positions as a fixed table of cells drawn into an off-screen image. InitCells lays
 * out the cells, fills in the starting texts and draws them all; after that SetCellText redraws
 * one cell at a time. The setters only store colours and font, so they belong before InitCells.
 * Rows 0 and 4 are captions of two half-width cells, and the others hold a name and a value on
 * each side.
 */
#include "pages/pos_static.h"

#include <panelframe/gdi.h>

#include <platform/qt/draw_text.h>

using panelframe::MakeRect;
using panelframe::ToQColor;
using panelframe::ToQRect;

namespace {

bool IsCaptionRow(int row)
{
    return row == 0 || row == 4;
}

}  // namespace

CPosStatic::CPosStatic(QWidget* parent) : CStaticEx(parent) {}

// The background is read at each drawing, but InitCells copies the text colour into the cells, so
// a later call leaves their text in the old colour until InitCells runs again.
void CPosStatic::SetColors(COLORREF background, COLORREF text)
{
    m_backColor = background;
    m_textColor = text;
}

// Keeps the pointer, not a copy, so the font must live as long as this control draws with it. Null
// falls back to the stock fixed font.
void CPosStatic::SetDisplayFont(const QFont* font) { m_font = font; }

CPosStatic::Cell* CPosStatic::CellAt(int row, int col)
{
    if (row < 0 || row >= kRows || col < 0 || col >= kColumns)
        return nullptr;
    return &m_cells[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

QString CPosStatic::GetCellText(int row, int col) const
{
    if (row < 0 || row >= kRows || col < 0 || col >= kColumns)
        return QString();
    return CellOf(row, col).text;
}

void CPosStatic::InitCells(int machineType)
{
    const int width = ClientRect().width();
    const int rowHeight = ClientRect().height() / kRows;
    const int half = width / 2;
    const int label = static_cast<int>(width * 0.1);
    const int value = static_cast<int>(width * 0.4);
    const int gap = static_cast<int>(width * 0.05);
    // Machine type 1 gets the X, Y, Z layout; any other number counts as turning.
    const bool turning = machineType != 1;
    static const char* const kAxes[] = {"X", "Y", "Z"};
    for (int row = 0; row < kRows; ++row) {
        const int top = row * rowHeight;
        const int bottom = top + rowHeight;
        auto& cells = m_cells[static_cast<size_t>(row)];
        for (Cell& cell : cells) {
            cell = Cell{};
            cell.textColor = m_textColor;
            cell.backColor = m_backColor;
        }
        if (IsCaptionRow(row)) {
            cells[0].rect = MakeRect(0, top, half, bottom);
            cells[1].rect = MakeRect(half, top, 2 * half, bottom);
            cells[0].format = cells[1].format = 0;
            continue;
        }
        // At width 400 the cells span 0 - 40, 40 - 180, 200 - 240 and 240 - 400. The gap of 20
        // keeps the right-aligned first value clear of the second name.
        cells[0].rect = MakeRect(0, top, label, bottom);
        cells[1].rect = MakeRect(label, top, label + value - gap, bottom);
        cells[2].rect = MakeRect(label + value, top, 2 * label + value, bottom);
        cells[3].rect = MakeRect(2 * label + value, top, 2 * label + 2 * value, bottom);
        cells[0].format = cells[2].format = 0;
        cells[1].format = cells[3].format = DT_RIGHT;
        // Rows 1 - 3 and 5 - 7 both give 0 - 2. Turning leaves the Y rows without text, yet their
        // rectangles are set already, so SetCellText can still write there.
        const int axis = (row - 1) % 4;
        if (turning && axis == 1)
            continue;
        const QString name = QString::fromLatin1(kAxes[axis]);
        cells[0].text = name;
        cells[2].text = name;
        cells[1].text = cells[3].text = QStringLiteral("0.000");
    }
    if (turning) {
        // Only the left names of the first block change; its right side and the second block keep
        // X and Z.
        m_cells[1][0].text = QStringLiteral("U");
        m_cells[3][0].text = QStringLiteral("W");
    }
    DrawAll();
}

void CPosStatic::DrawCell(QPainter& painter, const Cell& cell, UINT format) const
{
    QRect rect = ToQRect(cell.rect);
    if (rect.isEmpty())
        return;
    painter.setPen(ToQColor(cell.textColor));
    platform::qt::drawText(painter, cell.text, rect, format);
}

void CPosStatic::DrawAll()
{
    QImage* buffer = GetMemDC();
    if (buffer->isNull())
        return;
    QPainter painter(buffer);
    painter.setFont(m_font != nullptr ? *m_font : panelframe::StockFixedFont());
    // Filling the whole client area also covers the pixels left over when its height does not
    // divide evenly by kRows.
    painter.fillRect(ClientRect(), ToQColor(m_backColor));
    for (int row = 0; row < kRows; ++row) {
        const auto& cells = m_cells[static_cast<size_t>(row)];
        if (IsCaptionRow(row)) {
            // Both captions take the first one's format.
            DrawCell(painter, cells[0], cells[0].format);
            DrawCell(painter, cells[1], cells[0].format);
            continue;
        }
        for (const Cell& cell : cells)
            DrawCell(painter, cell, cell.format);
    }
    update();
}

void CPosStatic::SetCellText(const QString& text, int row, int col)
{
    Cell* cell = CellAt(row, col);
    if (cell == nullptr)
        return;
    // Stored before the image is checked, so a text set while there is none appears with the next
    // DrawAll that has one.
    cell->text = text;
    QImage* buffer = GetMemDC();
    if (buffer->isNull())
        return;
    const QRect rect = ToQRect(cell->rect);
    {
        // The inner scope ends the painting on the image before repaint() shows it. repaint() acts
        // at once and on this cell only, while update() in DrawAll waits for the event loop.
        QPainter painter(buffer);
        painter.setFont(m_font != nullptr ? *m_font : panelframe::StockFixedFont());
        // Opaque: the old text goes under the background.
        painter.fillRect(rect, ToQColor(m_backColor));
        DrawCell(painter, *cell, cell->format);
    }
    repaint(rect);
}
