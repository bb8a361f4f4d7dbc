#pragma once
// The MDI keypad, the PC keyboard, the cursor keys, the soft keys and the
// external panel's codes as data: what a key types or starts on which page.
#include "keys/key_context.h"

#include <platform/msg.h>

#include <optional>

namespace vintrel::keys {

// Key ids of dialog 1000 that the tables name.
namespace id {
constexpr int kSoftPrevious = 2001;
constexpr int kSoft1 = 2002;
constexpr int kSoft5 = 2006;
constexpr int kSoftNext = 2007;
constexpr int kEob = 2027;
constexpr int kMinusKey = 2037;
constexpr int kPointKey = 2039;
constexpr int kInsert = 2049;
constexpr int kAlter = 2050;
constexpr int kDelete = 2051;
constexpr int kShift = 2052;
constexpr int kCancel = 2053;
constexpr int kInput = 2054;
constexpr int kPageUp = 3000;
constexpr int kPageDown = 3001;
constexpr int kCursorDown = 3002;
constexpr int kCursorUp = 3003;
constexpr int kCursorRight = 3004;
constexpr int kCursorLeft = 3005;
constexpr int kFeedHold = 3047;
constexpr int kCycleStart = 3048;
constexpr int kCycleStop = 3052;
constexpr int kCycleStartButton = 3053;
constexpr int kSpindleOrientation = 3015;
}  // namespace id

// A character key of the keypad: whether id is one (each clears the shift
// flag) and what it types on the context's page, if anything.
struct CharacterKey {
    bool isKey = false;
    std::optional<char> typed;
};
CharacterKey CharacterKeyOf(int id, const VintrelKeyContext& context);

// A character typed on the PC keyboard, for pages 2, 3 and 4 (page 6 has
// its own filter): the character when the page takes it.
std::optional<char> FilterTyped(int page, char character);
// A character of the numeric pad: whether the page takes it.
bool NumpadTakes(int page, char character);

// What a PC key does: types a character through the filter, types a
// numeric-pad character, or runs a key.
struct PcKey {
    enum Kind { None, Typed, Numpad, Command } kind = None;
    char character = 0;
    int command = 0;
};
PcKey PcKeyOf(WPARAM virtualKey);

enum class CursorAction { None, Up, Down, Left, Right, PageUp, PageDown };
CursorAction CursorActionOf(int id, int page);
// The pages whose input operation IN runs, and where CAN deletes.
bool InputPage(int page);

// The page menu's choice of soft key 2002 - 2006 at a level.
enum class MenuChoice { None, Pos, Prg, Oft, Par, Dgn, Alm, Gra, Set, Mac, Ind };
MenuChoice MenuChoiceOf(int id, int level);

// Soft keys 2002 - 2006 on a page (page menu closed).
struct PageSoftKey {
    enum Kind { None, PosView, PrgMdi, PrgProgram, PrgDirectory, SetWork } kind = None;
    int view = 0;         // PosView
    int displayMode = 0;  // PosView: the controller's position display mode
};
PageSoftKey PageSoftKeyOf(int id, int page);

// What a code of the external key panel does.
struct ExternalAction {
    enum Kind {
        None, Command, Shift, Reset, ChangeTool, Jog, Spindle, CycleStart, FeedHold,
        FeedUp, FeedDown, Feed100, SpindleUp, SpindleDown, Spindle100
    } kind = None;
    int value = 0;  // Command: the key id; Jog: 0 X+ ... 5 Z-, 6 +, 7 -; Spindle: the direction
};
ExternalAction ExternalActionOf(unsigned char code);

}  // namespace vintrel::keys
