#pragma once
// CWelmarcPage: a page dialog of the Welmarc screen, created hidden in the
// screen area by the system window and shown one at a time. It keeps a
// pointer back to the system window, through which it reaches the fonts,
// the input line and the other pages.
#include <panelframe/gdi.h>
#include <panelframe/panel_dialog.h>

#include <QPalette>

class WelmarcSystem;

class CWelmarcPage : public CPanelDialog {
public:
    using CPanelDialog::CPanelDialog;

    void SetOwner(WelmarcSystem* owner) { m_owner = owner; }
    WelmarcSystem* Owner() const { return m_owner; }
    // The page's own background colour, under all its children.
    void FillBackground(COLORREF colour)
    {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, panelframe::ToQColor(colour));
        setPalette(palette);
        setAutoFillBackground(true);
    }

private:
    WelmarcSystem* m_owner = nullptr;
};
