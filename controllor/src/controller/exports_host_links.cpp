// The con exports of the host links and posted texts.
#include "controller/exports/controller_instance.h"
#include "controller/host_links.h"
#include "controller/machine_controllor.h"
#include "controller/posted_string_pool.h"

#include <controllor/messages.h>

extern "C" {

// The window is stored before the refresh, because system messages go to whichever window is
// registered at that moment.
void conSetSystemHwnd(HWND window)
{
    HostLinks().systemWindow = window;
    // The new window starts with every display filled.
    if (CMachineControllor* controller = ControllerInstance())
        controller->RefreshDisplays();
}

void conSetControlHwnd(HWND window)
{
    HostLinks().controlWindow = window;
}

HWND conGetSysHwnd()
{
    return HostLinks().systemWindow;
}

// Keeps the address of the host's handle, not the handle itself, so that variable must stay valid
// while it is registered.
void conSetMutex(EngineMutexHandle* mutex)
{
    HostLinks().engineMutex = mutex;
}

void conSetCallBackRedraw(RedrawCallback callback)
{
    HostLinks().redraw = callback;
}

// Null switches the sound callback off again; the other callbacks that HOSTLINKS calls work the
// same way.
void conSetCallBackSoundCtrl(SoundCtrlCallback callback)
{
    HostLinks().soundCtrl = callback;
}

void conSetCallBackSoundVol(SoundVolCallback callback)
{
    HostLinks().soundVol = callback;
}

void conSetCallBackCoolant(CoolantCallback callback)
{
    HostLinks().coolant = callback;
}

void conSetCallBackChips(ChipsCallback callback)
{
    HostLinks().chips = callback;
}

void conSetCallBackMSDirection(MSDirectionCallback callback)
{
    HostLinks().msDirection = callback;
}

// The pool releases the text, so the caller must not also free it by its own means.
void conFree(wchar_t* text)
{
    PostedStringPool().Free(text);
}

// Blocks until the system window has answered, so the caller must not hold the engine mutex.
// Without a window it returns 0 at once.
LRESULT conSystemReady()
{
    return HostLinks().SendToSystem(WM_CON_SYSTEM_READY, 0, 0);
}

}  // extern "C"
