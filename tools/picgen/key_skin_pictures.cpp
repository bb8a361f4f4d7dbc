/*
 * Paints small operator key pictograms in dark ink on magenta and encodes them as BMP. Skins pairs
 * each file name with a drawing function, and KeySkinPictures passes every pair to KeySkinPicture,
 * which prepares the canvas and pen, runs the function and encodes the result. The drawing
 * functions therefore hold only shapes, in the coordinates of the 24 x 12 picture, and rely on the
 * pen already being set. SkinArrow and SkinTurn are shared pieces that stand outside the unnamed
 * namespace because the header offers them too.
 */
#include "key_skin_pictures.h"

#include "png_bytes.h"
#include "text_application.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace picgen {
namespace {

constexpr int kWidth = 24;
constexpr int kHeight = 12;
const QColor kMagenta(255, 0, 255);
// Used for the pen and also directly by the filled shapes, which ignore the pen.
const QColor kInk(20, 24, 28);


}  // namespace

// The line takes the painter's current pen, while the head is filled with kInk whatever the pen
// is.
void SkinArrow(QPainter& p, QPointF from, QPointF to) {
    p.drawLine(from, to);
    // The direction is scaled to length 1. The lower bound of 1.0 avoids dividing by zero when
    // both points coincide; the head then shrinks to a point.
    const QPointF d = (to - from) / std::max(1.0, std::hypot((to - from).x(), (to - from).y()));
    const QPointF n(-d.y(), d.x());
    QPainterPath head;
    // The head is 4 long and 6 wide at its base. For an arrow from (4, 6) to (20, 6), d is (1, 0)
    // and n is (0, 1), so the base corners are (16, 9) and (16, 3).
    head.moveTo(to);
    head.lineTo(to - d * 4 + n * 3);
    head.lineTo(to - d * 4 - n * 3);
    head.closeSubpath();
    p.fillPath(head, kInk);
}

void SkinTurn(QPainter& p, bool clockwise) {
    const QRectF ring(7, 1.5, 10, 9);
    // drawArc takes sixteenths of a degree, positive anticlockwise. Clockwise, the arc starts at
    // 120 degrees and sweeps 300 to end at the far left; the other turn is its mirror image, from
    // 60 degrees to the far right. Both leave a 60 degree gap for the head.
    p.drawArc(ring, clockwise ? 120 * 16 : 60 * 16, clockwise ? -300 * 16 : 300 * 16);
    const QPointF tip = clockwise ? QPointF(8.5, 3) : QPointF(15.5, 3);
    // The line is only about 2.2 pixels long, so it mainly gives the head its direction into the
    // gap.
    SkinArrow(p, tip + QPointF(clockwise ? -1 : 1, 2), tip);
}

