/*
 * Lays cells edge to edge from a list of widths and paints each with its own text and colours over
 * a black strip. Create discards earlier cells, texts included, so texts and colours are set after
 * it. Each cell setter repaints just its cell and ignores an index without one.
 */
#include "screen/title_bar.h"

#include "screen/owner_redraw.h"

#include <panelframe/gdi.h>
#include <platform/drawtext_flags.h>
#include <platform/qt/draw_text.h>

#include <QPainter>

using panelframe::ToQColor;
using panelframe::ToQRect;

void CTitleBar::Create(QWidget* owner, const RECT& rect, std::initializer_list<int> widths)
{
    owner_ = owner;
    rect_ = rect;
    cells_.clear();
    int left = rect.left;
    for (const int width : widths) {
        if (width <= 0) break;
        Cell cell;
        // The right edge is the cell's last pixel.
        cell.rect = RECT{left, rect.top, left + width - 1, rect.bottom};
        cells_.push_back(cell);
        // Widths 100 and 50 from left 0 give cells 0 to 99 and 100 to 149.
        left += width;
    }
}

void CTitleBar::SetCellText(int index, const QString& text)
{
    if (!Has(index)) return;
    cells_[index].text = text;
    RedrawOwner(owner_, cells_[index].rect);
}

void CTitleBar::SetCellColours(int index, COLORREF back, COLORREF text)
{
    if (!Has(index)) return;
    Cell& cell = cells_[index];
    // Leaving the inverted state makes the new pair the one Draw picks.
    cell.inverted = 0;
    cell.backColour = back;
    cell.textColour = text;
    cell.invertedTextColour = 0x00FFFF;
    RedrawOwner(owner_, cell.rect);
}

void CTitleBar::Draw(QPainter& dc) const
{
    dc.save();
    if (font_ != nullptr) dc.setFont(*font_);
    dc.fillRect(ToQRect(rect_), Qt::black);
    for (const Cell& cell : cells_) {
        dc.fillRect(ToQRect(cell.rect), ToQColor(cell.inverted ? cell.invertedBackColour : cell.backColour));
        dc.setPen(ToQColor(cell.inverted ? cell.invertedTextColour : cell.textColour));
        QRect box = ToQRect(cell.rect);
        platform::qt::drawText(dc, cell.text, box, DT_VCENTER | DT_SINGLELINE);
    }
    dc.restore();
}
