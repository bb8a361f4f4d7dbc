// The operator panel's lamps, round push buttons, emergency stop and
// program-protect key switch, and the whole set with the knobs.
#include "operator_panel_pictures.h"

#include "png_bytes.h"
#include "text_application.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <string>

namespace picgen {
namespace {

const QColor kPanel(64, 81, 97);

// A picture of one size on the panel colour, painted smoothly.
class Canvas {
public:
    Canvas(int width, int height, QColor background = kPanel) : m_image(width, height, QImage::Format_ARGB32) {
        m_image.fill(background);
        painter.begin(&m_image);
        painter.setRenderHint(QPainter::Antialiasing);
    }
    QPointF Centre() const { return {m_image.width() / 2.0, m_image.height() / 2.0}; }
    QImage Finish() {
        painter.end();
        return m_image;
    }

private:
    QImage m_image;

public:
    QPainter painter;
};

void Disc(QPainter& painter, QPointF centre, double radius, const QBrush& fill, const QPen& outline = Qt::NoPen) {
    painter.setPen(outline);
    painter.setBrush(fill);
    painter.drawEllipse(centre, radius, radius);
}

// A ring of face around a hole of another colour, both outlined.
void Mount(QPainter& painter, QPointF centre, double outer, const QBrush& face, double inner, QColor hole,
           const QPen& outline) {
    Disc(painter, centre, outer, face, outline);
    Disc(painter, centre, inner, hole, outline);
}

// Light falling from the upper left: light at from, dark at radius from it.
QRadialGradient Lit(QPointF from, double radius, QColor light, QColor dark) {
    QRadialGradient gradient(from, radius);
    gradient.setColorAt(0, light);
    gradient.setColorAt(1, dark);
    return gradient;
}

// A lit or dark cap: a radial gradient from a highlight towards the upper
// left down to the colour's shadow.
QRadialGradient Cap(QPointF centre, double radius, QColor colour, bool lit) {
    QRadialGradient cap(centre - QPointF(radius * 0.35, radius * 0.4), radius * 1.5);
    cap.setColorAt(0, lit ? colour.lighter(170) : colour.lighter(125));
    cap.setColorAt(0.55, colour);
    cap.setColorAt(1, colour.darker(lit ? 150 : 200));
    return cap;
}

QImage Lamp(bool on, QColor background = kPanel) {
    Canvas canvas(9, 9, background);
    QPainter& painter = canvas.painter;
    const QPointF centre = canvas.Centre();
    Disc(painter, centre, 4, Cap(centre, 4, on ? QColor(250, 40, 30) : QColor(96, 44, 40), on),
         QPen(QColor(28, 30, 34), 1));
    if (on) Disc(painter, QPointF(3.3, 3.3), 1.1, QColor(255, 230, 220, 210));
    return canvas.Finish();
}

// A round push button in a steel bezel; a lit cap glows, a pressed one sits
// a pixel deeper and a little smaller.
QImage RoundButton(QColor colour, bool lit, bool pressed, QColor background) {
    Canvas canvas(46, 35, background);
    QPainter& painter = canvas.painter;
    const QPointF centre = canvas.Centre();
    if (lit) {
        QRadialGradient glow(centre, 17);
        QColor halo = colour;
        halo.setAlpha(110);
        glow.setColorAt(0.6, halo);
        halo.setAlpha(0);
        glow.setColorAt(1, halo);
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        painter.drawEllipse(centre, 22.5, 17);
    }
    QLinearGradient bezel(centre - QPointF(0, 16), centre + QPointF(0, 16));
    bezel.setColorAt(0, QColor(214, 218, 224));
    bezel.setColorAt(1, QColor(92, 98, 106));
    Mount(painter, centre, 15.5, bezel, 12.5, QColor(28, 30, 34), QPen(QColor(30, 34, 40), 1));
    const QPointF capCentre = centre + (pressed ? QPointF(0.7, 0.7) : QPointF());
    const double capRadius = pressed ? 10.5 : 11.5;
    const QColor capColour = pressed ? colour.darker(115) : colour;
    Disc(painter, capCentre, capRadius, Cap(capCentre, capRadius, capColour, lit), QPen(capColour.darker(220), 1));
    return canvas.Finish();
}

// A red mushroom on a yellow collar; engaged it is pushed in: smaller,
// darker, with a dark ring where it sank.
QImage EmergencyStop(bool engaged, QColor background = kPanel) {
    Canvas canvas(70, 74, background);
    QPainter& painter = canvas.painter;
    const QPointF centre = canvas.Centre();
    Mount(painter, centre, 34, Lit(centre - QPointF(8, 10), 48, QColor(255, 236, 90), QColor(214, 170, 0)), 19,
          QColor(40, 40, 44), QPen(QColor(60, 50, 10), 1));
    const double radius = engaged ? 21 : 25;
    const QColor red = engaged ? QColor(168, 18, 14) : QColor(222, 28, 20);
    if (engaged)
        Disc(painter, centre, radius + 2.5, QColor(20, 20, 22, 170));
    else  // the released head throws a shadow on the collar
        Disc(painter, centre + QPointF(2, 3), radius, QColor(40, 30, 0, 120));
    Disc(painter, centre, radius, Cap(centre, radius, red, !engaged), QPen(red.darker(200), 1.2));
    return canvas.Finish();
}

// A steel lock cylinder with the key in it: upright when locked, turned a
// quarter to the right when unlocked.
QImage KeySwitch(bool locked, QColor background = kPanel) {
    Canvas canvas(36, 31, background);
    QPainter& painter = canvas.painter;
    const QPointF centre = canvas.Centre();
    Mount(painter, centre, 13.5, Lit(centre - QPointF(4, 5), 20, QColor(236, 238, 242), QColor(110, 116, 124)), 9,
          QColor(150, 156, 164), QPen(QColor(30, 34, 40), 1));
    painter.translate(centre);
    painter.rotate(locked ? 0 : 90);
    // The key's bow across the cylinder, its blade's slot beneath it.
    QPainterPath bow;
    bow.addRoundedRect(QRectF(-3.5, -11, 7, 22), 3, 3);
    painter.setPen(QPen(QColor(70, 56, 20), 1));
    painter.setBrush(QColor(214, 178, 74));
    painter.drawPath(bow);
    Disc(painter, QPointF(0, -7), 1.4, QColor(70, 56, 20));
    painter.resetTransform();
    // A small mark beside the cylinder tells the state at a glance.
    Disc(painter, QPointF(centre.x() * 2 - 3.0, 3.0), 2, locked ? QColor(240, 60, 40) : QColor(80, 220, 90));
    return canvas.Finish();
}

void Add(std::vector<Picture>& pictures, int id, const QImage& image) {
    pictures.push_back({std::to_string(id) + ".png", Png(image)});
}

}  // namespace

std::vector<Picture> RoundButtonPictures(QColor background) {
    const auto application = TextApplication();
    std::vector<Picture> pictures;
    // Released and pressed faces of the four round-button looks.
    const QColor green(40, 170, 70);
    const QColor red(200, 36, 30);
    const QColor greenDark(30, 86, 44);
    const QColor redDark(104, 30, 28);
    Add(pictures, 2115, RoundButton(greenDark, false, false, background));
    Add(pictures, 2114, RoundButton(greenDark, false, true, background));
    Add(pictures, 2117, RoundButton(green, true, false, background));
    Add(pictures, 2116, RoundButton(green, true, true, background));
    Add(pictures, 2119, RoundButton(redDark, false, false, background));
    Add(pictures, 2118, RoundButton(redDark, false, true, background));
    Add(pictures, 2121, RoundButton(red, true, false, background));
    Add(pictures, 2120, RoundButton(red, true, true, background));
    return pictures;
}

std::vector<Picture> OperatorPanelPictures() {
    const auto application = TextApplication();
    std::vector<Picture> pictures = KnobPictures();
    Add(pictures, 2371, Lamp(false));
    Add(pictures, 2372, Lamp(true));
    const std::vector<Picture> buttons = RoundButtonPictures(kPanel);
    pictures.insert(pictures.end(), buttons.begin(), buttons.end());
    Add(pictures, 2316, EmergencyStop(false));
    Add(pictures, 2317, EmergencyStop(true));
    Add(pictures, 2314, KeySwitch(true));
    Add(pictures, 2315, KeySwitch(false));
    return pictures;
}

namespace {

// picture scaled down to fit a width x height canvas of background, centred.
QImage Fitted(const QImage& picture, int width, int height, QColor background) {
    Canvas canvas(width, height, background);
    const QImage scaled = picture.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    canvas.painter.drawImage(QPointF((width - scaled.width()) / 2.0, (height - scaled.height()) / 2.0), scaled);
    return canvas.Finish();
}

}  // namespace

std::vector<Picture> SecondOperatorPanelPictures() {
    const auto application = TextApplication();
    const QColor slate(60, 72, 72);
    std::vector<Picture> pictures = SecondPanelKnobPictures();
    Add(pictures, 2122, Fitted(KeySwitch(true, slate), 40, 28, slate));
    Add(pictures, 2123, Fitted(KeySwitch(false, slate), 40, 28, slate));
    Add(pictures, 2124, Fitted(EmergencyStop(true, slate), 48, 44, slate));
    Add(pictures, 2125, Fitted(EmergencyStop(false, slate), 48, 44, slate));
    Add(pictures, 2126, Fitted(Lamp(false, slate), 22, 21, slate));
    Add(pictures, 2127, Fitted(Lamp(true, slate), 22, 21, slate));
    return pictures;
}

}  // namespace picgen
