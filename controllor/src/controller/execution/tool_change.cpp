// The animated tool change: magazine turn, pocket tilt, arm swing and lift,
// and the spin of the spindle tool. Each animation runs on the calling worker
// thread, paced on the motion clock; scene matrices are written only under
// the engine mutex, which is never held across a pace.
#include "controller/engine_lock.h"
#include "controller/execution/animation.h"
#include "controller/host_links.h"
#include "controller/language_text.h"
#include "controller/machine_controllor.h"
#include "controller/threads/quit_flag.h"

#include <controllor/machine_turret.h>
#include <controllor/machine_workpiece.h>
#include <engine/d3dx_math.h>
#include <platform/log.h>
#include <platform/notifier.h>

#include <cmath>

namespace {

// Moves a tool between magazine and spindle as a chain of timed animations, then hands the new
// cutter to the stock. ChangeTool runs the chain: spindle stopped, Z drive sent to its reference,
// ReadyTool, then pocket tilt, arm swings and lifts, and last the exchange in the magazine's own
// records. A false from a tilt, swing or lift skips the moves after it. The shared flag
// toolChanging_ makes SpindleSpinThread leave its loop and TurretToolReady refuse. MagazineThread
// runs either a one-pocket step or the whole change.
constexpr double kPi = 3.14159265358979323846;
// A pocket tilt is a quarter turn, so at this speed it takes (pi/2) / (2 pi) = 0.25 seconds.
constexpr double kTiltSpeed = 2.0 * kPi;  // radians per second
constexpr double kLiftTravel = 100.0;
constexpr double kLiftSpeed = 600.0;  // units per second

D3DXVECTOR3 PositionOf(const D3DXMATRIX& m) { return D3DXVECTOR3(m._41, m._42, m._43); }

// m turned by rotation about pivot (row vectors: m, then the turn).
void TurnAbout(D3DXMATRIX& m, const D3DXVECTOR3& pivot, const D3DXMATRIX& rotation)
{
    // The pivot is shifted to the origin, the turn applied and the shift undone, so a matrix whose
    // position is the pivot turns on the spot.
    D3DXMATRIX to;
    D3DXMATRIX from;
    D3DXMatrixTranslation(&to, -pivot.x, -pivot.y, -pivot.z);
    D3DXMatrixTranslation(&from, pivot.x, pivot.y, pivot.z);
    D3DXMATRIX out;
    D3DXMatrixMultiply(&out, &m, &to);
    D3DXMatrixMultiply(&out, &out, &rotation);
    D3DXMatrixMultiply(&m, &out, &from);
}

void TurnIfPresent(D3DXMATRIX* m, const D3DXVECTOR3& pivot, const D3DXMATRIX& rotation)
{
    if (m)
        TurnAbout(*m, pivot, rotation);
}

}  // namespace

// Finds the tool's pocket and turns the magazine by the angle computed for it. False means no
// magazine, a dry run in kModeMem, no pocket found or no angle. The result of RotateMagazine does
// not enter the return value.
bool CMachineControllor::ReadyTool(unsigned char tool)
{
    if (!magazine_ || (state_.IsDryRun() && state_.GetMode() == kModeMem))
        return false;
    double angle = 0.0;
    {
        // ComputeIndexAngle is not given the tool, so it has to follow the search, under the same
        // lock. The lock ends before the turn, whose steps take it themselves.
        EngineLock lock;
        if (magazine_->FindToolPocket(tool) == CMachineTurret::kNoHolder) {
            platform::debugLog("Error:The tool's been at the main spindle!\n");
            return false;
        }
        if (!magazine_->ComputeIndexAngle(angle))
            return false;
    }
    toolChanging_ = 1;
    RotateMagazine(angle);
    toolChanging_ = 0;
    return true;
}

