#pragma once
// The library-wide quit flag: lowered when the controller is bound to a
// scene, raised by shut-down. Every loop of the worker threads reads it at
// the top of each pass and leaves at once when it is up.
void ClearQuitFlag();
void SetQuitFlag();
bool IsQuitFlagSet();
