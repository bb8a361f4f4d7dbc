#pragma once
// Base of a plug-in's system window (the imitated control's screen and
// keypad): the operations through which the exports, the external-key
// dispatcher and the operator panels reach it. Every operation does nothing
// here; the control's own window fills them in. GUI thread only, except
// PostExternalKey.
#include <panelframe/cnc_control.h>
#include <panelframe/machine_key_owner.h>
#include <panelframe/panel_dialog.h>

#include <platform/msg.h>
#include <platform/wintypes.h>

#include <string>

class CSystemBase : public CPanelDialog, public CCNCControl, public MachineKeyOwner {
public:
    explicit CSystemBase(int templateId);

    virtual void SetTemplateId(int* id);
    virtual int GetTemplateId() const;
    // The program editor, or null.
    virtual QWidget* GetProgramView();
    virtual bool IsProgramOpenForEdit();
    // The program open in the editor: its path and its name, whole.
    virtual void GetCurrentProgram(std::wstring& path, std::wstring& name);
    void OnPowerOff() override;
    void OnPowerOn() override;
    void OnModeChanged(int* mode) override;
    void ReloadProgramText() override;
    void OnCycleStart() override;
    void OnFeedHold() override;
    // A key of the external panel (sysVMC2PC): *keyCode a PanelKeyCode,
    // *state 1 pressed, 0 released, or a knob's position.
    virtual void OnExternalKey(unsigned char* raw, unsigned char* keyCode, unsigned char* extra,
                               unsigned char* state);
    virtual void GetScreenRect(int* left, int* top, int* right, int* bottom);

    // From any thread: queues the key for OnExternalKey on the window's
    // thread, with copies of the four bytes; never waits. False when the
    // window is gone.
    static bool PostExternalKey(HWND window, unsigned char raw, unsigned char keyCode, unsigned char extra,
                                unsigned char state);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
