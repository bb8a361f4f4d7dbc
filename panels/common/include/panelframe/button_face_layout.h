#pragma once
// Where the picture key button draws its parts, from the client rectangle,
// the pressed state and the measured caption alone. Rectangles have
// exclusive right and bottom edges.
#include <platform/wintypes.h>

#include <QSize>
#include <QString>

#include <optional>

namespace panelframe {

// Where the optional second picture goes.
enum class SecondPictureLayout { None = -1, LeftPart = 0, UpperHalf = 1, WholeFace = 2 };

struct ButtonFace {
    RECT face{};     // moved by (1, 1) while pressed; the main picture's corner
    RECT picture{};  // the second picture's area
    RECT caption{};  // the caption area before the press shift of the text
};

ButtonFace ButtonFaceLayout(RECT client, bool pressed, SecondPictureLayout layout);

// A caption splits at its first line feed; a second line counts only when
// it is not empty.
struct CaptionLines {
    QString first;
    std::optional<QString> second;
};
CaptionLines SplitCaption(const QString& caption);

struct CaptionPlacement {
    RECT firstLine{};      // drawn centred on one line in this rectangle
    bool twoLines = false;
    int secondX = 0;       // the second line's top-left corner
    int secondY = 0;
};

// area is the caption area already moved for the pressed state;
// secondLineSize is the second line's extent in its font.
CaptionPlacement PlaceCaption(RECT area, bool twoLines, QSize secondLineSize, int offsetX = 0, int offsetY = 0);

}  // namespace panelframe
