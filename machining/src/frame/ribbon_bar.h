#pragma once
// CMFCRibbonBarEx: the main window's command bar, set as the window's menu
// widget so that it can never be docked or moved and shows no context menu.
// One tab ("File") over a row of tool buttons: the application button (Exit),
// the seven menu buttons (measuring and update as split buttons) and help.
// Every item carries its command id and goes to the one command handler;
// menus take their states from the state provider when they open, the bar's
// own buttons on an idle timer.
#include "frame/frame_menus.h"

#include <QWidget>

#include <array>
#include <functional>

class QMenu;
class QTimer;
class QToolButton;

enum class RibbonMenu { Application, Measuring, File, Options, Views, Plugin, Settings, Update, Count };

class CMFCRibbonBarEx : public QWidget {
public:
    // iconFolder: the program's icon folder with the strips 140, 220, 221 and
    // the application button's picture 439.
    CMFCRibbonBarEx(const TextOf& textOf, const QString& iconFolder, std::function<void(int)> onCommand,
                    std::function<ShellState()> stateOf, QWidget* parent);

    // The panel host's plug-in menu, shown as it is (not copied, not owned);
    // its actions carry their command ids as data.
    void SetPluginMenu(QMenu* menu);
    QMenu* Menu(RibbonMenu which) const { return menus_[static_cast<int>(which)]; }
    QToolButton* Button(RibbonMenu which) const { return buttons_[static_cast<int>(which)]; }
    QToolButton* HelpButton() const { return help_; }
    // The bar's own buttons enabled for the current state.
    void ApplyStates();

private:
    QToolButton* AddMenuButton(RibbonMenu which, const QString& text, bool split);
    QMenu* NewMenu(RibbonMenu which);

    std::function<void(int)> onCommand_;
    std::function<ShellState()> stateOf_;
    std::array<QMenu*, static_cast<int>(RibbonMenu::Count)> menus_{};
    std::array<QToolButton*, static_cast<int>(RibbonMenu::Count)> buttons_{};
    QToolButton* help_ = nullptr;
    QWidget* row_ = nullptr;
    QTimer* idleTimer_ = nullptr;
};
