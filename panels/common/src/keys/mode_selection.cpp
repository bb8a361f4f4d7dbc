/*
 * Changes the control's operating mode, informs the owner, and returns whether a change was
 * requested. The shared helpers skip a mode that is already active and turn rapid off after a
 * change; the jog and increment functions handle rapid in their own way. An owner is optional
 * throughout.
 */
#include <panelframe/mode_selection.h>

#include <controllor/con.h>

namespace panelframe {
namespace {

enum Mode : int { Edit = 0, Mdi = 1, Mem = 2, Dnc = 3, Inc = 4, Ref = 5, Jog = 6, Wheel = 7 };

void Select(int mode, MachineKeyOwner* owner)
{
    conSysModeSelect(mode);
    if (owner) owner->OnModeChanged(&mode);
}

// Selects a mode unless the control is in it already; then the rapid switch off.
bool SelectOnce(int mode, MachineKeyOwner* owner)
{
    if (conSysModeCmp(mode)) return false;
    Select(mode, owner);
    conSetRapid(0);
    return true;
}

bool SelectOnceAndReload(int mode, MachineKeyOwner* owner)
{
    if (!SelectOnce(mode, owner)) return false;
    if (owner) owner->ReloadProgramText();
    return true;
}

}  // namespace

bool SelectHandleMode(MachineKeyOwner* owner) { return SelectOnce(Wheel, owner); }
bool SelectAutoMode(MachineKeyOwner* owner) { return SelectOnce(Mem, owner); }
bool SelectRefMode(MachineKeyOwner* owner) { return SelectOnce(Ref, owner); }
bool SelectDncMode(MachineKeyOwner* owner) { return SelectOnce(Dnc, owner); }
bool SelectMdiMode(MachineKeyOwner* owner) { return SelectOnceAndReload(Mdi, owner); }
bool SelectEditMode(MachineKeyOwner* owner) { return SelectOnceAndReload(Edit, owner); }

bool SelectRapidJogMode(MachineKeyOwner* owner)
{
    // There is no test for the current mode, because a control already in Jog may still need its
    // rapid switch turned on.
    Select(Jog, owner);
    conSetRapid(1);
    return true;
}

bool SelectJogMode(MachineKeyOwner* owner)
{
    conSetRapid(0);
    Select(Jog, owner);
    return true;
}

bool SelectIncMode(MachineKeyOwner* owner)
{
    // Unlike SelectOnce, this leaves the rapid switch as it is.
    if (conSysModeCmp(Inc)) return false;
    Select(Inc, owner);
    return true;
}

}  // namespace panelframe
