// The operator panel's rotary knobs: a dark pointer knob over a dial of
// ticks and legends, one picture per position. Each knob sits where the
// panel's click test expects it (the picture's centre shifted by the knob's
// offsets), so a click on a legend turns the knob to it.
#include "operator_panel_pictures.h"

#include "png_bytes.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace picgen {
namespace {

const QColor kPanel(64, 81, 97);

struct Stop {
    double degrees;  // anticlockwise from the right, upwards positive
    QString legend;  // empty: a tick without a legend
};

struct Knob {
    int firstId;
    int width, height;
    double offsetX, offsetY;  // the click test's shift of the knob centre
    double radius;            // of the knob body
    double legendRadius;
    int legendPixels;
    std::vector<Stop> stops;  // in picture order
};

QPointF OnCircle(QPointF centre, double radius, double degrees) {
    const double a = degrees * std::numbers::pi / 180.0;
    return {centre.x() + radius * std::cos(a), centre.y() - radius * std::sin(a)};
}

QImage KnobPicture(const Knob& knob, size_t selected, QColor background = kPanel) {
    QImage image(knob.width, knob.height, QImage::Format_ARGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QPointF centre(knob.width / 2.0 - knob.offsetX, knob.height / 2.0 + knob.offsetY);

    // Dial: a tick at every stop, the selected one lit, and its legend.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(knob.legendPixels);
    font.setBold(true);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    for (size_t index = 0; index < knob.stops.size(); ++index) {
        const Stop& stop = knob.stops[index];
        const bool lit = index == selected;
        painter.setPen(QPen(lit ? QColor(255, 214, 64) : QColor(226, 232, 238), lit ? 2.0 : 1.2, Qt::SolidLine,
                            Qt::RoundCap));
        painter.drawLine(OnCircle(centre, knob.radius + 3, stop.degrees),
                         OnCircle(centre, knob.radius + (stop.legend.isEmpty() ? 6 : 8), stop.degrees));
        if (stop.legend.isEmpty()) continue;
        const QPointF at = OnCircle(centre, knob.legendRadius, stop.degrees);
        const double width = metrics.horizontalAdvance(stop.legend);
        const double height = metrics.height();
        // Legends on the sides lean outwards so that they keep clear of the ticks.
        const double lean =
            std::cos(stop.degrees * std::numbers::pi / 180.0) * std::max(0.0, width / 2.0 - height / 2.0);
        const QRectF box(at.x() - width / 2.0 + lean, at.y() - height / 2.0, width, height);
        painter.setPen(lit ? QColor(255, 214, 64) : QColor(240, 244, 248));
        painter.drawText(box, Qt::AlignCenter, stop.legend);
    }

    // Body: a dark round knob with a rim, its light pointer bar across it.
    QRadialGradient body(centre - QPointF(knob.radius * 0.35, knob.radius * 0.35), knob.radius * 1.4);
    body.setColorAt(0, QColor(92, 96, 102));
    body.setColorAt(1, QColor(22, 24, 28));
    painter.setPen(QPen(QColor(12, 14, 16), 1.5));
    painter.setBrush(body);
    painter.drawEllipse(centre, knob.radius, knob.radius);

    const double degrees = knob.stops[selected].degrees;
    const double half = knob.radius * 0.28;
    QPainterPath bar;
    bar.moveTo(OnCircle(centre, knob.radius + 1, degrees));
    bar.lineTo(OnCircle(OnCircle(centre, half, degrees + 90), knob.radius * 0.55, degrees));
    bar.lineTo(OnCircle(OnCircle(centre, half, degrees + 90), -knob.radius * 0.85, degrees));
    bar.lineTo(OnCircle(OnCircle(centre, half, degrees - 90), -knob.radius * 0.85, degrees));
    bar.lineTo(OnCircle(OnCircle(centre, half, degrees - 90), knob.radius * 0.55, degrees));
    bar.closeSubpath();
    painter.setPen(QPen(QColor(30, 32, 36), 1));
    painter.setBrush(QColor(58, 62, 68));
    painter.drawPath(bar);
    painter.setPen(QPen(QColor(250, 250, 250), 2.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(OnCircle(centre, knob.radius * 0.15, degrees), OnCircle(centre, knob.radius - 1, degrees));
    return image;
}

std::vector<Knob> Knobs() {
    // The mode and spindle knobs share their eight stops, 30 degrees apart.
    const double eight[] = {-165, 165, 135, 105, 75, 45, 15, -15};
    const double four[] = {135, 105, 75, 45};

    Knob mode{2347, 120, 86, 2, 7.5, 19, 35, 7, {}};
    const char* modeLegends[] = {"DNC", "MEM", "MDI", "EDIT", "REF", "RAPID", "JOG", "HANDLE"};
    for (int i = 0; i < 8; ++i) mode.stops.push_back({eight[i], QString::fromLatin1(modeLegends[i])});

    Knob axis{2355, 88, 86, 3, 9, 17, 31, 9, {}};
    const char* axisLegends[] = {"X", "Y", "Z", "4"};
    for (int i = 0; i < 4; ++i) axis.stops.push_back({four[i], QString::fromLatin1(axisLegends[i])});

    Knob rapid{2359, 88, 86, 3, 9, 17, 31, 8, {}};
    const char* rapidLegends[] = {"F0", "25", "50", "100"};
    for (int i = 0; i < 4; ++i) rapid.stops.push_back({four[i], QString::fromLatin1(rapidLegends[i])});

    // Feed: 0 % to 200 % in 15-degree steps clockwise from the lower left;
    // every other stop carries its legend.
    Knob feed{2318, 151, 118, 2, 5.5, 24, 44, 8, {}};
    for (int k = 0; k <= 20; ++k) {
        const double degrees = k <= 3 ? -120.0 - 15.0 * k : 240.0 - 15.0 * k;
        feed.stops.push_back({degrees, k % 2 == 0 ? QString::number(k * 10) : QString()});
    }

    Knob spindle{2339, 113, 82, 2, 7.5, 17, 33, 8, {}};
    for (int i = 0; i < 8; ++i) spindle.stops.push_back({eight[i], QString::number(50 + 10 * i)});

    return {mode, axis, rapid, feed, spindle};
}

}  // namespace

std::vector<Picture> KnobPictures() {
    std::vector<Picture> pictures;
    for (const Knob& knob : Knobs()) {
        for (size_t index = 0; index < knob.stops.size(); ++index)
            pictures.push_back({std::to_string(knob.firstId + static_cast<int>(index)) + ".png",
                                Png(KnobPicture(knob, index))});
    }
    return pictures;
}

std::vector<Picture> SecondPanelKnobPictures() {
    const QColor background(60, 72, 72);
    // Feed: 23 stops 15 degrees apart, from the lower left clockwise; the
    // click test turns about a spot 1 left of and 2 below the centre.
    const char* feedLegends[] = {"0", "2", "4", "6", "8", "10", "15", "20", "30", "40", "50", "60",
                                 "70", "80", "90", "95", "100", "105", "110", "120", "130", "140", "150"};
    Knob feed{2128, 120, 110, 1, -2, 20, 42, 7, {}};
    for (int k = 0; k < 23; ++k) {
        const double degrees = k <= 4 ? -105.0 - 15.0 * k : 255.0 - 15.0 * k;
        // Stops 15 degrees apart leave room for a legend on about every other one.
        const bool legend = k == 0 || k == 5 || k == 7 || k == 9 || k == 11 || k == 13 || k == 16 || k == 19 || k == 22;
        feed.stops.push_back({degrees, legend ? QString::fromLatin1(feedLegends[k]) : QString()});
    }
    // Spindle: the first panel's eight stops.
    const double eight[] = {-165, 165, 135, 105, 75, 45, 15, -15};
    Knob spindle{2151, 130, 102, 2, 7.5, 20, 38, 9, {}};
    for (int i = 0; i < 8; ++i) spindle.stops.push_back({eight[i], QString::number(50 + 10 * i)});

    std::vector<Picture> pictures;
    for (const Knob& knob : {feed, spindle})
        for (size_t index = 0; index < knob.stops.size(); ++index)
            pictures.push_back({std::to_string(knob.firstId + static_cast<int>(index)) + ".png",
                                Png(KnobPicture(knob, index, background))});
    return pictures;
}

}  // namespace picgen
