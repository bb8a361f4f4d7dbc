/*
 * Builds the frame's menus and keeps each command id in its action's data. The fill functions add
 * the items; one recursive walk then lists the ids, connects the actions to a handler or applies
 * the shell's state. Connecting and applying reach only the items present at that moment, so a
 * menu has to be filled first.
 */
#include "frame/frame_menus.h"

#include "frame/command_ids.h"

#include <QAction>
#include <QMenu>

QAction* AddCommand(QMenu* menu, int id, const QString& text) {
    QAction* action = menu->addAction(text);
    action->setData(id);
    return action;
}

// Gives -1 for anything that is not a command: a separator has no data, so toInt fails, and an
// action that opens a submenu is excluded even if it carries data.
int CommandOf(const QAction* action) {
    bool ok = false;
    const int id = action->data().toInt(&ok);
    return ok && !action->menu() ? id : -1;
}

namespace {

// Visits depth first in menu order. A submenu's own action is not visited, only the commands
// inside it.
template <typename Visit>
void ForEachCommand(const QMenu* menu, const Visit& visit) {
    for (QAction* action : menu->actions()) {
        if (QMenu* submenu = action->menu()) ForEachCommand(submenu, visit);
        else if (CommandOf(action) >= 0) visit(action);
    }
}

}  // namespace

std::vector<int> CommandsIn(const QMenu* menu) {
    std::vector<int> ids;
    ForEachCommand(menu, [&ids](QAction* action) { ids.push_back(CommandOf(action)); });
    return ids;
}

void ConnectCommands(QMenu* menu, const std::function<void(int)>& onCommand) {
    ForEachCommand(menu, [&onCommand](QAction* action) {
        const int id = CommandOf(action);
        // The lambda takes copies of onCommand and id, since the caller's function may be gone
        // when the item is chosen. With the action as context, the connection ends with it.
        // Connecting the same menu twice would run the handler twice per choice.
        QObject::connect(action, &QAction::triggered, action, [onCommand, id] { onCommand(id); });
    });
}

void ApplyCommandState(QAction* action, const ShellState& state) {
    const int id = CommandOf(action);
    if (id < 0) return;
    const CommandState command = CommandStateOf(id, state);
    action->setEnabled(command.enabled);
    // QAction has a single checked flag, so check and radio marks both become a checked item. An
    // unmarked item is made uncheckable and shows no empty box.
    const bool marked = command.checked || command.radio;
    action->setCheckable(marked);
    action->setChecked(marked);
}

void ApplyCommandStates(QMenu* menu, const ShellState& state) {
    ForEachCommand(menu, [&state](QAction* action) { ApplyCommandState(action, state); });
}

namespace {

struct Item {
    int id;
    const wchar_t* key;
};

void AddItems(QMenu* menu, std::initializer_list<Item> items, const TextOf& textOf) {
    for (const Item& item : items) AddCommand(menu, item.id, textOf(item.key));
}

}  // namespace

// The faces go into a submenu, the instant-machining commands directly into menu. The face ids run
// on from kMeasureTop, so left is 5012 and front 5014; CommandStateOf relies on the run being
// unbroken up to kMeasureBack.
void FillMeasuringMenu(QMenu* menu, bool extraItems, const TextOf& textOf) {
    QMenu* faces = menu->addMenu(textOf(L"DLL_MEASURE_SEL"));
    AddItems(faces,
             {{cmd::kMeasureTop, L"DLL_MEASURE_TOP"},
              {cmd::kMeasureTop + 1, L"DLL_MEASURE_LEFT"},
              {cmd::kMeasureTop + 2, L"DLL_MEASURE_RIGHT"},
              {cmd::kMeasureTop + 3, L"DLL_MEASURE_FRONT"},
              {cmd::kMeasureBack, L"DLL_MEASURE_BACK"}},
             textOf);
    // Cancelling a point, removing points and quitting are added to the faces submenu only on
    // request, behind a separator.
    if (extraItems) {
        faces->addSeparator();
        AddItems(faces,
                 {{cmd::kMeasureCancelPoint, L"DLL_MEASURE_CANCEL"},
                  {cmd::kMeasureRemovePoints, L"DLL_MEASURE_REMOVEPOINTS"},
                  {cmd::kQuitMeasure, L"ID_QUITMEASURE"}},
                 textOf);
    }
    AddItems(menu,
             {{cmd::kInstantMachining, L"ID_INSTANTMACHINING"},
              {cmd::kExportReport, L"ID_EXPORTREPORT"},
              {cmd::kQuitInstant, L"ID_QUITCALCULATE"}},
             textOf);
}

void FillFileMenu(QMenu* menu, const TextOf& textOf) {
    AddItems(menu,
             {{cmd::kImportProgram, L"APP_IMPORT_CNC"},
              {cmd::kExportProgram, L"APP_EXPORT_CNC"},
              {cmd::kSaveStock, L"APP_SAVEWP"},
              {cmd::kLoadStock, L"APP_READWP"},
              {cmd::kSaveTools, L"APP_SAVETOOL"},
              {cmd::kLoadTools, L"APP_READTOOL"}},
             textOf);
}

void FillOptionsMenu(QMenu* menu, const TextOf& textOf) { AddItems(menu, {{cmd::kOptions, L"IDS_OPTION_WND"}}, textOf); }

void FillViewsMenu(QMenu* menu, const TextOf& textOf) {
    AddItems(menu,
             {{cmd::kShowPanel, L"ID_VIEW_PANEL"},
              {cmd::kDualMonitor, L"ID_VIEW_DUALMONITOR"},
              {cmd::kWatchVariables, L"DLL_DISPLAY_VAR_WND"}},
             textOf);
}

void FillSettingsMenu(QMenu* menu, const TextOf& textOf) {
    AddItems(menu, {{cmd::kStockOptions, L"ID_WP_OPTION"}, {cmd::kClampOptions, L"ID_CLAMP_OPTION"}}, textOf);
}

void FillUpdateMenu(QMenu* menu, const TextOf& textOf) {
    AddItems(menu, {{cmd::kCheckForUpdate, L"IDS_CHECK_FOR_UPDATE"}}, textOf);
}

void FillSceneContextMenu(QMenu* menu, const SceneMenuState& scene, const TextOf& textOf) {
    AddItems(menu, {{cmd::kRemovePickedTool, L"APP_MENU_REMOVETL"}, {cmd::kRemoveAllTools, L"APP_MENU_REMOVEALLTL"}},
             textOf);
    menu->addSeparator();
    AddItems(menu,
             {{cmd::kViewFront, L"APP_MENU_XOZ"}, {cmd::kViewSide, L"APP_MENU_YOZ"}, {cmd::kViewTop, L"APP_MENU_XOY"}},
             textOf);
    menu->addSeparator();
    // The label names what choosing the item will do, not the present state: a visible body gives
    // the "hide" text. The id is the same either way, so the handler has to look up the state
    // itself. The door item below works alike.
    AddCommand(menu, cmd::kShowHideBody, textOf(scene.bodyShown ? L"APP_MENU_HIDE" : L"APP_MENU_SHOW"));
    menu->addSeparator();
    AddCommand(menu, cmd::kLocate, textOf(L"APP_MENU_LOCATION"));
    AddCommand(menu, cmd::kDoor, textOf(scene.doorClosed ? L"APP_MENU_DOOROPEN" : L"APP_MENU_DOORCLOSE"));
    menu->addSeparator();
    AddCommand(menu, cmd::kWatchVariables, textOf(L"DLL_DISPLAY_VAR_WND"));
}
