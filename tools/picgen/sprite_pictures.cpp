/*
 * Draws two white shapes on transparent 32 x 32 images and returns each in both PNG and DDS form.
 * Both shapes start from the same cleared canvas, and only their alpha varies.
 */
#include "sprite_pictures.h"

#include "dds_bytes.h"
#include "png_bytes.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace picgen {
namespace {

constexpr int kSpriteSide = 32;

QImage Transparent() {
    QImage image(kSpriteSide, kSpriteSide, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

QImage Drop() {
    QImage image = Transparent();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(kSpriteSide / 2.0, kSpriteSide / 2.0);
    QRadialGradient gradient(centre, kSpriteSide / 2.0);
    gradient.setColorAt(0.0, QColor(255, 255, 255, 255));
    gradient.setColorAt(0.5, QColor(255, 255, 255, 160));
    // Alpha reaches zero at radius 16, just where the ellipse ends, so the drop has no visible
    // rim; halfway out, at 8 pixels, it is still 160.
    gradient.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(centre, kSpriteSide / 2.0, kSpriteSide / 2.0);
    return image;
}

QImage Chip() {
    QImage image = Transparent();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath curl;
    curl.moveTo(6, 24);
    curl.cubicTo(4, 8, 26, 4, 26, 16);
    // The control point (26, 24) lies straight below the joint at (26, 16), as (26, 4) lies
    // straight above it, so the two curves join without a kink.
    curl.cubicTo(26, 24, 14, 24, 16, 16);
    painter.setPen(QPen(QColor(255, 255, 255, 255), 4.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(curl);
    return image;
}

}  // namespace

// The engine's own tests read the PNG forms; the scene's coolant and chips the DDS forms.
std::vector<Picture> SpritePictures() {
    return {{"bolt.png", Png(Drop())}, {"chips.png", Png(Chip())}, {"bolt.dds", Dds(Drop())}, {"chips.dds", Dds(Chip())}};
}

}  // namespace picgen
