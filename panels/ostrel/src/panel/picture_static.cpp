/*
 * Keeps the image and id last given to SetBitmap and repaints from them; LoadPanelBitmap supplies
 * such images from the plug-in's BITMAP resources.
 */
#include "panel/picture_static.h"

#include <panelframe/png_resource.h>

#include <QPainter>

PictureStatic::PictureStatic(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PictureStatic::SetBitmap(const QImage& picture, UINT id)
{
    m_picture = picture;
    m_id = id;
    if (!picture.isNull())
        resize(picture.size());
    update();
}

void PictureStatic::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
}

QImage LoadPanelBitmap(UINT id)
{
    // A path that QImage cannot read gives a null image, which SetBitmap accepts.
    return QImage(panelframe::ResourcePath(panelframe::ResourceRoot(), id, "BITMAP"));
}
