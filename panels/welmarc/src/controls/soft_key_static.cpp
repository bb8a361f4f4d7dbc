/*
 * Keeps a row of key cells and draws them all into one image, which paintEvent copies to the
 * widget. LayoutKeys has to run before SetSoftKey has an effect; running it again, as a new size
 * requires, also clears the captions and states. SetSoftKey changes one cell and repaints its
 * rectangle at once, whereas SetColors only stores values for the next paint.
 */
#include "controls/soft_key_static.h"

#include <panelframe/gdi.h>

#include <platform/drawtext_flags.h>
#include <platform/qt/draw_text.h>

#include <QPainter>

#include <stdexcept>

using panelframe::ToQColor;
using panelframe::ToQRect;

CSoftKeyStatic::CSoftKeyStatic(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CSoftKeyStatic::LayoutKeys()
{
    // Whole pixels only: a width of 805 gives cells of 80, and the last 5 pixels on the right stay
    // plain background.
    const int w = width() / 10;
    const int h = height();
    m_keys.resize(std::max<std::size_t>(m_keys.size(), 10));
    for (int i = 0; i < 10; ++i) m_keys[static_cast<std::size_t>(i)] = SOFTKEY{{i * w, 0, (i + 1) * w, h}, {}, 0, 0};
}

void CSoftKeyStatic::SetSoftKey(const QString& text, int index, int grey, int pressed)
{
    if (m_keys.empty()) return;
    if (index < 0 || index >= KeyCount()) throw std::out_of_range("soft key index");
    SOFTKEY& key = m_keys[static_cast<std::size_t>(index)];
    key.caption = text;
    key.enabled = grey == 0 ? 1 : 0;
    key.pressed = pressed != 0 ? 1 : 0;
    repaint(ToQRect(key.rect));
}

void CSoftKeyStatic::SetColors(COLORREF background, COLORREF text)
{
    m_backColor = background;
    m_textColor = text;
}

QImage CSoftKeyStatic::Render() const
{
    QImage image(size(), QImage::Format_RGB32);
    if (image.isNull()) return image;
    QPainter painter(&image);
    painter.fillRect(image.rect(), ToQColor(m_backColor));
    painter.setFont(m_font != nullptr ? *m_font : panelframe::StockFixedFont());
    // Leaves before the division by the number of keys below.
    if (m_keys.empty()) return image;
    const int n = KeyCount();
    const int w = width() / n;
    const int height = this->height();
    const QColor dark(100, 100, 100);
    for (int i = 0; i < n; ++i) {
        const SOFTKEY& key = m_keys[static_cast<std::size_t>(i)];
        RECT r{key.rect.left, key.rect.top + 2, key.rect.right, key.rect.bottom - 2};
        // Right and left edges of the frame. At a width of 800 with ten keys, key 1 runs from l =
        // 84 to b = 158.
        const int b = (i + 1) * w - 2;
        const int l = i * w + 4;
        const QColor caption = key.enabled != 0 ? ToQColor(m_textColor) : QColor(192, 192, 192);
        if (key.pressed != 0) {
            // Brings the yellow fill in to the frame's left and right edges. The thick dark line
            // lies at the top and left here and at the bottom and right for a released key, which
            // makes the one look sunken and the other raised.
            r.left += 4;
            r.right -= 2;
            painter.fillRect(ToQRect(r), QColor(255, 255, 100));
            painter.setPen(QPen(dark, 2));
            painter.drawPolyline(QPolygon({QPoint(b, 0), QPoint(l, 0), QPoint(l, height)}));
            painter.setPen(QPen(QColor(190, 190, 190), 1));
            painter.drawPolyline(QPolygon({QPoint(l, height), QPoint(b, height), QPoint(b, 0)}));
        } else {
            painter.fillRect(ToQRect(r), ToQColor(m_backColor));
            painter.setPen(QPen(dark, 1));
            painter.drawPolyline(QPolygon({QPoint(b, 0), QPoint(l, 0), QPoint(l, height)}));
            painter.setPen(QPen(dark, 2));
            painter.drawPolyline(QPolygon({QPoint(l, height), QPoint(b, height), QPoint(b, 0)}));
        }
        // Set after the frame, whose pens would otherwise colour the caption.
        painter.setPen(caption);
        QRect area = ToQRect(r);
        platform::qt::drawText(painter, key.caption, area, DT_CENTER | DT_VCENTER | DT_WORDBREAK);
    }
    return image;
}

void CSoftKeyStatic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, Render());
}
