#pragma once
// Base of a plug-in's system window (the imitated control's screen and
// keypad): the operations through which the exports, the external-key
// dispatcher and the operator panels reach it. Every operation does nothing
// here; the control's own window fills them in. GUI thread only, except
// PostExternalKey.
#include <panelframe/cnc_control.h>

#include <platform/msg.h>
#include <platform/wintypes.h>

#include <QWidget>

#include <string>

class CSystemBase : public QWidget, public CCNCControl {
public:
    explicit CSystemBase(int templateId);
    ~CSystemBase() override;
    CSystemBase(const CSystemBase&) = delete;
    CSystemBase& operator=(const CSystemBase&) = delete;

    // Makes the window a child of parent (a top-level window without one),
    // gives it its handle and lays it out from template templateId
    // (OnInitDialog). False when it was already created.
    virtual bool Create(int templateId, QWidget* parent);
    // A message before the host dispatches it; TRUE when handled.
    virtual BOOL PreTranslateMessage(platform::MSG* message);

    virtual void SetTemplateId(int* id);
    virtual int GetTemplateId() const;
    // The program editor, or null.
    virtual QWidget* GetProgramView();
    virtual bool IsProgramOpenForEdit();
    // The program open in the editor: its path and its name, whole.
    virtual void GetCurrentProgram(std::wstring& path, std::wstring& name);
    virtual void OnPowerOff();
    virtual void OnPowerOn();
    virtual void OnModeChanged(int* mode);
    virtual void ReloadProgramText();
    virtual void OnCycleStart();
    virtual void OnFeedHold();
    // A key of the external panel (sysVMC2PC): *keyCode a PanelKeyCode,
    // *state 1 pressed, 0 released, or a knob's position.
    virtual void OnExternalKey(unsigned char* raw, unsigned char* keyCode, unsigned char* extra,
                               unsigned char* state);
    virtual void GetScreenRect(int* left, int* top, int* right, int* bottom);

    // The window's handle once created, else null.
    HWND Handle() const { return m_handle; }

    // From any thread: queues the key for OnExternalKey on the window's
    // thread, with copies of the four bytes; never waits. False when the
    // window is gone.
    static bool PostExternalKey(HWND window, unsigned char raw, unsigned char keyCode, unsigned char extra,
                                unsigned char state);

protected:
    // Builds the children from the template; runs once, from Create.
    virtual void OnInitDialog();
    // Messages posted or sent to the window's handle.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

private:
    int m_templateId;
    HWND m_handle = nullptr;
};
