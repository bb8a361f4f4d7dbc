#pragma once
// Control ids of the first operator panel's dialog (template 139).
namespace ostrel::panel_id {

// Two-picture buttons.
constexpr int kPowerOn = 1301;
constexpr int kPowerOff = 1302;
constexpr int kCycleStart = 2215;
constexpr int kCycleStop = 2216;
constexpr int kEmergencyStop = 2217;
constexpr int kProgramProtect = 2214;

// Knob pictures.
constexpr int kModeKnob = 2223;
constexpr int kAxisKnob = 2224;
constexpr int kRapidKnob = 2225;
constexpr int kFeedKnob = 2226;
constexpr int kSpindleKnob = 2200;

// Lamps: reference X, Y, Z, fourth axis, then the five alarm and state lamps.
constexpr int kFirstLamp = 2227;
constexpr int kReferenceLampX = 2227;
constexpr int kEmergencyLamp = 2231;
constexpr int kOverTravelLamp = 2232;
constexpr int kLastLamp = 2235;
constexpr int kLampCount = kLastLamp - kFirstLamp + 1;

// Keys with lamps.
constexpr int kFirstKey = 2400;
constexpr int kSingleBlock = 2400;
constexpr int kDryRun = 2401;
constexpr int kBlockSkip = 2402;
constexpr int kOptionalStop = 2403;
constexpr int kMachineLock = 2404;
constexpr int kZAxisLock = 2405;
constexpr int kMstLock = 2406;
constexpr int kManualInsert = 2407;
constexpr int kSpindleCW = 2408;
constexpr int kSpindleStop = 2409;
constexpr int kSpindleCCW = 2410;
constexpr int kJogPlus = 2411;
constexpr int kJogMinus = 2412;
constexpr int kCoolantOn = 2413;
constexpr int kCoolantOff = 2414;
constexpr int kAirBlow = 2415;
constexpr int kToolChange = 2416;
constexpr int kK1 = 2417;
constexpr int kK2 = 2418;
constexpr int kLastKey = 2418;
constexpr int kKeyCount = kLastKey - kFirstKey + 1;

}  // namespace ostrel::panel_id
