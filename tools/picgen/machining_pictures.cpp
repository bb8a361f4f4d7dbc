#include "machining_pictures.h"

#include "frame_pictures.h"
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

// A computer mouse seen from above on white, both buttons and the wheel
// marked: what the tips panel explains.
QImage MousePicture() {
    constexpr int kSize = 128;
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF body(30, 10, 68, 108);
    QPainterPath shell;
    shell.addRoundedRect(body, 34, 34);
    QLinearGradient shade(body.topLeft(), body.topRight());
    shade.setColorAt(0, QColor(0xD8, 0xDC, 0xE0));
    shade.setColorAt(1, QColor(0x9A, 0xA2, 0xAA));
    painter.setPen(QPen(QColor(0x40, 0x44, 0x48), 2));
    painter.setBrush(shade);
    painter.drawPath(shell);
    // The two buttons: the upper part of the body, split down the middle.
    QPainterPath buttons;
    buttons.addRect(QRectF(body.left(), body.top(), body.width(), 46));
    const QPainterPath top = shell.intersected(buttons);
    QPainterPath left;
    left.addRect(QRectF(body.left(), body.top(), body.width() / 2, 46));
    QPainterPath right;
    right.addRect(QRectF(body.center().x(), body.top(), body.width() / 2, 46));
    painter.setBrush(QColor(0x3C, 0x8D, 0xDA));  // left button
    painter.drawPath(top.intersected(left));
    painter.setBrush(QColor(0xE0, 0x6A, 0x2C));  // right button
    painter.drawPath(top.intersected(right));
    // The wheel between them.
    painter.setPen(QPen(QColor(0x20, 0x22, 0x24), 1.5));
    painter.setBrush(QColor(0x76, 0xB9, 0x00));
    painter.drawRoundedRect(QRectF(body.center().x() - 6, body.top() + 14, 12, 24), 5, 5);
    return image;
}

// The magazine dialog's holder pictures (16 x 16, transparent around):
// a dot of colour, or nothing when colour is invalid.
QImage HolderPicture(QColor colour) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    if (!colour.isValid()) return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour.darker(160), 1));
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(3.5, 3.5, 9, 9));
    return image;
}

}  // namespace

std::vector<Picture> MachiningTipPictures() { return {{"mice.bmp", Encoded(MousePicture(), "BMP")}}; }

std::vector<Picture> MachiningPictures() {
    std::vector<Picture> pictures{{"machining.ico", Encoded(Icon(32), "ICO")},
                                  {"loading.bmp", Encoded(LoadingPicture(), "BMP")},
                                  // The holder at the change position, any other holder, and a
                                  // spare the dialog loads but does not show.
                                  {"187.png", Png(HolderPicture(QColor(0x22, 0xB0, 0x3A)))},
                                  {"188.png", Png(HolderPicture(QColor()))},
                                  {"189.png", Png(HolderPicture(QColor(0x9A, 0xA2, 0xAA)))}};
    // The command bar's pictures.
    for (Picture& picture : FramePictures()) pictures.push_back(std::move(picture));
    return pictures;
}

}  // namespace picgen
