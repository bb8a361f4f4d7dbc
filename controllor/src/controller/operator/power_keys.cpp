// Power, emergency stop and reset.
#include "controller/host_links.h"
#include "controller/machine_controllor.h"

void CMachineControllor::PowerOn(bool on)
{
    if (!on) {
        // PowerOff resets the switches and clears the alarms without notices;
        // its coolant-off goes to the panels and the host.
        state_.PowerOff();
        spindleState_ = kSpindleStopped;
        if (IsRunActive())
            StopCycle();
        return;
    }
    // Powered first: the alarms below are only raised while powered.
    state_.SetPowered(true);
    HostLinks().CallSoundCtrl(kSoundSpindle, 0);
    state_.SetAlarm(kAlarmEmergencyStop, state_.IsEStop() != 0);
    state_.SetAlarm(kAlarmReferenceNeeded, !AllReferenced());
    state_.SetAlarm(kAlarmDoorOpen, IsDoorOpen());
    state_.PostSpindleState(spindleState_);
}

unsigned char CMachineControllor::EmergencyStop()
{
    const unsigned char engaged = state_.ToggleEStop();
    if (engaged) {
        HostLinks().CallSoundCtrl(kSoundSpindle, 0);
        spindleState_ = kSpindleStopped;
        if (state_.IsPowered())
            state_.PostSpindleState(kSpindleStopped);
        manualStop_ = 1;
        StopCycle();
    }
    state_.SetAlarm(kAlarmEmergencyStop, engaged != 0);
    return engaged;
}

void CMachineControllor::Reset()
{
    for (int alarm = kAlarmTravelLimitFirst; alarm <= kAlarmTravelLimitLast; ++alarm)
        state_.SetAlarm(alarm, false);
    state_.SetAlarm(kAlarmFeedZero, false);
    state_.PostCurrentLine(0);
    state_.PostSequenceNumber(0);
    StopCycle();
    for (const auto& drive : drives_)
        drive->ResetAlarmCode();
}

bool CMachineControllor::IsRunActive() const
{
    return interpolation_.IsRunning() || interpolation_.IsHeld() || interpolation_.IsCycle();
}
