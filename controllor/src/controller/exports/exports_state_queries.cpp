// The con exports that read the machine's state; none changes anything.
#include "controller/exports/controller_query.h"

#include <controllor/con.h>

namespace {

// A switch byte of the control state.
template <typename Read>
unsigned char Switch(Read read)
{
    // Turns a reader of CControlState into one of the whole controller, so that each switch export
    // names only the flag it wants. Capturing the reader by reference is enough, since the query
    // has to run it before it can return a value.
    return QueryController<unsigned char>([&](const CMachineControllor& c) { return read(c.State()); });
}

}  // namespace

extern "C" {

int conIsPowerOn()
{
    return QueryController<int>([](const CMachineControllor& c) { return c.State().IsPowered() ? 1 : 0; });
}

int conIsEStop()
{
    // The emergency stop flag is a byte, and any non-zero value is reported as exactly 1.
    return QueryController<int>([](const CMachineControllor& c) { return c.State().IsEStop() != 0 ? 1 : 0; });
}

int conIsOverTravel()
{
    // Two conditions share this answer: with no axis alarm but the door open, the result is still
    // 1. A caller that must tell them apart can ask conGetDoorState for the door alone.
    return QueryController<int>([](const CMachineControllor& c) { return c.HasAxisAlarm() || c.IsDoorOpen(); });
}

int conIsFeedrate0()
{
    // The controller itself decides what counts as zero; the value from conGetFeedRate is not
    // compared here.
    return QueryController<int>([](const CMachineControllor& c) { return c.IsFeedOverrideZero(); });
}

int conIsMSRotating()
{
    return QueryController<int>([](const CMachineControllor& c) { return c.IsSpindleTurning(); });
}

int conIsToolChanging()
{
    return QueryController<int>([](const CMachineControllor& c) { return c.IsToolChanging(); });
}

unsigned char conIsAutoRun()
{
    return QueryController<unsigned char>([](const CMachineControllor& c) { return c.IsAutoRunning(); });
}

unsigned char conIsFeedHold()
{
    return QueryController<unsigned char>([](const CMachineControllor& c) { return c.IsFeedHold(); });
}

// These exports differ only in the flag they read. The flag is converted to a byte but not
// compared with zero, unlike the emergency stop above. Reading goes through a const reference, so
// a query cannot flip a switch by mistake.
unsigned char conIsSbk() { return Switch([](const CControlState& s) { return s.IsSingleBlock(); }); }
unsigned char conIsSkip() { return Switch([](const CControlState& s) { return s.IsBlockSkip(); }); }
unsigned char conIsM01() { return Switch([](const CControlState& s) { return s.IsOptionalStop(); }); }
unsigned char conIsM00Stop() { return Switch([](const CControlState& s) { return s.IsProgramStop(); }); }
unsigned char conIsLatheLock() { return Switch([](const CControlState& s) { return s.IsMachineLock(); }); }
unsigned char conIsDry() { return Switch([](const CControlState& s) { return s.IsDryRun(); }); }
unsigned char conIsWater() { return Switch([](const CControlState& s) { return s.IsCoolant(); }); }
unsigned char conIsZal() { return Switch([](const CControlState& s) { return s.IsZLock(); }); }
unsigned char conIsMstLock() { return Switch([](const CControlState& s) { return s.IsMstLock(); }); }
unsigned char conIsPrgLock() { return Switch([](const CControlState& s) { return s.IsProgramLock(); }); }
unsigned char conIsRapid() { return Switch([](const CControlState& s) { return s.IsRapid(); }); }

unsigned char conHasAlarms()
{
    // Asks about alarms in general, whereas conIsOverTravel looks only at axis alarms and the
    // door.
    return QueryController<unsigned char>([](const CMachineControllor& c) { return c.HasAlarm(); });
}

unsigned char conGetDoorState()
{
    // Reports the closed door: 1 means closed. This is the opposite sense to the IsDoorOpen test
    // in conIsOverTravel.
    return QueryController<unsigned char>([](const CMachineControllor& c) { return c.IsDoorClosed(); });
}

unsigned char conGetCurAxis()
{
    // 255 (none) also while no controller exists.
    const CMachineControllor* controller = ControllerInstance();
    // Written out instead of using QueryController because a missing controller needs an answer of
    // its own here, 255.
    return controller != nullptr ? controller->JogAxis() : 255;
}

double conGetSpRate()
{
    // The three override readers return the number held in the control state, with no scaling or
    // rounding here.
    return QueryController<double>([](const CMachineControllor& c) { return c.State().SpindleOverride(); });
}

double conGetRapidRate()
{
    return QueryController<double>([](const CMachineControllor& c) { return c.State().RapidOverride(); });
}

double conGetFeedRate()
{
    return QueryController<double>([](const CMachineControllor& c) { return c.State().FeedOverride(); });
}

unsigned char conIsInstantMode()
{
    return QueryController<unsigned char>([](const CMachineControllor& c) { return c.IsInstantMode(); });
}

unsigned char conCmpPosDisplayMode(int mode)
{
    // Compares with the controller's stored display mode, the same one that conUpdatePosDef posts
    // in; the result is 1 on a match and 0 otherwise.
    return QueryController<unsigned char>(
        [mode](const CMachineControllor& c) { return c.PositionDisplayMode() == mode; });
}

void conGetAlarmInfo(wchar_t* buffer, int capacity)
{
    // Without a controller the buffer is not touched, not even terminated, so a caller should put
    // a terminator in it before the call.
    if (const CMachineControllor* controller = ControllerInstance())
        controller->GetAlarmInfo(buffer, capacity);
}

}  // extern "C"
