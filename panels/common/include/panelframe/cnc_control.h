#pragma once
// CCNCControl: the machine keys every window of a panel plug-in shares (jog,
// spindle, cycle start, feed hold, program protect, turret) turned into
// controller calls, and the lamps of the external key panel. The second base
// of the system window and operator panel bases; the external-key
// dispatcher presses the same keys through it.
//
// A key argument points to one byte: 1 pressed, anything else released; a
// null key does nothing. The operations check nothing but the power where
// stated: the controller refuses what is not allowed. UI thread only.
#include <panelframe/machine_key_owner.h>
#include <panelframe/panel_codes.h>

class CCNCControl {
public:
    CCNCControl() = default;
    virtual ~CCNCControl() = default;
    CCNCControl(const CCNCControl&) = delete;
    CCNCControl& operator=(const CCNCControl&) = delete;

    // The key switch: the program protection follows its position.
    virtual void OnProgramProtectKey(unsigned char* key);
    // Jog of the selected axis, with lamps 90 / 91.
    virtual void OnJogPlusKey(unsigned char* key);
    virtual void OnJogMinusKey(unsigned char* key);
    // Jog of one axis, no lamps.
    virtual void OnJogXPlusKey(unsigned char* key);
    virtual void OnJogXMinusKey(unsigned char* key);
    virtual void OnJogYPlusKey(unsigned char* key);
    virtual void OnJogYMinusKey(unsigned char* key);
    virtual void OnJogZPlusKey(unsigned char* key);
    virtual void OnJogZMinusKey(unsigned char* key);
    // direction: 0 stop, 1 clockwise, 2 counter-clockwise.
    virtual void OnSpindleKey(unsigned char* direction);
    // Pressed: the owner's cycle start. Released: nothing (a panel that
    // sends every press with a release would stop the cycle just started).
    virtual void OnCycleStartKey(unsigned char* key);
    // The owner's feed hold; the key state is not read.
    virtual void OnFeedHoldKey(unsigned char* key);
    virtual bool IsPowerOn();
    // Only while powered.
    virtual void OnSpindleCWKey();
    virtual void OnSpindleStopKey();
    virtual void OnSpindleCCWKey();
    virtual void OnTurretCWKey();
    virtual void OnTurretCCWKey();

    // ---- Lamps (nothing without a lamp callback) ----
    // 92 lit for state 1, 93 for 0, 94 for 2; all three sent, lit or dark.
    void EchoSpindleLamps(unsigned char* spindleState);
    // 105 + axis (X, Y, Z) with state; another axis sends nothing.
    void EchoReferenceLamp(unsigned char* axis, unsigned char* state);
    // A switch lamp with the switch's state read from the controller; for the
    // coolant codes 77 and 78 the pair (77 while on, 78 while off). Codes
    // that are no switch send nothing.
    void EchoToggleLamp(unsigned char* code);
    // 114 or 115 with state; other codes send nothing.
    void EchoAlarmLamp(unsigned char* code, unsigned char* state);
    // The selected key's lamp of its group lit and the group's others dark:
    // every lamp of the group is sent, in the order of ModeLampCodes() /
    // StepLampCodes(). A code outside the group (EDIT) darkens them all.
    void EchoModeLamps(const unsigned char* code);
    void EchoStepLamps(const unsigned char* code);

    // The plug-in's system window, set on operator panels; null elsewhere.
    void SetOwner(MachineKeyOwner* owner) { owner_ = owner; }
    MachineKeyOwner* GetOwner() const { return owner_; }

    // Lamp codes of the mode keys (AUTO, MDI, handwheel, INC, REF, JOG) and
    // step keys (x1 ... x1000), for panels that light the selected one.
    const unsigned char* ModeLampCodes() const { return modeLampCodes_; }
    const unsigned char* StepLampCodes() const { return stepLampCodes_; }

private:
    void Travel(unsigned char* key, unsigned char axis, unsigned char direction);

    unsigned char modeLampCodes_[6] = {panel_key::AutoMode,  panel_key::MdiMode, panel_key::HandleMode,
                                       panel_key::IncMode,   panel_key::RefMode, panel_key::JogMode};
    unsigned char stepLampCodes_[4] = {95, 96, 97, 98};
    MachineKeyOwner* owner_ = nullptr;
};
