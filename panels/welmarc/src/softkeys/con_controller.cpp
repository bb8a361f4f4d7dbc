/*
 * Forwards calls straight to the controller library's con functions and keeps no state of its own;
 * integer yes/no results become bool on the way back.
 */
#include "softkeys/welmarc_controller.h"

#include <controllor/con.h>

namespace welmarc {

void ConController::SysModeSelect(int mode) { conSysModeSelect(mode); }

bool ConController::IsAutoRun() { return conIsAutoRun() != 0; }

bool ConController::IsFeedHold() { return conIsFeedHold() != 0; }

ProgramWordTable* ConController::ProgramCode() {
    int buffer = 0;
    return conSysGetCode(&buffer);
}

void ConController::SetPosDisplayMode(int mode) { conSetPosDisplayMode(mode); }

bool ConController::HasController() { return conGetController() != nullptr; }

// Both arguments are narrowed to unsigned char, so only 0 to 255 arrive unchanged; 256 would
// arrive as 0.
void ConController::TravelAxis(int axis, int direction) {
    conOnTravelAxis(static_cast<unsigned char>(axis), static_cast<unsigned char>(direction));
}

void ConController::StopTravelAxis() { conStopTravelAxis(1); }

}  // namespace welmarc