// Turns by a signed angle in radians: the sign gives the direction, the magnitude goes to Animate.
// With nothing to turn (zero angle, no magazine, no disc) it returns true without starting the
// sound.
bool CMachineControllor::RotateMagazine(double angle)
{
    if (angle == 0.0 || !magazine_)
        return true;
    const double direction = angle > 0.0 ? 1.0 : -1.0;
    if (!magazineDisc_)
        return true;
    HOSTLINKS& host = HostLinks();
    host.CallSoundVol(kSoundMagazine, static_cast<int>(-(2000.0 - 10.0 * spindleAngularSpeed_)));
    host.CallSoundCtrl(kSoundMagazine, 1);
    const bool done = Animate(*clock_, std::fabs(angle), magazineAngularSpeed_, [&](double step) {
        // A positive angle is a negative turn about X: for an angle of 0.26, a step of 0.02 turns
        // by -0.02.
        const double turn = -step * direction;
        D3DXMATRIX rotation;
        D3DXMatrixRotationX(&rotation, static_cast<float>(turn));
        EngineLock lock;
        // Disc matrix and magazine get the same turn under one lock, so a frame cannot show one
        // ahead of the other.
        TurnAbout(*magazineDisc_, PositionOf(*magazineDisc_), rotation);
        magazine_->Rotate(static_cast<float>(turn));
    });
    host.CallSoundCtrl(kSoundMagazine, 0);
    return done;
}

// Tilts the current pocket a quarter turn about Z, positive for down and negative for up, so an up
// tilt undoes a down tilt.
bool CMachineControllor::PocketTilt(bool down)
{
    if (!magazine_)
        return false;
    const double sign = down ? 1.0 : -1.0;
    return Animate(*clock_, kPi / 2.0, kTiltSpeed, [&](double step) {
        D3DXMATRIX rotation;
        D3DXMatrixRotationZ(&rotation, static_cast<float>(step * sign));
        EngineLock lock;
        // The matrices are fetched again in each step because the lock is released between steps.
        D3DXMATRIX* pocket = magazine_->GetCurrentPocketMatrix();
        if (!pocket)
            return;
        const D3DXVECTOR3 pivot = PositionOf(*pocket);
        TurnAbout(*pocket, pivot, rotation);
        // Mount and tool turn about the pocket's position, not their own, and so swing with it;
        // either may be absent.
        TurnIfPresent(magazine_->GetCurrentPocketToolMountMatrix(), pivot, rotation);
        TurnIfPresent(magazine_->GetCurrentPocketToolMatrix(), pivot, rotation);
    });
}

// Swings both arm halves about the position of armHalfA_; direction 1 is a positive turn about Y,
// any other value a negative one. The matrices in carried must stay valid until the animation
// ends.
bool CMachineControllor::ArmSwing(double angle, unsigned char direction, const CarriedTools& carried)
{
    if (!armHalfA_ || !armHalfB_)
        return false;
    const double sign = direction == 1 ? 1.0 : -1.0;
    return Animate(*clock_, angle, armAngularSpeed_, [&](double step) {
        const float turn = static_cast<float>(step * sign);
        D3DXMATRIX rotation;
        D3DXMatrixRotationY(&rotation, turn);
        EngineLock lock;
        const D3DXVECTOR3 pivot = PositionOf(*armHalfA_);
        TurnAbout(*armHalfA_, pivot, rotation);
        TurnAbout(*armHalfB_, pivot, rotation);
        // The tools ride on the arm's circle without turning themselves.
        const auto carry = [&](D3DXMATRIX* mount, D3DXMATRIX* tool) {
            if (!mount)
                return;
            // The height is left out of the offset, so only x and z change. For an offset of (10,
            // 0, 0), a quarter turn moves the mount by -10 in x and by 10 in z, with the sign of
            // the turn deciding which way.
            D3DXVECTOR3 offset(mount->_41 - pivot.x, 0.0f, mount->_43 - pivot.z);
            D3DXVECTOR3 turned;
            D3DXVec3TransformNormal(&turned, &offset, &rotation);
            const float dx = turned.x - offset.x;
            const float dz = turned.z - offset.z;
            mount->_41 += dx;
            mount->_43 += dz;
            // The tool gets its mount's shift rather than one computed from its own position,
            // which keeps the two together.
            if (tool) {
                tool->_41 += dx;
                tool->_43 += dz;
            }
        };
        carry(carried.pocketMount, carried.pocketTool);
        carry(carried.spindleMount, carried.spindleTool);
    });
}

