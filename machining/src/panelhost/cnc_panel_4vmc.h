#pragma once
// CCNCPanel4VMC: the borderless black window that holds the plug-in's
// windows on the second screen while the serial key panel drives the
// control. It has no controls of its own; Enter and Escape leave it open.
// Its handle is the plug-in windows' parent.
#include <platform/wintypes.h>

#include <QDialog>
#include <QList>
#include <QRect>

class CCNCPanel4VMC : public QDialog {
public:
    // A window of its own (parent: the pane), placed over area and shown.
    CCNCPanel4VMC(QWidget* parent, const QRect& area);
    ~CCNCPanel4VMC() override;

    HWND Handle() const { return handle_; }

    void accept() override {}
    void reject() override {}

private:
    HWND handle_ = nullptr;
};

// The rectangle of the last screen that is not the primary one; empty with
// a single screen.
QRect SecondMonitorRect(const QList<QRect>& screens, int primaryIndex);
// The same over the screens there are now.
QRect CurrentSecondMonitorRect();
