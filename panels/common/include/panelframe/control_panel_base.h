#pragma once
// Base of a plug-in's operator panels (mode knob, switches, axis keys). The
// mode selections switch the controller's mode and tell the owning system
// window; the key and knob operations do nothing here, the panel fills them
// in (the external-key dispatcher of the system window calls them with the
// panel's codes). GUI thread only.
#include <panelframe/cnc_control.h>
#include <panelframe/dialog_scaler.h>
#include <panelframe/panel_dialog.h>

class CControlPanelBase : public CPanelDialog, public CCNCControl {
public:
    explicit CControlPanelBase(int templateId);

    // Mode selections: false, and nothing called, when the control is already
    // in the mode (except the two JOG selections, which always select).
    virtual bool SelectHandleMode();
    virtual bool SelectAutoMode();
    virtual bool SelectRefMode();
    virtual bool SelectRapidJogMode();  // JOG with the rapid switch on
    virtual bool SelectMdiMode();
    virtual bool SelectJogMode();  // JOG with the rapid switch off
    virtual bool SelectIncMode();  // leaves the rapid switch as it is
    virtual bool SelectEditMode();
    virtual bool SelectDncMode();

    virtual void OnEmergencyStopKey();
    virtual void OnPowerOffKey();
    virtual void OnPowerOnKey();
    virtual void OnHandleModeKey();
    virtual void OnAutoModeKey();
    virtual void OnRefModeKey();
    virtual void OnRapidKey();
    virtual void OnMdiModeKey();
    virtual void OnJogModeKey();
    virtual void OnIncModeKey();
    virtual void OnEditModeKey();
    virtual void OnSingleBlockKey();
    virtual void OnReservedKey73();
    virtual void OnDryRunKey();
    virtual void OnBlockSkipKey();
    virtual void OnOptionalStopKey();
    virtual void OnCoolantOnKey();
    virtual void OnCoolantOffKey();
    virtual void OnMstLockKey();
    virtual void OnZAxisLockKey();
    virtual void OnMachineLockKey();
    virtual void OnReservedKey82();
    virtual void OnStepKey1();  // x1
    virtual void OnStepKey2();  // x10
    virtual void OnStepKey3();  // x100
    virtual void OnStepKey4();  // x1000
    virtual void OnSpindleOverrideUpKey();
    virtual void OnSpindleOverrideDownKey();
    virtual void OnSpindleOverride100Key();
    // Knobs: *position is the knob's position.
    virtual void OnModeKnob(unsigned char* position);
    virtual void OnRapidOverrideKnob(unsigned char* position);
    virtual void OnAxisKnob(unsigned char* position);
    virtual void OnFeedOverrideKnob(unsigned char* position);
    virtual void OnSpindleOverrideKnob(unsigned char* position);

    int GetTemplateId() const { return m_templateId; }

protected:
    // Lays the panel's children out from its template at 96 DPI; a panel
    // makes its children first, in template order, then calls this.
    void OnInitDialog() override;

private:
    CDialogScaler m_scaler;
};
