/*
 * Turns the wait for a run's replay into a message loop on the calling thread; the watcher sees
 * each message, the last one included, before the loop is told to quit.
 */
#include "controller/run/headless_run_dialog_host.h"

#include <lomdrak/Lomdrak.h>
#include <platform/message.h>

void HeadlessRunDialogHost::ShowLoading(const std::function<void(HWND dialog)>& startRun,
                                        const std::function<void()>& stop)
{
    platform::MessageLoop loop;
    HWND window = platform::registerWindow(loop, [&](UINT msg, WPARAM, LPARAM) -> LRESULT {
        if (watcher_)
            watcher_(msg, stop);
        if (msg == WM_CODE_AUTORUN_BEGIN)
            loop.quit();
        return 0;
    });
    startRun(window);
    loop.run();
    // The handler refers to the local loop and to stop, so it is unregistered before this call
    // returns.
    platform::unregisterWindow(window);
}
