#pragma once
// The soft keys' pop-up lists: their items (caption and command id), their
// colours and where they open, as data. The window's list control draws
// them; PlaceList gives the screen rectangle.
#include "softkeys/screen_pages.h"

#include <platform/wintypes.h>

#include <QString>

#include <optional>
#include <vector>

namespace welmarc {

enum class PopupList {
    ProgramChoice,
    FileManagement,
    EditProgram,
    DisplayMenu,
    DisplayMode,
    DisplayValue,
    CoordinateSystem,
    GraphicsParameter,
};

// Which edge of which strip a list is anchored at; the list's bottom is
// always at that strip's bottom.
enum class ListAnchor {
    LeftOfCommandStrip,   // left edge at the command strip's (709) left
    RightOfCommandStrip,  // left edge at the command strip's right
    RightOfInputLine,     // right edge at the input line's (705) right
};

struct MenuItemSpec {
    QString caption;  // ends with the soft key that chooses it ("新建目录F1")
    int commandId;
};

struct PopupListLayout {
    PopupList list;
    MenuWindow window;
    ListAnchor anchor;
    double widthOfScreen;  // width = trunc(this × ScreenWidth)
    int rows;              // height = rows × RowHeight
    // Unselected row fill; none means the system's button-face colour.
    std::optional<COLORREF> background;
    COLORREF text;
    COLORREF selectionBackground;
    COLORREF selectionText;
    std::vector<MenuItemSpec> items;
};

const PopupListLayout& ListLayout(PopupList list);

// The list's rectangle in screen coordinates from the screen rectangles of
// the command strip and the input line and the current metrics.
RECT PlaceList(const PopupListLayout& layout, const RECT& commandStrip, const RECT& inputLine, int screenWidth,
               int rowHeight);

}  // namespace welmarc
