// What each instruction of the replay does to the machine: moves, work
// zeros, tool change, coolant, spindle, subprogram notices, program stops and
// ends, dwell and modal displays; with single block and MST lock applied.
#include "controller/engine_lock.h"
#include "controller/host_links.h"
#include "controller/language_text.h"
#include "controller/machine_controllor.h"
#include "controller/threads/quit_flag.h"

#include <controllor/machine_turret.h>
#include <controllor/messages.h>
#include <lomdrak/Lomdrak.h>
#include <platform/notifier.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

namespace {

enum InstructionKind : int {
    kRapid = 1,
    kLine = 2,
    kArcLast = 5,
    kChangeWcs = 6,
    kChangeG92 = 7,
    kChangeTool = 8,
    kCoolant = 9,
    kSpindleCw = 10,
    kSpindleCcw = 11,
    kSpindleStop = 12,
    kOpenSub = 13,
    kCloseSub = 14,
    kStopAuto = 15,
    kDwell = 16,
    kToolReady = 17,
    kLengthComp = 18,
    kAbsRel = 19,
    kScale = 21,
};

// Instructions MST lock skips: tool, coolant, spindle and subprogram calls.
constexpr int kMstFirst = kChangeTool;
constexpr int kMstLast = kCloseSub;

// The last line after a subprogram call: the next line always counts as new.
constexpr std::int32_t kLineAfterCall = -100;

// The interpreter's buffer slots: the program, and the MDI text.
int ActiveBufferSlot(std::int32_t mode) { return mode == kModeMdi ? 1 : 0; }

}  // namespace

bool CMachineControllor::IsRunAllowed() const
{
    if (!interpolation_.IsRunning())
        return false;
    return instantMode_ || !HasAxisAlarm();
}

bool CMachineControllor::ExecuteInstruction(int n, int line, int reserved, int type, const InstructionValues& v,
                                            double feed)
{
    if (interpolation_.IsInstantRun() && !instantStepLocked_)
        return ExecuteInstantStep(n, line, reserved, type, v, feed);
    const bool done = RunInstruction(n, line, type, v, feed);
    // A refusal stops the replay; the final instruction follows however it
    // stopped.
    if (!done && type != kStopAuto)
        runCutShort_ = true;
    return done;
}

bool CMachineControllor::RunInstruction(int n, int line, int type, const InstructionValues& v, double feed)
{
    if (!IsRunAllowed())
        return false;
    // Single block stops before every new line once a line has run, also
    // at the target of a backward jump; never right after a subprogram call
    // (last line -100).
    if (state_.IsSingleBlock() && lastLine_ >= 0 && line != lastLine_ && !instantMode_) {
        state_.SetSingleBlockStop(1);
        WaitForCycleStart();
        if (!IsRunAllowed())
            return false;
    }
    if (line != lastLine_) {
        state_.SetSingleBlockStop(0);
        if (!instantMode_) {
            state_.PostCurrentLine(line);
            state_.PostSequenceNumber(n);
        }
        lastLine_ = line;
    }
    if (state_.IsMstLock() && type >= kMstFirst && type <= kMstLast)
        return true;

    switch (type) {
    case kRapid:
        MoveTo(v[3], v[4], v[5], params_.rapidTraverse);
        break;
    case kLine:
    case kLine + 1:
    case kLine + 2:
    case kArcLast:
        MoveTo(v[3], v[4], v[5], feed);
        break;
    case kChangeWcs:
        state_.PostWorkCoord(static_cast<unsigned char>(static_cast<int>(v[6])));
        for (int axis = 0; axis < 3; ++axis)
            ShowWorkZero(axis, v[static_cast<std::size_t>(axis)]);
        break;
    case kChangeG92: {
        const double offset = ToolLengthZOffset(ProgrammedToolLength());
        state_.PostWorkCoord(static_cast<unsigned char>(static_cast<int>(v[6])));
        SetAxisWorkZero(0, v[3]);
        SetAxisWorkZero(1, v[4]);
        SetAxisWorkZero(2, v[5] - offset);
        break;
    }
    case kChangeTool:
        return ProgrammedToolChange(static_cast<int>(v[6]));
    case kCoolant:
        state_.SetCoolant(v[3] == 1.0 ? 1 : 0);
        break;
    case kSpindleCw:
    case kSpindleCcw:
        SetSpindleSpeed(v[3]);
        state_.PostFeedAndSpeed(programmedFeed_, spindleSpeed_, spindleToolNumber_, 1);
        if (!instantMode_)
            ChangeSpindleState(type == kSpindleCw ? kSpindleClockwise : kSpindleCounterClockwise);
        state_.PostMCode(type == kSpindleCw ? 3 : 4, 0);
        break;
    case kSpindleStop:
        ChangeSpindleState(kSpindleStopped);
        state_.PostMCode(5, 0);
        break;
    case kOpenSub:
        lastLine_ = kLineAfterCall;
        if (v[3] > 0.0 && !instantMode_)
            NotifySubprogramCall();
        break;
    case kCloseSub:
        if (!instantMode_)
            SendProgramText();
        break;
    case kStopAuto:
        RunMCode(static_cast<int>(v[3]));
        break;
    case kDwell:
        return Dwell(v[0]);
    case kToolReady:
        ProgrammedToolReady(static_cast<int>(v[3]));
        break;
    case kLengthComp:
        state_.PostLengthComp(static_cast<unsigned char>(static_cast<int>(v[6])));
        break;
    case kAbsRel:
        state_.PostModal(0, static_cast<std::int16_t>(static_cast<int>(v[3])));
        break;
    case kScale:
        state_.PostModal(1, static_cast<std::int16_t>(static_cast<int>(v[3])));
        break;
    default:
        break;
    }
    return true;
}

