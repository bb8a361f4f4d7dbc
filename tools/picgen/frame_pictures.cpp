/*
 * Draws the command bar pictures from plain shapes and returns them as named PNG byte strings.
 * FramePictures calls one builder per picture; each builder takes a clear canvas from Transparent,
 * switches on smoothing and paints. The Draw helpers get a painter and a square cell and work in
 * fractions of the cell's width and height, so Strip can use the same drawing at 16 and at 32
 * pixels. They set their own pen and brush but leave smoothing to the caller.
 */
#include "frame_pictures.h"

#include "png_bytes.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace picgen {
namespace {

// The fill is needed because a QImage made from a size and a format starts with undefined pixels.
QImage Transparent(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// A blue disc with a white question mark (drawn as strokes: the generator
// runs without a font database).
void DrawHelp(QPainter& painter, QRectF area) {
    // Only the width is used, for both axes, so the area must be square.
    const qreal w = area.width();
    const QPointF o = area.topLeft();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2F, 0x7F, 0xD8));
    painter.drawEllipse(area.adjusted(0.5, 0.5, -0.5, -0.5));
    QPainterPath mark;
    mark.moveTo(o + QPointF(w * 0.34, w * 0.38));
    // Qt counts angles anticlockwise, so -270 runs clockwise from the left of the rectangle over
    // the top to its bottom, at (0.5w, 0.5w). The stem then continues straight down from there.
    mark.arcTo(QRectF(o.x() + w * 0.34, o.y() + w * 0.2, w * 0.32, w * 0.3), 180, -270);
    mark.lineTo(o + QPointF(w * 0.5, w * 0.62));
    painter.setPen(QPen(Qt::white, w / 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(mark);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // At w = 16 the stem's round cap ends near y = 10.9 and the dot starts near 11.5, which keeps
    // the two apart.
    painter.drawEllipse(QPointF(o.x() + w * 0.5, o.y() + w * 0.8), w * 0.08, w * 0.08);
}

// A sheet with a folded corner.
void DrawDocument(QPainter& painter, QRectF area) {
    const qreal w = area.width();
    const qreal h = area.height();
    const QPointF o = area.topLeft();
    QPainterPath sheet;
    sheet.moveTo(o + QPointF(w * 0.2, h * 0.08));
    sheet.lineTo(o + QPointF(w * 0.62, h * 0.08));
    // The slanted edge from (0.62, 0.08) to (0.82, 0.28) is the folded corner.
    sheet.lineTo(o + QPointF(w * 0.82, h * 0.28));
    sheet.lineTo(o + QPointF(w * 0.82, h * 0.92));
    sheet.lineTo(o + QPointF(w * 0.2, h * 0.92));
    sheet.closeSubpath();
    painter.setPen(QPen(QColor(0x50, 0x58, 0x60), w / 16));
    painter.setBrush(QColor(0xF4, 0xF6, 0xF8));
    painter.drawPath(sheet);
}

// An open door with an arrow leaving it.
void DrawExit(QPainter& painter, QRectF area) {
    const qreal w = area.width();
    const qreal h = area.height();
    const QPointF o = area.topLeft();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x8A, 0x5A, 0x2E));
    painter.drawRect(QRectF(o.x() + w * 0.12, o.y() + h * 0.08, w * 0.42, h * 0.84));
    painter.setPen(QPen(QColor(0xD8, 0x2E, 0x2E), w / 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The shaft starts inside the door, whose right edge is at 0.54w. With its round cap the tip
    // reaches about 0.96w, so it stays within the cell.
    painter.drawLine(o + QPointF(w * 0.40, h * 0.5), o + QPointF(w * 0.9, h * 0.5));
    painter.drawLine(o + QPointF(w * 0.72, h * 0.32), o + QPointF(w * 0.9, h * 0.5));
    painter.drawLine(o + QPointF(w * 0.72, h * 0.68), o + QPointF(w * 0.9, h * 0.5));
}

// Cells lie side by side from the left and their order is the image index. With size 16 the sheet
// fills x 0 to 16 and the door x 16 to 32.
QImage Strip(int size) {
    QImage image = Transparent(2 * size, size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawDocument(painter, QRectF(0, 0, size, size));
    DrawExit(painter, QRectF(size, 0, size, size));
    return image;
}

QImage HelpStrip() {
    QImage image = Transparent(16, 16);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawHelp(painter, QRectF(0, 0, 16, 16));
    return image;
}

// A dark round button with an orange ring around the machine's cutter.
QImage ApplicationButton() {
    QImage image = Transparent(32, 32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xC8, 0x8A, 0x2E), 2));
    painter.setBrush(QColor(0x30, 0x30, 0x30));
    // The 2 pixel pen is centred on this outline, so the ring spans exactly 0 to 32 and is not
    // clipped.
    painter.drawEllipse(QRectF(1, 1, 30, 30));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x9A, 0xA2, 0xAA));
    painter.drawRect(QRectF(13, 6, 6, 8));
    painter.setBrush(QColor(0x2E, 0x9E, 0x44));
    painter.drawRect(QRectF(14, 14, 4, 8));
    painter.setBrush(QColor(0x1F, 0x6F, 0xC8));
    painter.drawRect(QRectF(8, 22, 16, 4));
    return image;
}

}  // namespace

std::vector<Picture> FramePictures() {
    return {{"140.png", Png(HelpStrip())},
            {"439.png", Png(ApplicationButton())},
            {"220.png", Png(Strip(32))},
            {"221.png", Png(Strip(16))}};
}

}  // namespace picgen
