#pragma once
// The host's callbacks as the plug-in keeps them (one set per plug-in
// library: panelframe is built into each). Set by the exports on the GUI
// thread; read there by the windows that light lamps or report coolant.
#include <panelframe/sysplugin.h>

namespace panelframe {

void SetLampCallback(PanelLampCallback callback);
PanelLampCallback LampCallback();
void SetCoolantCallback(CoolantCallback callback);
CoolantCallback CoolantNotifier();

}  // namespace panelframe
