#pragma once
// The main frame's menus. Every item is a QAction whose data is its command
// id; the texts are language keys looked up through textOf. The menus are
// built anew where the frame needs them (the 3D context menu on each right
// click).
#include "frame/command_state.h"

#include <QString>

#include <functional>
#include <vector>

class QAction;
class QMenu;

using TextOf = std::function<QString(const wchar_t* key)>;

QAction* AddCommand(QMenu* menu, int id, const QString& text);
// The command id an action carries, -1 for none (separators, submenus).
int CommandOf(const QAction* action);
// Every command id of the menu and its submenus, in menu order.
std::vector<int> CommandsIn(const QMenu* menu);
// Every action with a command id in the menu and its submenus calls onCommand.
void ConnectCommands(QMenu* menu, const std::function<void(int)>& onCommand);
// Enables and marks the menu's items (and those of its submenus) for state.
void ApplyCommandStates(QMenu* menu, const ShellState& state);
void ApplyCommandState(QAction* action, const ShellState& state);

// The face submenu, then (with extraItems) cancel, remove points and leave
// measuring; then instant machining, the time report and leaving it.
void FillMeasuringMenu(QMenu* menu, bool extraItems, const TextOf& textOf);
void FillFileMenu(QMenu* menu, const TextOf& textOf);
void FillOptionsMenu(QMenu* menu, const TextOf& textOf);
void FillViewsMenu(QMenu* menu, const TextOf& textOf);
void FillSettingsMenu(QMenu* menu, const TextOf& textOf);
void FillUpdateMenu(QMenu* menu, const TextOf& textOf);

// What the 3D context menu's texts depend on.
struct SceneMenuState {
    bool bodyShown = true;
    bool doorClosed = true;
};
void FillSceneContextMenu(QMenu* menu, const SceneMenuState& scene, const TextOf& textOf);