// Shifts arm and carried tools vertically by the same amount per step, 100 units at 600 per
// second, about 0.17 seconds. Null entries are skipped, so an empty pocket or spindle needs no
// special case.
bool CMachineControllor::ArmLift(bool up, const CarriedTools& carried)
{
    if (!armHalfA_ || !armHalfB_)
        return false;
    const float sign = up ? 1.0f : -1.0f;
    return Animate(*clock_, kLiftTravel, kLiftSpeed, [&](double step) {
        const float dy = static_cast<float>(step) * sign;
        EngineLock lock;
        for (D3DXMATRIX* m : {armHalfA_, armHalfB_, carried.pocketMount, carried.spindleMount, carried.pocketTool,
                              carried.spindleTool})
            if (m)
                m->_42 += dy;
    });
}

// Copies the spindle tool's matrices, length and radius from the magazine into the controller. It
// has to run after an exchange and before UpdateCutter, which passes these copies on. An empty
// spindle gets length 0; a diameter of 12 becomes radius 6.
void CMachineControllor::RefreshSpindleTool()
{
    if (!magazine_)
        return;
    EngineLock lock;
    spindleHolder_ = magazine_->GetSpindleToolMountMatrix();
    spindleTool_ = magazine_->GetSpindleToolMatrix();
    magazine_->SetSpindleToolPosition(spindlePart_);
    const unsigned char number = magazine_->GetSpindleToolNumber();
    toolLength_ = number == CMachineTurret::kNoHolder ? 0.0f : static_cast<float>(magazine_->GetToolLength(number));
    toolRadius_ = *magazine_->GetSpindleToolDiameter() * 0.5;
    if (spindleTool_)
        spindleToolHeight_ = spindleTool_->_42;
}

// Returns the spindle's tool number, with 0 for an empty spindle; without a magazine the last
// number stands. The stock's cutter is set only when both a tool matrix and a stock exist.
unsigned char CMachineControllor::UpdateCutter()
{
    if (!magazine_)
        return spindleToolNumber_;
    EngineLock lock;
    const unsigned char number = magazine_->GetSpindleToolNumber();
    spindleToolNumber_ = number == CMachineTurret::kNoHolder ? 0 : number;
    if (spindleTool_ && stock_)
        stock_->SetCutter(magazine_->GetSpindleToolType(), &magazine_->GetSpindleToolInfo(), toolRadius_,
                          toolLength_, spindleTool_);
    return spindleToolNumber_;
}

void CMachineControllor::ChangeTool(unsigned char tool)
{
    HostLinks().CallSoundCtrl(kSoundSpindle, 0);
    spindleState_ = kSpindleStopped;
    state_.PostSpindleState(kSpindleStopped);

    toolChanging_ = 1;
    manualStop_ = 0;
    if (drives_.size() > 2) {
        CDriver& z = *drives_[2];
        // The drive heads towards zero from either side: from -120 it goes plus, from 0 or above
        // it goes minus.
        z.ReturnToReference(z.GetMachinePosition() < 0.0 ? kDrivePlus : kDriveMinus);
    }
    manualStop_ = 1;
    toolChanging_ = 0;

    if (!ReadyTool(tool))
        return;
    // ReadyTool clears the flag when it has turned the magazine, so it is set again for the arm
    // moves.
    toolChanging_ = 1;
    CarriedTools carried;
    // The arm swings in empty, as nothing is gripped yet; the tools are collected only after it
    // has arrived.
    bool done = PocketTilt(true) && ArmSwing(kPi / 2.0, 0, {});
    if (done) {
        EngineLock lock;
        carried.pocketMount = magazine_->GetCurrentPocketToolMountMatrix();
        carried.spindleMount = magazine_->GetSpindleToolMountMatrix();
        carried.pocketTool = magazine_->GetCurrentPocketToolMatrix();
        carried.spindleTool = magazine_->GetSpindleToolMatrix();
    }
    // Down, half a turn, up, then the empty arm swings back. The swings add up to -90 - 180 + 90 =
    // -180 degrees, so the arm halves end each change on swapped sides.
    done = done && ArmLift(false, carried) && ArmSwing(kPi, 0, carried) && ArmLift(true, carried) &&
           ArmSwing(kPi / 2.0, 1, {});
    if (done) {
        {
            EngineLock lock;
            // The magazine's records change only after all the arm moves are done; an interrupted
            // change leaves them as they were.
            magazine_->ExchangeSpindleTool();
        }
        RefreshSpindleTool();
        if (PocketTilt(false))
            UpdateCutter();
    }
    toolChanging_ = 0;
}

