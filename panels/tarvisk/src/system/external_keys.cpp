// The external key panel's codes: keypad keys and typed digits on this
// window, machine keys on the operator panel (nothing while there is none).
#include "system/tarvisk_sys.h"

#include "keypad/external_codes.h"
#include "panel/tarvisk_ctrl.h"
#include "plugin/tarvisk_app.h"

#include <controllor/con.h>

using tarvisk::keypad::ExternalCodeAction;

namespace {

constexpr unsigned char kPressed = 1;

}  // namespace

// Looks the code up, filters it by key state, then sends it down the same routes as keypad and
// typed keys, or calls the panel method the lookup returned. The first and third arguments are not
// used.
void CTarviskSys::OnExternalKey(unsigned char*, unsigned char* keyCode, unsigned char*, unsigned char* state)
{
    if (keyCode == nullptr || state == nullptr) return;
    const ExternalCodeAction action = tarvisk::keypad::ExternalCodeOf(*keyCode);
    // Without readsState an action runs only on state 1, so any other value does nothing; with it,
    // the action runs whatever the state.
    if (!action.readsState && *state != kPressed) return;
    CControlPanelBase* panel = CTarviskApp::Instance().operatorPanel.get();
    switch (action.kind) {
    case ExternalCodeAction::Key: PressKey(action.value); break;
    case ExternalCodeAction::Character: OnKeyChar(static_cast<wchar_t>(action.value)); break;
    case ExternalCodeAction::Reset: conOnReset(); break;
    case ExternalCodeAction::PanelKey:
        if (panel != nullptr) (panel->*action.panelKey)();
        break;
    case ExternalCodeAction::PanelKnob:
        if (panel != nullptr) (panel->*action.panelKnob)(state);
        break;
    case ExternalCodeAction::MachineKey:
        // machineKey belongs to CCNCControl, so the panel must be one: static_cast does not check.
        if (panel != nullptr) (static_cast<CCNCControl*>(panel)->*action.machineKey)();
        break;
    case ExternalCodeAction::MachineState:
        if (panel != nullptr) (static_cast<CCNCControl*>(panel)->*action.machineState)(state);
        break;
    case ExternalCodeAction::None: break;
    }
}
