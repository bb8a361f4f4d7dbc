/*
 * Draws a control panel's pictures from code and returns them as named PNG files in memory. Each
 * drawing function fills a fresh QImage, paints it from back to front and hands it back; Numbered
 * or the icon loops then pair the bytes from Png with a file name. No state passes between
 * drawings, so each can be changed alone. The exception is the grey (48, 48, 50), which the
 * background and the opaque buttons repeat and which must stay the same in all of them.
 */
#include "vintrel_pictures.h"

#include "png_bytes.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>
#include <string>

namespace picgen {
namespace {

QImage NewImage(int width, int height, bool transparent)
{
    // A new QImage holds undefined pixels, so it is filled before anything is painted. ARGB32
    // keeps the alpha channel that the transparent pictures need around their shapes.
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(transparent ? QColor(Qt::transparent) : QColor(48, 48, 50));
    return image;
}

Picture Numbered(int number, const QImage& image)
{
    return {std::to_string(number) + ".png", Png(image)};
}

QImage Background()
{
    QImage image = NewImage(800, 755, false);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient metal(0, 0, 0, 755);
    metal.setColorAt(0, QColor(0x5C, 0x5E, 0x63));
    metal.setColorAt(1, QColor(0x34, 0x35, 0x38));
    painter.fillRect(image.rect(), metal);
    // The screen recess around the 400 x 340 screen at (38, 63).
    painter.setPen(QPen(QColor(0x18, 0x18, 0x1A), 3));
    painter.setBrush(QColor(0x10, 0x10, 0x12));
    painter.drawRoundedRect(QRectF(28, 53, 420, 360), 8, 8);
    // The keypad field right of the screen and the operator panel below.
    painter.setPen(QPen(QColor(0x26, 0x27, 0x2A), 2));
    // The same grey as the ground of EmergencyStop and PushButton, which have no alpha and would
    // show as rectangles on another colour.
    painter.setBrush(QColor(48, 48, 50));
    painter.drawRoundedRect(QRectF(480, 40, 305, 430), 6, 6);
    painter.drawRoundedRect(QRectF(10, 480, 780, 265), 6, 6);
    painter.setPen(QPen(QColor(255, 255, 255, 50), 1));
    painter.drawLine(QPointF(16, 481), QPointF(784, 481));
    return image;
}

// A raised key face in a tone, with a lit top edge.
QImage KeySkin(int width, int height, QColor tone)
{
    QImage image = NewImage(width, height, true);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient body(0, 0, 0, height);
    body.setColorAt(0, tone.lighter(150));
    body.setColorAt(0.5, tone);
    body.setColorAt(1, tone.darker(160));
    painter.setPen(QPen(QColor(0x1C, 0x1C, 0x1E), 1));
    painter.setBrush(body);
    // The half-pixel offsets centre the one-pixel outline within the pixels: at width 41 it runs
    // from 0.5 to 40.5, sharp and wholly inside the image.
    painter.drawRoundedRect(QRectF(0.5, 0.5, width - 1, height - 1), 4, 4);
    painter.setPen(QPen(QColor(255, 255, 255, 120), 1));
    painter.drawLine(QPointF(4, 2), QPointF(width - 4, 2));
    return image;
}

QImage Lamp(bool lit)
{
    QImage image = NewImage(6, 6, true);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glow(2.5, 2.5, 3.5);
    glow.setColorAt(0, lit ? QColor(255, 255, 160) : QColor(110, 90, 40));
    glow.setColorAt(1, lit ? QColor(250, 180, 0) : QColor(50, 40, 20));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(QRectF(0, 0, 6, 6));
    return image;
}

QImage EmergencyStop(bool pressed)
{
    QImage image(86, 89, QImage::Format_RGB32);
    image.fill(QColor(48, 48, 50));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(QColor(250, 210, 0));
    painter.drawEllipse(QRectF(2, 3, 82, 82));
    // Pressing shrinks the head from 86 - 28 = 58 to 86 - 40 = 46 pixels. The extra pixel in y
    // below keeps it centred on the collar, at (43, 44), in both states.
    const double inset = pressed ? 20 : 14;
    QRadialGradient mushroom(43, 40, 30);
    mushroom.setColorAt(0, QColor(255, 80, 70));
    mushroom.setColorAt(1, pressed ? QColor(120, 0, 0) : QColor(180, 0, 0));
    painter.setBrush(mushroom);
    painter.drawEllipse(QRectF(inset, inset + 1, 86 - 2 * inset, 86 - 2 * inset));
    return image;
}

// A round-cornered push button, lit or idle, pressed one pixel down.
QImage PushButton(QColor tone, bool lit, bool pressed)
{
    QImage image(46, 35, QImage::Format_RGB32);
    image.fill(QColor(48, 48, 50));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Lighting changes the tone before the gradient is derived from it, so both ends brighten: a
    // green with value 140 becomes 238.
    const QColor face = lit ? tone.lighter(170) : tone;
    const double shift = pressed ? 1 : 0;
    QLinearGradient body(0, 0, 0, 35);
    body.setColorAt(0, face.lighter(130));
    body.setColorAt(1, face.darker(150));
    painter.setPen(QPen(Qt::black, 1.5));
    painter.setBrush(body);
    painter.drawRoundedRect(QRectF(3 + shift, 3 + shift, 39, 28), 6, 6);
    return image;
}

// The feed-override knob at one of its 21 positions (190 x 167 with alpha):
// a dial of ticks round the knob's centre (92, 90), position 0 at the
// 7 o'clock direction and each further one 15 degrees clockwise, the
// selected tick lit and the knob's pointer towards it.
QImage FeedKnob(int position)
{
    constexpr double kCentreX = 92;
    constexpr double kCentreY = 90;
    QImage image = NewImage(190, 167, true);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Maps a radius and a step to a point on the dial. Angles count anticlockwise from 3 o'clock,
    // so they fall as steps rise, and y is subtracted because image rows grow downwards. Step 0 is
    // at 240 degrees, step 10 at 90, straight up, and step 20 at -60, the 5 o'clock direction.
    const auto onCircle = [](double radius, int step) {
        const double degrees = 240.0 - 15.0 * step;
        const double a = degrees * std::numbers::pi / 180.0;
        return QPointF(kCentreX + radius * std::cos(a), kCentreY - radius * std::sin(a));
    };
    for (int step = 0; step <= 20; ++step) {
        const bool lit = step == position;
        painter.setPen(QPen(lit ? QColor(255, 214, 64) : QColor(220, 224, 230), lit ? 3.0 : 1.5, Qt::SolidLine,
                            Qt::RoundCap));
        // Ticks 0, 5, 10, 15 and 20 reach radius 72 instead of 66. All start at 58, clear of the
        // knob's own radius of 50.
        painter.drawLine(onCircle(58, step), onCircle(step % 5 == 0 ? 72 : 66, step));
    }
    QRadialGradient body(kCentreX - 12, kCentreY - 14, 60);
    body.setColorAt(0, QColor(110, 112, 120));
    body.setColorAt(1, QColor(24, 24, 28));
    painter.setPen(QPen(QColor(10, 10, 12), 2));
    painter.setBrush(body);
    painter.drawEllipse(QPointF(kCentreX, kCentreY), 50, 50);
    painter.setPen(QPen(QColor(250, 250, 250), 6, Qt::SolidLine, Qt::RoundCap));
    // Uses the same mapping as the ticks, so the pointer lines up with the lit one.
    painter.drawLine(onCircle(12, position), onCircle(44, position));
    return image;
}

// A key icon: a light sign on a transparent ground.
QImage Icon(const std::string& name, int width, int height)
{
    QImage image = NewImage(width, height, true);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(235, 235, 235), 1.5));
    painter.setBrush(Qt::NoBrush);
    const QRectF box(1.5, 1.5, width - 3, height - 3);
    const QPointF centre = box.center();
    QPainterPath arrow;
    auto triangle = [&](QPointF a, QPointF b, QPointF c) {
        arrow.moveTo(a);
        arrow.lineTo(b);
        arrow.lineTo(c);
        arrow.closeSubpath();
    };
    const double w = box.width() / 2;
    const double h = box.height() / 2;
    if (name == "up" || name == "pageup")
        triangle({centre.x(), box.top()}, {box.left(), box.bottom()}, {box.right(), box.bottom()});
    else if (name == "down" || name == "pagedown")
        triangle({centre.x(), box.bottom()}, {box.left(), box.top()}, {box.right(), box.top()});
    else if (name == "left")
        triangle({box.left(), centre.y()}, {box.right(), box.top()}, {box.right(), box.bottom()});
    else if (name == "right")
        triangle({box.right(), centre.y()}, {box.left(), box.top()}, {box.left(), box.bottom()});
    // A filled path means one of the six direction names matched, and the icon is finished here.
    // For other names the path is still empty, which lets cycstart use triangle again below.
    if (!arrow.isEmpty()) {
        painter.setBrush(QColor(235, 235, 235));
        painter.drawPath(arrow);
        // This bar along the top of the box sets the page keys apart from plain up and down.
        if (name.rfind("page", 0) == 0) painter.drawLine(box.topLeft(), box.topRight());
        return image;
    }
    if (name == "cw" || name == "ccw" || name == "reset") {
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from 3 o'clock. Both arcs
        // span 300 degrees: starting at 60 leaves a gap from 0 to 60 degrees, starting at 120
        // (ccw) a gap from 60 to 120, at the top.
        painter.drawArc(box.adjusted(2, 1, -2, -1), name == "ccw" ? 120 * 16 : 60 * 16, 300 * 16);
    } else if (name == "cycstart") {
        painter.setBrush(QColor(80, 230, 80));
        triangle({box.left() + w / 2, box.top()}, {box.left() + w / 2, box.bottom()}, {box.right() - w / 2, centre.y()});
        painter.drawPath(arrow);
    } else if (name == "feedhold" || name == "spstop") {
        painter.setBrush(QColor(235, 80, 60));
        painter.drawRect(QRectF(centre.x() - w / 2, centre.y() - h / 2, w, h));
    } else {
        // Other keys: a sign of dots, one per letter of the name, so that
        // each icon differs from the others.
        const double step = box.width() / (static_cast<double>(name.size()) + 1);
        // The character code modulo 5 picks one of five heights. For "jog" the codes 106, 111 and
        // 103 give 1, 1 and 3, so the dots sit at 2/6, 2/6 and 4/6 of the box height, counted from
        // the top.
        for (std::size_t i = 0; i < name.size(); ++i) {
            const double y = box.top() + (name[i] % 5 + 1) * box.height() / 6;
            painter.drawEllipse(QPointF(box.left() + step * static_cast<double>(i + 1), y), 1.2, 1.2);
        }
        painter.drawLine(QPointF(box.left(), box.bottom()), QPointF(box.right(), box.bottom()));
    }
    return image;
}

}  // namespace

