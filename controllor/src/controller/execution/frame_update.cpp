// The per-frame update and drawing, on the redraw thread under the engine
// mutex (taken by the caller): magazine and trace placement, the door
// leaves, the stock's placement and the cut at the tool tip, the run clock.
#include "controller/host_links.h"
#include "controller/machine_controllor.h"

#include <controllor/machine_turret.h>
#include <controllor/machine_workpiece.h>
#include <engine/d3dx_math.h>

namespace {

constexpr double kDoorTravel = 420.0;  // per opening or closing
constexpr double kDoorSpeed = 420.0;   // units per second
constexpr int kDoorVolume = -1600;

}  // namespace

void CMachineControllor::OnFrameMove(double elapsed, const D3DXMATRIX& world)
{
    if (magazine_)
        magazine_->OnFrameMove(world);
    D3DXMATRIX place;
    D3DXMatrixIdentity(&place);
    if (worktablePart_)
        D3DXMatrixTranslation(&place, worktablePart_->_41 + worktableTop_.x, 0.0f,
                              worktablePart_->_43 + worktableTop_.z);
    D3DXMATRIX trace;
    D3DXMatrixMultiply(&trace, &place, &world);
    trace_.SetWorldMatrix(trace);
    frameTime_ = elapsed;
    DoorStep();
    StockFrameMove(world);
    double x = 0.0, y = 0.0, z = 0.0;
    if (stock_ && stock_->IsBuilt() && SpindleToolTip(x, y, z))
        stock_->CutAt(x, y, z);
    if (interpolation_.IsCycle() && !interpolation_.IsHeld())
        runClock_.UpdateRunTime(elapsed);
}

void CMachineControllor::StockFrameMove(const D3DXMATRIX& world)
{
    if (!stock_)
        return;
    if (measureMode_)
        stock_->UpdatePanelMatrix(world);
    else
        stock_->UpdatePlacement(world);
}

void CMachineControllor::DoorStep()
{
    if (!doorMoving_)
        return;
    double step = frameTime_ * kDoorSpeed;
    if (doorTravel_ < kDoorTravel && doorTravel_ + step > kDoorTravel)
        step = kDoorTravel - doorTravel_;
    doorTravel_ += step;
    // The share that reaches the full travel still moves the leaves; the
    // next frame finds the travel done and stops the door.
    if (doorTravel_ > kDoorTravel) {
        FinishDoor();
        return;
    }
    const double leaf = doorClosed_ ? step : -step;
    parts_.GetAssembly(kAssemblyDoorLeft).MoveX(leaf);
    parts_.GetAssembly(kAssemblyDoorRight).MoveX(-leaf);
}

void CMachineControllor::FinishDoor()
{
    HostLinks().CallSoundCtrl(kSoundDoor, 0);
    doorTravel_ = 0.0;
    doorMoving_ = 0;
}

void CMachineControllor::ToggleDoor()
{
    if (!state_.IsPowered() || state_.IsEStop() || doorMoving_)
        return;
    HOSTLINKS& host = HostLinks();
    host.CallSoundVol(kSoundSpindle, kDoorVolume);
    host.CallSoundCtrl(kSoundDoor, 1);
    const bool wasClosed = doorClosed_ != 0;
    doorClosed_ = wasClosed ? 0 : 1;
    if (wasClosed) {
        state_.SetAlarm(kAlarmDoorOpen, true);
    } else {
        state_.SetAlarm(kAlarmDoorOpen, false);
        state_.SetAlarm(kAlarmCycleStartDoorOpen, false);
    }
    doorMoving_ = 1;
}

void CMachineControllor::SetShowTrace(unsigned char on)
{
    showTrace_ = on;
    if (!on)
        trace_.Clear();
}

void CMachineControllor::RenderStock(DrawSink& sink)
{
    if (!stock_)
        return;
    stock_->Render(sink);
    if (measureMode_)
        Measure().Render(sink, stock_->GetWorld());
}

void CMachineControllor::OnLostDevice()
{
    Measure().OnLostDevice();
    trace_.OnLostDevice();
}

void CMachineControllor::OnResetDevice()
{
    Measure().OnResetDevice();
    trace_.OnResetDevice();
}

void CMachineControllor::OnResize(int width, int height)
{
    Measure().OnResize(width, height);
    // Rebuilt from the vertices when next drawn.
    trace_.OnLostDevice();
}

void CMachineControllor::OnRender(DrawSink& sink)
{
    if (measureMode_) {
        RenderStock(sink);
        return;
    }
    if (!instantMode_) {
        RenderStock(sink);
        if (magazine_)
            magazine_->Render(sink);
    }
    if (showTrace_)
        trace_.Render(sink);
}
