#pragma once
// The page dialogs of the Welmarc screen, by template id, as the soft keys
// and the keypad name them.
namespace welmarc {

enum class Page {
    WorkCoordinate = 313,
    PositionRight = 315,
    LargeCoordinate = 316,
    Position = 318,
    Mdi = 319,
    ToolOffset = 320,
    Editor = 321,
    ProgramFile = 322,
};

// The four pop-up list windows the system window owns. The display menu's
// window also shows its four sub-lists.
enum class MenuWindow { Display, ProgramChoice, FileManagement, EditProgram };

// The mode keys whose lamps show the controller mode (自动 to 回零).
constexpr int kFirstModeKey = 560;
constexpr int kLastModeKey = 564;

}  // namespace welmarc
