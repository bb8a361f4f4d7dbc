// The window's paint: the power-off screen, the start screen or the page
// frame with its strips, key-in zone and status line, then the label and
// the Ready lamp.
#include "system/tarvisk_sys.h"
#include "plugin/language.h"

#include "plugin/layout_metrics.h"

#include <panelframe/gdi.h>
#include <platform/drawtext_flags.h>
#include <platform/qt/draw_text.h>

#include <controllor/con.h>

#include <QPainter>
#include <QPixmap>

using panelframe::ToQColor;
using panelframe::ToQRect;

namespace {

// The start screen's notice: the control's name, a year, who made this
// simulator and a rights line.
const QString kNotice = QStringLiteral("Tarvisk E68 milling control simulator\n2026\nNC simulator project\n"
                                       "All rights reserved");

// Draws a sunken edge, dark above and left, light below and right. The light lines come last, so
// the bottom-left and top-right corners end up light.
void Frame3D(QPainter& dc, const RECT& rect)
{
    const QRect box = ToQRect(rect);
    dc.setPen(Qt::black);
    dc.drawLine(box.left(), box.top(), box.right(), box.top());
    dc.drawLine(box.left(), box.top(), box.left(), box.bottom());
    dc.setPen(ToQColor(0xB4B4B4));
    dc.drawLine(box.left(), box.bottom(), box.right(), box.bottom());
    dc.drawLine(box.right(), box.top(), box.right(), box.bottom());
}

}  // namespace

void CTarviskSys::paintEvent(QPaintEvent*)
{
    // Everything is drawn off screen and copied in one step, which avoids flicker. The inner block
    // ends the painter on the pixmap before the pixmap itself is drawn.
    QPixmap buffer(size());
    {
        QPainter dc(&buffer);
        PaintScreen(dc);
    }
    QPainter(this).drawPixmap(0, 0, buffer);
}

void CTarviskSys::PaintScreen(QPainter& dc)
{
    // A new QPixmap has undefined contents, so the whole area is filled first.
    dc.fillRect(rect(), ToQColor(0x141414));
    dc.setPen(Qt::white);
    const QRect screen = ToQRect(screenRect_);
    switch (ScreenState()) {
    case 0:
        dc.fillRect(screen, ToQColor(0x323232));
        Frame3D(dc, screenRect_);
        break;
    case 1: {
        dc.fillRect(screen, ToQColor(0xE80410));
        Frame3D(dc, screenRect_);
        dc.setPen(Qt::white);
        // On a screen 318 high the heading moves down 63 pixels. The notice below starts another
        // 159 down, measured from heading, which the drawing through area leaves unchanged.
        QRect heading = screen.translated(0, static_cast<int>(0.2 * screen.height()));
        dc.setFont(splashFont_);
        QRect area = heading;
        platform::qt::drawText(dc, QStringLiteral("TARVISK"), area, DT_CENTER | DT_WORDBREAK);
        dc.setFont(titleFont_);
        area = heading.translated(0, static_cast<int>(0.5 * heading.height()));
        platform::qt::drawText(dc, kNotice, area, DT_CENTER | DT_WORDBREAK);
        break;
    }
    default:
        Frame3D(dc, screenRect_);
        softKeyBar_.Draw(dc);
        titleBar_.Draw(dc);
        // The black ground must come before the key-in lines and the status text that lie on it.
        dc.fillRect(ToQRect(keyInRect_), Qt::black);
        PaintKeyIn(dc);
        break;
    }
    dc.setPen(Qt::white);
    // A host-sized screen starts at 0,0, where this label would cover it. In the default layout
    // the label ends above the screen's top at 30.
    if (!LayoutMetrics().hostSized) {
        dc.fillRect(QRect(6, 6, 84, 19), Qt::black);
        dc.save();
        if (screenFont_) dc.setFont(*screenFont_);
        dc.setPen(ToQColor(0xC8C8C8));
        QRect label(6, 6, 84, 19);
        platform::qt::drawText(dc, QStringLiteral("TARVISK"), label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        dc.restore();
        readyLamp_.Paint(dc, QStringLiteral("Ready"));
    }
}

void CTarviskSys::PaintKeyIn(QPainter& dc)
{
    // Lines are drawn from index 0 up, so a page's fields must use the lowest indices. The largest
    // count, 5, is the size of keyInLines_.
    int lines = 0;
    switch (page_) {
    case 0: lines = posPage_.view == 3 ? 4 : 0; break;
    case 1: lines = 5; break;
    case 2: lines = prgPage_.level == 1 && (prgPage_.view == 0 || prgPage_.view == 1 || prgPage_.view == 4) ? 3 : 0; break;
    case 3: lines = dgnPage_.view >= 8 && dgnPage_.view <= 11 ? 2 : 0; break;
    default: break;
    }
    for (int k = 0; k < lines; ++k) keyInLines_[static_cast<std::size_t>(k)].Draw(dc);
    dc.save();
    dc.setFont(menuFont_);
    dc.setPen(ToQColor(0x00FF00));
    const QString status = tarvisk::EnglishTexts() ? QStringLiteral("LSK mm ABS G40 G54      MEMO")
                                                                 : QStringLiteral("LSK mm ABS G40 G54      记忆");
    // The status takes the second row of the zone: with the default sizes the zone starts at 299
    // and this row at 314. QPainter places text by its baseline, hence the added ascent.
    const int top = keyInRect_.top + LayoutMetrics().lineHeight;
    dc.drawText(keyInRect_.left, top + dc.fontMetrics().ascent(), status);
    dc.restore();
}
