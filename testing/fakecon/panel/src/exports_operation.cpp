// Power, keys, switches, modes and overrides: the operator's side of the
// controller as the panels call it.
#include "fake_state.h"

#include <controllor/con.h>

using namespace fakecon_panel;

namespace {

// A query: logged, answered from the state.
template <typename T, typename Read>
T Query(const char* name, Read read)
{
    // The name comes from the caller because __func__ in here would log the helper instead of the
    // export. Logging comes before the lock and before any check, here and in the other helpers,
    // so refused calls appear in the log too.
    Call(name);
    State& state = S();
    Lock lock(state.m);
    // The reader runs while the lock is held and its result is converted to the export's return
    // type, so a comparison such as the one in conIsFeedrate0 comes out as 1 or 0.
    return static_cast<T>(read(state));
}

// A toggle: unpowered it answers 0 and keeps the switch.
unsigned char Toggle(const char* name, unsigned char Switches::*member, bool needsPower = true)
{
    Call(name);
    State& state = S();
    Lock lock(state.m);
    // The answer 0 has two meanings: no power, or a switch that has just been turned off. A caller
    // that must tell them apart has to ask conIsPowerOn or the matching query.
    if (needsPower && !state.power) return 0;
    unsigned char& value = state.switches.*member;
    // Any nonzero value counts as on, and the new state is returned: a powered switch at 0 becomes
    // 1 and answers 1, and the next call answers 0.
    value = value ? 0 : 1;
    return value;
}

// A setter: logged, stored.
template <typename Member, typename Value>
void Store(const char* name, Member State::*member, Value value)
{
    Call(name, value);
    State& state = S();
    Lock lock(state.m);
    // The value is stored without a range check, so readers such as conSysGetModeString have to
    // cope with any number.
    state.*member = static_cast<Member>(value);
}

// A comparison with the stored value: 1 when equal.
template <typename Member, typename Value>
unsigned char Equals(const char* name, Member State::*member, Value value)
{
    Call(name, value);
    State& state = S();
    Lock lock(state.m);
    // The argument is converted to the member's type first, just as Store does, so a value that
    // was stored compares equal to itself.
    return state.*member == static_cast<Member>(value) ? 1 : 0;
}

}  // namespace

