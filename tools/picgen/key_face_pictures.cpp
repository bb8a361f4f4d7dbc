/*
 * Turns a table of keys into pairs of PNG pictures, one for the released and one for the pressed
 * state. KeyFacePictures walks kKeyFaces and calls Face twice for each row. Face paints from back
 * to front: black ground, key body, lit edge, legend, then the shifted character. All of these but
 * the ground are placed relative to the body rectangle, so moving that rectangle moves the whole
 * key.
 */
#include "key_face_pictures.h"

#include "png_bytes.h"
#include "text_application.h"

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QString>

#include <string>

namespace picgen {
namespace {

// The two ids become the file names, so they must be unique across the table.
struct KeyFace {
    int releasedId;
    int pressedId;
    const char* legend;   // UTF-8; "\n" splits two lines
    const char* shifted;  // the second character, empty for none
};

// The pressed id is usually the released id plus one, but the "0" key has them the other way round
// (1125 released, 1124 pressed). Keep both ids written out instead of deriving one from the other.
const KeyFace kKeyFaces[] = {
    {1126, 1127, "O", "P"},   {1128, 1129, "N", "Q"},   {1130, 1131, "G", "R"},   {1132, 1133, "X", "U"},
    {1134, 1135, "Y", "V"},   {1136, 1137, "Z", "W"},   {1138, 1139, "M", "I"},   {1140, 1141, "S", "J"},
    {1142, 1143, "T", "K"},   {1144, 1145, "F", "L"},   {1146, 1147, "H", "D"},   {1148, 1149, "EOB", "E"},
    {1174, 1175, "7", "A"},   {1176, 1177, "8", "B"},   {1178, 1179, "9", "C"},   {1180, 1181, "4", "["},
    {1182, 1183, "5", "]"},   {1184, 1185, "6", ""},    {1186, 1187, "1", ","},   {1188, 1189, "2", "#"},
    {1190, 1191, "3", "="},   {1192, 1193, "\u2212", "+"}, {1125, 1124, "0", "*"}, {1194, 1195, ".", "/"},
    {1150, 1151, "POS", ""},  {1152, 1153, "PROG", ""}, {1154, 1155, "OFS\nSET", ""},
    {1156, 1157, "SYS-\nTEM", ""}, {1158, 1159, "MES-\nSAGE", ""}, {1160, 1161, "CUS-\nTOM", ""},
    {1162, 1163, "PAGE\n\u2191", ""}, {1164, 1165, "PAGE\n\u2193", ""},
    {1166, 1167, "\u2190", ""}, {1168, 1169, "\u2191", ""}, {1170, 1171, "\u2193", ""}, {1172, 1173, "\u2192", ""},
    {1196, 1197, "SHIFT", ""}, {1198, 1199, "CAN", ""}, {1200, 1201, "INPUT", ""}, {1202, 1203, "ALTER", ""},
    {1204, 1205, "INSERT", ""}, {1206, 1207, "DELETE", ""}, {1208, 1209, "HELP", ""}, {1210, 1211, "RESET", ""},
};

QImage Face(const KeyFace& key, bool pressed) {
    constexpr int kWidth = 36;
    constexpr int kHeight = 35;
    QImage image(kWidth, kHeight, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // A pressed key sits one pixel lower and right, darker, without its lit edge.
    const qreal shift = pressed ? 1 : 0;
    // Released, the body spans (1, 1) to (34, 33); pressed, (2, 2) to (35, 34). Both leave room
    // for the outline inside the 36 x 35 picture.
    const QRectF body(1 + shift, 1 + shift, kWidth - 3, kHeight - 3);
    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    fill.setColorAt(0, pressed ? QColor(0x3A, 0x3C, 0x40) : QColor(0x5E, 0x61, 0x67));
    fill.setColorAt(1, pressed ? QColor(0x24, 0x25, 0x28) : QColor(0x36, 0x38, 0x3C));
    painter.setPen(QPen(QColor(0x15, 0x15, 0x17), 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(body, 3, 3);
    if (!pressed) {
        painter.setPen(QPen(QColor(255, 255, 255, 90), 1));
        // The line stops 3 pixels short at both ends to stay off the rounded corners, and the half
        // pixel in y lets it fill one row sharply.
        painter.drawLine(QPointF(body.left() + 3, body.top() + 1.5), QPointF(body.right() - 3, body.top() + 1.5));
    }
    const QString legend = QString::fromUtf8(key.legend);
    const QString shifted = QString::fromUtf8(key.shifted);
    const bool twoLines = legend.contains(QLatin1Char('\n'));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setBold(true);
    // The size counts decoded characters, so an arrow of three UTF-8 bytes still gets 15 pixels.
    // "PROG" gets 9, while "SHIFT" and two-line legends get 7 to fit the width.
    font.setPixelSize(legend.size() <= 1 ? 15 : (twoLines || legend.size() > 4 ? 7 : 9));
    painter.setFont(font);
    painter.setPen(QColor(0xF2, 0xF2, 0xF2));
    QRectF legendArea = body.adjusted(1, 1, -1, -1);
    if (!shifted.isEmpty())
        legendArea.adjust(0, 0, -6, -6);
    // Taking 6 pixels off the right and bottom moves the centred legend 3 pixels left and up,
    // clear of the shifted character.
    painter.drawText(legendArea, Qt::AlignCenter, legend);
    if (!shifted.isEmpty()) {
        font.setPixelSize(9);
        // The painter keeps its own copy of the font, so the new size takes effect only once it is
        // set again.
        painter.setFont(font);
        painter.setPen(QColor(0xFF, 0xC8, 0x3C));
        painter.drawText(body.adjusted(0, 0, -3, -1), Qt::AlignRight | Qt::AlignBottom, shifted);
    }
    return image;
}

}  // namespace

std::vector<Picture> KeyFacePictures() {
    // Qt needs a GUI application object for drawing text, so this comes before the first Face and
    // stays in scope until the last.
    const auto application = TextApplication();
    std::vector<Picture> pictures;
    for (const KeyFace& key : kKeyFaces) {
        pictures.push_back({std::to_string(key.releasedId) + ".png", Png(Face(key, false))});
        pictures.push_back({std::to_string(key.pressedId) + ".png", Png(Face(key, true))});
    }
    return pictures;
}

}  // namespace picgen
