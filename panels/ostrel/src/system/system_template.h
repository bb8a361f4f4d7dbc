#pragma once
// The system window's dialog template (130): the keypad keys and the soft
// keys, in dialog units.

// Registers the template once; later calls do nothing.
void RegisterSystemTemplate();
