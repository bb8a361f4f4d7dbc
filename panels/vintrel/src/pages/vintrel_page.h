#pragma once
// CVintrelPage: a page of the Vintrel screen, created hidden in the screen
// area and shown one at a time by the system window. The keypad, the soft
// keys and the controller's notifications reach a page through the virtual
// operations below; a page answers those that apply to it and leaves the
// others doing nothing.
#include <panelframe/panel_dialog.h>

#include <QFont>
#include <QString>

class CVintrelSYS;

namespace vintrel {

// The four position readouts the controller sends.
enum class PositionKind { Absolute, Relative, DistanceToGo, Machine };

}  // namespace vintrel

class CVintrelPage : public CPanelDialog {
public:
    explicit CVintrelPage(int templateId) : CPanelDialog(templateId) {}
    void SetOwner(CVintrelSYS* owner) { m_owner = owner; }
    CVintrelSYS* Owner() const { return m_owner; }
    int TemplateId() const { return m_templateId; }

    // Writes the page's five legends into the soft-key bar.
    virtual void SetSoftKeyLabels() {}
    // The IN key.
    virtual void OnInputKey() {}
    // Cursor keys (3003 up, 3002 down, 3005 left, 3004 right) and the page
    // keys (3000 up, 3001 down).
    virtual void OnCursorUp() {}
    virtual void OnCursorDown() {}
    virtual void OnCursorLeft() {}
    virtual void OnCursorRight() {}
    virtual void OnPageUp() {}
    virtual void OnPageDown() {}
    // Position texts ("%9.3lf") for axis 0 X, 1 Y, 2 Z while the page is
    // visible; the caller keeps and frees the text.
    virtual void ShowAbsolute(int /*axis*/, const QString& /*text*/) {}
    virtual void ShowRelative(int /*axis*/, const QString& /*text*/) {}
    virtual void ShowDistanceToGo(int /*axis*/, const QString& /*text*/) {}
    virtual void ShowMachine(int /*axis*/, const QString& /*text*/) {}

protected:
    // The owner's plug-in-wide 14-pixel Arial font; null without an owner.
    const QFont* PanelFont() const;
    // The page's background is answered black, as the screen is.
    void UseBlackBackground();

private:
    CVintrelSYS* m_owner = nullptr;
};
