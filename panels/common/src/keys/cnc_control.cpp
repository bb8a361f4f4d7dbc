/*
 * Turns panel key events into controller calls for jogging, spindle, turret and program
 * protection, and passes cycle start and feed hold to the owner. Jog keys act on both edges: a
 * press starts the travel and any other value stops it. The keys for the selected axis also switch
 * their lamp, while the fixed-axis keys go through Travel without one.
 */
#include <panelframe/cnc_control.h>

#include <panelframe/panel_lamps.h>

#include <controllor/con.h>

using panelframe::SendPanelLamp;

namespace {

// Only the value 1 is a press; 0, 2 and the rest count as released. The pointer is read unchecked,
// so callers test for null first.
bool Pressed(const unsigned char* key) { return *key == 1; }

// Direction arguments of conOnTravelAxis.
constexpr unsigned char kPlus = 0;
constexpr unsigned char kMinus = 1;

// Jog of the selected axis, lamp first so that it shows before the motion.
void JogSelectedAxis(const unsigned char* key, PanelKeyCode lamp, unsigned char direction)
{
    if (!key) return;
    if (Pressed(key)) {
        SendPanelLamp(lamp, true);
        // The axis is looked up at the moment of the press.
        conOnTravelAxis(conGetCurAxis(), direction);
    } else {
        SendPanelLamp(lamp, false);
        conStopTravelAxis(1);
    }
}

}  // namespace

void CCNCControl::OnProgramProtectKey(unsigned char* key)
{
    if (!key) return;
    // conPrgLock toggles: call it only when the switch and the protection differ.
    const bool locked = conIsPrgLock() != 0;
    // A pressed switch should mean locked. Pressed while unlocked, or released while locked,
    // toggles once; when both agree nothing is sent, so repeated events do not flip the
    // protection.
    if (Pressed(key) != locked) conPrgLock();
}

void CCNCControl::OnJogPlusKey(unsigned char* key) { JogSelectedAxis(key, panel_key::JogPlus, kPlus); }
void CCNCControl::OnJogMinusKey(unsigned char* key) { JogSelectedAxis(key, panel_key::JogMinus, kMinus); }

void CCNCControl::Travel(unsigned char* key, unsigned char axis, unsigned char direction)
{
    if (!key) return;
    if (Pressed(key))
        conOnTravelAxis(axis, direction);
    else
        conStopTravelAxis(1);
}

void CCNCControl::OnJogXPlusKey(unsigned char* key) { Travel(key, 0, kPlus); }
void CCNCControl::OnJogXMinusKey(unsigned char* key) { Travel(key, 0, kMinus); }
void CCNCControl::OnJogYPlusKey(unsigned char* key) { Travel(key, 1, kPlus); }
void CCNCControl::OnJogYMinusKey(unsigned char* key) { Travel(key, 1, kMinus); }
void CCNCControl::OnJogZPlusKey(unsigned char* key) { Travel(key, 2, kPlus); }
void CCNCControl::OnJogZMinusKey(unsigned char* key) { Travel(key, 2, kMinus); }

void CCNCControl::OnSpindleKey(unsigned char* direction)
{
    if (direction) conOnRotateMainSpindle(*direction);
}

void CCNCControl::OnCycleStartKey(unsigned char* key)
{
    // Acts on the press alone, so releasing the key does not start a second cycle.
    if (key && Pressed(key) && owner_) owner_->OnCycleStart();
}

void CCNCControl::OnFeedHoldKey(unsigned char*)
{
    // The key value is ignored, so a release or a null pointer requests feed hold as well.
    if (owner_) owner_->OnFeedHold();
}

bool CCNCControl::IsPowerOn() { return conIsPowerOn() != 0; }

void CCNCControl::OnSpindleCWKey()
{
    // The three spindle keys send 1 for CW, 0 for stop and 2 for CCW, and do nothing while the
    // power is off.
    if (IsPowerOn()) conOnRotateMainSpindle(1);
}

void CCNCControl::OnSpindleStopKey()
{
    if (IsPowerOn()) conOnRotateMainSpindle(0);
}

void CCNCControl::OnSpindleCCWKey()
{
    if (IsPowerOn()) conOnRotateMainSpindle(2);
}

void CCNCControl::OnTurretCWKey() { conOnRotateTurretCW(); }
void CCNCControl::OnTurretCCWKey() { conOnRotateTurretCCW(); }
