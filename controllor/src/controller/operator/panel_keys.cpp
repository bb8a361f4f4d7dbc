// The spindle, tool change and magazine keys, the mode keys, dry run and
// block skip.
#include "controller/engine_lock.h"
#include "controller/machine_controllor.h"

#include <controllor/machine_turret.h>
#include <lomdrak/Lomdrak.h>

namespace {

// The spindle, tool change and magazine keys work only when powered, out of
// emergency stop and not in MEM, where the program owns the machine.
bool HandKeysAllowed(const CControlState& state)
{
    return state.IsPowered() && !state.IsEStop() && state.GetMode() != kModeMem;
}

}  // namespace

void CMachineControllor::SpindleKey(unsigned char state)
{
    if (!HandKeysAllowed(state_) || state > kSpindleCounterClockwise)
        return;
    ChangeSpindleState(state);
}

void CMachineControllor::ChangeToolKey()
{
    if (!HandKeysAllowed(state_))
        return;
    magazineTurn_ = 0;
    unsigned char tool = 0;
    if (magazine_) {
        EngineLock lock;
        tool = magazine_->GetCurrentPocketToolNumber();
    }
    toolToChange_ = tool;
    StartWorkerThread(kThreadMagazine);
}

void CMachineControllor::MagazineKey(unsigned char turn)
{
    if (!HandKeysAllowed(state_))
        return;
    TurnMagazineOnePocket(turn);
}

void CMachineControllor::SelectMode(std::int32_t mode)
{
    state_.SetMode(mode);
    PostFeedDisplay();
    if (IsRunActive())
        StopCycle();
    switch (mode) {
    case kModeJog:
    case kModeMem:
    case kModeRef:
    case kModeInc:
    case kModeWheel:
        SyncAxesFromModel();
        break;
    case kModeEdit:
        // An axis alarm ended the run: the editor shows the program again.
        if (HasAxisAlarm())
            SendProgramText();
        break;
    default:
        break;
    }
}

unsigned char CMachineControllor::DryRunKey()
{
    const bool wasOn = state_.IsDryRun() != 0;
    const unsigned char now = state_.ToggleDryRun();
    // A dry run left the machine model behind the readouts: a real run must
    // not go on from there.
    if (wasOn && state_.IsDryRun() == 0 && IsRunActive())
        StopCycle();
    SyncAxesFromModel();
    return now;
}

unsigned char CMachineControllor::BlockSkipKey()
{
    const unsigned char now = state_.ToggleBlockSkip();
    bool skip = state_.IsBlockSkip() != 0;
    Code_Skip(&skip);
    return now;
}
