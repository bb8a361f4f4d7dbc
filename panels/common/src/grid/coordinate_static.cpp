/*
 * Shows a grid of text cells, drawn into an off-screen image and then copied to the screen by
 * widget updates. A layout call builds the rows from the current widget size and colours, after
 * which cells are addressed by row and column. Text and blink changes redraw one cell at once,
 * while format, colour and font setters only store the value until the next drawing. A one-second
 * timer alternates the text colour of a single blinking cell.
 */
#include <panelframe/coordinate_static.h>
#include <panelframe/gdi.h>

#include <platform/qt/draw_text.h>

#include <QPainter>

using panelframe::CellAt;
using panelframe::ToQColor;
using panelframe::ToQRect;

// One phase serves all instances: 1 means the next tick shows the blink colour, 0 the normal text
// colour.
unsigned char CWelmarcCoordinateStatic::s_blinkPhase = 0;

namespace {
constexpr int kBlinkMs = 1000;
constexpr COLORREF kBorderColor = RGB(64, 64, 64);
}  // namespace

CWelmarcCoordinateStatic::CWelmarcCoordinateStatic(QWidget* parent)
    : CStaticEx(parent), m_backColor(RGB(0, 255, 0)), m_blinkColor(RGB(255, 0, 0)), m_blinkTimer(this) {
    m_blinkTimer.setInterval(kBlinkMs);
    QObject::connect(&m_blinkTimer, &QTimer::timeout, this, [this] { OnTimer(kBlinkTimer); });
}

CWelmarcCoordinateStatic::~CWelmarcCoordinateStatic() = default;

// Existing cells keep the colours they were built with. The new ones reach later layouts, and the
// background also fills the buffer in DrawAll.
void CWelmarcCoordinateStatic::SetColors(COLORREF background, COLORREF text) {
    m_backColor = background;
    m_textColor = text;
}

// Only the pointer is kept, so the font must outlive its use here; the same goes for SetCellFont.
void CWelmarcCoordinateStatic::SetDisplayFont(const QFont* font) { m_font = font; }

void CWelmarcCoordinateStatic::SetMergeFirstRow(bool merge) { m_mergeFirstRow = merge; }

void CWelmarcCoordinateStatic::SetCellInset(bool inset) { m_cellInset = inset; }

CWelmarcCoordinateStatic::Cell CWelmarcCoordinateStatic::Prototype() const {
    Cell proto;
    proto.backColor = m_backColor;
    proto.textColor = m_textColor;
    return proto;
}

void CWelmarcCoordinateStatic::AppendRows(int rows,
                                          const std::function<panelframe::GridRow(int top, int height)>& makeRow) {
    if (rows <= 0) return;
    // Whole pixels only: a height of 100 with 3 rows gives 33 each and leaves 1 pixel of plain
    // background at the bottom.
    const int rowHeight = height() / rows;
    for (int row = 0; row < rows; ++row) m_rows.push_back(makeRow(row * rowHeight, rowHeight));
    if (m_mergeFirstRow) panelframe::MergeFirstRow(m_rows, Prototype());
    DrawAll();
}

void CWelmarcCoordinateStatic::SetLayout(int rows, const std::vector<float>& fractions) {
    const int clientWidth = width();
    const Cell proto = Prototype();
    AppendRows(rows, [&](int top, int rowHeight) {
        return panelframe::FractionRow(top, rowHeight, clientWidth, fractions, proto);
    });
}

void CWelmarcCoordinateStatic::SetGridLayout(int rows, int columns) {
    const int clientWidth = width();
    const Cell proto = Prototype();
    AppendRows(rows, [&](int top, int rowHeight) {
        return panelframe::EqualRow(top, rowHeight, clientWidth, columns, proto);
    });
}

void CWelmarcCoordinateStatic::SetCellWidth(int row, int col, float fraction) {
    panelframe::SetCellWidth(m_rows, row, col, fraction, width());
}

// Fits the existing cells to the current widget size without touching their text or colours. With
// a width of 200, fractions 0.25 and 0.5 give columns 0 to 50 and 50 to 150. Cells beyond the list
// get the new top and bottom but keep their left and right edges.
void CWelmarcCoordinateStatic::ApplyColumnFractions(const std::vector<float>& fractions) {
    if (!m_rows.empty()) {
        const int rowHeight = height() / static_cast<int>(m_rows.size());
        const int clientWidth = width();
        for (std::size_t r = 0; r < m_rows.size(); ++r) {
            const int top = static_cast<int>(r) * rowHeight;
            int x = 0;
            panelframe::GridRow& row = m_rows[r];
            for (std::size_t i = 0; i < row.size(); ++i) {
                RECT& rect = row[i].rect;
                rect.top = top;
                rect.bottom = top + rowHeight;
                // Skips only the horizontal part, as the vertical edges are already set above.
                if (i >= fractions.size()) continue;
                rect.left = x;
                rect.right = x + static_cast<int>(static_cast<float>(clientWidth) * fractions[i]);
                x = rect.right;
            }
        }
    }
    DrawAll();
}

void CWelmarcCoordinateStatic::MergeCells(int row, int first, int last) {
    panelframe::MergeCells(m_rows, row, first, last);
}

void CWelmarcCoordinateStatic::SetCellFormat(UINT format, int row, int col) {
    if (Cell* cell = CellAt(m_rows, row, col)) cell->format = format;
}

void CWelmarcCoordinateStatic::SetCellTextColor(COLORREF colour, int row, int col) {
    if (Cell* cell = CellAt(m_rows, row, col)) cell->textColor = colour;
}

