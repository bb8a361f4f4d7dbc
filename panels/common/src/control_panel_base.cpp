#include <panelframe/control_panel_base.h>

#include <panelframe/system_base.h>

#include <controllor/con.h>

namespace {

// The controller's mode numbers.
constexpr int kModeEdit = 0;
constexpr int kModeMdi = 1;
constexpr int kModeMem = 2;
constexpr int kModeDnc = 3;
constexpr int kModeInc = 4;
constexpr int kModeRef = 5;
constexpr int kModeJog = 6;
constexpr int kModeHandle = 7;

}  // namespace

CControlPanelBase::CControlPanelBase(int templateId) : CPanelDialog(templateId) {}

void CControlPanelBase::TellOwnerMode(int mode)
{
    if (m_owner != nullptr)
        m_owner->OnModeChanged(&mode);
}

bool CControlPanelBase::SelectModeOnce(int mode)
{
    if (conSysModeCmp(mode))
        return false;
    conSysModeSelect(mode);
    TellOwnerMode(mode);
    return true;
}

bool CControlPanelBase::SelectModeWithoutRapid(int mode)
{
    if (!SelectModeOnce(mode))
        return false;
    conSetRapid(0);
    return true;
}

bool CControlPanelBase::SelectHandleMode()
{
    return SelectModeWithoutRapid(kModeHandle);
}

bool CControlPanelBase::SelectAutoMode()
{
    return SelectModeWithoutRapid(kModeMem);
}

bool CControlPanelBase::SelectRefMode()
{
    return SelectModeWithoutRapid(kModeRef);
}

bool CControlPanelBase::SelectRapidJogMode()
{
    conSysModeSelect(kModeJog);
    TellOwnerMode(kModeJog);
    conSetRapid(1);
    return true;
}

bool CControlPanelBase::SelectMdiMode()
{
    if (!SelectModeWithoutRapid(kModeMdi))
        return false;
    if (m_owner != nullptr)
        m_owner->ReloadProgramText();
    return true;
}

bool CControlPanelBase::SelectJogMode()
{
    conSetRapid(0);
    conSysModeSelect(kModeJog);
    TellOwnerMode(kModeJog);
    return true;
}

bool CControlPanelBase::SelectIncMode()
{
    return SelectModeOnce(kModeInc);
}

bool CControlPanelBase::SelectEditMode()
{
    if (!SelectModeWithoutRapid(kModeEdit))
        return false;
    if (m_owner != nullptr)
        m_owner->ReloadProgramText();
    return true;
}

bool CControlPanelBase::SelectDncMode()
{
    return SelectModeWithoutRapid(kModeDnc);
}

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
void CControlPanelBase::OnModeKnob(unsigned char*) {}
void CControlPanelBase::OnRapidOverrideKnob(unsigned char*) {}
void CControlPanelBase::OnAxisKnob(unsigned char*) {}
void CControlPanelBase::OnFeedOverrideKnob(unsigned char*) {}
void CControlPanelBase::OnSpindleOverrideKnob(unsigned char*) {}
