#pragma once
// The plug-in's lamp output to the external key panel: the callback the host
// hands in (sysPC2VMC). Each plug-in module holds its own; null (the
// default) sends nothing. UI thread only.
#include <panelframe/panel_codes.h>
#include <platform/wintypes.h>

namespace panelframe {

void SetPanelLampCallback(PanelLampCallback callback);
PanelLampCallback GetPanelLampCallback();

// Sends (code, 0, 0, lit ? 1 : 0) when a callback is set.
void SendPanelLamp(PanelKeyCode code, bool lit);

// A notification's small number as the byte a lamp echo reads; a value too
// large for it is no state the echo knows.
inline unsigned char EchoStateByte(WPARAM value)
{
    return value <= 0xFF ? static_cast<unsigned char>(value) : 0xFF;
}

}  // namespace panelframe
