/*
 * Holds the one set of host links and guards each use of it. Exports store windows, callbacks and
 * the mutex address here, and controller code calls out through the methods, which load a link and
 * do nothing, or answer null or 0, when it is not set.
 */
#include "controller/host_links.h"

#include <platform/message.h>

HOSTLINKS& HostLinks()
{
    static HOSTLINKS links;
    return links;
}

void HOSTLINKS::CallSoundCtrl(unsigned char kind, unsigned char on) const
{
    // Loaded once into a local: testing and calling the field separately would let the host set it
    // to null in between. The other calls follow the same pattern.
    if (const auto callback = soundCtrl.load())
        callback(kind, on);
}

void HOSTLINKS::CallSoundVol(unsigned char kind, int volume) const
{
    if (const auto callback = soundVol.load())
        callback(kind, volume);
}

void HOSTLINKS::CallCoolant(unsigned char on) const
{
    if (const auto callback = coolant.load())
        callback(on);
}

void HOSTLINKS::CallChips(unsigned char on) const
{
    if (const auto callback = chips.load())
        callback(on);
}

void HOSTLINKS::CallMSDirection(unsigned char* state) const
{
    if (const auto callback = msDirection.load())
        callback(state);
}

void HOSTLINKS::PostToSystem(UINT msg, WPARAM wParam, LPARAM lParam) const
{
    if (const HWND window = systemWindow.load())
        platform::PostMessage(window, msg, wParam, lParam);
}

void HOSTLINKS::PostToControl(UINT msg, WPARAM wParam, LPARAM lParam) const
{
    if (const HWND window = controlWindow.load())
        platform::PostMessage(window, msg, wParam, lParam);
}

LRESULT HOSTLINKS::SendToSystem(UINT msg, WPARAM wParam, LPARAM lParam) const
{
    const HWND window = systemWindow.load();
    return window != nullptr ? platform::SendMessage(window, msg, wParam, lParam) : 0;
}

platform::RecursiveMutex* HOSTLINKS::EngineMutex() const
{
    // Read through the pointer each time: the host may create the mutex
    // after handing over its address.
    EngineMutexHandle* handle = engineMutex.load();
    // Null has two causes here: no address was handed over, or the host's handle is still empty.
    return handle != nullptr ? *handle : nullptr;
}

// Each field is cleared on its own, not all in one step, so another thread may briefly see some
// links gone and others still set.
void HOSTLINKS::Clear()
{
    systemWindow = nullptr;
    controlWindow = nullptr;
    engineMutex = nullptr;
    redraw = nullptr;
    soundCtrl = nullptr;
    soundVol = nullptr;
    coolant = nullptr;
    chips = nullptr;
    msDirection = nullptr;
}
