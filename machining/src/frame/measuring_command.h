#pragma once
// The command id (5011 to 5015) of the stock face being measured, -1 when
// none: set when measuring starts, reset when measuring or instant machining
// ends; the frame's face commands show it checked. Any thread.
int MeasuringCommand();
void SetMeasuringCommand(int commandId);
