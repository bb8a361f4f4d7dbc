#pragma once
// Until the control panel plug-ins are hosted, the frame switches in the
// control system the default panel would: the Ostrel control, first variant,
// with its code rules. The interpreter then has the work offsets (part zero)
// of that control before the scene load asks for them.
class ControllerLink;

void SwitchInDefaultControlSystem(ControllerLink& controller);
