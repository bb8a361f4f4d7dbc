/*
 * Maps keypad ids, PC virtual keys, typed characters and external panel codes to small result
 * values. The functions read constant tables and keep no state; the page, shift flag and menu
 * level come in as arguments, and acting on the result is left to the caller. PC keys and external
 * codes are mostly turned into keypad ids, so that those inputs can run the same commands as the
 * keypad. Input that matches no entry gives an empty result (None, no character or false), so
 * callers must handle that case.
 */
#include "keys/keypad_tables.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace vintrel::keys {
namespace {

// The pages a character key types on.
enum class Pages { Address, Digits, Star, ProgramOnly };

// The page groups overlap but differ at the edges: Digits adds kPar to the Address pages, Star
// drops kSet, and ProgramOnly leaves just kPrg. A page named in no group gets false.
bool TypesOn(Pages pages, int page)
{
    switch (pages) {
    case Pages::Address: return page == kPrg || page == kOft || page == kSet;
    case Pages::Digits: return page == kPrg || page == kOft || page == kPar || page == kSet;
    case Pages::Star: return page == kPrg || page == kOft;
    case Pages::ProgramOnly: return page == kPrg;
    }
    return false;
}

// One keypad key with its plain and shifted character. Keys without a second character repeat the
// first, so shift makes no difference to them.
struct CharacterEntry {
    int id;
    char first;    // 0: types nothing
    char shifted;
    Pages pages;
};

// Searched by id from the front, so row order is free but a repeated id would hide the later row.
// Key 2013 types X, or U with shift; key 1041 types nothing plain and * with shift.
constexpr CharacterEntry kCharacterKeys[] = {
    {2008, 'O', 'O', Pages::Address}, {2009, 'N', 'N', Pages::Address}, {2010, 'G', 'G', Pages::Address},
    {2011, 'P', 'Q', Pages::Address}, {2012, 'R', 'R', Pages::Address}, {2013, 'X', 'U', Pages::Address},
    {2014, 'Y', 'V', Pages::Address}, {2015, 'Z', 'W', Pages::Address}, {2017, 'F', 'F', Pages::Address},
    {2018, 'I', 'I', Pages::Address}, {2019, 'J', '#', Pages::Address}, {2020, 'K', 'K', Pages::Address},
    {2021, 'D', 'L', Pages::Address}, {2022, 'H', 'H', Pages::Address}, {2023, 'M', 'M', Pages::Address},
    {2024, 'S', 'S', Pages::Address}, {2025, 'T', 'T', Pages::Address}, {2026, '/', '/', Pages::Address},
    {2028, '7', '7', Pages::Digits},  {2029, '8', '8', Pages::Digits},  {2030, '9', '9', Pages::Digits},
    {2031, '4', '4', Pages::Digits},  {2032, '5', '5', Pages::Digits},  {2033, '6', '6', Pages::Digits},
    {2034, '1', '1', Pages::Digits},  {2035, '2', '2', Pages::Digits},  {2036, '3', '3', Pages::Digits},
    {2038, '0', '0', Pages::Digits},  {2037, '-', '-', Pages::Address}, {2039, '.', '.', Pages::Address},
    {1041, 0, '*', Pages::Star},      {id::kEob, ';', ';', Pages::ProgramOnly},
};

bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Answers two questions at once: whether the id is a character key, and what it types here. Key
// 2028 on kPar gives 7; key 2011 on kPar is still a key but types nothing, because Address keys do
// not type there.
CharacterKey CharacterKeyOf(int keyId, const VintrelKeyContext& context)
{
    const auto found = std::find_if(std::begin(kCharacterKeys), std::end(kCharacterKeys),
                                    [keyId](const CharacterEntry& entry) { return entry.id == keyId; });
    if (found == std::end(kCharacterKeys)) return {};
    // Set before the page is tested, so a key that types nothing on this page still counts as a
    // character key for the caller.
    CharacterKey key{true, std::nullopt};
    const char typed = context.shift ? found->shifted : found->first;
    if (typed != 0 && TypesOn(found->pages, context.page)) key.typed = typed;
    return key;
}

// Only capital letters pass, which fits PcKeyOf, whose letters are capitals. The semicolon passes
// on kPrg alone, kPar takes digits only, and pages without a case, kSet among them, take nothing
// here.
std::optional<char> FilterTyped(int page, char c)
{
    // The test for 0 is needed because strchr also finds the terminating null of the string, so a
    // zero character would otherwise count as a program character.
    const bool programCharacter = IsLetter(c) || IsDigit(c) || (c != 0 && std::strchr("#*/.-", c) != nullptr);
    switch (page) {
    case kPrg:
        if (programCharacter || c == ';') return c;
        break;
    case kOft:
        if (programCharacter) return c;
        break;
    case kPar:
        if (IsDigit(c)) return c;
        break;
    default: break;
    }
    return std::nullopt;
}

// Any character that is not a digit is treated alike, which suits the minus, point and slash that
// PcKeyOf produces. The two lines differ only in kPar, which takes digits but no signs.
bool NumpadTakes(int page, char c)
{
    if (IsDigit(c)) return page == kPrg || page == kOft || page == kPar || page == kSet;
    return page == kPrg || page == kOft || page == kSet;
}

// Sorts a virtual key into one of three routes: Typed and Numpad carry a character, Command
// carries a keypad id. The unused member stays 0, so the caller must look at kind first.
PcKey PcKeyOf(WPARAM virtualKey)
{
    // The virtual-key codes of these keys equal the ASCII digits and capital letters, so the cast
    // alone gives the character.
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z'))
        return {PcKey::Typed, static_cast<char>(virtualKey), 0};
    // The offset from VK_NUMPAD0 becomes the digit: VK_NUMPAD0 + 7 gives '7'.
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD0 + 9)
        return {PcKey::Numpad, static_cast<char>('0' + (virtualKey - VK_NUMPAD0)), 0};
    switch (virtualKey) {
    case VK_SUBTRACT: return {PcKey::Numpad, '-', 0};
    case VK_DECIMAL: return {PcKey::Numpad, '.', 0};
    case VK_DIVIDE: return {PcKey::Numpad, '/', 0};
    case VK_BACK: return {PcKey::Command, 0, id::kCancel};
    // Return and Insert both run the kInsert key.
    case VK_RETURN:
    case VK_INSERT: return {PcKey::Command, 0, id::kInsert};
    case VK_DELETE: return {PcKey::Command, 0, id::kDelete};
    case VK_PRIOR: return {PcKey::Command, 0, id::kPageUp};
    case VK_NEXT: return {PcKey::Command, 0, id::kPageDown};
    case VK_LEFT: return {PcKey::Command, 0, id::kCursorLeft};
    case VK_UP: return {PcKey::Command, 0, id::kCursorUp};
    case VK_RIGHT: return {PcKey::Command, 0, id::kCursorRight};
    case VK_DOWN: return {PcKey::Command, 0, id::kCursorDown};
    // These three run as keypad keys rather than as typed characters, unlike the minus and point
    // of the numeric pad above. Their ids have rows in kCharacterKeys.
    case VK_OEM_1: return {PcKey::Command, 0, id::kEob};
    case VK_OEM_MINUS: return {PcKey::Command, 0, id::kMinusKey};
    case VK_OEM_PERIOD: return {PcKey::Command, 0, id::kPointKey};
    default: return {};
    }
}

