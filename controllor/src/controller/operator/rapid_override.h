#pragma once
// The rapid switch and the rapid override keys. The override takes one of
// four notches (10, 25, 50, 100 %); the keys need power, the notch keys also
// the rapid switch.
#include "controller/control_state.h"

// The rapid key: toggles the rapid switch while powered; returns the new
// state (0 unpowered).
unsigned char ToggleRapidKey(CControlState& state);
// A notch key (conSel_F0 ... conSel_100P): false and unchanged unless powered
// with the rapid switch on.
bool SelectRapidNotch(CControlState& state, double fraction);
// Any value while powered; false and unchanged unpowered.
bool SetRapidOverrideValue(CControlState& state, double fraction);
// One notch up or down from the current notch; a value between notches, or
// the last notch, stays.
void StepRapidOverride(CControlState& state, bool up);
