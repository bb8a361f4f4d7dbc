// Cycle start, feed hold and cycle stop: the operator's hold on the
// automatic run.
#include "controller/engine_lock.h"
#include "controller/host_links.h"
#include "controller/language_text.h"
#include "controller/machine_controllor.h"
#include "controller/run/headless_run_dialog_host.h"
#include "controller/threads/quit_flag.h"

#include <controllor/messages.h>
#include <lomdrak/Lomdrak.h>
#include <platform/notifier.h>

#include <string>

namespace {

bool IsProgramMode(std::int32_t mode) { return mode == kModeMem || mode == kModeMdi; }

// The interpreter's buffer of the run: the MDI text in MDI, else the program.
int ActiveBuffer(std::int32_t mode) { return mode == kModeMdi ? 1 : 0; }

}  // namespace

void CMachineControllor::SetRunDialogHost(std::unique_ptr<RunDialogHost> host)
{
    dialogHost_ = host ? std::move(host) : std::make_unique<HeadlessRunDialogHost>();
}

int CMachineControllor::CycleStart()
{
    if (instantMode_) {
        platform::messageBox(LoadLanString(L"ID_QUITCALCULATE"));
        return 1;
    }
    if (IsWorkerThreadRunning(kThreadAutoRun)) {
        // A run exists: cycle start only resumes it, and not while the feed
        // override at 0 keeps it held.
        if (!interpolation_.IsHeld() || state_.IsAlarm(kAlarmFeedOverrideZero))
            return 1;
        ResumeHeldRun();
        return 0;
    }
    // An unbound or shut-down controller has no run thread that would end
    // the loading dialog.
    if (threads_.empty() || IsQuitFlagSet())
        return 1;
    if (!state_.IsPowered() || state_.IsEStop() || !IsProgramMode(state_.GetMode()) || HasAxisAlarm())
        return 1;
    if (IsDoorOpen()) {
        state_.SetAlarm(kAlarmCycleStartDoorOpen, true);
        return 1;
    }
    toolOffset_ = ToolLengthZOffset(toolLength_);
    state_.PostCycleState(1);
    interpolation_.SetCycle(1);
    interpolation_.SetRunning(1);
    {
        // The redraw thread advances the run clock under the same lock.
        EngineLock lock;
        runClock_.StartRun();
    }
    // Single block stops before each new line once a line has run: a new
    // run starts with none.
    lastLine_ = -1;
    dialogHost_->ShowLoading(
        [this](HWND dialog) {
            Code_SetHWnd(&dialog);
            StartWorkerThread(kThreadAutoRun);
        },
        [this] {
            Code_StopRunning();
            StopCycle();
        });
    // The dialog is gone; its window gets no more progress.
    HWND none = nullptr;
    Code_SetHWnd(&none);
    return 0;
}

void CMachineControllor::FeedHold()
{
    if (!state_.IsPowered() || !interpolation_.IsCycle() || !IsProgramMode(state_.GetMode()))
        return;
    state_.PostCycleState(0);
    interpolation_.Hold(0);
    HostLinks().CallSoundCtrl(kSoundFeedMotion, 0);
}

void CMachineControllor::StopCycle()
{
    {
        // The motion loop finishes its step first, then sees the run ended.
        EngineLock lock;
        state_.PostCycleState(0);
        interpolation_.Stop();
        state_.SetCoolant(0);
        HostLinks().CallSoundCtrl(kSoundFeedMotion, 0);
        ChangeSpindleState(kSpindleStopped);
        trace_.Clear();
    }
    // Sent with no lock held: the system window's thread may be waiting for
    // the engine mutex.
    int slot = ActiveBuffer(state_.GetMode());
    ProgramWordTable* table = Code_GetFormatedStr(&slot);
    const wchar_t* name = Code_GetNCName(&slot);
    const std::wstring nameCopy = name ? name : L"";
    HostLinks().SendToSystem(WM_CON_PROGRAM_TEXT, reinterpret_cast<WPARAM>(table),
                             reinterpret_cast<LPARAM>(nameCopy.c_str()));
}