extern "C" {

// ---- State queries ----
int conIsPowerOn() { return Query<int>(__func__, [](State& s) { return s.power; }); }
int conIsEStop() { return Query<int>(__func__, [](State& s) { return s.estop; }); }
// A fixed answer: no state stands behind over-travel, spindle rotation, feed hold or alarms, so
// those four queries give 0 whatever was called before.
int conIsOverTravel() { return Query<int>(__func__, [](State&) { return 0; }); }
// Compares exactly with zero, so an override of 0.01 still answers 0. The value is the one
// conSetFeedrate stored.
int conIsFeedrate0() { return Query<int>(__func__, [](State& s) { return s.feedRate == 0.0; }); }
int conIsMSRotating() { return Query<int>(__func__, [](State&) { return 0; }); }
unsigned char conIsAutoRun() { return Query<unsigned char>(__func__, [](State& s) { return s.autoRun; }); }
unsigned char conIsFeedHold() { return Query<unsigned char>(__func__, [](State&) { return 0; }); }
unsigned char conIsSbk() { return Query<unsigned char>(__func__, [](State& s) { return s.switches.sbk; }); }
unsigned char conIsSkip() { return Query<unsigned char>(__func__, [](State& s) { return s.switches.skip; }); }
unsigned char conIsM01() { return Query<unsigned char>(__func__, [](State& s) { return s.switches.m01; }); }
unsigned char conIsM00Stop() { return Query<unsigned char>(__func__, [](State& s) { return s.switches.m00; }); }
unsigned char conIsLatheLock()
{
    return Query<unsigned char>(__func__, [](State& s) { return s.switches.latheLock; });
}
unsigned char conIsDry() { return Query<unsigned char>(__func__, [](State& s) { return s.switches.dry; }); }
unsigned char conIsWater() { return Query<unsigned char>(__func__, [](State& s) { return s.switches.water; }); }
unsigned char conIsZal() { return Query<unsigned char>(__func__, [](State& s) { return s.switches.zal; }); }
unsigned char conIsMstLock() { return Query<unsigned char>(__func__, [](State& s) { return s.switches.mstLock; }); }
unsigned char conIsPrgLock() { return Query<unsigned char>(__func__, [](State& s) { return s.switches.prgLock; }); }
unsigned char conIsRapid() { return Query<unsigned char>(__func__, [](State& s) { return s.switches.rapid; }); }
unsigned char conHasAlarms() { return Query<unsigned char>(__func__, [](State&) { return 0; }); }
unsigned char conGetCurAxis() { return Query<unsigned char>(__func__, [](State& s) { return s.axis; }); }
double conGetSpRate() { return Query<double>(__func__, [](State& s) { return s.spindleRate; }); }
double conGetRapidRate() { return Query<double>(__func__, [](State& s) { return s.rapidRate; }); }
double conGetFeedRate() { return Query<double>(__func__, [](State& s) { return s.feedRate; }); }

// ---- Keys and switches ----
void conOnPowerOnControllor(unsigned char on) { Store(__func__, &State::power, on ? 1 : 0); }

// Flips the stop on each call and answers the new state. It needs no power and leaves the power
// flag and the switches alone. The flag lives in State, not in Switches, so Toggle cannot serve
// it.
unsigned char conEmergencyStop()
{
    Call(__func__);
    State& state = S();
    Lock lock(state.m);
    state.estop = state.estop ? 0 : 1;
    return static_cast<unsigned char>(state.estop);
}

// From here to conOnFeedHold the keys leave a log line and change no state. Pressing cycle start,
// for example, does not alter what conIsAutoRun answers.
void conOnReset() { Call(__func__); }
void conOnTravelAxis(unsigned char axis, unsigned char direction) { Call(__func__, axis, direction); }
void conStopTravelAxis(unsigned char stop) { Call(__func__, stop); }
void conOnRotateMainSpindle(unsigned char state) { Call(__func__, state); }
void conOnChangeTool() { Call(__func__); }
void conOnRotateTurretCW() { Call(__func__); }
void conOnRotateTurretCCW() { Call(__func__); }
void conOnCycStart() { Call(__func__); }
void conOnCycStop() { Call(__func__); }
void conOnFeedHold() { Call(__func__); }

unsigned char conSbk() { return Toggle(__func__, &Switches::sbk); }
unsigned char conM00Stop() { return Toggle(__func__, &Switches::m00); }
unsigned char conM01Stop() { return Toggle(__func__, &Switches::m01); }
unsigned char conLatheLock() { return Toggle(__func__, &Switches::latheLock); }
unsigned char conZal() { return Toggle(__func__, &Switches::zal); }
unsigned char conMstLock() { return Toggle(__func__, &Switches::mstLock); }
// Passing false lifts the power condition, so this switch flips even before the power is on.
unsigned char conPrgLock() { return Toggle(__func__, &Switches::prgLock, false); }
unsigned char conSkip() { return Toggle(__func__, &Switches::skip); }
unsigned char conDry() { return Toggle(__func__, &Switches::dry); }
unsigned char conWater() { return Toggle(__func__, &Switches::water); }

void conSetRapid(unsigned char on)
{
    Call(__func__, on);
    State& state = S();
    Lock lock(state.m);
    // Any nonzero argument is stored as 1, but the log above shows it as given: conSetRapid(5)
    // logs 5 and conIsRapid then answers 1. Power is not required here.
    state.switches.rapid = on ? 1 : 0;
}

// Works on the same switch as conSetRapid, but flips it instead of setting it, and needs power.
unsigned char conIn_EnableRapid() { return Toggle(__func__, &Switches::rapid); }

void conSetCurAxis(unsigned char axis) { Store(__func__, &State::axis, axis); }

// ---- Modes ----
void conSysModeSelect(int mode) { Store(__func__, &State::mode, mode); }

// Unlike conSysModeSelect this form refuses without power, keeping the old mode and answering 0.
// With power it answers 1 for any number, since the mode is not checked.
unsigned char conSysModeSelectForButton(int mode)
{
    Call(__func__, mode);
    State& state = S();
    Lock lock(state.m);
    if (!state.power) return 0;
    state.mode = mode;
    return 1;
}

unsigned char conSysModeCmp(int mode) { return Equals(__func__, &State::mode, mode); }

const wchar_t* conSysGetModeString()
{
    // The position in this list is the mode number: 1 is "MDI" and 6 is "JOG". The literals last
    // as long as the library, so the pointer may be returned without keeping a copy.
    static const wchar_t* const kNames[] = {L"EDIT", L"MDI", L"MEM", L"DNC", L"INC", L"REF", L"JOG", L"WHEEL"};
    Call(__func__);
    State& state = S();
    Lock lock(state.m);
    // The setters accept any integer, so both ends are tested before indexing. The 8 is the length
    // of kNames and has to change along with it.
    return state.mode >= 0 && state.mode < 8 ? kNames[state.mode] : L"";
}

// ---- Overrides, increments, handwheel ----
void conSel_X1() { Call(__func__); }
void conSel_X10() { Call(__func__); }
void conSel_X100() { Call(__func__); }
void conSel_X1000() { Call(__func__); }

namespace {
// Powered only; the fixed steps also need the rapid switch on.
unsigned char SetRapidRate(double fraction, bool needsRapidSwitch)
{
    // No log line is written here. The callers log under their own names first, which keeps the
    // log at one line per call.
    State& state = S();
    Lock lock(state.m);
    // With power on and the rapid switch off, conSel_25P answers 0 and keeps the old rate, while
    // conSetRapidRate(0.25) stores 0.25 and answers 1.
    if (!state.power || (needsRapidSwitch && !state.switches.rapid)) return 0;
    state.rapidRate = fraction;
    return 1;
}
unsigned char SelectRapidRate(const char* name, double fraction)
{
    Call(name);
    return SetRapidRate(fraction, true);
}
}  // namespace

unsigned char conSel_F0() { return SelectRapidRate(__func__, 0.0); }
unsigned char conSel_25P() { return SelectRapidRate(__func__, 0.25); }
unsigned char conSel_50P() { return SelectRapidRate(__func__, 0.5); }
unsigned char conSel_100P() { return SelectRapidRate(__func__, 1.0); }

// Takes any fraction as it is, without limiting it, and does not look at the rapid switch. Power
// is still needed.
int conSetRapidRate(double fraction)
{
    Call(__func__, fraction);
    return SetRapidRate(fraction, false);
}

void conSetFeedrate(double* fraction)
{
    Call(__func__, fraction);
    State& state = S();
    Lock lock(state.m);
    // A null pointer is logged and leaves the rate unchanged. The override can be set without
    // power.
    if (fraction) state.feedRate = *fraction;
}

unsigned char conSetSpRate(double* fraction)
{
    Call(__func__, fraction);
    State& state = S();
    Lock lock(state.m);
    // The one refusal is a null pointer, answered with 0. Unlike the rapid rate, the spindle
    // override does not depend on power.
    if (!fraction) return 0;
    state.spindleRate = *fraction;
    return 1;
}

void conSetSystem(unsigned char panelStyle) { Call(__func__, panelStyle); }
// Widened to double so that the angle is logged as a floating-point number. The handwheel,
// increment and axis dials change no state, so conGetCurAxis does not follow conOnSelAxis.
void conOnJogAxisByHnd(float angle) { Call(__func__, static_cast<double>(angle)); }
void conOnSelIncRate(float angle) { Call(__func__, static_cast<double>(angle)); }
void conOnSelAxis(float angle) { Call(__func__, static_cast<double>(angle)); }

// ---- Position readouts ----
void conUpdatePos(int mode) { Call(__func__, mode); }
// Stores the mode that conCmpPosDisplayMode compares with. conUpdatePos just logs its mode and
// leaves this one alone.
void conSetPosDisplayMode(int mode) { Store(__func__, &State::posDisplayMode, mode); }
unsigned char conCmpPosDisplayMode(int mode) { return Equals(__func__, &State::posDisplayMode, mode); }
void conInitPos() { Call(__func__); }
void conResetControlParam() { Call(__func__); }
// The pointer is left out of the log line, which shows the bare call.
void conResetCodeParam(void*) { Call(__func__); }
void conInitRelPos() { Call(__func__); }
void conSetSpindleV(double rpm) { Call(__func__, rpm); }

}  // extern "C"