void CMachineControllor::WaitForCycleStart()
{
    state_.PostCycleState(0);
    interpolation_.Hold(0);
    interpolation_.WaitWhileHeld();
}

void CMachineControllor::RunMCode(int m)
{
    HOSTLINKS& host = HostLinks();
    switch (m) {
    case 0:
    case 1:
        if ((m == 0 ? state_.IsProgramStop() : state_.IsOptionalStop()) && !instantMode_) {
            WaitForCycleStart();
            host.CallSoundCtrl(kSoundFeedMotion, 0);
        }
        state_.PostMCode(static_cast<unsigned char>(m), 0);
        break;
    case 30:
    case kProgramEndWithoutM30:
        state_.PostCurrentLine(0);
        state_.PostSequenceNumber(0);
        state_.PostCycleState(0);
        interpolation_.SetRunning(0);
        host.CallSoundCtrl(kSoundFeedMotion, 0);
        if (m == 30) {
            state_.SetCoolant(0);
            ChangeSpindleState(kSpindleStopped);
            state_.PostMCode(5, 0);
            state_.PostMCode(30, 0);
        }
        if (state_.GetMode() == kModeMdi)
            state_.PostMdiEnd();
        // A part is made only when the program reached its end: M30 or M02,
        // or its last block; not when an error or an alarm cut it short.
        if (m == 30 || !runCutShort_) {
            partCount_ = static_cast<std::int16_t>(partCount_ + 1);
            state_.PostPartCount(partCount_);
        }
        if (m == 30 && !instantMode_)
            SendProgramText();
        break;
    default:
        break;
    }
}

bool CMachineControllor::Dwell(double seconds)
{
    if (seconds == 0.0) {
        ShowRunBox(LoadLanString(L"DLL_ALARM_VALUEXP"));
        return false;
    }
    // Whole milliseconds, as the program's time is counted.
    const double wait = std::trunc(seconds * 1000.0) / 1000.0;
    const double end = clock_->now() + wait;
    while (!instantMode_ && interpolation_.IsRunning() && !IsQuitFlagSet()) {
        const double now = clock_->now();
        if (now >= end)
            break;
        clock_->pace(end);
    }
    runClock_.AddDwellTime(seconds);
    return true;
}

void CMachineControllor::SetSpindleSpeed(double s)
{
    spindleSpeed_ = s;
    RecomputeSpindleSpeed();
}

void CMachineControllor::RecomputeSpindleSpeed()
{
    ApplySpindleSpeed(spindleSpeed_);
}

void CMachineControllor::ApplySpindleSpeed(double rpm)
{
    constexpr double kPi = 3.1415927;
    spindleAngularSpeed_ = rpm / 60.0 * 2.0 * kPi * state_.SpindleOverride();
    // Without a speed the volume formula has no value: the sound keeps its
    // volume and stays off with the spindle.
    if (rpm != 0.0 && std::isfinite(rpm)) {
        const double volume = std::clamp(-20000.0 / rpm, double{INT_MIN}, double{INT_MAX});
        HostLinks().CallSoundVol(kSoundSpindle, static_cast<int>(volume));
    }
}

