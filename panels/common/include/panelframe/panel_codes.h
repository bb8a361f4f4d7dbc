#pragma once
// The numbering of the external operator panel's keys and lamps, shared by
// the host (its serial key panel), the plug-in exports and the panels.
// A key code arrives with a state byte: 1 pressed, 0 released (a knob: its
// position). A lamp goes out as four bytes: code, 0, 0, state (1 lit, 0 dark).

// One key or lamp of the external panel.
using PanelKeyCode = unsigned char;

// How a plug-in lights a lamp of the external panel: pointers to the lamp
// code, a spare byte, a first and a second state byte (valid during the call).
using PanelLampCallback = void (*)(unsigned char* code, unsigned char* spare, unsigned char* state1,
                                   unsigned char* state2);

namespace panel_key {

// MDI keys (the shifted character in the comment).
constexpr PanelKeyCode O = 0;   // P
constexpr PanelKeyCode N = 1;   // Q
constexpr PanelKeyCode G = 2;   // R
constexpr PanelKeyCode X = 3;   // U
constexpr PanelKeyCode Y = 4;   // V
constexpr PanelKeyCode Z = 5;   // W
constexpr PanelKeyCode M = 12;  // I
constexpr PanelKeyCode S = 13;  // J
constexpr PanelKeyCode T = 14;  // K
constexpr PanelKeyCode F = 15;  // L
constexpr PanelKeyCode H = 17;  // D
constexpr PanelKeyCode EndOfBlock = 22;  // E
constexpr PanelKeyCode Digit0 = 23;      // digits 0-9 are 23-32
constexpr PanelKeyCode Minus = 33;       // +
constexpr PanelKeyCode Point = 34;       // /
constexpr PanelKeyCode Pos = 35;
constexpr PanelKeyCode Prog = 36;
constexpr PanelKeyCode OffsetSetting = 37;
constexpr PanelKeyCode Message = 38;
constexpr PanelKeyCode Shift = 41;
constexpr PanelKeyCode Cancel = 42;
constexpr PanelKeyCode Input = 43;
constexpr PanelKeyCode Alter = 44;
constexpr PanelKeyCode Delete = 45;
constexpr PanelKeyCode Insert = 46;
constexpr PanelKeyCode CursorUp = 47;
constexpr PanelKeyCode CursorDown = 48;
constexpr PanelKeyCode CursorLeft = 49;
constexpr PanelKeyCode CursorRight = 50;
constexpr PanelKeyCode PageUp = 51;
constexpr PanelKeyCode PageDown = 52;
constexpr PanelKeyCode SoftKeyPrevious = 53;
constexpr PanelKeyCode SoftKey1 = 54;  // soft keys 1-5 are 54-58
constexpr PanelKeyCode SoftKeyNext = 59;
constexpr PanelKeyCode Y2 = 60;  // the same as Y
constexpr PanelKeyCode Reset = 75;

// Machine keys.
constexpr PanelKeyCode EmergencyStop = 63;
constexpr PanelKeyCode AutoMode = 64;
constexpr PanelKeyCode EditMode = 65;
constexpr PanelKeyCode MdiMode = 66;
constexpr PanelKeyCode IncMode = 67;
constexpr PanelKeyCode HandleMode = 68;
constexpr PanelKeyCode RefMode = 69;
constexpr PanelKeyCode JogMode = 70;
constexpr PanelKeyCode SingleBlock = 71;
constexpr PanelKeyCode BlockSkip = 72;
constexpr PanelKeyCode Reserved73 = 73;
constexpr PanelKeyCode OptionalStop = 74;
constexpr PanelKeyCode DryRun = 76;
constexpr PanelKeyCode CoolantOn = 77;
constexpr PanelKeyCode CoolantOff = 78;
constexpr PanelKeyCode MstLock = 79;
constexpr PanelKeyCode ZAxisLock = 80;
constexpr PanelKeyCode MachineLock = 81;
constexpr PanelKeyCode Reserved82 = 82;
constexpr PanelKeyCode Rapid = 83;
constexpr PanelKeyCode JogXPlus = 84;
constexpr PanelKeyCode JogXMinus = 85;
constexpr PanelKeyCode JogYPlus = 86;
constexpr PanelKeyCode JogYMinus = 87;
constexpr PanelKeyCode JogZPlus = 88;
constexpr PanelKeyCode JogZMinus = 89;
constexpr PanelKeyCode JogPlus = 90;
constexpr PanelKeyCode JogMinus = 91;
constexpr PanelKeyCode SpindleCW = 92;
constexpr PanelKeyCode SpindleStop = 93;
constexpr PanelKeyCode SpindleCCW = 94;
constexpr PanelKeyCode Step1 = 95;  // steps x1, x10, x100, x1000 are 95-98
constexpr PanelKeyCode PowerOn = 99;
constexpr PanelKeyCode PowerOff = 100;
constexpr PanelKeyCode CycleStart = 101;
constexpr PanelKeyCode FeedHold = 102;
constexpr PanelKeyCode SpindleOverrideKnob = 108;
constexpr PanelKeyCode FeedOverrideKnob = 109;
constexpr PanelKeyCode ModeKnob = 110;
constexpr PanelKeyCode AxisKnob = 111;
constexpr PanelKeyCode RapidOverrideKnob = 112;
constexpr PanelKeyCode ProgramProtect = 113;

// Lamps that are not keys: X, Y, Z at the reference point and the alarms.
constexpr PanelKeyCode ReferenceX = 105;  // Y 106, Z 107
constexpr PanelKeyCode EmergencyStopAlarm = 114;
constexpr PanelKeyCode OverTravelAlarm = 115;

}  // namespace panel_key
