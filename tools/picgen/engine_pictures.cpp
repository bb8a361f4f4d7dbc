#include "engine_pictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <utility>

namespace picgen {

std::string Png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

namespace {

constexpr int kSide = 14;
const QColor kPanelBackground(0x22, 0x23, 0x25);  // the panels' own background
const QColor kHoverBackground(0x3A, 0x3C, 0x40);
const QColor kCloseHoverBackground(0xC4, 0x2B, 0x1C);
const QColor kLine(0xC8, 0xC8, 0xC8);
const QColor kTick(0x76, 0xB9, 0x00);  // the check box label's colour

// The pictures are drawn with a colour-selecting stage and colour blending,
// so they are opaque and their dark parts let the scene show through.
QImage Opaque(const QColor& background) {
    QImage image(kSide, kSide, QImage::Format_ARGB32);
    image.fill(background);
    return image;
}

QImage CloseButton(bool hovered) {
    QImage image = Opaque(hovered ? kCloseHoverBackground : kPanelBackground);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(hovered ? QColor(Qt::white) : kLine, 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(3.5, 3.5), QPointF(10.5, 10.5));
    painter.drawLine(QPointF(10.5, 3.5), QPointF(3.5, 10.5));
    return image;
}

QImage CheckBox(bool checked, bool hovered) {
    QImage image = Opaque(kPanelBackground);
    QPainter painter(&image);
    painter.setPen(QPen(hovered ? QColor(Qt::white) : kLine, 1.0));
    painter.setBrush(hovered ? kHoverBackground : kPanelBackground);
    painter.drawRect(QRectF(1.5, 1.5, 11.0, 11.0));
    if (checked) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(kTick, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        QPainterPath tick;
        tick.moveTo(3.5, 7.0);
        tick.lineTo(6.0, 9.8);
        tick.lineTo(10.8, 4.0);
        painter.drawPath(tick);
    }
    return image;
}

// A circular double arrow (the view turns while it is dragged), white with a
// black outline so that it shows on light and dark scenes; the hot spot is its centre.
QImage DragCursor(int hotX, int hotY) {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF ring(hotX - 9.0, hotY - 9.0, 18.0, 18.0);
    QPainterPath arrows;
    arrows.arcMoveTo(ring, 200.0);
    arrows.arcTo(ring, 200.0, 130.0);
    arrows.arcMoveTo(ring, 20.0);
    arrows.arcTo(ring, 20.0, 130.0);
    // Arrow heads at the ends of the two arcs, pointing along a clockwise turn.
    QPainterPath heads;
    heads.moveTo(hotX + 9.0 - 4.5, hotY - 1.0);
    heads.lineTo(hotX + 9.0 + 4.5, hotY - 1.0);
    heads.lineTo(hotX + 9.0, hotY + 5.0);
    heads.closeSubpath();
    heads.moveTo(hotX - 9.0 - 4.5, hotY + 1.0);
    heads.lineTo(hotX - 9.0 + 4.5, hotY + 1.0);
    heads.lineTo(hotX - 9.0, hotY - 5.0);
    heads.closeSubpath();
    for (const auto& [colour, width] : {std::pair{QColor(Qt::black), 4.5}, std::pair{QColor(Qt::white), 2.0}}) {
        painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(arrows);
        painter.setBrush(colour);
        painter.setPen(QPen(colour, width - 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(heads);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QPointF(hotX, hotY), 2.0, 2.0);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(hotX, hotY), 1.0, 1.0);
    painter.end();
    image.setText("HotSpotX", QString::number(hotX));
    image.setText("HotSpotY", QString::number(hotY));
    return image;
}

}  // namespace

std::vector<Picture> EnginePictures() {
    return {
        {"102.png", Png(CloseButton(false))},       {"103.png", Png(CheckBox(false, false))},
        {"104.png", Png(CheckBox(true, false))},    {"105.png", Png(CloseButton(true))},
        {"106.png", Png(CheckBox(false, true))},    {"107.png", Png(CheckBox(true, true))},
        {"109.png", Png(DragCursor(16, 16))},
    };
}

}  // namespace picgen
