/*
 * Draws one line of text into an image of the widget's size and copies it on each paint. SetText
 * is the only setter that repaints, so fonts, font choice and colours set before it show at once.
 * The font pointers are kept, not copied, and must stay valid while the control paints.
 */
#include "controls/welmarc_text_static.h"

#include <panelframe/gdi.h>

#include <platform/drawtext_flags.h>
#include <platform/qt/draw_text.h>

#include <QPainter>

CWelmarcTextStatic::CWelmarcTextStatic(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CWelmarcTextStatic::SetText(const QString& text)
{
    m_text = text;
    repaint();
}

void CWelmarcTextStatic::SetFonts(const QFont* first, const QFont* second)
{
    m_firstFont = first;
    m_secondFont = second;
}

void CWelmarcTextStatic::SetColors(COLORREF background, COLORREF text)
{
    m_backColor = background;
    m_textColor = text;
}

QFont CWelmarcTextStatic::DrawingFont() const
{
    // A chosen font that is null falls back to the stock face, even when the other one is set.
    const QFont* chosen = m_useFirstFont != 0 ? m_firstFont : m_secondFont;
    return chosen != nullptr ? *chosen : panelframe::StockFixedFont();
}

QImage CWelmarcTextStatic::Render() const
{
    QImage image(size(), QImage::Format_RGB32);
    if (image.isNull()) return image;
    QPainter painter(&image);
    painter.setFont(DrawingFont());
    painter.fillRect(image.rect(), panelframe::ToQColor(m_backColor));
    painter.setPen(panelframe::ToQColor(m_textColor));
    QRect area = image.rect();
    platform::qt::drawText(painter, m_text, area, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    return image;
}

void CWelmarcTextStatic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, Render());
}