void CMachineControllor::ChangeSpindleState(unsigned char state)
{
    if (state == spindleState_)
        return;
    RecomputeSpindleSpeed();
    if (spindleAngularSpeed_ == 0.0 && state != kSpindleStopped) {
        state_.PostSpindleState(kSpindleStopped);
        return;
    }
    spindleState_ = state;
    state_.PostSpindleState(state);
    if (state_.IsDryRun() && state_.GetMode() == kModeMem)
        return;
    RefreshSpindlePlacements();
    HostLinks().CallSoundCtrl(kSoundSpindle, state != kSpindleStopped ? 1 : 0);
    StartWorkerThread(kThreadSpindleSpin);
}

void CMachineControllor::RefreshSpindlePlacements()
{
    if (!magazine_)
        return;
    EngineLock lock;
    spindleHolder_ = magazine_->GetSpindleToolMountMatrix();
    spindleTool_ = magazine_->GetSpindleToolMatrix();
}

double CMachineControllor::ToolLengthZOffset(double length) const
{
    const double referenceToTop = referencePoint_.y - spindleTop_.y;
    if (length == 0.0)
        return referenceToTop;
    EngineLock lock;
    const double nose = magazine_ ? magazine_->GetSpindleNoseHeight() : referenceToTop;
    return nose - length;
}

double CMachineControllor::ProgrammedToolLength() const
{
    const unsigned char tool = spindleToolNumber_;
    EngineLock lock;
    if (tool != 0 && magazine_)
        return magazine_->GetToolLength(tool);
    return toolLength_;
}

void CMachineControllor::ToolOffset(unsigned char tool, double& x, double& y, double& z) const
{
    double length = 0.0;
    {
        EngineLock lock;
        if (tool != 0 && magazine_)
            length = magazine_->GetToolLength(tool);
        if (length == 0.0)
            length = toolLength_;
    }
    x = referencePoint_.x;
    y = referencePoint_.z;
    z = ToolLengthZOffset(length);
}

bool CMachineControllor::ProgrammedToolChange(int tool)
{
    // Instant mode only charges the change: the magazine is not consulted.
    bool known = true;
    if (!instantMode_) {
        EngineLock lock;
        known = !magazine_ || tool == 0 || magazine_->HasToolNumber(tool);
    }
    if (!known) {
        // Running on with the wrong tool would cut with its length.
        ShowRunBox(LoadLanString(L"DLL_ALARM_NOTOOL"));
        return false;
    }
    spindleToolNumber_ = static_cast<unsigned char>(tool);
    magazineAngularSpeed_ = MagazineAngularSpeed(12.0f);
    if (!instantMode_)
        ChangeTool(static_cast<unsigned char>(tool));
    toolOffset_ = ToolLengthZOffset(toolLength_);
    state_.PostFeedAndSpeed(programmedFeed_, spindleSpeed_, spindleToolNumber_, 1);
    state_.PostMCode(6, 0);
    if (instantMode_ && drives_.size() > 2)
        runClock_.AddMoveTime(9000.0, std::fabs(drives_[2]->GetMachinePosition() - drives_[2]->GetReferencePosition()),
                              1.0);
    return true;
}

void CMachineControllor::ProgrammedToolReady(int tool)
{
    spindleToolNumber_ = static_cast<unsigned char>(tool);
    magazineAngularSpeed_ = MagazineAngularSpeed(12.0f);
    if (!instantMode_)
        ReadyTool(static_cast<unsigned char>(tool));
}

void CMachineControllor::NotifySubprogramCall() const
{
    // The receivers read a nonzero wParam as a word table: the call carries
    // no number there, only the name of the program that makes it.
    int slot = ActiveBufferSlot(state_.GetMode());
    const wchar_t* name = Code_GetNCName(&slot);
    const std::wstring copy = name ? name : L"";
    HostLinks().SendToSystem(WM_CON_PROGRAM_TEXT, 0, reinterpret_cast<LPARAM>(copy.c_str()));
}

void CMachineControllor::SendProgramText() const
{
    int slot = ActiveBufferSlot(state_.GetMode());
    ProgramWordTable* table = Code_GetFormatedStr(&slot);
    HostLinks().SendToSystem(WM_CON_PROGRAM_TEXT, reinterpret_cast<WPARAM>(table), 0);
}
