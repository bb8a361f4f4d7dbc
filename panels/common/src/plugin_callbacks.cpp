#include <panelframe/plugin_callbacks.h>

#include <panelframe/panel_lamps.h>

namespace panelframe {
namespace {

CoolantCallback g_coolant = nullptr;

}  // namespace

// One lamp callback per plug-in: the one the machine keys' lamp echoes send through.
void SetLampCallback(PanelLampCallback callback) { SetPanelLampCallback(callback); }
PanelLampCallback LampCallback() { return GetPanelLampCallback(); }
void SetCoolantCallback(CoolantCallback callback) { g_coolant = callback; }
CoolantCallback CoolantNotifier() { return g_coolant; }

}  // namespace panelframe
