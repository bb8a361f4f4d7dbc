#pragma once
// The Tarvisk keypad as tables, free of any window: which character a key
// types (without and with SHIFT), which keypad key a PC key stands for, and
// what each external key code does. The system window runs the actions.
#include <platform/msg.h>

#include <optional>

namespace tarvisk::keypad {

// Keypad ids that have an action of their own.
enum KeyId : int {
    kMonitorKey = 1000,
    kToolParamKey = 1001,
    kEditMdiKey = 1002,
    kDiagnosisKey = 1003,
    kEobKey = 1033,
    kDeleteKey = 1036,
    kCancelKey = 1037,
    kShiftKey = 1038,
    kInputKey = 1039,
    kLeftKey = 1040,
    kRightKey = 1041,
    kUpKey = 1042,
    kDownKey = 1043,
    kPageDownKey = 1044,
    kPageUpKey = 1045,
    kResetKey = 1048,
    kSoftKeyRight = 1049,
    kSoftKeyLeft = 1050,
};

struct KeyCharacters {
    wchar_t plain;
    wchar_t shifted;
};

// The characters of a typing key; nothing for every other key (EOB
// included: it types only with SHIFT).
std::optional<KeyCharacters> CharactersOfKey(int id);

// Soft keys numbered 0-6 from the left (1050, 1051-1055, 1049); -1 for
// other ids.
int SoftKeyIndex(int id);
int SoftKeyId(int index);

// The cursor keys as the pages number them: 0 left, 1 right, 2 up, 3 down,
// 4 page up, 5 page down; -1 for other ids.
int CursorKeyIndex(int id);

// What a PC key does: type a character, press a keypad key, or Enter,
// whose key depends on the page.
struct PcKeyAction {
    enum Kind { None, Character, Key, Enter };
    Kind kind = None;
    int value = 0;
};
PcKeyAction PcKeyOf(WPARAM virtualKey);

}  // namespace tarvisk::keypad