// Finds the direction from the key first, then lets the page veto it. A page key on kPar therefore
// gives None, while the four arrows still work there.
CursorAction CursorActionOf(int keyId, int page)
{
    CursorAction action = CursorAction::None;
    switch (keyId) {
    case id::kCursorDown: action = CursorAction::Down; break;
    case id::kCursorUp: action = CursorAction::Up; break;
    case id::kCursorRight: action = CursorAction::Right; break;
    case id::kCursorLeft: action = CursorAction::Left; break;
    case id::kPageUp: action = CursorAction::PageUp; break;
    case id::kPageDown: action = CursorAction::PageDown; break;
    default: return CursorAction::None;
    }
    const bool paging = action == CursorAction::PageUp || action == CursorAction::PageDown;
    if (page == kPrg || page == kOft || page == kSet) return action;
    if (page == kPar && !paging) return action;
    return CursorAction::None;
}

// kPar is left out although it accepts digits and arrow keys.
bool InputPage(int page) { return page == kPrg || page == kOft || page == kSet; }

// The key's distance from kSoft1 indexes the row of the level: key 2004 is index 2, so Oft at
// level 0 and Set at level 1. Any other level gives None.
MenuChoice MenuChoiceOf(int keyId, int level)
{
    static constexpr MenuChoice kLevel0[] = {MenuChoice::Pos, MenuChoice::Prg, MenuChoice::Oft, MenuChoice::Par,
                                             MenuChoice::Dgn};
    static constexpr MenuChoice kLevel1[] = {MenuChoice::Alm, MenuChoice::Gra, MenuChoice::Set, MenuChoice::Mac,
                                             MenuChoice::Ind};
    // Must come before the subtraction: it keeps the index within 0 - 4, the size of both rows.
    if (keyId < id::kSoft1 || keyId > id::kSoft5) return MenuChoice::None;
    const auto index = static_cast<std::size_t>(keyId - id::kSoft1);
    if (level == 0) return kLevel0[index];
    if (level == 1) return kLevel1[index];
    return MenuChoice::None;
}

