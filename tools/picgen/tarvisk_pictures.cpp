/*
 * Builds two picture sets, largely by reusing pictures that other generators draw and giving them
 * new file names. What is drawn here is the function-key legends and several key pictograms, the
 * latter passed as small painting functions to KeySkinPicture. Reused pictures are copied as
 * encoded bytes, so they match their source exactly.
 */
#include "tarvisk_pictures.h"

#include "key_skin_pictures.h"
#include "operator_panel_pictures.h"
#include "png_bytes.h"
#include "text_application.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <map>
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
    // A second moveTo starts a separate stroke for the middle bar; the painter has no brush by
    // default, so the path is outlined and not filled.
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

// The operator panel's pictures are the second Ostrel panel's looks on the
// same slate, numbered 2000 lower.
bool IsPanelPicture(int id)
{
    // Leaves out 2126 and 2127, the lamp, and everything from 2151 on, the spindle knob.
    return (id >= 2114 && id <= 2125) || (id >= 2128 && id <= 2150);
}

void AddPanelPictures(std::vector<Picture>& pictures, const std::vector<Picture>& from)
{
    for (const Picture& picture : from) {
        // stoi stops at the dot, so "2114.png" gives 2114 and is stored as "114.png". It throws on
        // a name without a leading number, so from must hold numbered pictures only.
        const int id = std::stoi(picture.fileName);
        if (IsPanelPicture(id)) pictures.push_back({std::to_string(id - 2000) + ".png", picture.png});
    }
}

// The rapid steps as four bars, as many filled as the step is full.
SkinPictogram StepBars(int filled)
{
    // The count is captured by value because the function is called after StepBars has returned.
    return [filled](QPainter& p) {
        for (int bar = 0; bar < 4; ++bar) {
            // Each bar is 2 taller than the last and starts 2 higher, so all stand on y 11: bar 0
            // runs from 9 to 11, bar 3 from 3 to 11.
            const QRectF slot(4 + 4.5 * bar, 9 - 2 * bar, 3, 2 + 2 * bar);
            if (bar < filled) p.fillRect(slot, p.pen().color());
            p.drawRect(slot);
        }
    };
}

}  // namespace

std::vector<Picture> TarviskPictures()
{
    const auto application = TextApplication();
    std::vector<Picture> pictures{{"1.png", Png(FunctionKeyLegend(1))}, {"2.png", Png(FunctionKeyLegend(2))}};
    // The same colour as in SecondOperatorPanelPictures, so the round buttons match the other
    // pictures' ground.
    const QColor slate(60, 72, 72);
    AddPanelPictures(pictures, RoundButtonPictures(slate));
    AddPanelPictures(pictures, SecondOperatorPanelPictures());
    return pictures;
}

std::vector<Picture> TarviskKeyPictures()
{
    const auto application = TextApplication();
    std::vector<Picture> pictures{
        KeySkinPicture("zlock",
                       [](QPainter& p) {
                           p.drawPolyline(QPolygonF({QPointF(4, 2), QPointF(10, 2), QPointF(4, 10), QPointF(10, 10)}));
                           p.drawRect(QRectF(13, 6, 7, 5));
                           // The upper half of an ellipse, ending at y 5.5 just above the box,
                           // makes the padlock's shackle.
                           p.drawArc(QRectF(14, 2, 5, 7), 0, 180 * 16);
                       }),
        KeySkinPicture("tlcw",
                       [](QPainter& p) {
                           SkinTurn(p, true);
                           p.drawRect(QRectF(11, 5, 2, 2));
                       }),
        KeySkinPicture("tlccw",
                       [](QPainter& p) {
                           SkinTurn(p, false);
                           p.drawRect(QRectF(11, 5, 2, 2));
                       }),
        KeySkinPicture("sp100",
                       [](QPainter& p) {
                           p.drawLine(QPointF(6, 2), QPointF(6, 10));
                           p.drawEllipse(QRectF(9, 2, 4, 8));
                           p.drawEllipse(QRectF(15, 2, 4, 8));
                       }),
        KeySkinPicture("f0", StepBars(0)),
        KeySkinPicture("25p", StepBars(1)),
        KeySkinPicture("50p", StepBars(2)),
        KeySkinPicture("100p", StepBars(4)),
    };
    // Coolant and rapid look as on the skinned keys.
    const std::map<std::string, std::string> shared{{"cool.bmp", "cool.bmp"}, {"rapid.bmp", "rapid1.bmp"}};
    // The map leads from the skin's file name to the name used here, so rapid.bmp is stored as
    // rapid1.bmp. Skins not in the map are passed over.
    for (const Picture& skin : KeySkinPictures())
        if (const auto name = shared.find(skin.fileName); name != shared.end())
            pictures.push_back({name->second, skin.png});
    return pictures;
}

}  // namespace picgen
