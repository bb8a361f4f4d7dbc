#pragma once
// The operator panel's dialog (template 1002): its control ids, its 35
// skinned keys (caption, picture file, where the picture lives, style), the
// numbered pictures of the picture keys and the knob, and where the template
// places each control, in dialog units.
#include <platform/wintypes.h>

#include <span>

namespace tarvisk::ctrl {

// Picture keys.
constexpr int kPowerOn = 509;
constexpr int kPowerOff = 511;
constexpr int kProgramProtect = 512;
constexpr int kCycleStart = 551;
constexpr int kFeedHold = 552;
constexpr int kEmergencyStop = 563;

// The feed-override knob.
constexpr int kFeedKnob = 562;

// Keys.
constexpr int kEdit = 513, kDnc = 514, kAuto = 515, kMdi = 518, kHandle = 526, kJog = 534, kRef = 542;
constexpr int kTurretCCW = 516, kTurretCW = 517;
constexpr int kPlus4 = 519, kMinusY = 520, kPlusZ = 521, kPlusX = 527, kMinusX = 529, kMinus4 = 535, kPlusY = 536,
              kMinusZ = 537;
constexpr int kF0 = 522, k25 = 523, k50 = 524, k100 = 525;
constexpr int kRapid = 528;
constexpr int kCool = 530;
constexpr int kSpindleDown = 531, kSpindle100 = 532, kSpindleUp = 533;
constexpr int kSpindleCW = 539, kSpindleStop = 540, kSpindleCCW = 541;
constexpr int kDryRun = 544, kSkip = 545, kSingleBlock = 546, kOptionStop = 547, kZLock = 549, kMst = 550;
constexpr int kKeyCount = 35;

constexpr int kModeKeys[] = {kEdit, kDnc, kAuto, kMdi, kHandle, kJog, kRef};
constexpr int kStepKeys[] = {kF0, k25, k50, k100};
constexpr int kSwitchKeys[] = {kDryRun, kSkip, kSingleBlock, kOptionStop, kZLock, kMst};
constexpr int kAxisKeys[] = {kPlusX, kMinusX, kPlusY, kMinusY, kPlusZ, kMinusZ, kPlus4, kMinus4};
// Keys that light only while held once the control is on.
constexpr int kMomentaryKeys[] = {kPlusX, kMinusX, kPlusY,       kMinusY,     kPlusZ,     kMinusZ,
                                  kPlus4, kMinus4, kSpindleDown, kSpindleUp, kTurretCCW, kTurretCW};

// Numbered pictures (the plug-in's "BITMAP" resources): released and
// pressed faces of the round buttons, the key switch, the emergency stop
// and the knob's 23 positions.
struct ButtonFaces {
    UINT released;
    UINT pressed;
};
constexpr ButtonFaces kGreenUnlit{115, 114};
constexpr ButtonFaces kGreenLit{117, 116};
constexpr ButtonFaces kRedUnlit{119, 118};
constexpr ButtonFaces kRedLit{121, 120};
constexpr UINT kProtectLocked = 122;
constexpr UINT kProtectUnlocked = 123;
constexpr UINT kEmergencyEngaged = 124;
constexpr UINT kEmergencyReleased = 125;
constexpr UINT kFirstKnobPicture = 128;  // positions 0 to 22

// Where a key's picture file lives: the skin folder
// (<program>\ostrel\pic\OstrelCtrl_tz4), the picture folder (<program>\pic),
// or no picture.
enum class PictureFolder { None, Skin, Pictures };
enum class KeyLook { Light, Dark, Axis };

struct KeyRow {
    int id;
    const char* caption;
    const char* picture;  // file name without ".bmp"; null: none
    PictureFolder folder;
    KeyLook look;
};

// The 35 keys in template order.
std::span<const KeyRow> KeyRows();

// Registers template 1002 once; later calls do nothing.
void RegisterPanelTemplate();

// The static texts, in template order.
struct StaticText {
    int id;
    const char* text;
};
std::span<const StaticText> StaticTexts();

}  // namespace tarvisk::ctrl
