/*
 * Gives a page's grey ground and the labels lying on it a common look; the labels fill nothing, so
 * the painted grey shows through.
 */
#include "pages/page_background.h"

#include <panelframe/gdi.h>

#include <QLabel>
#include <QPainter>
#include <QPalette>

namespace ostrel {

void PaintPageBackground(QWidget& page)
{
    QPainter painter(&page);
    painter.fillRect(page.rect(), panelframe::ToQColor(kPageBackground));
}

void StylePageText(QLabel& label)
{
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label.setPalette(palette);
    label.setAutoFillBackground(false);
}

}  // namespace ostrel