std::vector<Picture> VintrelPictures()
{
    const QColor green(40, 140, 60);
    const QColor red(160, 30, 30);
    // In each run of four buttons the first two are unlit and the last two lit. Within a pair
    // green goes released then pressed, but red pressed then released, so the flags can't be
    // copied from one run to the other.
    std::vector<Picture> pictures = {
        Numbered(1220, Background()),
        Numbered(1221, KeySkin(41, 38, QColor(40, 130, 60))),
        Numbered(1222, KeySkin(41, 38, QColor(170, 40, 40))),
        Numbered(1223, KeySkin(41, 38, QColor(90, 92, 98))),
        Numbered(1224, KeySkin(41, 38, QColor(70, 90, 130))),
        Numbered(1225, KeySkin(40, 32, QColor(190, 120, 30))),
        Numbered(1226, KeySkin(40, 32, QColor(200, 200, 205))),
        Numbered(1227, KeySkin(40, 32, QColor(110, 112, 118))),
        Numbered(1228, KeySkin(45, 23, QColor(80, 82, 88))),
        Numbered(1229, KeySkin(36, 23, QColor(80, 82, 88))),
        Numbered(1230, Lamp(false)),
        Numbered(1231, Lamp(true)),
        Numbered(1202, EmergencyStop(false)),
        Numbered(1203, EmergencyStop(true)),
        Numbered(1204, PushButton(green, false, false)),
        Numbered(1205, PushButton(green, false, true)),
        Numbered(1206, PushButton(green, true, false)),
        Numbered(1207, PushButton(green, true, true)),
        Numbered(1208, PushButton(red, false, true)),
        Numbered(1209, PushButton(red, false, false)),
        Numbered(1210, PushButton(red, true, true)),
        Numbered(1211, PushButton(red, true, false)),
    };
    // Position 0 becomes 127.png and position 20 becomes 147.png; the bounds must match the ticks
    // that FeedKnob draws.
    for (int position = 0; position <= 20; ++position) pictures.push_back(Numbered(127 + position, FeedKnob(position)));
    return pictures;
}

// Each name is both the file name and what Icon chooses the drawing by, so renaming a special sign
// here alone turns it into dots.
std::vector<Picture> VintrelIcons()
{
    std::vector<Picture> icons;
    for (const char* name : {"reset", "pageup", "pagedown", "up", "down", "left", "right"})
        icons.push_back({std::string(name) + ".png", Png(Icon(name, 14, 12))});
    for (const char* name : {"edit", "auto1", "mdi", "home", "hnd", "jog", "spstop", "spinc", "sbk", "skip", "cw",
                             "ccw", "dry", "mst", "mlock", "lub", "coolon", "blow", "light", "optstop", "rapid",
                             "cycstart", "feedhold", "inc"})
        icons.push_back({std::string(name) + ".png", Png(Icon(name, 20, 14))});
    return icons;
}

}  // namespace picgen
