// The con exports that bind the controller to the scene and run with each
// frame: the per-frame update and drawing (redraw thread, engine mutex held
// by the caller), device events, the trace switch and the time report.
#include "controller/engine_lock.h"
#include "controller/exports/controller_query.h"

#include <controllor/con.h>
#include <controllor/machine_turret.h>

extern "C" {

// Forwards scene set-up, per-frame calls and device events to the controller. Pointer arguments
// that get dereferenced are checked for null first, and WithController drops the call while no
// controller exists. The frame calls take no lock of their own, whereas the trace switch and the
// trace clearing, which can come from outside a frame, lock the engine themselves.
void conInitCtrlData(RenderDevice* device, D3DXVECTOR3 worktableMax, D3DXVECTOR3 worktableMin,
                     D3DXVECTOR3 spindleMax, D3DXVECTOR3 spindleMin)
{
    WithController([&](CMachineControllor& c) {
        c.InitCtrlData(device, worktableMax, worktableMin, spindleMax, spindleMin);
    });
}

void conSetDevice(RenderDevice* device)
{
    WithController([device](CMachineControllor& c) { c.SetMeasureDevice(device); });
}

void conOnFrameMove(double* elapsedSeconds, D3DXMATRIX* world)
{
    if (elapsedSeconds == nullptr || world == nullptr)
        return;
    WithController([&](CMachineControllor& c) { c.OnFrameMove(*elapsedSeconds, *world); });
}

// The time argument is ignored and may be null; only the matrix is needed.
void conOnFrameMoveWP(double*, D3DXMATRIX* world)
{
    if (world == nullptr)
        return;
    WithController([world](CMachineControllor& c) { c.StockFrameMove(*world); });
}

// Returns the caller's pointer unchanged, whether or not a controller took the matrix.
D3DXMATRIX* conOnFrameMoveTrace(D3DXMATRIX* world)
{
    if (world != nullptr)
        WithController([world](CMachineControllor& c) { c.Trace().SetWorldMatrix(*world); });
    return world;
}

void conTurretOnFrameMove(double*, D3DXMATRIX* world)
{
    if (world == nullptr)
        return;
    WithController([world](CMachineControllor& c) {
        // A controller can exist without a magazine, so that is tested as well.
        if (CMachineTurret* magazine = c.Magazine())
            magazine->OnFrameMove(*world);
    });
}

void conOnRender(DrawSink* sink)
{
    if (sink != nullptr)
        WithController([sink](CMachineControllor& c) { c.OnRender(*sink); });
}

void conWPRender(DrawSink* sink)
{
    if (sink != nullptr)
        WithController([sink](CMachineControllor& c) { c.RenderStock(*sink); });
}

void conOnLostDevice()
{
    WithController([](CMachineControllor& c) { c.OnLostDevice(); });
}

void conOnResetDevice()
{
    WithController([](CMachineControllor& c) { c.OnResetDevice(); });
}

void conOnResize(int* width, int* height)
{
    if (width == nullptr || height == nullptr)
        return;
    WithController([&](CMachineControllor& c) { c.OnResize(*width, *height); });
}

void conSetShowTrace(unsigned char show)
{
    WithController([show](CMachineControllor& c) {
        // The redraw thread may be using the trace, so the switch waits for the frame to finish.
        EngineLock lock;
        c.SetShowTrace(show);
    });
}

void conOnClearBuffer()
{
    WithController([](CMachineControllor& c) {
        EngineLock lock;
        c.Trace().Clear();
    });
}

// Does not use QueryController, whose neutral value for a pointer is null; here the caller gets a
// valid string even without a controller. The text is not the caller's to free.
const wchar_t* conGetTimeReport()
{
    CMachineControllor* controller = ControllerInstance();
    return controller != nullptr ? controller->RunClock().Report() : L"";
}

void conSet3DMatrix(std::uint32_t first, std::uint32_t second)
{
    // Both values are captured by copy, so the lambda does not refer to the parameters.
    WithController([=](CMachineControllor& c) { c.SetHostValues(first, second); });
}

// Kept for the callers; nothing in this machine needs them.
void conOnRender2D() {}
void conInitRelPos() {}
void conRenderInWireframe() {}
void conWPRenderInSectionSolid() {}
void conWPRenderInSectionWire() {}
void conWPRenderInWireFrame() {}
void conWPTurnaround() {}
void conWPPostResize() {}
// Reports 0 whatever was passed to conSetShowIn2D, which stores nothing.
unsigned char conIsShowIn2D() { return 0; }
void conSetShowIn2D(int) {}

}  // extern "C"
