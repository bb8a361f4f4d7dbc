#pragma once
// The operator-panel state of the imitated control (power, program-check
// switches, locks, coolant, emergency stop, rapid switch, overrides,
// increments, mode, alarm bits) and the senders of the notifications to the
// panels' windows (HOSTLINKS).
//
// Any thread changes it: the UI thread through the exports, the worker
// threads, the redraw thread. Every field is atomic; a reader may see a
// switch change one step late. Every sender posts; none waits.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

// Operating modes.
enum ControlMode : std::int32_t {
    kModeEdit = 0,
    kModeMdi = 1,
    kModeMem = 2,
    kModeDnc = 3,
    kModeInc = 4,
    kModeRef = 5,
    kModeJog = 6,
    kModeWheel = 7,
};

// Alarm indices the controller raises.
enum ControlAlarm : int {
    kAlarmEmergencyStop = 0,
    kAlarmFeedOverrideZero = 1,
    kAlarmDoorOpen = 2,
    kAlarmCycleStartDoorOpen = 3,
    kAlarmReferenceNeeded = 4,
    kAlarmFeedZero = 5,
    kAlarmTravelLimitFirst = 6,  // 6 to 11: X+, Y+, Z+, X-, Y-, Z-
    kAlarmTravelLimitLast = 11,
    kControllerAlarmCount = 12,  // the controller never has fewer bits than this
};

// Spindle states of WM_CON_SPINDLE_STATE.
enum SpindleState : unsigned char {
    kSpindleStopped = 0,
    kSpindleClockwise = 1,
    kSpindleCounterClockwise = 2,
    kSpindlePowerOff = 4,
};

class CControlState {
public:
    CControlState();
    CControlState(const CControlState&) = delete;
    CControlState& operator=(const CControlState&) = delete;

    bool IsPowered() const { return powered_; }
    void SetPowered(bool on) { powered_ = on; }
    std::int32_t GetMode() const { return mode_; }
    void SetMode(std::int32_t mode) { mode_ = mode; }

    // Only while powered: invert and return the new value; else 0.
    unsigned char ToggleSingleBlock() { return ToggleWhilePowered(singleBlock_); }
    unsigned char ToggleOptionalStop() { return ToggleWhilePowered(optionalStop_); }
    unsigned char ToggleProgramStop() { return ToggleWhilePowered(programStop_); }
    unsigned char ToggleMachineLock() { return ToggleWhilePowered(machineLock_); }
    unsigned char ToggleZLock() { return ToggleWhilePowered(zLock_); }
    unsigned char ToggleMstLock() { return ToggleWhilePowered(mstLock_); }
    unsigned char ToggleBlockSkip() { return ToggleWhilePowered(blockSkip_); }
    unsigned char ToggleDryRun() { return ToggleWhilePowered(dryRun_); }
    // Whether powered or not.
    unsigned char ToggleProgramLock() { return Toggle(programLock_); }
    unsigned char ToggleEStop() { return Toggle(eStop_); }
    // The coolant key: posts M8/M9 to both windows, never calls the host.
    unsigned char ToggleCoolant();
    // M08/M09: posts M8/M9 to both windows; unless dry run is on, calls the
    // host's coolant callback and stores on. Returns 1 under dry run, else
    // the coolant flag.
    unsigned char SetCoolant(unsigned char on);
    void SetRapid(unsigned char on) { rapid_ = on; }

    unsigned char IsSingleBlock() const { return singleBlock_; }
    unsigned char IsDryRun() const { return dryRun_; }
    unsigned char IsBlockSkip() const { return blockSkip_; }
    unsigned char IsOptionalStop() const { return optionalStop_; }
    unsigned char IsProgramStop() const { return programStop_; }
    unsigned char IsCoolant() const { return coolant_; }
    unsigned char IsMstLock() const { return mstLock_; }
    unsigned char IsZLock() const { return zLock_; }
    unsigned char IsMachineLock() const { return machineLock_; }
    unsigned char IsEStop() const { return eStop_; }
    unsigned char IsProgramLock() const { return programLock_; }
    unsigned char IsRapid() const { return rapid_; }
    unsigned char IsSingleBlockStop() const { return singleBlockStop_; }
    void SetSingleBlockStop(unsigned char on) { singleBlockStop_ = on; }

