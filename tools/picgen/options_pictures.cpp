/*
 * Draws the gear, arrows, sign and workpiece shapes with QPainter and returns them as PNG bytes
 * under fixed file names. Each drawing function only paints, setting its own pen and brush, while
 * Painted and IconStrip supply the canvas. The strip's icons take an origin, so the same gear
 * serves both the strip and the single sheet icon; the workpiece shapes use fixed coordinates in a
 * 16 x 16 picture.
 */
#include "options_pictures.h"

#include "png_bytes.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QtMath>

namespace picgen {
namespace {

constexpr int kIcon = 32;
// Sets the strip's width only: IconStrip places each icon by hand, so another icon needs its own
// draw call there too.
constexpr int kStripIcons = 3;
const QColor kMagenta(255, 0, 255);  // the strips' transparent colour
const QColor kSteel(0x4A, 0x6F, 0x96);
const QColor kSteelLight(0xA9, 0xC4, 0xE0);
const QColor kGreen(0x2E, 0x9E, 0x44);
const QColor kBlue(0x1F, 0x6F, 0xC8);

// A side x side picture on a transparent ground, drawn antialiased by draw.
template <class Draw>
QImage Painted(int side, Draw draw) {
    QImage image(side, side, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so the ground must be filled before anything is blended
    // onto it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    painter.end();
    return image;
}

// A gear of eight teeth around a hole, centred in a 32 x 32 cell at origin.
void DrawGear(QPainter& painter, QPointF origin) {
    const QPointF centre = origin + QPointF(16.0, 16.0);
    QPainterPath gear;
    constexpr int kTeeth = 8;
    // Sixteen steps of 22.5 degrees, even ones a tooth at radius 14 and odd ones a gap at 10.5.
    // Step 0 spans -11.25 to 11.25 degrees, and step 1 starts at 11.25, so the line to its p0 runs
    // straight inwards and forms the tooth's flank.
    for (int i = 0; i < kTeeth * 2; ++i) {
        const double radius = (i % 2 == 0) ? 14.0 : 10.5;
        const double a0 = (i - 0.5) * M_PI / kTeeth;
        const double a1 = (i + 0.5) * M_PI / kTeeth;
        const QPointF p0 = centre + QPointF(radius * std::cos(a0), radius * std::sin(a0));
        const QPointF p1 = centre + QPointF(radius * std::cos(a1), radius * std::sin(a1));
        if (i == 0)
            gear.moveTo(p0);
        else
            gear.lineTo(p0);
        gear.lineTo(p1);
    }
    gear.closeSubpath();
    gear.addEllipse(centre, 4.5, 4.5);
    // A point in the hole lies inside both the outline and the ellipse, an even count, so it stays
    // unpainted and the ground shows through.
    gear.setFillRule(Qt::OddEvenFill);
    painter.setPen(QPen(kSteel.darker(140), 1.0));
    painter.setBrush(kSteel);
    painter.drawPath(gear);
}

// Two arrows chasing each other round a circle: look for a newer version.
void DrawUpdateArrows(QPainter& painter, QPointF origin) {
    const QPointF centre = origin + QPointF(16.0, 16.0);
    const QRectF ring(centre - QPointF(10.0, 10.0), QSizeF(20.0, 20.0));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kGreen, 3.5, Qt::SolidLine, Qt::FlatCap));
    // Qt counts arcs in sixteenths of a degree, counter-clockwise from three o'clock. These cover
    // 20 to 160 and 200 to 340 degrees, leaving 40-degree gaps at the left and right for the
    // arrowheads.
    painter.drawArc(ring, 20 * 16, 140 * 16);
    painter.drawArc(ring, 200 * 16, 140 * 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kGreen);
    QPainterPath heads;
    // The upper arc ends at the left, so its head points down, with the tip at y +5; the lower arc
    // ends at the right, so the second head points up. Both follow the counter-clockwise turn.
    heads.moveTo(centre + QPointF(-15.0, -2.0));
    heads.lineTo(centre + QPointF(-5.0, -2.0));
    heads.lineTo(centre + QPointF(-10.0, 5.0));
    heads.closeSubpath();
    heads.moveTo(centre + QPointF(15.0, 2.0));
    heads.lineTo(centre + QPointF(5.0, 2.0));
    heads.lineTo(centre + QPointF(10.0, -5.0));
    heads.closeSubpath();
    painter.drawPath(heads);
}

// A round sign with a lower-case i.
void DrawAboutSign(QPainter& painter, QPointF origin) {
    const QPointF centre = origin + QPointF(16.0, 16.0);
    painter.setPen(QPen(kBlue.darker(130), 1.0));
    painter.setBrush(kBlue);
    painter.drawEllipse(centre, 14.0, 14.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre + QPointF(0.0, -7.5), 2.5, 2.5);
    painter.drawRoundedRect(QRectF(centre + QPointF(-2.5, -2.0), QSizeF(5.0, 12.0)), 1.0, 1.0);
}

QImage IconStrip(QImage::Format format) {
    // Painted in 32-bit colour whichever format is asked for, then converted. The magenta survives
    // 16-bit colour exactly, as its channels are all either full or zero.
    QImage image(kIcon * kStripIcons, kIcon, QImage::Format_RGB32);
    image.fill(kMagenta);
    {
        QPainter painter(&image);
        // No antialiasing: blended edges would turn magenta-tinted instead of transparent.
        DrawGear(painter, QPointF(0, 0));
        DrawUpdateArrows(painter, QPointF(kIcon, 0));
        DrawAboutSign(painter, QPointF(2 * kIcon, 0));
    }
    return image.convertToFormat(format);
}

QImage SheetIcon() {
    return Painted(kIcon, [](QPainter& painter) { DrawGear(painter, QPointF(0, 0)); });
}

// The block: a box seen from above at an angle.
void DrawBlock(QPainter& painter) {
    painter.setPen(QPen(kSteel.darker(150), 1.0));
    // The half-pixel coordinates centre the one-pixel outline on whole pixels. The three faces
    // share their corners, such as (9.5, 5.5), so no gap opens between them.
    const QPolygonF top({{2.5, 5.5}, {6.5, 1.5}, {13.5, 1.5}, {9.5, 5.5}});
    const QPolygonF side({{9.5, 5.5}, {13.5, 1.5}, {13.5, 10.5}, {9.5, 14.5}});
    painter.setBrush(kSteelLight);
    painter.drawPolygon(top);
    painter.setBrush(kSteel);
    painter.drawPolygon(side);
    painter.setBrush(kSteel.lighter(120));
    painter.drawRect(QRectF(2.5, 5.5, 7.0, 9.0));
}

// The cylinder: standing, its top face an ellipse.
void DrawCylinder(QPainter& painter) {
    painter.setPen(QPen(kSteel.darker(150), 1.0));
    painter.setBrush(kSteel);
    QPainterPath body;
    body.moveTo(2.5, 4.0);
    body.lineTo(2.5, 12.0);
    // The arc's box is centred at y 12, so it starts at (2.5, 12), where the left side ended, and
    // sweeps through the bottom to (13.5, 12).
    body.arcTo(QRectF(2.5, 9.5, 11.0, 5.0), 180.0, 180.0);
    body.lineTo(13.5, 4.0);
    body.closeSubpath();
    painter.drawPath(body);
    painter.setBrush(kSteelLight);
    // Drawn after the body because it covers the body's straight upper edge at y 4, the ellipse's
    // middle.
    painter.drawEllipse(QRectF(2.5, 1.5, 11.0, 5.0));
}

// The chosen shape's mark: a tick on a green disc.
void DrawChosenMark(QPainter& painter) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(kGreen);
    painter.drawEllipse(QRectF(1.0, 1.0, 14.0, 14.0));
    painter.setPen(QPen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(QPolygonF({{4.5, 8.0}, {7.0, 10.8}, {11.5, 5.0}}));
}

}  // namespace

std::vector<Picture> OptionsPictures() {
    return {
        {"128.png", Png(SheetIcon())},
        {"143.png", Png(IconStrip(QImage::Format_RGB16))},
        {"159.png", Png(IconStrip(QImage::Format_RGB32))},
        {"146.png", Png(Painted(16, DrawChosenMark))},
        {"152.png", Png(Painted(16, DrawCylinder))},
        {"155.png", Png(Painted(16, DrawBlock))},
    };
}

}  // namespace picgen
