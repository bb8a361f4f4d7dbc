#pragma once
// Control and picture ids of the Vintrel window, as its template names them.
namespace vintrel {

constexpr int kSystemTemplate = 1000;
constexpr int kWindowWidth = 800;
constexpr int kWindowHeight = 755;

// Pages: templates 1001 - 1007 (the OFFSET page shares the SET page's).
constexpr int kPosTemplate = 1001;
constexpr int kPrgTemplate = 1002;
constexpr int kGraTemplate = 1003;
constexpr int kParTemplate = 1004;
constexpr int kSetTemplate = 1005;
constexpr int kOffsetTemplate = 1005;
constexpr int kIndexTemplate = 1007;

// Screen controls.
constexpr int kTitleStrip = 1053;
constexpr int kInputLine = 1049;
constexpr int kRefCaption = 1061;
constexpr int kSoftKeyBar = 1062;
constexpr int kKnob = 562;

// Bitmap buttons.
constexpr int kEmergencyButton = 3049;
constexpr int kPowerOnButton = 3050;
constexpr int kPowerOffButton = 3051;
constexpr int kCycleStopButton = 3052;
constexpr int kCycleStartButton = 3053;

// Key lamps: lamp i is control kFirstLamp + i.
constexpr int kFirstLamp = 1500;
constexpr int kLampCount = 39;

// Page keys.
constexpr int kPosKey = 2040;
constexpr int kPrgKey = 2041;
constexpr int kOftKey = 2042;
constexpr int kParKey = 2043;
constexpr int kGraKey = 2046;
constexpr int kSetKey = 2047;
constexpr int kIndKey = 2048;

// Mode and step keys used by the power-on sequence.
constexpr int kJogKey = 3036;
constexpr int kX1000Key = 3046;

// Pictures.
constexpr unsigned kBackground = 1220;
constexpr unsigned kFirstSkin = 1221;
constexpr unsigned kLampDark = 1230;
constexpr unsigned kLampLit = 1231;
constexpr unsigned kEmergencyReleased = 1202;
constexpr unsigned kEmergencyPressed = 1203;
constexpr unsigned kButtonIdleUp = 1204;
constexpr unsigned kButtonIdleDown = 1205;
constexpr unsigned kButtonLitUp = 1206;
constexpr unsigned kButtonLitDown = 1207;
constexpr unsigned kStopButtonDown = 1208;
constexpr unsigned kStopButtonUp = 1209;
// The feed knob's pictures, one per position from 0.
constexpr unsigned kFirstKnobPicture = 127;
constexpr unsigned kKnobPositions = 21;

}  // namespace vintrel
