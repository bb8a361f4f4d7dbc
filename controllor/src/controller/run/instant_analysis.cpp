// Instant mode: a whole program replayed without motion, its machining time
// estimated. The replay runs on the caller's thread; each instruction takes
// the engine mutex on its own, so the 3D view is drawn between two, and a box
// an instruction raises is shown after its lock is released.
#include "controller/engine_lock.h"
#include "controller/language_text.h"
#include "controller/machine_controllor.h"
#include "controller/system_controller.h"

#include <lomdrak/Lomdrak.h>
#include <platform/notifier.h>
#include <platform/paths.h>

#include <filesystem>
#include <string>
#include <system_error>

void CMachineControllor::InstantAnalysis(std::wstring_view programFile, std::wstring_view programName)
{
    // Without instant mode the replay would move the machine on this thread.
    if (!instantMode_)
        return;
    if (interpolation_.IsHeld())
        Reset();
    else if (IsWorkerThreadRunning(kThreadAutoRun))
        StopCycle();
    // The ended run leaves the interpreter before this replay enters it.
    if (IsWorkerThreadRunning(kThreadAutoRun))
        threads_[kThreadAutoRun]->Close();
    const std::wstring path(programFile);
    std::error_code error;
    if (!std::filesystem::is_regular_file(platform::nativePath(path), error)) {
        if (CSystemController* system = conSysGetSysController())
            system->ShowNotExist(path);
        return;
    }
    int slot = 1;
    bool keepPath = true;  // subprograms are looked up beside the program
    Code_CreateBuffer(&slot, path.c_str(), nullptr, &keepPath);
    lastMoveTarget_ = VECTOR3D(0.0, 0.0, 0.0);
    ParseAndBuildPath(1, 0, 0.0, 0.0, 0.0);
    {
        EngineLock lock;
        runClock_.ClearEstimate();
        interpolation_.SetInstantRun(1);
        interpolation_.SetRunning(1);
    }
    Code_AutoRun();
    EngineLock lock;
    interpolation_.SetInstantRun(0);
    interpolation_.SetRunning(0);
    const std::wstring name(programName);
    const TimeReportLabels labels{LoadLanString(L"DLL_TIMEREPORT_PROGRAM"), LoadLanString(L"DLL_TIMEREPORT_TIME"),
                                  LoadLanString(L"DLL_TIMEREPORT_FEED")};
    runClock_.MakeTimeReport(name.c_str(), state_.FeedOverride(), labels);
}

bool CMachineControllor::ExecuteInstantStep(int n, int line, int reserved, int type, const InstructionValues& values,
                                            double feed)
{
    bool result = false;
    {
        EngineLock lock;
        instantStepLocked_ = true;
        result = ExecuteInstruction(n, line, reserved, type, values, feed);
        instantStepLocked_ = false;
    }
    for (const std::wstring& text : heldBoxes_)
        platform::messageBox(text);
    heldBoxes_.clear();
    return result;
}

void CMachineControllor::ShowRunBox(const std::wstring& text)
{
    if (instantStepLocked_)
        heldBoxes_.push_back(text);
    else
        platform::messageBox(text);
}
