#include <panelframe/plugin_callbacks.h>

namespace panelframe {
namespace {

PanelLampCallback g_lamp = nullptr;
CoolantCallback g_coolant = nullptr;

}  // namespace

void SetLampCallback(PanelLampCallback callback) { g_lamp = callback; }
PanelLampCallback LampCallback() { return g_lamp; }
void SetCoolantCallback(CoolantCallback callback) { g_coolant = callback; }
CoolantCallback CoolantNotifier() { return g_coolant; }

}  // namespace panelframe
