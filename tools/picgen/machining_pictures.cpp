#include "machining_pictures.h"

#include "png_bytes.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace picgen {
namespace {

// A milling cutter over a block: steel spindle, green cutter, blue stock.
void DrawMill(QPainter& painter, QRectF area) {
    const qreal w = area.width();
    const qreal h = area.height();
    const QPointF o = area.topLeft();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x4A, 0x6F, 0x96));
    painter.drawRect(QRectF(o.x() + w * 0.38, o.y() + h * 0.05, w * 0.24, h * 0.30));
    QPainterPath cutter;
    cutter.moveTo(o.x() + w * 0.42, o.y() + h * 0.35);
    cutter.lineTo(o.x() + w * 0.58, o.y() + h * 0.35);
    cutter.lineTo(o.x() + w * 0.56, o.y() + h * 0.62);
    cutter.lineTo(o.x() + w * 0.44, o.y() + h * 0.62);
    cutter.closeSubpath();
    painter.setBrush(QColor(0x2E, 0x9E, 0x44));
    painter.drawPath(cutter);
    QLinearGradient stock(o + QPointF(0, h * 0.62), o + QPointF(0, h * 0.95));
    stock.setColorAt(0, QColor(0xA9, 0xC4, 0xE0));
    stock.setColorAt(1, QColor(0x1F, 0x6F, 0xC8));
    painter.setBrush(stock);
    painter.drawRect(QRectF(o.x() + w * 0.08, o.y() + h * 0.62, w * 0.84, h * 0.33));
}

QImage Icon(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    DrawMill(painter, QRectF(0, 0, size, size));
    return image;
}

// On the dialog's dark background, so that it needs no transparency.
QImage LoadingPicture() {
    QImage image(48, 48, QImage::Format_RGB32);
    image.fill(QColor(35, 35, 35));
    QPainter painter(&image);
    DrawMill(painter, QRectF(0, 0, 48, 48));
    return image;
}

}  // namespace

std::vector<Picture> MachiningPictures() {
    return {{"machining.ico", Encoded(Icon(32), "ICO")}, {"loading.bmp", Encoded(LoadingPicture(), "BMP")}};
}

}  // namespace picgen
