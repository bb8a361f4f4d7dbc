/*
 * Switches and alarm bits are separate atomics, and the senders at the end turn values into
 * messages posted through HostLinks. Power gates the panel: without it most toggles and SetAlarm
 * do nothing, while Reset, PowerOff and SetCoolant work either way. Reset runs from the
 * constructor and from PowerOff, and it passes through SetCoolant, so even construction posts a
 * coolant M code and calls the host. SetAlarmCount has to run before alarms can be raised, because
 * until then there are no bits to set.
 */
#include "controller/control_state.h"

#include "controller/host_links.h"
#include "controller/system_controller.h"

#include <controllor/messages.h>

#include <algorithm>
#include <cstdint>

namespace {

// Message parameters carry signed values widened to the parameter's size.
WPARAM SignedWParam(std::intptr_t value)
{
    // Sign extension keeps a negative value recoverable: -1 becomes a parameter of all ones, which
    // the receiver casts back to -1.
    return static_cast<WPARAM>(value);
}

void PostToBoth(UINT msg, WPARAM wParam, LPARAM lParam)
{
    HostLinks().PostToSystem(msg, wParam, lParam);
    HostLinks().PostToControl(msg, wParam, lParam);
}

}  // namespace

CControlState::CControlState()
{
    Reset();
}

unsigned char CControlState::ToggleWhilePowered(std::atomic<unsigned char>& flag)
{
    // The 0 returned without power is not the switch's value: the program stop stands at 1 after
    // Reset, yet its toggle returns 0 until power is on.
    if (!powered_)
        return 0;
    return Toggle(flag);
}

unsigned char CControlState::Toggle(std::atomic<unsigned char>& flag)
{
    const unsigned char now = flag.load() != 0 ? 0 : 1;
    flag = now;
    return now;
}

unsigned char CControlState::ToggleCoolant()
{
    if (!powered_)
        return 0;
    const unsigned char now = Toggle(coolant_);
    PostMCode(now != 0 ? 8 : 9, 1);
    return now;
}

unsigned char CControlState::SetCoolant(unsigned char on)
{
    PostMCode(on != 0 ? 8 : 9, 1);
    // Under dry run the M code is still posted, but the host is not called and coolant_ keeps its
    // former value.
    if (dryRun_)
        return dryRun_;
    HostLinks().CallCoolant(on);
    coolant_ = on;
    return coolant_;
}

void CControlState::SetAlarmCount(std::size_t count)
{
    // A request for 5 bits still gives 12, so each index the controller raises has a bit.
    count = std::max<std::size_t>(count, kControllerAlarmCount);
    alarms_ = std::make_unique<std::atomic<bool>[]>(count);
    for (std::size_t i = 0; i < count; ++i)
        alarms_[i] = false;
    // Stored last: at the first sizing a reader sees either no alarms or a fully cleared array,
    // since the index checks go by this count.
    alarmCount_ = count;
}

bool CControlState::IsAlarm(int index) const
{
    return index >= 0 && static_cast<std::size_t>(index) < alarmCount_ && alarms_[index];
}

bool CControlState::HasAlarms() const
{
    for (std::size_t i = 0; i < alarmCount_; ++i) {
        if (alarms_[i])
            return true;
    }
    return false;
}

void CControlState::SetAlarm(int index, bool on)
{
    // This drops clearing as well as raising, so without power a bit changes only through
    // ClearAlarms or a new sizing.
    if (!powered_)
        return;
    if (index < 0 || static_cast<std::size_t>(index) >= alarmCount_)
        return;
    // exchange: two threads raising the same alarm post it once.
    if (alarms_[index].exchange(on) == on)
        return;
    // The low word is the index and the high word the new state: alarm 7 gives 0x00010007 when
    // raised and 0x00000007 when cleared.
    const auto wParam = static_cast<WPARAM>((static_cast<std::uint32_t>(index) & 0xFFFFu) |
                                            (static_cast<std::uint32_t>(on ? 1 : 0) << 16));
    PostToBoth(WM_CON_ALARM, wParam, reinterpret_cast<LPARAM>(AlarmText(index)));
}

void CControlState::ClearAlarms()
{
    // Posts nothing, unlike SetAlarm, so the windows get no message for bits cleared by a reset.
    for (std::size_t i = 0; i < alarmCount_; ++i)
        alarms_[i] = false;
}

void CControlState::Reset()
{
    powered_ = false;
    singleBlock_ = 0;
    dryRun_ = 0;
    blockSkip_ = 0;
    optionalStop_ = 0;
    programStop_ = 1;
    coolant_ = 0;
    mstLock_ = 0;
    zLock_ = 0;
    machineLock_ = 0;
    eStop_ = 0;
    rapid_ = 0;
    singleBlockStop_ = 0;
    mode_ = kModeJog;
    // Must follow the clearing of dryRun_, or SetCoolant would return early and the host would not
    // be told that the coolant is off.
    SetCoolant(0);
    ClearAlarms();
}