namespace {

// The name has no extension; KeySkinPicture adds ".bmp".
struct Skin {
    const char* name;
    SkinPictogram draw;
};

// The painter has no brush by default, so drawRect, drawEllipse and drawPath give outlines here;
// solid signs such as "cycstop" use fillRect or fillPath with kInk. In "inc" the four bars grow
// from 2 to 8 pixels on a common base at y = 10. "restart" and "ccw" share the same turn, and a
// short bar in the middle tells them apart.
std::vector<Skin> Skins() {
    return {
        {"auto", [](QPainter& p) { p.drawRect(QRectF(5, 2, 14, 8)); p.drawLine(QPointF(7, 5), QPointF(17, 5)); p.drawLine(QPointF(7, 7.5), QPointF(14, 7.5)); }},
        {"edit", [](QPainter& p) { p.drawLine(QPointF(6, 10), QPointF(16, 2)); p.drawLine(QPointF(16, 2), QPointF(18, 4)); p.drawLine(QPointF(18, 4), QPointF(8, 11)); }},
        {"mdi", [](QPainter& p) { p.drawRect(QRectF(5, 2, 14, 8)); p.drawLine(QPointF(8, 4), QPointF(8, 8)); }},
        {"dnc", [](QPainter& p) { p.drawRect(QRectF(3, 3, 6, 6)); p.drawRect(QRectF(15, 3, 6, 6)); p.drawLine(QPointF(9, 6), QPointF(15, 6)); }},
        {"teach", [](QPainter& p) { p.drawEllipse(QPointF(12, 4), 2.5, 2.5); p.drawLine(QPointF(12, 6.5), QPointF(12, 11)); p.drawLine(QPointF(8, 8), QPointF(16, 8)); }},
        {"inc", [](QPainter& p) { for (int i = 0; i < 4; ++i) p.drawLine(QPointF(5 + 4 * i, 10), QPointF(5 + 4 * i, 8 - 2 * i)); }},
        {"hnd", [](QPainter& p) { p.drawEllipse(QPointF(12, 6), 5, 5); p.drawEllipse(QPointF(12, 6), 1.5, 1.5); }},
        {"ref", [](QPainter& p) { p.drawEllipse(QPointF(12, 6), 4, 4); p.drawLine(QPointF(6, 6), QPointF(18, 6)); p.drawLine(QPointF(12, 0), QPointF(12, 12)); }},
        {"jog", [](QPainter& p) { SkinArrow(p, QPointF(4, 6), QPointF(20, 6)); }},
        {"sbk", [](QPainter& p) { p.drawRect(QRectF(8, 2, 8, 8)); SkinArrow(p, QPointF(2, 6), QPointF(8, 6)); }},
        {"skip", [](QPainter& p) { p.drawLine(QPointF(5, 10), QPointF(19, 2)); p.drawRect(QRectF(8, 3, 8, 6)); }},
        {"prg", [](QPainter& p) { p.drawRect(QRectF(8, 2, 3, 8)); p.drawRect(QRectF(13, 2, 3, 8)); }},
        {"opt", [](QPainter& p) { p.drawRect(QRectF(8, 2, 3, 8)); p.drawRect(QRectF(13, 2, 3, 8)); p.drawEllipse(QPointF(20, 9), 1.5, 1.5); }},
        {"mst", [](QPainter& p) { p.drawRect(QRectF(8, 5, 8, 6)); p.drawArc(QRectF(9, 1, 6, 8), 0, 180 * 16); }},
        {"dry", [](QPainter& p) { SkinArrow(p, QPointF(3, 6), QPointF(13, 6)); SkinArrow(p, QPointF(11, 6), QPointF(21, 6)); }},
        {"restart", [](QPainter& p) { SkinTurn(p, false); }},
        {"cool", [](QPainter& p) { QPainterPath drop; drop.moveTo(12, 1); drop.cubicTo(16, 6, 16, 11, 12, 11); drop.cubicTo(8, 11, 8, 6, 12, 1); p.drawPath(drop); }},
        {"lub", [](QPainter& p) { p.drawRect(QRectF(6, 4, 10, 7)); p.drawLine(QPointF(16, 5), QPointF(20, 2)); }},
        {"tool", [](QPainter& p) { p.drawRect(QRectF(9, 1, 6, 5)); p.drawLine(QPointF(10, 6), QPointF(12, 11)); p.drawLine(QPointF(14, 6), QPointF(12, 11)); }},
        {"rapid", [](QPainter& p) { SkinArrow(p, QPointF(4, 4), QPointF(20, 4)); SkinArrow(p, QPointF(4, 8), QPointF(20, 8)); }},
        {"reset", [](QPainter& p) { p.drawEllipse(QPointF(12, 6), 5, 5); p.drawLine(QPointF(12, 1), QPointF(12, 6)); }},
        {"cycstop", [](QPainter& p) { p.fillRect(QRectF(8, 2, 8, 8), kInk); }},
        {"cycstart", [](QPainter& p) { QPainterPath play; play.moveTo(8, 1); play.lineTo(17, 6); play.lineTo(8, 11); play.closeSubpath(); p.fillPath(play, kInk); }},
        {"cw", [](QPainter& p) { SkinTurn(p, true); }},
        {"stop", [](QPainter& p) { p.drawEllipse(QPointF(12, 6), 5, 5); p.drawLine(QPointF(8.5, 9.5), QPointF(15.5, 2.5)); }},
        {"ccw", [](QPainter& p) { SkinTurn(p, false); p.drawLine(QPointF(11, 6), QPointF(13, 6)); }},
    };
}

}  // namespace

// The function in draw must not be empty, since calling an empty std::function throws.
Picture KeySkinPicture(const std::string& name, const SkinPictogram& draw) {
    // Drawn without smoothing: the magenta must stay exactly magenta
    // wherever the pictogram does not cover it.
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(kMagenta);
    QPainter painter(&image);
    painter.setPen(QPen(kInk, 1.2));
    draw(painter);
    // Painting is finished before the image is encoded.
    painter.end();
    return {name + ".bmp", Encoded(image, "BMP")};
}

std::vector<Picture> KeySkinPictures() {
    const auto application = TextApplication();
    std::vector<Picture> pictures;
    // The pictures come out in the order of the Skins table.
    for (const Skin& skin : Skins()) pictures.push_back(KeySkinPicture(skin.name, skin.draw));
    return pictures;
}

}  // namespace picgen
