#pragma once
// The numbering of the keys and lamps of the external operator panel, shared
// by the host's serial key panel (which turns key frames into these codes and
// lights lamps by them) and the panel plug-ins (which act on the key codes and
// send lamp codes). Codes a plug-in does not know are ignored.
using PanelKeyCode = unsigned char;

namespace panel_key {

// MDI keypad of the system window (the character under SHIFT in parentheses).
inline constexpr PanelKeyCode O = 0;  // (P)
inline constexpr PanelKeyCode N = 1;  // (Q)
inline constexpr PanelKeyCode G = 2;  // (R)
inline constexpr PanelKeyCode X = 3;  // (U)
inline constexpr PanelKeyCode Y = 4;  // (V)
inline constexpr PanelKeyCode Z = 5;  // (W)
inline constexpr PanelKeyCode M = 12;  // (I)
inline constexpr PanelKeyCode S = 13;  // (J)
inline constexpr PanelKeyCode T = 14;  // (K)
inline constexpr PanelKeyCode F = 15;  // (L)
inline constexpr PanelKeyCode H = 17;  // (D)
inline constexpr PanelKeyCode EndOfBlock = 22;  // ; (E)
inline constexpr PanelKeyCode Digit0 = 23;  // 0 to 9 are 23 to 32
inline constexpr PanelKeyCode Digit9 = 32;
inline constexpr PanelKeyCode Minus = 33;  // (+)
inline constexpr PanelKeyCode Point = 34;  // (/)
inline constexpr PanelKeyCode Position = 35;
inline constexpr PanelKeyCode Program = 36;
inline constexpr PanelKeyCode OffsetSetting = 37;
inline constexpr PanelKeyCode Message = 38;
inline constexpr PanelKeyCode Shift = 41;
inline constexpr PanelKeyCode Cancel = 42;
inline constexpr PanelKeyCode Input = 43;
inline constexpr PanelKeyCode Alter = 44;
inline constexpr PanelKeyCode Delete = 45;
inline constexpr PanelKeyCode Insert = 46;
inline constexpr PanelKeyCode CursorUp = 47;
inline constexpr PanelKeyCode CursorDown = 48;
inline constexpr PanelKeyCode CursorLeft = 49;
inline constexpr PanelKeyCode CursorRight = 50;
inline constexpr PanelKeyCode PageUp = 51;
inline constexpr PanelKeyCode PageDown = 52;
inline constexpr PanelKeyCode SoftKeyPrevious = 53;
inline constexpr PanelKeyCode SoftKey1 = 54;  // soft keys 1 to 5 are 54 to 58
inline constexpr PanelKeyCode SoftKey5 = 58;
inline constexpr PanelKeyCode SoftKeyNext = 59;
inline constexpr PanelKeyCode SecondY = 60;  // the same as Y
inline constexpr PanelKeyCode Reset = 75;

// Machine keys, forwarded to the operator sub-panel.
inline constexpr PanelKeyCode EmergencyStop = 63;
inline constexpr PanelKeyCode AutoMode = 64;
inline constexpr PanelKeyCode EditMode = 65;
inline constexpr PanelKeyCode MdiMode = 66;
inline constexpr PanelKeyCode IncMode = 67;
inline constexpr PanelKeyCode HandleMode = 68;
inline constexpr PanelKeyCode RefMode = 69;
inline constexpr PanelKeyCode JogMode = 70;
inline constexpr PanelKeyCode SingleBlock = 71;
inline constexpr PanelKeyCode BlockSkip = 72;
inline constexpr PanelKeyCode Reserved73 = 73;
inline constexpr PanelKeyCode OptionalStop = 74;
inline constexpr PanelKeyCode DryRun = 76;
inline constexpr PanelKeyCode CoolantOn = 77;
inline constexpr PanelKeyCode CoolantOff = 78;
inline constexpr PanelKeyCode MstLock = 79;
inline constexpr PanelKeyCode ZAxisLock = 80;
inline constexpr PanelKeyCode MachineLock = 81;
inline constexpr PanelKeyCode Reserved82 = 82;
inline constexpr PanelKeyCode Rapid = 83;
inline constexpr PanelKeyCode XPlus = 84;
inline constexpr PanelKeyCode XMinus = 85;
inline constexpr PanelKeyCode YPlus = 86;
inline constexpr PanelKeyCode YMinus = 87;
inline constexpr PanelKeyCode ZPlus = 88;
inline constexpr PanelKeyCode ZMinus = 89;
inline constexpr PanelKeyCode JogPlus = 90;
inline constexpr PanelKeyCode JogMinus = 91;
inline constexpr PanelKeyCode SpindleCW = 92;
inline constexpr PanelKeyCode SpindleStop = 93;
inline constexpr PanelKeyCode SpindleCCW = 94;
inline constexpr PanelKeyCode Step1 = 95;  // x1, x10, x100, x1000 are 95 to 98
inline constexpr PanelKeyCode Step1000 = 98;
inline constexpr PanelKeyCode PowerOn = 99;
inline constexpr PanelKeyCode PowerOff = 100;
inline constexpr PanelKeyCode CycleStart = 101;
inline constexpr PanelKeyCode FeedHold = 102;
// Knobs: the state byte is the knob position.
inline constexpr PanelKeyCode SpindleOverrideKnob = 108;
inline constexpr PanelKeyCode FeedOverrideKnob = 109;
inline constexpr PanelKeyCode ModeKnob = 110;
inline constexpr PanelKeyCode AxisKnob = 111;
inline constexpr PanelKeyCode RapidOverrideKnob = 112;
inline constexpr PanelKeyCode ProgramProtect = 113;

}  // namespace panel_key

// Lamps the plug-ins light. The switch keys (71 to 83), the mode keys, the
// step keys, jog + and jog - and the spindle keys light the lamp of their own
// code; these have codes of their own.
namespace panel_lamp {

inline constexpr PanelKeyCode XReference = 105;  // X, Y, Z at the reference point: 105 + axis
inline constexpr PanelKeyCode YReference = 106;
inline constexpr PanelKeyCode ZReference = 107;
inline constexpr PanelKeyCode EmergencyStopAlarm = 114;
inline constexpr PanelKeyCode OverTravelAlarm = 115;

}  // namespace panel_lamp