PageSoftKey PageSoftKeyOf(int keyId, int page)
{
    const int key = keyId - id::kSoft1;  // 0 - 3 act, 4 (2006) never
    // This range also bounds the index into the four-entry arrays below.
    if (key < 0 || key > 3) return {};
    if (page == kPos) {
        // ALL, REL, MAC, ABS
        static constexpr int kViews[] = {3, 1, 2, 0};
        static constexpr int kDisplayModes[] = {5, 5, 2, 1};
        // View and display mode are paired by position: key 2002 gives view 3 with mode 5, key
        // 2005 gives view 0 with mode 1.
        return {PageSoftKey::PosView, kViews[key], kDisplayModes[key]};
    }
    if (page == kPrg) {
        static constexpr PageSoftKey::Kind kPrgKeys[] = {PageSoftKey::PrgMdi, PageSoftKey::PrgProgram,
                                                        PageSoftKey::PrgDirectory, PageSoftKey::None};
        return {kPrgKeys[key], 0, 0};
    }
    // Key 2 is soft key 2004, the only one that acts on kSet.
    if (page == kSet && key == 2) return {PageSoftKey::SetWork, 0, 0};
    return {};
}

// Digits and jog codes are contiguous and are computed from the code; the rest are listed one by
// one. Codes that match nothing give None, which is how gaps such as 6 - 8 are ignored.
ExternalAction ExternalActionOf(unsigned char code)
{
    using A = ExternalAction;
    // Codes 23 - 32 are the digits 0 - 9.
    static constexpr int kDigitKeys[] = {2038, 2034, 2035, 2036, 2031, 2032, 2033, 2028, 2029, 2030};
    // The table is needed because the keypad ids do not follow digit order: code 30 is index 7,
    // which gives 2028, the key for 7.
    if (code >= 23 && code <= 32) return {A::Command, kDigitKeys[code - 23]};
    if (code >= 84 && code <= 91) return {A::Jog, code - 84};
    switch (code) {
    case 0: return {A::Command, 2008};
    case 1: return {A::Command, 2009};
    case 2: return {A::Command, 2010};
    case 3: return {A::Command, 2013};
    case 4: return {A::Command, 2014};
    case 5: return {A::Command, 2015};
    case 9: return {A::Command, 2011};
    case 11: return {A::Command, 2012};
    case 12: return {A::Command, 2023};
    case 13: return {A::Command, 2024};
    case 14: return {A::Command, 2025};
    // Two panel codes, 15 and 20, run the same F key.
    case 15:
    case 20: return {A::Command, 2017};
    case 17: return {A::Command, 2022};
    case 18: return {A::Command, 2018};
    case 19: return {A::Command, 2019};
    case 21: return {A::Command, 2021};
    case 22: return {A::Command, id::kEob};
    case 33: return {A::Command, id::kMinusKey};
    case 34: return {A::Command, id::kPointKey};
    case 35: return {A::Command, 2040};
    case 36: return {A::Command, 2041};
    case 37: return {A::Command, 2042};
    case 41: return {A::Shift, 0};
    case 42: return {A::Command, id::kCancel};
    case 43: return {A::Command, id::kInput};
    case 44: return {A::Command, id::kAlter};
    case 45: return {A::Command, id::kDelete};
    case 46: return {A::Command, id::kInsert};
    case 47: return {A::Command, id::kCursorUp};
    case 48: return {A::Command, id::kCursorDown};
    case 49: return {A::Command, id::kCursorLeft};
    case 50: return {A::Command, id::kCursorRight};
    case 51: return {A::Command, id::kPageUp};
    case 52: return {A::Command, id::kPageDown};
    case 63: return {A::Command, 3049};
    // From here the codes of the mode and switch keys equal the echo codes in kModeKeys and
    // kSwitchKeys where both exist, for example 65 for key 3031. Keep the two sides in step.
    case 64: return {A::Command, 3032};
    case 65: return {A::Command, 3031};
    case 66: return {A::Command, 3033};
    case 67: return {A::Command, 3035};
    case 69: return {A::Command, 3034};
    case 70: return {A::Command, 3036};
    case 71: return {A::Command, 3039};
    case 72: return {A::Command, 3038};
    case 75: return {A::Reset, 0};
    case 76: return {A::Command, 3040};
    case 77: return {A::Command, 3020};
    case 79: return {A::Command, 3041};
    case 80: return {A::Command, 3042};
    case 82: return {A::ChangeTool, 0};
    case 83: return {A::Command, 3026};
    // The values are the same ones RunPlainKey passes to conOnRotateMainSpindle: 1, 0 and 2.
    case 92: return {A::Spindle, 1};
    case 93: return {A::Spindle, 0};
    case 94: return {A::Spindle, 2};
    case 99: return {A::Command, 3050};
    case 100: return {A::Command, 3051};
    case 101: return {A::CycleStart, 0};
    case 102: return {A::FeedHold, 0};
    case 118: return {A::FeedUp, 0};
    case 119: return {A::FeedDown, 0};
    case 120: return {A::Feed100, 0};
    case 121: return {A::SpindleUp, 0};
    case 122: return {A::SpindleDown, 0};
    case 123: return {A::Spindle100, 0};
    default: return {};
    }
}

}  // namespace vintrel::keys
