/*
 * Builds the device table as text: a header with the count, one line for each code from 0 up to
 * the highest named one, and a final handwheel line. KeyNames supplies the names, and its greatest
 * code also fixes the table's length. Naming a higher code therefore lengthens the table and moves
 * the handwheel's index.
 */
#include "key_map_text.h"

#include <panelframe/panel_codes.h>

#include <cstdio>
#include <map>

namespace keymapgen {
namespace {

// The names written beside the codes; codes without one are "Key<n>".
const std::map<int, const char*>& KeyNames() {
    using namespace panel_key;
    // Built on the first call and kept, so the returned reference stays valid. The map is keyed by
    // code, which lets two codes share a name, as Y and Y2 do; its ordering is what lets
    // HandwheelIndex find the greatest code at the end.
    static const std::map<int, const char*> names = {
        {O, "O"}, {N, "N"}, {G, "G"}, {X, "X"}, {Y, "Y"}, {Z, "Z"}, {M, "M"}, {S, "S"}, {T, "T"}, {F, "F"},
        {H, "H"}, {EndOfBlock, "EOB"}, {Digit0, "0"}, {Digit0 + 1, "1"}, {Digit0 + 2, "2"}, {Digit0 + 3, "3"},
        {Digit0 + 4, "4"}, {Digit0 + 5, "5"}, {Digit0 + 6, "6"}, {Digit0 + 7, "7"}, {Digit0 + 8, "8"},
        {Digit0 + 9, "9"}, {Minus, "Minus"}, {Point, "Point"}, {Pos, "Pos"}, {Prog, "Prog"},
        {OffsetSetting, "OffsetSetting"}, {Message, "Message"}, {Shift, "Shift"}, {Cancel, "Cancel"},
        {Input, "Input"}, {Alter, "Alter"}, {Delete, "Delete"}, {Insert, "Insert"}, {CursorUp, "CursorUp"},
        {CursorDown, "CursorDown"}, {CursorLeft, "CursorLeft"}, {CursorRight, "CursorRight"},
        {PageUp, "PageUp"}, {PageDown, "PageDown"}, {SoftKeyPrevious, "SoftKeyPrevious"},
        {SoftKey1, "SoftKey1"}, {SoftKey1 + 1, "SoftKey2"}, {SoftKey1 + 2, "SoftKey3"},
        {SoftKey1 + 3, "SoftKey4"}, {SoftKey1 + 4, "SoftKey5"}, {SoftKeyNext, "SoftKeyNext"}, {Y2, "Y"},
        {Reset, "Reset"}, {EmergencyStop, "EmergencyStop"}, {AutoMode, "Auto"}, {EditMode, "Edit"},
        {MdiMode, "Mdi"}, {IncMode, "Inc"}, {HandleMode, "Handle"}, {RefMode, "Ref"}, {JogMode, "Jog"},
        {SingleBlock, "SingleBlock"}, {BlockSkip, "BlockSkip"}, {OptionalStop, "OptionalStop"},
        {DryRun, "DryRun"}, {CoolantOn, "CoolantOn"}, {CoolantOff, "CoolantOff"}, {MstLock, "MstLock"},
        {ZAxisLock, "ZAxisLock"}, {MachineLock, "MachineLock"}, {Rapid, "Rapid"}, {JogXPlus, "X+"},
        {JogXMinus, "X-"}, {JogYPlus, "Y+"}, {JogYMinus, "Y-"}, {JogZPlus, "Z+"}, {JogZMinus, "Z-"},
        {JogPlus, "+"}, {JogMinus, "-"}, {SpindleCW, "SpindleCW"}, {SpindleStop, "SpindleStop"},
        {SpindleCCW, "SpindleCCW"}, {Step1, "x1"}, {Step1 + 1, "x10"}, {Step1 + 2, "x100"},
        {Step1 + 3, "x1000"}, {PowerOn, "PowerOn"}, {PowerOff, "PowerOff"}, {CycleStart, "CycleStart"},
        {FeedHold, "FeedHold"}, {ReferenceX, "ReferenceX"}, {ReferenceX + 1, "ReferenceY"},
        {ReferenceX + 2, "ReferenceZ"}, {SpindleOverrideKnob, "SpindleOverride"},
        {FeedOverrideKnob, "FeedOverride"}, {ModeKnob, "Mode"}, {AxisKnob, "Axis"},
        {RapidOverrideKnob, "RapidOverride"}, {ProgramProtect, "ProgramProtect"},
        {EmergencyStopAlarm, "EmergencyStopAlarm"}, {OverTravelAlarm, "OverTravelAlarm"}};
    return names;
}

std::string Entry(int index, int keyA, int keyB, int lampC, int lampD, const std::string& name) {
    char text[96];
    // Addresses are two-digit upper-case hex, while the index is decimal: index 17 with 0x21, 1,
    // 0x41, 1 and "Key17" gives "Name17=21.01,41.01,Key17". snprintf would cut a line longer than
    // 95 characters and lose its newline, so names must stay short.
    std::snprintf(text, sizeof text, "Name%d=%02X.%02X,%02X.%02X,%s\n", index, keyA, keyB, lampC, lampD,
                  name.c_str());
    return text;
}

}  // namespace

// One past the greatest named code, so the handwheel cannot collide with a key. The map must not
// be empty, or rbegin has nothing to read.
int HandwheelIndex() { return KeyNames().rbegin()->first + 1; }

std::string KeyMapText() {
    const int handwheel = HandwheelIndex();
    // Indices start at 0 and the handwheel takes the last, so the count is its index plus one.
    std::string text = "[DEVICETABLE]\nCOUNT=" + std::to_string(handwheel + 1) + "\n";
    // The device's own numbering: keys in rows of 16 from 20.00, lamps from 40.00.
    for (int n = 0; n < handwheel; ++n) {
        // Gaps between the named codes still get a line, which keeps the numbering unbroken.
        const auto found = KeyNames().find(n);
        const std::string name = found != KeyNames().end() ? found->second : "Key" + std::to_string(n);
        // Code 35 is row 2, column 3, giving key 22.03 and lamp 42.03. Key rows stay below the
        // first lamp row, 40, as long as n is under 512.
        text += Entry(n, 0x20 + n / 16, n % 16, 0x40 + n / 16, n % 16, name);
    }
    // The handwheel does not follow the row rule: its key address is fixed at 57.01 and its lamp
    // address is written as 00.00.
    text += Entry(handwheel, 0x57, 0x01, 0x00, 0x00, "Handwheel");
    return text;
}

}  // namespace keymapgen