    double JogIncrement() const { return jogIncrement_; }
    void SetJogIncrement(double mm) { jogIncrement_ = mm; }
    double HandwheelIncrement() const { return handwheelIncrement_; }
    void SetHandwheelIncrement(double mm) { handwheelIncrement_ = mm; }
    double RapidOverride() const { return rapidOverride_; }
    void SetRapidOverride(double fraction) { rapidOverride_ = fraction; }
    double FeedOverride() const { return feedOverride_; }
    void SetFeedOverride(double fraction) { feedOverride_ = fraction; }
    double SpindleOverride() const { return spindleOverride_; }
    void SetSpindleOverride(double fraction) { spindleOverride_ = fraction; }

    // Sizes the alarm bits once, all cleared; never fewer than the indices
    // the controller raises.
    void SetAlarmCount(std::size_t count);
    std::size_t AlarmCount() const { return alarmCount_; }
    bool IsAlarm(int index) const;
    bool HasAlarms() const;
    // While powered and in range, a change of the bit posts WM_CON_ALARM to
    // both windows; nothing else does anything.
    void SetAlarm(int index, bool on);

    // Power-off defaults; the program lock, overrides and increments stay.
    void Reset();
    // Clears power, posts spindle state "power off" and cycle state 0, resets.
    void PowerOff();

    // Notification senders (post only).
    void PostCurrentLine(std::int32_t line) const;
    void PostSequenceNumber(std::int32_t number) const;
    void PostWorkCoord(unsigned char n) const;
    void PostLengthComp(unsigned char on) const;  // 0 off, 1 on, else nothing
    void PostModal(std::int16_t group, std::int16_t value) const;
    void PostPartCount(std::int16_t count) const;
    void PostFeedAndSpeed(double feed, double speed, unsigned char tool, unsigned char applyOverrides) const;
    void PostRefLamp(unsigned char axis, unsigned char on) const;
    void PostSpindleState(unsigned char state) const;
    void PostCycleState(unsigned char running) const;
    void PostMCode(unsigned char m, unsigned char alsoControl) const;
    void PostMdiEnd() const;

private:
    unsigned char ToggleWhilePowered(std::atomic<unsigned char>& flag);
    static unsigned char Toggle(std::atomic<unsigned char>& flag);
    void ClearAlarms();

    std::unique_ptr<std::atomic<bool>[]> alarms_;
    std::atomic<std::size_t> alarmCount_{0};
    std::atomic<bool> powered_{false};
    std::atomic<double> jogIncrement_{0.1};
    std::atomic<double> handwheelIncrement_{0.0};
    std::atomic<double> rapidOverride_{1.0};
    std::atomic<double> feedOverride_{1.0};
    std::atomic<double> spindleOverride_{1.0};
    std::atomic<unsigned char> programLock_{1};
    std::atomic<unsigned char> singleBlock_{0};
    std::atomic<unsigned char> dryRun_{0};
    std::atomic<unsigned char> blockSkip_{0};
    std::atomic<unsigned char> optionalStop_{0};
    std::atomic<unsigned char> programStop_{1};
    std::atomic<unsigned char> coolant_{0};
    std::atomic<unsigned char> mstLock_{0};
    std::atomic<unsigned char> zLock_{0};
    std::atomic<unsigned char> machineLock_{0};
    std::atomic<unsigned char> eStop_{0};
    std::atomic<unsigned char> rapid_{0};
    std::atomic<unsigned char> singleBlockStop_{0};
    std::atomic<std::int32_t> mode_{kModeJog};
};

// The feed display for a mode: JOG and REF the jog speed with overrides, INC
// 500 without, EDIT, MDI and MEM the programmed feed with overrides, DNC and
// WHEEL nothing.
void PostFeedDisplayForMode(const CControlState& state, double jogSpeed, double programmedFeed,
                            double spindleSpeed, unsigned char tool);