void CControlState::PowerOff()
{
    // Cleared before the posts, because PostCycleState sends the power flag along and has to
    // report 0 here.
    powered_ = false;
    PostSpindleState(kSpindlePowerOff);
    PostCycleState(0);
    Reset();
}

void CControlState::PostCurrentLine(std::int32_t line) const
{
    HostLinks().PostToSystem(WM_CON_CURRENT_LINE, SignedWParam(line), 1);
}

void CControlState::PostSequenceNumber(std::int32_t number) const
{
    HostLinks().PostToSystem(WM_CON_SEQUENCE_NUMBER, SignedWParam(number), 0);
}

void CControlState::PostWorkCoord(unsigned char n) const
{
    // Coordinate system 1 is sent with 54, its G code, and 6 with 59.
    HostLinks().PostToSystem(WM_CON_WORK_COORD, n, 53 + n);
}

void CControlState::PostLengthComp(unsigned char on) const
{
    if (on == 0)
        HostLinks().PostToSystem(WM_CON_LENGTH_COMP_OFF, 0, 0);
    else if (on == 1)
        HostLinks().PostToSystem(WM_CON_LENGTH_COMP_ON, 1, 0);
}

void CControlState::PostModal(std::int16_t group, std::int16_t value) const
{
    HostLinks().PostToSystem(WM_CON_MODAL, SignedWParam(group), value);
}

void CControlState::PostPartCount(std::int16_t count) const
{
    HostLinks().PostToSystem(WM_CON_PART_COUNT, SignedWParam(count), 0);
}

void CControlState::PostFeedAndSpeed(double feed, double speed, unsigned char tool, unsigned char applyOverrides) const
{
    double actualFeed = feed;
    // Stays 0 without overrides, so the override display gets 0 while the actual feed is still
    // sent.
    double overrideFeed = 0.0;
    double displayedSpeed = speed;
    if (applyOverrides != 0) {
        actualFeed = feed * feedOverride_;
        overrideFeed = actualFeed;
        displayedSpeed = speed * spindleOverride_;
    }
    const auto truncated = [](double value) { return SignedWParam(static_cast<std::intptr_t>(value)); };
    // Feeds travel as whole thousandths: 500 at an override of 0.5 sends 250000 to both feed
    // displays. The speed is sent unscaled, its fraction cut off.
    HostLinks().PostToSystem(WM_CON_ACTUAL_FEED, truncated(actualFeed * 1000.0), 0);
    HostLinks().PostToSystem(WM_CON_OVERRIDE_FEED, truncated(overrideFeed * 1000.0), 0);
    HostLinks().PostToSystem(WM_CON_SPINDLE_TOOL, truncated(displayedSpeed), tool);
}

void CControlState::PostRefLamp(unsigned char axis, unsigned char on) const
{
    PostToBoth(WM_CON_REF_LAMP, axis, on);
}

void CControlState::PostSpindleState(unsigned char state) const
{
    PostToBoth(WM_CON_SPINDLE_STATE, state, 0);
    // The callback takes a pointer, so it gets a local copy that lives for the duration of the
    // call.
    unsigned char callbackState = state;
    HostLinks().CallMSDirection(&callbackState);
}

void CControlState::PostCycleState(unsigned char running) const
{
    PostToBoth(WM_CON_CYCLE_STATE, running, powered_ ? 1 : 0);
}

void CControlState::PostMCode(unsigned char m, unsigned char alsoControl) const
{
    HostLinks().PostToSystem(WM_CON_MCODE, m, 0);
    if (alsoControl != 0)
        HostLinks().PostToControl(WM_CON_MCODE, m, 0);
}

void CControlState::PostMdiEnd() const
{
    HostLinks().PostToSystem(WM_CON_MDI_END, 0, 0);
}

void PostFeedDisplayForMode(const CControlState& state, double jogSpeed, double programmedFeed,
                            double spindleSpeed, unsigned char tool)
{
    switch (state.GetMode()) {
    case kModeJog:
    case kModeRef:
        state.PostFeedAndSpeed(jogSpeed, spindleSpeed, tool, 1);
        break;
    case kModeInc:
        state.PostFeedAndSpeed(500.0, spindleSpeed, tool, 0);
        break;
    case kModeEdit:
    case kModeMdi:
    case kModeMem:
        state.PostFeedAndSpeed(programmedFeed, spindleSpeed, tool, 1);
        break;
    default:
        break;  // DNC and WHEEL show no feed
    }
}
