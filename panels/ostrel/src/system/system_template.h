#pragma once
// The system window's dialog template (130): keypad keys, soft keys and the
// four screen strips, in dialog units.
namespace panelframe {
struct DialogTemplate;
}

// Registers the template once; later calls do nothing.
void RegisterSystemTemplate();
