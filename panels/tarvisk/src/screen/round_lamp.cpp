/*
 * Holds a lamp's rectangle with its on and off colours, and paints the current one with a caption.
 * Create comes first; SetState then swaps the colour and repaints at once, and Paint takes its
 * caption position from CaptionOrigin.
 */
#include "screen/round_lamp.h"

#include <panelframe/gdi.h>

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <cstdlib>

using panelframe::ToQColor;

void RoundLamp::Create(COLORREF offColour, int size, COLORREF onColour, const RECT& rect, int cornerHeight, int dx,
                       int captionMode)
{
    currentColour_ = offColour_ = offColour;
    onColour_ = onColour;
    captionMode_ = captionMode;
    size_ = size;
    cornerWidth_ = size;
    cornerHeight_ = cornerHeight;
    // The shift goes into bounds_ itself, so painting, repainting and the caption all follow it.
    bounds_ = panelframe::ToQRect(rect).translated(dx, 0);
}

void RoundLamp::SetState(QWidget* window, bool on)
{
    currentColour_ = on ? onColour_ : offColour_;
    if (window != nullptr && window->isVisible()) window->repaint(bounds_);
}

QPoint RoundLamp::CaptionOrigin(const QFontMetrics& metrics) const
{
    QPoint origin = bounds_.topLeft();
    if (captionMode_ == 0) {
        origin.ry() -= 15;
    } else if (captionMode_ == 3) {
        const int lineHeight = metrics.height() + metrics.leading();
        origin.rx() += size_ + 2;
        origin.ry() -= std::abs(lineHeight - size_) / 2;
    }
    return origin;
}

void RoundLamp::Paint(QPainter& dc, const QString& caption) const
{
    if (!Exists()) return;
    dc.save();
    QPainterPath path;
    // Corner sizes are diameters and Qt wants radii: 20 by 20 gives 10, a circle on a 20-pixel
    // square.
    path.addRoundedRect(QRectF(bounds_), cornerWidth_ / 2.0, cornerHeight_ / 2.0);
    dc.setRenderHint(QPainter::Antialiasing, false);
    dc.fillPath(path, ToQColor(currentColour_));
    const QFontMetrics metrics(dc.font());
    const QPoint origin = CaptionOrigin(metrics);
    // drawText takes the baseline, hence the ascent added to the caption's top.
    dc.drawText(origin.x(), origin.y() + metrics.ascent(), caption);
    dc.restore();
}
