// The machine keys' controller calls on the controller's con* exports.
#include "softkeys/welmarc_controller.h"

#include <controllor/con.h>

namespace welmarc {

// The con calls answer with integers, and nonzero counts as true here and in the other yes/no
// calls below.
bool ConController::IsEStop() { return conIsEStop() != 0; }

bool ConController::ModeIs(int mode) { return conSysModeCmp(mode) != 0; }

bool ConController::IsSingleBlock() { return conIsSbk() != 0; }

bool ConController::ToggleSingleBlock() { return conSbk() != 0; }

// The operator panel puts this answer straight on the key's lamp, as it does for Z lock, machine
// lock and coolant.
bool ConController::ToggleDryRun() { return conDry() != 0; }

// Takes exactly 1, 10, 100 or 1000; another multiplier reaches no controller call, so the selected
// step stays.
void ConController::SelectStep(int multiplier) {
    switch (multiplier) {
    case 1: conSel_X1(); break;
    case 10: conSel_X10(); break;
    case 100: conSel_X100(); break;
    case 1000: conSel_X1000(); break;
    default: break;
    }
}

bool ConController::ToggleZLock() { return conZal() != 0; }

bool ConController::ToggleMachineLock() { return conLatheLock() != 0; }

bool ConController::IsMachineLock() { return conIsLatheLock() != 0; }

bool ConController::ToggleCoolant() { return conWater() != 0; }

bool ConController::IsCoolant() { return conIsWater() != 0; }

bool ConController::ToggleRapid() { return conIn_EnableRapid() != 0; }

void ConController::SelectRapidFull() { conSel_100P(); }

void ConController::SelectRapidF0() { conSel_F0(); }

// Rates are fractions, not percentages: 1.0 is 100%, which is also the answer for a value outside
// the enum.
double ConController::OverrideRate(Override which) {
    switch (which) {
    case Override::Spindle: return conGetSpRate();
    case Override::Rapid: return conGetRapidRate();
    case Override::Feed: return conGetFeedRate();
    }
    return 1.0;
}

// Spindle and feed go by address, rapid by value. The address is that of the local copy, so the
// caller's fraction can't change.
void ConController::SetOverrideRate(Override which, double fraction) {
    switch (which) {
    case Override::Spindle: conSetSpRate(&fraction); break;
    case Override::Rapid: conSetRapidRate(fraction); break;
    case Override::Feed: conSetFeedrate(&fraction); break;
    }
}

void ConController::Analyse(int buffer, const wchar_t* name, const wchar_t* text) {
    conSysAnalysis(&buffer, name, text);
}

void ConController::CycleStart() { conOnCycStart(); }

void ConController::CycleStop() { conOnCycStop(); }

void ConController::FeedHold() { conOnFeedHold(); }

void ConController::Reset() { conOnReset(); }

// The direction is narrowed to one byte; the machine keys pass 0 for stop, 1 for clockwise and 2
// for counter-clockwise.
void ConController::RotateSpindle(int direction) { conOnRotateMainSpindle(static_cast<unsigned char>(direction)); }

bool ConController::EmergencyStop() { return conEmergencyStop() != 0; }

bool ConController::IsPowerOn() { return conIsPowerOn() != 0; }

void ConController::PowerOn(bool on) { conOnPowerOnControllor(on ? 1 : 0); }

void ConController::SetSpindleSpeed(double rpm) { conSetSpindleV(rpm); }

void ConController::InitPositions() {
    conInitPos();
    conInitRelPos();
}

// The export wants pointers, the axis one to a single byte, so the axis is narrowed into a local
// that outlives the call.
double ConController::WorkCoordinate(int row, int axis) {
    auto axisByte = static_cast<unsigned char>(axis);
    return conSysGetWorkcoord(&row, &axisByte);
}

void ConController::FreeText(wchar_t* text) { conFree(text); }

}  // namespace welmarc
