#pragma once
// What the machine keys and the mode selections of an operator panel ask of
// the plug-in's system window, the panel's owner. The system window base
// implements it; a panel without owner (null) skips these calls.

class MachineKeyOwner {
public:
    // After every mode selection, with the controller's mode number.
    virtual void OnModeChanged(int* mode) = 0;
    // After selecting MDI or EDIT.
    virtual void ReloadProgramText() = 0;
    // The cycle-start and feed-hold keys.
    virtual void OnCycleStart() = 0;
    virtual void OnFeedHold() = 0;
    // The power keys of an operator panel: the owner powers the control up
    // or down (and shows its screen or hides it). Nothing by default.
    virtual void OnPowerOn() {}
    virtual void OnPowerOff() {}

protected:
    ~MachineKeyOwner() = default;
};
