/*
 * Supplies the behaviour that control panels have in common: laying out the dialog from its
 * template, and switching the operating mode on behalf of the panel's owner. The mode methods hand
 * GetOwner() to the panelframe function of the same name and return its result unchanged. The key
 * and knob handlers have empty bodies, so an event that ends up in one of them has no effect.
 */
#include <panelframe/control_panel_base.h>

#include <panelframe/mode_selection.h>

CControlPanelBase::CControlPanelBase(int templateId) : CPanelDialog(templateId) {}

// The layout uses a fixed 96 dpi rather than the screen's own value, so a 9-point template font
// comes out 12 pixels high on any display.
void CControlPanelBase::OnInitDialog() { m_scaler.Relayout(this, m_templateId, 96.0); }

// The panelframe:: prefix is required in these forwarders. Without it the name would resolve to
// the member itself, which takes no argument, and the call would not compile.
bool CControlPanelBase::SelectHandleMode() { return panelframe::SelectHandleMode(GetOwner()); }
bool CControlPanelBase::SelectAutoMode() { return panelframe::SelectAutoMode(GetOwner()); }
bool CControlPanelBase::SelectRefMode() { return panelframe::SelectRefMode(GetOwner()); }
bool CControlPanelBase::SelectRapidJogMode() { return panelframe::SelectRapidJogMode(GetOwner()); }
bool CControlPanelBase::SelectMdiMode() { return panelframe::SelectMdiMode(GetOwner()); }
bool CControlPanelBase::SelectJogMode() { return panelframe::SelectJogMode(GetOwner()); }
bool CControlPanelBase::SelectIncMode() { return panelframe::SelectIncMode(GetOwner()); }
bool CControlPanelBase::SelectEditMode() { return panelframe::SelectEditMode(GetOwner()); }
bool CControlPanelBase::SelectDncMode() { return panelframe::SelectDncMode(GetOwner()); }

void CControlPanelBase::OnEmergencyStopKey() {}
void CControlPanelBase::OnPowerOffKey() {}
void CControlPanelBase::OnPowerOnKey() {}
void CControlPanelBase::OnHandleModeKey() {}
void CControlPanelBase::OnAutoModeKey() {}
void CControlPanelBase::OnRefModeKey() {}
void CControlPanelBase::OnRapidKey() {}
void CControlPanelBase::OnMdiModeKey() {}
void CControlPanelBase::OnJogModeKey() {}
void CControlPanelBase::OnIncModeKey() {}
void CControlPanelBase::OnEditModeKey() {}
void CControlPanelBase::OnSingleBlockKey() {}
void CControlPanelBase::OnReservedKey73() {}
void CControlPanelBase::OnDryRunKey() {}
void CControlPanelBase::OnBlockSkipKey() {}
void CControlPanelBase::OnOptionalStopKey() {}
void CControlPanelBase::OnCoolantOnKey() {}
void CControlPanelBase::OnCoolantOffKey() {}
void CControlPanelBase::OnMstLockKey() {}
void CControlPanelBase::OnZAxisLockKey() {}
void CControlPanelBase::OnMachineLockKey() {}
void CControlPanelBase::OnReservedKey82() {}
void CControlPanelBase::OnStepKey1() {}
void CControlPanelBase::OnStepKey2() {}
void CControlPanelBase::OnStepKey3() {}
void CControlPanelBase::OnStepKey4() {}
void CControlPanelBase::OnSpindleOverrideUpKey() {}
void CControlPanelBase::OnSpindleOverrideDownKey() {}
void CControlPanelBase::OnSpindleOverride100Key() {}
// The knob handlers leave their pointer unread, so null is harmless at this level.
void CControlPanelBase::OnModeKnob(unsigned char*) {}
void CControlPanelBase::OnRapidOverrideKnob(unsigned char*) {}
void CControlPanelBase::OnAxisKnob(unsigned char*) {}
void CControlPanelBase::OnFeedOverrideKnob(unsigned char*) {}
void CControlPanelBase::OnSpindleOverrideKnob(unsigned char*) {}
