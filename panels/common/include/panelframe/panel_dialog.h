#pragma once
// The dialog every window of a panel plug-in is (system window, operator
// panels, screen pages): created as a modeless child of a host window from
// its template, with a window handle through which messages reach it on the
// GUI thread. The template's controls are built by OnInitDialog.
#include <platform/msg.h>
#include <platform/wintypes.h>

#include <QWidget>

class CPanelDialog : public QWidget {
public:
    explicit CPanelDialog(int templateId);
    ~CPanelDialog() override;
    CPanelDialog(const CPanelDialog&) = delete;
    CPanelDialog& operator=(const CPanelDialog&) = delete;

    // Makes the window a child of parent (a top-level window without one),
    // gives it its handle and builds it from template templateId. False when
    // it was already created.
    virtual bool Create(int templateId, QWidget* parent);
    // A message before the host dispatches it; TRUE when handled.
    virtual BOOL PreTranslateMessage(platform::MSG* message);

    // The window's handle once created, else null.
    HWND Handle() const { return m_handle; }

protected:
    // Builds the children from the template; runs once, from Create.
    virtual void OnInitDialog();
    // Messages posted or sent to the window's handle.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    int m_templateId;

private:
    HWND m_handle = nullptr;
};
