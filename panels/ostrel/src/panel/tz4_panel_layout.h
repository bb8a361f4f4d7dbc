#pragma once
// The second operator panel's dialog (template 138): its control ids, its
// 45 skinned keys (caption, skin file, style group) and where the template
// places each control, in dialog units.
#include <platform/wintypes.h>

#include <QPoint>
#include <QRect>

#include <optional>
#include <span>

namespace ostrel::tz4 {

// Picture keys.
constexpr int kEmergencyStop = 2050;
constexpr int kPowerOff = 2051;
constexpr int kPowerOn = 2052;
constexpr int kProgramLock = 2053;
constexpr int kDriveLock = 2054;
constexpr int kCycleStopButton = 2055;
constexpr int kCycleStartButton = 2056;
constexpr int kFirstPictureKey = 2050;
constexpr int kLastPictureKey = 2056;

// Lamps: POWER, MC, COOL, LUB, then the reference lamps X, Y, Z, A.
constexpr int kFirstLamp = 2058;
constexpr int kPowerLamp = 2058;
constexpr int kCoolLamp = 2060;
constexpr int kReferenceLampX = 2062;
constexpr int kLastLamp = 2065;

constexpr int kSpindleKnob = 2066;
constexpr int kFeedKnob = 2067;

// Keys.
constexpr int kFirstKey = 2068;
constexpr int kLastKey = 2112;
constexpr int kKeyCount = kLastKey - kFirstKey + 1;
constexpr int kAuto = 2068, kEdit = 2069, kMdi = 2070, kDnc = 2071, kTeach = 2072, kInc = 2073, kHandle = 2074,
              kRef = 2075, kJog = 2076;
constexpr int kSingleBlock = 2077, kBlockSkip = 2078, kProgramStop = 2079, kOptionalStop = 2080, kMstLock = 2081,
              kDryRun = 2086;
constexpr int kStep1 = 2082, kStep10 = 2091, kStep100 = 2100, kStep1000 = 2109;
constexpr int kAPlus = 2083, kZPlus = 2084, kYMinus = 2085, kXPlus = 2092, kRapid = 2093, kXMinus = 2094,
              kYPlus = 2101, kZMinus = 2102, kAMinus = 2103;
constexpr int kCool = 2088, kTool = 2090, kReset = 2104, kCycleStop = 2105, kCycleStart = 2106;
constexpr int kSpindleCW = 2110, kSpindleStop = 2111, kSpindleCCW = 2112;

constexpr int kModeKeys[] = {kAuto, kEdit, kMdi, kDnc, kTeach, kInc, kHandle, kRef, kJog};
constexpr int kStepKeys[] = {kStep1, kStep10, kStep100, kStep1000};
constexpr int kAxisKeys[] = {kAPlus, kZPlus, kYMinus, kXPlus, kXMinus, kYPlus, kZMinus, kAMinus};

// Resource pictures.
constexpr UINT kProgramLocked = 2122;
constexpr UINT kProgramUnlocked = 2123;
constexpr UINT kEmergencyEngaged = 2124;
constexpr UINT kEmergencyReleased = 2125;
constexpr UINT kLampOff = 2126;
constexpr UINT kLampOn = 2127;
constexpr UINT kFirstFeedPicture = 2128;  // positions 0 to 22
constexpr UINT kFirstSpindlePicture = 2151;  // positions 0 to 7
constexpr int kFeedPositions = 23;
constexpr int kSpindlePositions = 8;

enum class KeyStyle { Default, Red, Green, Axis, Rapid, Increment, Reset };

struct KeyRow {
    int id;
    const char* caption;
    const char* skin;  // file name without ".bmp"; null: none
    KeyStyle style;
};

// The 45 keys in id order.
std::span<const KeyRow> KeyRows();
const KeyRow* FindKeyRow(int id);

// Registers template 138 once; later calls do nothing.
void RegisterTz4Template();

}  // namespace ostrel::tz4

// ---- The feed override knob ----
namespace ostrel::tz4 {

// The override of feed knob position 0 to 22.
double FeedOverrideValue(int position);
// The click's angle about the knob's pointer spot (degrees, up positive).
double FeedKnobClickAngle(const QRect& rect, QPoint click);
// The position within 7.5 degrees of angle (compared modulo 360), or none.
std::optional<int> FeedKnobPositionAtAngle(double angle);

}  // namespace ostrel::tz4
