/*
 * Provides a frameless black window for the second screen and finds the rectangle to put it on.
 * The constructor binds a window handle to the dialog and the destructor releases it, so the
 * handle is valid for the window's lifetime.
 */
#include "panelhost/cnc_panel_4vmc.h"

#include <platform/qt/dialog_units.h>
#include <platform/qt/qt_dispatcher.h>

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

namespace {

// The window's size before it is placed, in dialog units.
constexpr int kWidthUnits = 316;
constexpr int kHeightUnits = 182;

}  // namespace

CCNCPanel4VMC::CCNCPanel4VMC(QWidget* parent, const QRect& area)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("CCNCPanel4VMC"));
    setModal(false);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
    resize(platform::qt::DialogUnits::forDialogFont().size(kWidthUnits, kHeightUnits));
    // The handler answers 0 to every message; the binding is there to give the plug-in's windows a
    // parent handle.
    handle_ = platform::qt::bindWindow(this, [](UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
    // An empty area, as with a single screen, leaves the window at the size set from dialog units.
    if (area.isValid()) setGeometry(area);
    show();
}

CCNCPanel4VMC::~CCNCPanel4VMC() { platform::qt::unbindWindow(this); }

// Searches from the end: of three screens with primary 0 it returns screen 2, and with primary 2
// it returns screen 1.
QRect SecondMonitorRect(const QList<QRect>& screens, int primaryIndex) {
    for (qsizetype i = screens.size() - 1; i >= 0; --i)
        if (i != primaryIndex) return screens[i];
    return {};
}

QRect CurrentSecondMonitorRect() {
    QList<QRect> screens;
    int primary = 0;
    const QList<QScreen*> all = QGuiApplication::screens();
    for (qsizetype i = 0; i < all.size(); ++i) {
        screens.append(all[i]->geometry());
        if (all[i] == QGuiApplication::primaryScreen()) primary = static_cast<int>(i);
    }
    return SecondMonitorRect(screens, primary);
}
