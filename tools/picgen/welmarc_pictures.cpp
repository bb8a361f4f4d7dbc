/*
 * Paints two kinds of picture button on opaque black and returns them as numbered PNG files in
 * memory. WelmarcPictures first makes sure an application object exists, because WordButton draws
 * text, and then builds all the pictures while that object lives. StopHead and WordButton keep no
 * state, so each call depends on its arguments alone.
 */
#include "welmarc_pictures.h"

#include "png_bytes.h"
#include "text_application.h"

#include <QImage>
#include <QPainter>
#include <QRadialGradient>

#include <string>

namespace picgen {
namespace {

Picture Numbered(int number, const QImage& image)
{
    return {std::to_string(number) + ".png", Png(image)};
}

// A red mushroom head on a yellow collar; engaged it sits lower and darker.
QImage StopHead(bool engaged)
{
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(60, 50, 0), 2));
    painter.setBrush(QColor(235, 200, 20));
    painter.drawEllipse(QRectF(2, 2, 60, 60));
    // The head shrinks from 46 to 38 pixels across when engaged, with its centre at (32, 32) in
    // both states.
    const double inset = engaged ? 13 : 9;
    QRadialGradient head(28, 26, 26);
    head.setColorAt(0, engaged ? QColor(190, 30, 30) : QColor(255, 90, 80));
    head.setColorAt(1, engaged ? QColor(90, 0, 0) : QColor(170, 0, 0));
    painter.setPen(QPen(QColor(40, 0, 0), 1));
    painter.setBrush(head);
    painter.drawEllipse(QRectF(inset, inset, 64 - 2 * inset, 64 - 2 * inset));
    return image;
}

// A square push button with a word on it; pressed it is shifted and shaded.
QImage WordButton(QColor tone, const char* word, bool lit, bool down)
{
    QImage image(48, 32, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor face = lit ? tone.lighter(160) : tone;
    const double shift = down ? 1.5 : 0;
    painter.setPen(QPen(down ? face.darker(170) : face.lighter(140), 2));
    painter.setBrush(down ? face.darker(120) : face);
    // The size shrinks by as much as the corner moves: pressed, the face starts at 3.5 instead of
    // 2 but still ends at (46, 30).
    painter.drawRoundedRect(QRectF(2 + shift, 2 + shift, 44 - shift, 28 - shift), 4, 4);
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(lit ? QColor(20, 20, 20) : QColor(245, 245, 245));
    painter.drawText(QRectF(shift, shift, 48, 32), Qt::AlignCenter, QString::fromLatin1(word));
    return image;
}

}  // namespace

std::vector<Picture> WelmarcPictures()
{
    // Must stay in scope until the list below is built. It is null when an application already
    // exists, and that one then serves.
    const auto application = TextApplication();
    const QColor green(30, 140, 60);
    const QColor red(170, 30, 30);
    return {
        Numbered(900, StopHead(false)),
        Numbered(901, StopHead(true)),
        Numbered(902, WordButton(green, "ON", false, false)),
        Numbered(903, WordButton(green, "ON", false, true)),
        Numbered(904, WordButton(green, "ON", true, false)),
        Numbered(905, WordButton(green, "ON", true, true)),
        Numbered(906, WordButton(red, "OFF", false, true)),
        Numbered(907, WordButton(red, "OFF", false, false)),
    };
}

}  // namespace picgen
