/*
 * Keeps one atomic flag that threads can set and read without a lock.
 */
#include "controller/threads/quit_flag.h"

#include <atomic>

namespace {
std::atomic<bool> quitFlag{false};
}

void ClearQuitFlag() { quitFlag = false; }
void SetQuitFlag() { quitFlag = true; }
bool IsQuitFlagSet() { return quitFlag; }
