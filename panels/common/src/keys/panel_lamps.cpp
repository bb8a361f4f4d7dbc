/*
 * Holds the single lamp callback of the program and passes lamp changes to it, dropping them while
 * none is set.
 */
#include <panelframe/panel_lamps.h>

namespace panelframe {
namespace {

PanelLampCallback g_lampCallback = nullptr;

}  // namespace

void SetPanelLampCallback(PanelLampCallback callback) { g_lampCallback = callback; }

PanelLampCallback GetPanelLampCallback() { return g_lampCallback; }

void SendPanelLamp(PanelKeyCode code, bool lit)
{
    if (!g_lampCallback) return;
    // The bytes live on the stack, so the pointers are valid only during the call.
    unsigned char bytes[4] = {code, 0, 0, static_cast<unsigned char>(lit ? 1 : 0)};
    g_lampCallback(&bytes[0], &bytes[1], &bytes[2], &bytes[3]);
}

}  // namespace panelframe
