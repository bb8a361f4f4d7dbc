/*
 * Holds the cells and colours of a strip and draws it through an image. paintEvent calls Render,
 * which prepares a transparent image and the font and leaves the drawing to the derived class's
 * Paint.
 */
#include "strips/welmarc_strip.h"

#include <panelframe/gdi.h>

#include <QPainter>

#include <stdexcept>

WelmarcStrip::WelmarcStrip(QWidget* parent) : QWidget(parent)
{
    // Tells Qt not to erase the background before a paint event.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Takes effect at the next paint; no redraw is requested here.
void WelmarcStrip::SetColors(COLORREF background, COLORREF text)
{
    m_backColor = background;
    m_textColor = text;
}

const StripCell& WelmarcStrip::Cell(int index) const
{
    if (index < 0 || index >= CellCount()) throw std::out_of_range("strip cell index");
    return m_cells[static_cast<std::size_t>(index)];
}

StripCell& WelmarcStrip::CellAt(int index)
{
    if (index < 0 || index >= CellCount()) throw std::out_of_range("strip cell index");
    return m_cells[static_cast<std::size_t>(index)];
}

// Growing the vector can move the cells, so references from Cell or CellAt must not be held across
// this call.
void WelmarcStrip::AppendCell(int left, int top, int right, int bottom)
{
    StripCell cell;
    cell.rect = panelframe::MakeRect(left, top, right, bottom);
    m_cells.push_back(cell);
}

QFont WelmarcStrip::DrawingFont() const
{
    return m_font != nullptr ? *m_font : panelframe::StockFixedFont();
}

QImage WelmarcStrip::Render() const
{
    QImage image(size(), QImage::Format_ARGB32);
    // A strip of zero width or height gives a null image, on which a painter could not start.
    if (image.isNull()) return image;
    // What the strip does not paint stays transparent (the parent shows).
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(DrawingFont());
    Paint(painter);
    return image;
}

void WelmarcStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, Render());
}
