/*
 * Answers lookups about keypad ids and PC key codes from constant data, keeping no state. A key id
 * leads to its pair of characters, to a soft key number or to a cursor key number; a PC key code
 * leads to a character, a keypad id or the Enter action. An id or code without an entry gives an
 * empty result, -1, 0 or kind None, depending on the function.
 */
#include "keypad/key_table.h"

#include <array>

namespace tarvisk::keypad {

namespace {

struct CharacterKey {
    int id;
    KeyCharacters characters;
};

// The array size must follow the number of entries: a size too large would add zero-filled entries
// that answer to id 0.
constexpr std::array<CharacterKey, 29> kCharacterKeys = {{
    {1006, {L'O', L'A'}}, {1007, {L'N', L'B'}}, {1008, {L'G', L'C'}},
    {1012, {L'X', L'U'}}, {1013, {L'Y', L'V'}}, {1014, {L'Z', L'W'}},
    {1018, {L'F', L'E'}}, {1019, {L'D', L'L'}}, {1020, {L'H', L'!'}},
    {1024, {L'P', L'I'}}, {1025, {L'Q', L'J'}}, {1026, {L'R', L'K'}},
    {1027, {L'M', L'('}}, {1028, {L'S', L')'}}, {1029, {L'T', L'['}},
    {1021, {L'1', L'1'}}, {1022, {L'2', L'2'}}, {1023, {L'3', L'3'}},
    {1015, {L'4', L'4'}}, {1016, {L'5', L'5'}}, {1017, {L'6', L'6'}},
    {1009, {L'7', L'7'}}, {1010, {L'8', L'8'}}, {1011, {L'9', L'$'}},
    {1031, {L'0', L' '}},
    {1030, {L'-', L'+'}}, {1032, {L'.', L','}}, {1034, {L'=', L'#'}}, {1035, {L'/', L'*'}},
}};

}  // namespace

std::optional<KeyCharacters> CharactersOfKey(int id)
{
    for (const CharacterKey& key : kCharacterKeys)
        if (key.id == id) return key.characters;
    return std::nullopt;
}

int SoftKeyIndex(int id)
{
    if (id == kSoftKeyLeft) return 0;
    // The left key, 1050, comes just before this run, so 1053 gives 3; the right key's 1049 breaks
    // the sequence and needs its own test.
    if (id >= 1051 && id <= 1055) return id - 1050;
    if (id == kSoftKeyRight) return 6;
    return -1;
}

// The inverse of SoftKeyIndex for 0 to 6; any other index gives 0, which is no keypad id.
int SoftKeyId(int index)
{
    if (index == 0) return kSoftKeyLeft;
    if (index >= 1 && index <= 5) return 1050 + index;
    if (index == 6) return kSoftKeyRight;
    return 0;
}

int CursorKeyIndex(int id)
{
    switch (id) {
    case kLeftKey: return 0;
    case kRightKey: return 1;
    case kUpKey: return 2;
    case kDownKey: return 3;
    case kPageUpKey: return 4;
    case kPageDownKey: return 5;
    default: return -1;
    }
}

PcKeyAction PcKeyOf(WPARAM vk)
{
    using A = PcKeyAction;
    // Windows key codes of digits and letters equal their ASCII codes, so the code is the
    // character, letters in upper case.
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return {A::Character, static_cast<int>(vk)};
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return {A::Character, static_cast<int>('0' + (vk - VK_NUMPAD0))};
    switch (vk) {
    case VK_SPACE: return {A::Character, ' '};
    case VK_OEM_1: return {A::Character, ';'};
    case VK_OEM_PLUS: return {A::Character, '+'};
    case VK_OEM_MINUS:
    case VK_SUBTRACT: return {A::Character, '-'};
    case VK_OEM_PERIOD:
    case VK_DECIMAL: return {A::Character, '.'};
    case VK_DIVIDE: return {A::Character, '/'};
    case VK_LEFT: return {A::Key, kLeftKey};
    case VK_RIGHT: return {A::Key, kRightKey};
    case VK_UP: return {A::Key, kUpKey};
    case VK_DOWN: return {A::Key, kDownKey};
    case VK_PRIOR: return {A::Key, kSoftKeyLeft};
    case VK_NEXT: return {A::Key, kSoftKeyRight};
    case VK_DELETE: return {A::Key, kDeleteKey};
    case VK_BACK: return {A::Key, kCancelKey};
    case VK_RETURN: return {A::Enter, 0};
    default: return {};
    }
}

}  // namespace tarvisk::keypad
