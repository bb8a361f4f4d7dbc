#pragma once
// The keys under the Ostrel screen: the MDI keypad with its function keys,
// and the seven soft keys, by control id, with their places on the system
// window's template (dialog units) and their key-face bitmaps.
#include <panelframe/dialog_template.h>
#include <panelframe/panel_codes.h>

#include <vector>

namespace ostrel::keypad {

// Control ids of the keys that are not characters.
enum KeyId : int {
    kPos = 1000,
    kProg = 1001,
    kOffsetSetting = 1002,
    kSystem = 1003,
    kMessage = 1004,
    kCustom = 1039,
    kShift = 1023,
    kCan = 1028,
    kInput = 1029,
    kAlter = 1043,
    kInsert = 1044,
    kDelete = 1045,
    kPageUp = 1025,
    kPageDown = 1026,
    kCursorUp = 1049,
    kCursorDown = 1050,
    kCursorLeft = 1048,
    kCursorRight = 1051,
    kReset = 1046,
    kHelp = 1096,
    kSoftPrevious = 1010,  // soft keys 1 to 5 are 1011 to 1015
    kSoftNext = 1016,
};

// Control ids of the character keys used by name elsewhere.
constexpr int kKeyO = 1017;
constexpr int kKeyX = 1018;
constexpr int kKeySix = 1042;
constexpr int kKeyEob = 1020;
constexpr int kKeyMinus = 1030;
constexpr int kKeyPoint = 1040;

struct CharacterKey {
    int controlId;
    wchar_t plain;
    wchar_t shifted;
};

// Null for an id that is not a character key.
const CharacterKey* FindCharacterKey(int controlId);

struct KeyPlace {
    int controlId;
    int x, y;  // dialog units; every key is kKeyWidth x kKeyHeight
    unsigned releasedBitmap;
    unsigned pressedBitmap;  // 0 for the soft keys, which draw a picture of their own
};

constexpr int kKeyWidth = 25;
constexpr int kKeyHeight = 20;

// The 44 keypad keys, then the 7 soft keys (left to right).
const std::vector<KeyPlace>& KeyPlaces();
bool IsSoftKey(int controlId);
bool IsFunctionKey(int controlId);

// The keys as template items, for the system window's dialog template.
std::vector<panelframe::DialogItemTemplate> KeyTemplateItems();

// The keypad or soft key a key of the external panel stands for (0 - 60),
// by control id; 0 for a code that is no such key.
int KeypadKeyOfPanelCode(PanelKeyCode code);

}  // namespace ostrel::keypad