void CWelmarcCoordinateStatic::SetCellBackColor(COLORREF colour, int row, int col) {
    if (Cell* cell = CellAt(m_rows, row, col)) cell->backColor = colour;
}

void CWelmarcCoordinateStatic::SetCellFont(const QFont* font, int row, int col) {
    if (Cell* cell = CellAt(m_rows, row, col)) cell->font = font;
}

// Returns 1 if the cell exists and was redrawn, 0 if the position is outside the grid.
int CWelmarcCoordinateStatic::SetCellText(const QString& text, int row, int col) {
    Cell* cell = CellAt(m_rows, row, col);
    if (!cell) return 0;
    cell->text = text;
    DrawCell(*cell);
    return 1;
}

// The low word of wParam is the row and the next word the column, so 0x00020001 addresses row 1,
// column 2. The result is 0 even if no such cell exists.
LRESULT CWelmarcCoordinateStatic::OnSetText(WPARAM wParam, const QString& text) {
    SetCellText(text, static_cast<int>(wParam & 0xFFFF), static_cast<int>((wParam >> 16) & 0xFFFF));
    return 0;
}

QString CWelmarcCoordinateStatic::GetCellText(int row, int col) const {
    const Cell* cell = CellAt(m_rows, row, col);
    return cell ? cell->text : QString();
}

void CWelmarcCoordinateStatic::SetCellBlink(int row, int col, bool on) {
    if (on) {
        Cell* cell = CellAt(m_rows, row, col);
        if (!cell) return;
        // One position is remembered, so starting another cell moves the blinking there. The cell
        // left behind keeps whichever colour it had at that moment.
        m_blinkRow = row;
        m_blinkCol = col;
        m_blinkTimer.start();
        m_timerId = kBlinkTimer;
        cell->textColor = m_blinkColor;
        DrawCell(*cell);
        return;
    }
    if (m_timerId == 0) return;
    if (row == m_blinkRow && col == m_blinkCol) {
        m_blinkTimer.stop();
        m_timerId = -1;
    }
    if (Cell* cell = CellAt(m_rows, row, m_blinkCol)) {
        cell->textColor = m_textColor;
        DrawCell(*cell);
    }
}

void CWelmarcCoordinateStatic::OnTimer(int timerId) {
    // Ignores a tick that arrives when blinking is not marked as running.
    if (timerId != kBlinkTimer || m_timerId != kBlinkTimer) return;
    Cell* cell = CellAt(m_rows, m_blinkRow, m_blinkCol);
    if (!cell) return;
    if (s_blinkPhase == 1) {
        cell->textColor = m_blinkColor;
        s_blinkPhase = 0;
    } else {
        cell->textColor = m_textColor;
        s_blinkPhase = 1;
    }
    DrawCell(*cell);
}

// Draws the right and bottom edges of the block from the first cell to the last. For a block from
// (0, 0) to (50, 20), the vertical line is at x 50, y 0 to 18, and the horizontal one at y 19, x 1
// to 50. The lines go into the buffer only: they need a later update to show, and repainting the
// cells can cover them.
void CWelmarcCoordinateStatic::DrawCellBorder(int row1, int col1, int row2, int col2) {
    const Cell* first = CellAt(m_rows, row1, col1);
    const Cell* last = CellAt(m_rows, row2, col2);
    QImage* buffer = GetMemDC();
    if (!first || !last || buffer->isNull()) return;
    const int left = first->rect.left;
    const int top = first->rect.top;
    const int right = last->rect.right;
    const int bottom = last->rect.bottom - 1;
    QPainter painter(buffer);
    const QColor colour = ToQColor(kBorderColor);
    // Down the right side, then back along the bottom; each line stops short
    // of its end point.
    painter.fillRect(QRect(right, top, 1, bottom - top), colour);
    painter.fillRect(QRect(left + 1, bottom, right - left, 1), colour);
}

void CWelmarcCoordinateStatic::PaintCell(QPainter& painter, const Cell& cell) {
    const RECT area = m_cellInset ? panelframe::Shrunk(cell.rect, 1) : cell.rect;
    QRect rect = ToQRect(area);
    // The font stays selected for the following cells that have none of their own, as in a GDI
    // device context. This happens before the size check, so even an empty cell changes it.
    if (cell.font) m_bufferFont = *cell.font;
    painter.setFont(m_bufferFont);
    // Cells swallowed by a merge have an empty rectangle and stop here.
    if (rect.width() <= 0 || rect.height() <= 0) return;
    painter.fillRect(rect, ToQColor(cell.backColor));
    painter.setPen(ToQColor(cell.textColor));
    platform::qt::drawText(painter, cell.text, rect, cell.format);
}

void CWelmarcCoordinateStatic::DrawAll() {
    QImage* buffer = GetMemDC();
    if (buffer->isNull()) return;
    QPainter painter(buffer);
    painter.fillRect(buffer->rect(), ToQColor(m_backColor));
    if (m_rows.empty()) return;
    // Starts each full redraw from the control's font, so a cell font left over from earlier
    // painting does not carry into the first cells.
    m_bufferFont = m_font ? *m_font : panelframe::StockFixedFont();
    for (const panelframe::GridRow& row : m_rows)
        for (const Cell& cell : row) PaintCell(painter, cell);
    update();
}

void CWelmarcCoordinateStatic::DrawCell(const Cell& cell) {
    QImage* buffer = GetMemDC();
    if (buffer->isNull()) return;
    {
        // The inner scope ends the painter before repaint(), which paints synchronously, so the
        // buffer is no longer being drawn on when the widget is painted.
        QPainter painter(buffer);
        PaintCell(painter, cell);
    }
    repaint(ToQRect(cell.rect));
}
