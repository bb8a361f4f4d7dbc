// The external key panel's codes: the same keys as the window's. The jog
// codes follow the pressed byte (travel while held); every other code acts
// when pressed, and its release does nothing (the panel sends both).
#include "system/vintrel_sys.h"

#include <controllor/con.h>

using namespace vintrel::keys;

namespace {

constexpr unsigned char kPressed = 1;

// The controller takes the rate by address; here that is the parameter's own copy, valid only
// during the call.
void SetFeedrate(double rate) { conSetFeedrate(&rate); }
void SetSpindleRate(double rate) { conSetSpRate(&rate); }

}  // namespace

// Splits jog codes from the rest: a jog handler gets the state byte itself, whatever its value,
// while other actions run only on a press. The first and third arguments are not used.
void CVintrelSYS::OnExternalKey(unsigned char*, unsigned char* keyCode, unsigned char*, unsigned char* state)
{
    if (keyCode == nullptr || state == nullptr) return;
    const ExternalAction action = ExternalActionOf(*keyCode);
    // This must come before the pressed test, or a release would never reach the jog handler and
    // it could not end the travel.
    if (action.kind == ExternalAction::Jog) {
        using Jog = void (CCNCControl::*)(unsigned char*);
        // Indexed by the action's value, so the order must match the values ExternalActionOf
        // gives, 0 to 7: value 3, for example, selects Y minus.
        static constexpr Jog kJogs[] = {&CCNCControl::OnJogXPlusKey, &CCNCControl::OnJogXMinusKey,
                                        &CCNCControl::OnJogYPlusKey, &CCNCControl::OnJogYMinusKey,
                                        &CCNCControl::OnJogZPlusKey, &CCNCControl::OnJogZMinusKey,
                                        &CCNCControl::OnJogPlusKey,  &CCNCControl::OnJogMinusKey};
        (this->*kJogs[action.value])(state);
        return;
    }
    if (*state == kPressed) RunExternalAction(action);
}

void CVintrelSYS::RunExternalAction(const ExternalAction& action)
{
    switch (action.kind) {
    // Joins the path of a click on the window's own key, with the value as control id.
    case ExternalAction::Command: OnCommand(action.value); break;
    case ExternalAction::Shift: m_shift = m_shift ? 0 : 1; break;
    case ExternalAction::Reset: conOnReset(); break;
    case ExternalAction::ChangeTool: conOnChangeTool(); break;
    case ExternalAction::Spindle: conOnRotateMainSpindle(static_cast<unsigned char>(action.value)); break;
    case ExternalAction::CycleStart: RunCycleStart(); break;
    case ExternalAction::FeedHold: RunFeedHold(); break;
    case ExternalAction::FeedUp:
        // An empty result means there is no new rate to set, so the controller's present one is
        // left as it is. The other up and down steps work alike.
        if (const auto rate = OverrideUp(conGetFeedRate())) SetFeedrate(*rate);
        break;
    case ExternalAction::FeedDown:
        if (const auto rate = OverrideDown(conGetFeedRate())) SetFeedrate(*rate);
        break;
    case ExternalAction::Feed100:
        if (conIsPowerOn()) SetFeedrate(1.0);
        break;
    case ExternalAction::SpindleUp:
        if (const auto rate = OverrideUp(conGetSpRate())) SetSpindleRate(*rate);
        break;
    case ExternalAction::SpindleDown:
        if (const auto rate = OverrideDown(conGetSpRate())) SetSpindleRate(*rate);
        break;
    case ExternalAction::Spindle100: SetSpindleRate(1.0); break;
    // Jog codes were already handled in OnExternalKey, and unknown codes arrive as None; neither
    // does anything here.
    case ExternalAction::Jog:
    case ExternalAction::None: break;
    }
}
