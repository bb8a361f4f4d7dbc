#pragma once
// The mode selections of an operator panel, as its base class offers them:
// each selects the controller's mode, tells the owner (null: nobody) and
// sets the rapid switch where the mode needs it. Those that check return
// false, and call nothing further, when the control is already in their mode.
// Modes: 0 EDIT, 1 MDI, 2 MEM, 3 DNC, 4 INC, 5 REF, 6 JOG, 7 WHEEL.
#include <panelframe/machine_key_owner.h>

namespace panelframe {

bool SelectHandleMode(MachineKeyOwner* owner);
bool SelectAutoMode(MachineKeyOwner* owner);
bool SelectRefMode(MachineKeyOwner* owner);
// JOG with the rapid switch on; selects even when already in JOG.
bool SelectRapidJogMode(MachineKeyOwner* owner);
// Then the owner reloads the program text.
bool SelectMdiMode(MachineKeyOwner* owner);
// JOG with the rapid switch off; selects even when already in JOG.
bool SelectJogMode(MachineKeyOwner* owner);
// Leaves the rapid switch as it is.
bool SelectIncMode(MachineKeyOwner* owner);
// Then the owner reloads the program text.
bool SelectEditMode(MachineKeyOwner* owner);
bool SelectDncMode(MachineKeyOwner* owner);

}  // namespace panelframe