// Readies the tool held in a given pocket. An index outside the holders, a missing magazine, a
// running program or a tool change in progress brings up the message and returns false.
bool CMachineControllor::TurretToolReady(int pocket)
{
    if (pocket < 0 || pocket == CMachineTurret::kNoHolder || !magazine_ || pocket >= magazine_->GetHolderCount() ||
        IsProgramRunning() || toolChanging_) {
        platform::messageBox(LanguageText(L"DLL_TOOLREADY"));
        return false;
    }
    unsigned char tool = 0;
    {
        EngineLock lock;
        tool = magazine_->GetToolNum(pocket);
    }
    return ReadyTool(tool);
}

void CMachineControllor::TurnMagazineOnePocket(unsigned char turn)
{
    if (turn != 1 && turn != 2)
        return;
    // The request and the speed are stored before the thread starts, because the thread reads them
    // from the controller.
    magazineTurn_ = turn;
    magazineAngularSpeed_ = MagazineAngularSpeed(2.5f);
    StartWorkerThread(kThreadMagazine);
}

void CMachineControllor::SetStock(std::unique_ptr<CMachineWorkpiece> stock)
{
    // The swap holds the lock so that drawing does not meet a half-replaced stock. The stock is
    // given the address of the controller's vise.
    EngineLock lock;
    stock_ = std::move(stock);
    if (stock_)
        stock_->SetVise(&vise_);
}

void MagazineThread(CMachineControllor& controller)
{
    const unsigned char turn = controller.magazineTurn_;
    // Turn 2 is a pocket step in any case, turn 1 only while no tool change is flagged; everything
    // else falls through to ChangeTool.
    if (turn == 2 || (turn == 1 && !controller.toolChanging_)) {
        // In radians, about 15 degrees, so 24 steps make a full turn.
        constexpr double kPocketStep = 0.2617994;
        if (controller.magazine_) {
            EngineLock lock;
            controller.magazine_->StepCurrentPocket(turn);
        }
        controller.RotateMagazine(turn == 1 ? kPocketStep : -kPocketStep);
        // Cleared so that a later start without a new request leads to ChangeTool instead of
        // another step.
        controller.magazineTurn_ = 0;
        return;
    }
    controller.ChangeTool(controller.toolToChange_);
}

// Spins holder and tool until the speed is zero, the spindle state is no longer a turning one, a
// tool change begins or the quit flag is set.
void SpindleSpinThread(CMachineControllor& controller)
{
    if (!controller.spindlePart_)
        return;
    platform::MotionClock& clock = *controller.spinClock_;
    double stamp = clock.now();
    while (controller.spindleAngularSpeed_ != 0.0 &&
           (controller.spindleState_ == kSpindleClockwise || controller.spindleState_ == kSpindleCounterClockwise) &&
           !controller.toolChanging_ && !IsQuitFlagSet()) {
        const double now = clock.now();
        // The angle follows the elapsed time, so a late pass catches up: 100 radians per second
        // over 0.01 seconds turns by 1 radian.
        double angle = controller.spindleAngularSpeed_ * (now - stamp);
        stamp = now;
        if (controller.spindleState_ == kSpindleCounterClockwise)
            angle = -angle;
        D3DXMATRIX rotation;
        D3DXMatrixRotationY(&rotation, static_cast<float>(angle));
        {
            EngineLock lock;
            const D3DXVECTOR3 pivot(static_cast<float>(controller.spindlePart_->_41), controller.spindlePart_->_42,
                                    controller.spindlePart_->_43);
            TurnIfPresent(controller.spindleHolder_, pivot, rotation);
            TurnIfPresent(controller.spindleTool_, pivot, rotation);
        }
        clock.pace(now + kPassInterval);
    }
}
