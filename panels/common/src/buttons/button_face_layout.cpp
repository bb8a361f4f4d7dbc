/*
 * Divides a button's face between picture and caption, cuts the caption at its line feed and
 * places the resulting lines, as plain arithmetic that keeps no state and draws nothing.
 */
#include <panelframe/button_face_layout.h>

namespace panelframe {

ButtonFace ButtonFaceLayout(RECT client, bool pressed, SecondPictureLayout layout) {
    ButtonFace parts;
    parts.face = client;
    if (pressed) {
        parts.face.left += 1;
        parts.face.top += 1;
        parts.face.right += 1;
        parts.face.bottom += 1;
    }
    parts.picture = parts.face;
    parts.caption = parts.face;
    switch (layout) {
    case SecondPictureLayout::LeftPart:
        // The split is a share of the right edge's coordinate, which equals the width when the
        // client starts at 0: 100 gives 30, and the pressed 101 still gives 30.
        parts.picture.right = parts.caption.left = static_cast<int>(parts.face.right * 0.3);
        break;
    case SecondPictureLayout::UpperHalf:
        parts.picture.bottom = parts.caption.top = static_cast<int>(parts.face.bottom * 0.5);
        break;
    case SecondPictureLayout::WholeFace:
    case SecondPictureLayout::None:
        break;
    }
    return parts;
}

CaptionLines SplitCaption(const QString& caption) {
    const qsizetype feed = caption.indexOf(QLatin1Char('\n'));
    if (feed < 0) return {caption, std::nullopt};
    CaptionLines lines{caption.left(feed), std::nullopt};
    const QString rest = caption.mid(feed + 1);
    // A caption ending in its line feed stays a one-line caption; later line feeds remain inside
    // the second line.
    if (!rest.isEmpty()) lines.second = rest;
    return lines;
}

CaptionPlacement PlaceCaption(RECT area, bool twoLines, QSize secondLineSize, int offsetX, int offsetY) {
    CaptionPlacement placement;
    placement.firstLine = area;
    placement.twoLines = twoLines;
    if (!twoLines) return placement;
    // With an area of 100 by 40 from 0 and a second line of 30 by 10, half is 20 and the line
    // starts at (35, 25) before the offsets.
    const int half = static_cast<int>(area.bottom * 0.5);
    placement.firstLine.bottom = half;
    const int width = area.right - area.left;
    placement.secondX = static_cast<int>(area.left + (width - secondLineSize.width()) * 0.5) + offsetX;
    placement.secondY = static_cast<int>(half + (area.bottom - half - secondLineSize.height()) * 0.5) + offsetY;
    return placement;
}

}  // namespace panelframe
