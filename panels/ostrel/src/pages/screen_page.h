#pragma once
// One page of the imitated screen: a child dialog of the system window that
// sits in the screen area and is shown one at a time. The system window hands
// the soft keys under the screen to the page that is shown; a page without an
// operation for a key ignores it.
#include <panelframe/panel_dialog.h>

class OstrelSystem;

// The page numbers the system window keys its function keys and alarms on.
enum ScreenPage : int { kPagePos = 0, kPageProgram = 1, kPageSystem = 2, kPageOffset = 3, kPageMessage = 4, kPageGraph = 5 };
constexpr int kScreenPageCount = 6;

class OstrelScreenPage : public CPanelDialog {
public:
    OstrelScreenPage(int templateId, ScreenPage page);

    ScreenPage Page() const { return m_page; }
    int TemplateId() const { return m_templateId; }
    void SetOwner(OstrelSystem* owner) { m_owner = owner; }
    OstrelSystem* Owner() const { return m_owner; }

    // The seven soft keys: previous, 1 - 5, next.
    virtual void OnReturnKey() {}
    virtual void OnSoftKey(int) {}
    virtual void OnNextKey() {}

    // Keys of the MDI keypad that reach the page shown; a page that has no
    // use for one leaves it empty.
    virtual void OnInputKey() {}
    virtual void OnPageUp() {}
    virtual void OnPageDown() {}
    virtual void OnCursorUp() {}
    virtual void OnCursorDown() {}
    virtual void OnCursorLeft() {}
    virtual void OnCursorRight() {}

private:
    ScreenPage m_page;
    OstrelSystem* m_owner = nullptr;
};
