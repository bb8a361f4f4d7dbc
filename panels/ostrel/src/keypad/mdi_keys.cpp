/*
 * Holds the constant tables that tie control ids to characters, positions, bitmaps and external
 * panel codes, with the lookups over them. KeyPlaces is the master list: the button factory and
 * KeyTemplateItems both walk it, so each button and its template item share an id. Character keys
 * also need an entry in kCharacterKeys, or a click on them types nothing. The tables never change
 * after they are built, so the returned pointers and references stay valid.
 */
#include "keypad/mdi_keys.h"

#include <algorithm>
#include <array>

namespace ostrel::keypad {

namespace {

// Each entry is control id, plain character, character after SHIFT. The 6 key repeats its digit,
// so SHIFT makes no difference to what it types.
constexpr std::array<CharacterKey, 24> kCharacterKeys{{
    {1017, L'O', L'P'}, {1006, L'N', L'Q'}, {1031, L'G', L'R'}, {1018, L'X', L'U'},
    {1022, L'Y', L'V'}, {1032, L'Z', L'W'}, {1024, L'M', L'I'}, {1021, L'S', L'J'},
    {1033, L'T', L'K'}, {1027, L'F', L'L'}, {1019, L'H', L'D'}, {1020, L';', L'E'},
    {1007, L'7', L'A'}, {1035, L'8', L'B'}, {1009, L'9', L'C'}, {1008, L'4', L'['},
    {1036, L'5', L']'}, {1042, L'6', L'6'}, {1034, L'1', L','}, {1037, L'2', L'#'},
    {1041, L'3', L'='}, {1030, L'-', L'+'}, {1038, L'0', L'*'}, {1040, L'.', L'/'},
}};

std::vector<KeyPlace> MakeKeyPlaces()
{
    // Each entry is id, x, y, released bitmap, pressed bitmap. Keypad columns are 27 units apart
    // and the first six rows 23, so 25 x 20 keys leave gaps of 2 and 3; soft keys are 37 apart,
    // leaving 12. Keep the soft keys in id order, because the button list inherits it.
    return {
        // Address and digit keys, four rows of six.
        {1017, 296, 29, 1126, 1127}, {1006, 323, 29, 1128, 1129}, {1031, 350, 29, 1130, 1131},
        {1007, 377, 29, 1174, 1175}, {1035, 404, 29, 1176, 1177}, {1009, 431, 29, 1178, 1179},
        {1018, 296, 52, 1132, 1133}, {1022, 323, 52, 1134, 1135}, {1032, 350, 52, 1136, 1137},
        {1008, 377, 52, 1180, 1181}, {1036, 404, 52, 1182, 1183}, {1042, 431, 52, 1184, 1185},
        {1024, 296, 75, 1138, 1139}, {1021, 323, 75, 1140, 1141}, {1033, 350, 75, 1142, 1143},
        {1034, 377, 75, 1186, 1187}, {1037, 404, 75, 1188, 1189}, {1041, 431, 75, 1190, 1191},
        {1027, 296, 98, 1144, 1145}, {1019, 323, 98, 1146, 1147}, {1020, 350, 98, 1148, 1149},
        {1030, 377, 98, 1192, 1193}, {1038, 404, 98, 1125, 1124}, {1040, 431, 98, 1194, 1195},
        // Function and edit keys.
        {kPos, 296, 121, 1150, 1151}, {kProg, 323, 121, 1152, 1153},
        {kOffsetSetting, 350, 121, 1154, 1155}, {kShift, 377, 121, 1196, 1197},
        {kCan, 404, 121, 1198, 1199}, {kInput, 431, 121, 1200, 1201},
        {kSystem, 296, 144, 1156, 1157}, {kMessage, 323, 144, 1158, 1159},
        {kCustom, 350, 144, 1160, 1161}, {kAlter, 377, 144, 1202, 1203},
        {kInsert, 404, 144, 1204, 1205}, {kDelete, 431, 144, 1206, 1207},
        // Page and cursor keys, HELP and RESET.
        {kPageUp, 296, 167, 1162, 1163}, {kCursorUp, 350, 167, 1168, 1169},
        {kHelp, 431, 167, 1208, 1209}, {kPageDown, 296, 190, 1164, 1165},
        {kCursorDown, 350, 190, 1170, 1171}, {kReset, 431, 190, 1210, 1211},
        {kCursorLeft, 323, 178, 1166, 1167}, {kCursorRight, 377, 179, 1172, 1173},
        // Soft keys under the screen.
        {1010, 23, 227, 0, 0}, {1011, 60, 227, 0, 0}, {1012, 97, 227, 0, 0},
        {1013, 134, 227, 0, 0}, {1014, 171, 227, 0, 0}, {1015, 208, 227, 0, 0},
        {1016, 245, 227, 0, 0},
    };
}

// The external panel's codes 0 - 60; 0 where the panel has no such key.
constexpr std::array<int, 61> kPanelCodeKeys{{
    1017, 1006, 1031, 1018, 1022, 1032,  // 0 - 5: O N G X Y Z
    0,    0,    0,    0,    0,    0,     // 6 - 11
    1024, 1021, 1033, 1027, 0,    1019,  // 12 - 17: M S T F, H
    0,    0,    0,    0,    1020,        // 18 - 22: EOB
    1038, 1034, 1037, 1041, 1008, 1036, 1042, 1007, 1035, 1009,  // 23 - 32: digits 0 - 9
    1030, 1040,                          // 33, 34: - .
    kPos, kProg, kOffsetSetting, kMessage, 0, 0,  // 35 - 40
    kShift, kCan, kInput, kAlter, kDelete, kInsert,  // 41 - 46
    kCursorUp, kCursorDown, kCursorLeft, kCursorRight, kPageUp, kPageDown,  // 47 - 52
    1010, 1011, 1012, 1013, 1014, 1015, 1016,  // 53 - 59: soft keys previous, 1 - 5, next
    1022,                                // 60: a second Y
}};

}  // namespace

int KeypadKeyOfPanelCode(PanelKeyCode code)
{
    // The bound check comes first, so code 61 and above give 0 like the gaps in the table. Code 12
    // gives 1024, the M key. No code leads to SYSTEM, CUSTOM, HELP or RESET.
    return code < kPanelCodeKeys.size() ? kPanelCodeKeys[code] : 0;
}

const CharacterKey* FindCharacterKey(int controlId)
{
    const auto found = std::find_if(kCharacterKeys.begin(), kCharacterKeys.end(),
                                    [controlId](const CharacterKey& key) { return key.controlId == controlId; });
    // Points into the constant table, so the caller must not free it and may keep it.
    return found == kCharacterKeys.end() ? nullptr : &*found;
}

const std::vector<KeyPlace>& KeyPlaces()
{
    // Built on the first call and shared by all later ones.
    static const std::vector<KeyPlace> places = MakeKeyPlaces();
    return places;
}

bool IsSoftKey(int controlId)
{
    // Relies on the soft-key ids being consecutive, 1010 to 1016.
    return controlId >= kSoftPrevious && controlId <= kSoftNext;
}

bool IsFunctionKey(int controlId)
{
    // CUSTOM has id 1039, outside the run 1000 to 1004, and so needs its own test.
    return (controlId >= kPos && controlId <= kMessage) || controlId == kCustom;
}

std::vector<panelframe::DialogItemTemplate> KeyTemplateItems()
{
    std::vector<panelframe::DialogItemTemplate> items;
    // Soft keys get the same size as keypad keys; the bitmap ids are not part of a template item.
    for (const KeyPlace& place : KeyPlaces())
        items.push_back({place.controlId, place.x, place.y, kKeyWidth, kKeyHeight});
    return items;
}

}  // namespace ostrel::keypad
