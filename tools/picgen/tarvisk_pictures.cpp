#include "tarvisk_pictures.h"

#include "png_bytes.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <string>

namespace picgen {
namespace {

// "F" and the digit drawn as strokes, so that no font is needed.
QImage FunctionKeyLegend(int digit)
{
    QImage image(30, 24, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    QPainter painter(&image);
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    QPainterPath f;
    f.moveTo(16, 5);
    f.lineTo(8, 5);
    f.lineTo(8, 19);
    f.moveTo(8, 12);
    f.lineTo(14, 12);
    painter.drawPath(f);
    QPainterPath number;
    if (digit == 1) {
        number.moveTo(19, 8);
        number.lineTo(22, 5);
        number.lineTo(22, 19);
    } else {
        number.moveTo(18, 5);
        number.lineTo(24, 5);
        number.lineTo(24, 12);
        number.lineTo(18, 12);
        number.lineTo(18, 19);
        number.lineTo(24, 19);
    }
    painter.drawPath(number);
    return image;
}

}  // namespace

std::vector<Picture> TarviskPictures()
{
    return {{"1.png", Png(FunctionKeyLegend(1))}, {"2.png", Png(FunctionKeyLegend(2))}};
}

}  // namespace picgen
