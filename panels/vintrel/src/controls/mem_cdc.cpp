/*
 * Allocates, fills and copies an off-screen image; an empty rectangle gives a null one, which Fill
 * and CopyTo skip.
 */
#include "controls/mem_cdc.h"

#include <panelframe/gdi.h>

void CMemCDC::Create(const QRect& rect)
{
    // The new pixels are uninitialised until filled.
    m_image = rect.isEmpty() ? QImage() : QImage(rect.size(), QImage::Format_ARGB32_Premultiplied);
}

void CMemCDC::Fill(COLORREF colour)
{
    if (!m_image.isNull()) m_image.fill(panelframe::ToQColor(colour));
}

void CMemCDC::CopyTo(QPainter& painter, QPoint at) const
{
    if (!m_image.isNull()) painter.drawImage(at, m_image);
}
