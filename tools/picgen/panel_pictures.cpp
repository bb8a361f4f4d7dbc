/*
 * Paints a raised soft key and a console background in layers, from the base gradient up to the
 * edge lines, and returns both as PNG. The order of painting matters, since later shapes cover
 * earlier ones and the faint white and black lines only tint what is already there. Positions are
 * fixed pixels, so the console's areas must be moved together if its size changes.
 */
#include "panel_pictures.h"

#include "png_bytes.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace picgen {
namespace {

QImage SoftKeyFace() {
    constexpr int kSize = 28;
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient body(0, 0, 0, kSize);
    body.setColorAt(0, QColor(0xB4, 0xB6, 0xBA));
    body.setColorAt(0.45, QColor(0x8C, 0x8E, 0x93));
    body.setColorAt(1, QColor(0x5A, 0x5C, 0x61));
    painter.setPen(QPen(QColor(0x2C, 0x2D, 0x30), 1));
    painter.setBrush(body);
    // Inset by half a pixel, so the one-pixel outline lies wholly inside the picture instead of
    // being cut at its edge.
    painter.drawRoundedRect(QRectF(0.5, 0.5, kSize - 1, kSize - 1), 4, 4);
    // The lit top edge and the shadowed bottom of a raised key.
    painter.setPen(QPen(QColor(255, 255, 255, 150), 1));
    // Starts and ends 4 pixels in, the corner radius, to stay on the key's straight part.
    painter.drawLine(QPointF(4, 2), QPointF(kSize - 4, 2));
    painter.setPen(QPen(QColor(0, 0, 0, 90), 1));
    painter.drawLine(QPointF(4, kSize - 2.5), QPointF(kSize - 4, kSize - 2.5));
    return image;
}

QImage ConsoleBackground() {
    constexpr int kWidth = 723;
    constexpr int kHeight = 426;
    QImage image(kWidth, kHeight, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient metal(0, 0, 0, kHeight);
    metal.setColorAt(0, QColor(0x6E, 0x71, 0x77));
    metal.setColorAt(1, QColor(0x44, 0x46, 0x4B));
    // Covers the whole image with opaque colour, so no separate fill is needed beforehand.
    painter.fillRect(image.rect(), metal);
    // Fine horizontal brushing.
    for (int y = 0; y < kHeight; y += 3) {
        // Alternate lines differ in strength: y 0 gets alpha 5, y 3 gets 10, y 6 gets 5 again.
        painter.setPen(QColor(255, 255, 255, (y / 3) % 2 ? 10 : 5));
        painter.drawLine(0, y, kWidth, y);
    }
    // The screen bezel: a dark recess with a lit lower edge.
    const QRectF bezel(8, 8, 478, 380);
    painter.setPen(QPen(QColor(0x20, 0x21, 0x24), 2));
    painter.setBrush(QColor(0x18, 0x19, 0x1B));
    painter.drawRoundedRect(bezel, 6, 6);
    painter.setPen(QPen(QColor(255, 255, 255, 60), 1));
    painter.drawLine(bezel.bottomLeft() + QPointF(6, 1), bezel.bottomRight() + QPointF(-6, 1));
    // The keypad field, a shallow panel with its own edge.
    const QRectF keypad(496, 8, 219, 410);
    QLinearGradient field(keypad.topLeft(), keypad.bottomLeft());
    field.setColorAt(0, QColor(0x5A, 0x5D, 0x63));
    field.setColorAt(1, QColor(0x3C, 0x3E, 0x43));
    painter.setPen(QPen(QColor(0x2A, 0x2B, 0x2F), 1.5));
    painter.setBrush(field);
    painter.drawRoundedRect(keypad, 5, 5);
    // The strip under the screen that carries the soft keys.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x3A, 0x3C, 0x40));
    painter.drawRoundedRect(QRectF(8, 394, 478, 24), 3, 3);
    return image;
}

}  // namespace

std::vector<Picture> PanelPictures() {
    return {{"1214.png", Png(SoftKeyFace())}, {"2419.png", Png(ConsoleBackground())}};
}

}  // namespace picgen
