/*
 * Paints a lamp as a picture over a filled background, sized to the picture; a failed load drops
 * the previous picture too.
 */
#include "system/ctrl_static_key.h"

#include <panelframe/gdi.h>

#include <QPainter>

void CCtrlStaticKey::SetPicture(QIODevice* stream)
{
    QSize size;
    if (stream == nullptr || !m_picture.LoadFromStream(stream, &size)) {
        m_picture.Release();
        return;
    }
    resize(size);
    update();
}

void CCtrlStaticKey::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), panelframe::ToQColor(m_background));
    if (!m_picture.IsNull()) m_picture.Draw(painter);
}
