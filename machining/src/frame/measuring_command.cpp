/*
 * Holds one process-wide command id, atomic for any thread, -1 for none.
 */
#include "frame/measuring_command.h"

#include <atomic>

namespace {
std::atomic<int> g_measuringCommand{-1};
}

int MeasuringCommand() { return g_measuringCommand.load(); }
void SetMeasuringCommand(int commandId) { g_measuringCommand.store(commandId); }
