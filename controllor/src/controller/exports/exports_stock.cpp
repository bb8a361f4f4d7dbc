// The stock exports: display settings, rebuilding, the stock file and
// measuring on the stock.
#include "controller/engine_lock.h"
#include "controller/exports/controller_instance.h"
#include "controller/machine_controllor.h"

#include <controllor/con.h>
#include <controllor/machine_measure.h>
#include <controllor/machine_workpiece.h>
#include <platform/paths.h>

#include <algorithm>
#include <cstdint>

namespace {

// The Windows message numbers of WM_MOUSEMOVE and WM_LBUTTONDOWN, which conWPCheckIntersectTri
// compares with the caller's message.
constexpr int kMouseMove = 512;
constexpr int kLeftButtonDown = 513;

// Each component times 255, truncated, alpha in the top byte; a component
// outside 0..1 is held to its byte instead of spilling into the next.
D3DCOLOR ArgbOf(const D3DCOLORVALUE& colour)
{
    // 0.5 gives 127.5 and is cut to 127; 1.5 gives 382 and is held to 255; -0.2 gives -51 and is
    // held to 0. The result is cast to the unsigned D3DCOLOR because an alpha of 255 shifted left
    // by 24 does not fit a signed int.
    const auto byte = [](float component) {
        return static_cast<D3DCOLOR>(std::clamp(static_cast<int>(component * 255.0f), 0, 255));
    };
    // Alpha 1, red 1, green 0.5 and blue 0 pack to 0xFFFF7F00.
    return byte(colour.a) << 24 | byte(colour.r) << 16 | byte(colour.g) << 8 | byte(colour.b);
}

// Under the engine mutex: the stock draws with these.
void SetStockColours(CMachineControllor& controller, const D3DMATERIAL9* material, const D3DCOLORVALUE* highlight,
                     const D3DCOLORVALUE* machined)
{
    StockSharedState& shared = controller.StockShared();
    // Each pointer is optional, and a null one leaves its earlier colour in place. The material is
    // kept whole and also as packed diffuse and specular colours, so these copies must change
    // together.
    if (material) {
        shared.material = *material;
        shared.diffuse = ArgbOf(material->Diffuse);
        shared.specular = ArgbOf(material->Specular);
    }
    if (highlight)
        shared.highlight = ArgbOf(*highlight);
    if (machined)
        shared.machined = ArgbOf(*machined);
}

}  // namespace

extern "C" {

void conWPSetWPColor(const D3DMATERIAL9* material, const D3DCOLORVALUE* highlight, const D3DCOLORVALUE* machined)
{
    CMachineControllor* controller = ControllerInstance();
    if (!controller)
        return;
    // The lock is held until the function returns, so drawing under the same mutex does not meet a
    // half-changed set of colours.
    EngineLock lock;
    SetStockColours(*controller, material, highlight, machined);
}

void conWPSetSupportedIndex(unsigned char supported)
{
    CMachineControllor* controller = ControllerInstance();
    if (!controller)
        return;
    EngineLock lock;
    // Any non-zero byte is stored as 1, so the field holds only 0 or 1 after this call.
    controller->StockShared().indexWidth = supported != 0 ? 1 : 0;
}

void conWPReset(const D3DMATERIAL9* material, const D3DCOLORVALUE* highlight, const D3DCOLORVALUE* machined,
                const WORKPIECE_INFO* info)
{
    CMachineControllor* controller = ControllerInstance();
    if (!controller)
        return;
    EngineLock lock;
    // With a null info the stored dimensions stay, but the colours are still applied and the stock
    // is still rebuilt.
    if (info) {
        // Segment sizes and the split count stay as configured.
        WORKPIECE_INFO& stored = conGetMachineParams()->workpiece;
        stored.width = info->width;
        stored.height = info->height;
        stored.length = info->length;
        stored.radius = info->radius;
        stored.innerRadius = info->innerRadius;
        stored.quality = info->quality;
        stored.shape = info->shape;
    }
    // The rebuild comes last, after sizes and colours are stored, and all three happen under one
    // lock. Another holder of the mutex therefore does not see new sizes together with the old
    // stock.
    SetStockColours(*controller, material, highlight, machined);
    controller->RebuildStock();
}

void conWPReset2(const D3DMATERIAL9* material, const D3DCOLORVALUE* highlight, const D3DCOLORVALUE* machined,
                 float a, float b, float c, float d, unsigned char shape, float e)
{
    CMachineControllor* controller = ControllerInstance();
    if (!controller)
        return;
    EngineLock lock;
    WORKPIECE_INFO& stored = conGetMachineParams()->workpiece;
    // The loose floats are not in the order of the fields: a is the length, b the width, c the
    // height, d the radius and e the quality. Passing 200, 100, 50 makes a stock 200 long, 100
    // wide and 50 high.
    stored.width = b;
    stored.height = c;
    stored.length = a;
    stored.radius = d;
    // This form has no inner radius argument, so a value left from an earlier stock is cleared.
    stored.innerRadius = 0.0f;
    stored.quality = e;
    stored.shape = shape;
    SetStockColours(*controller, material, highlight, machined);
    // Passes false where conWPReset and conWPSet rely on the default argument of RebuildStock.
    controller->RebuildStock(false);
}

void conWPSet()
{
    if (CMachineControllor* controller = ControllerInstance())
        controller->RebuildStock();
}

unsigned char conWPIsContact()
{
    CMachineControllor* controller = ControllerInstance();
    if (!controller)
        return 0;
    // Taken before the stock pointer is fetched, because conWPReset rebuilds the stock under the
    // same mutex. No stock counts as no contact.
    EngineLock lock;
    const CMachineWorkpiece* stock = controller->Stock();
    return stock && stock->IsContact() ? 1 : 0;
}

void conWriteWP(const wchar_t* path)
{
    CMachineControllor* controller = ControllerInstance();
    // A null path is ignored, and is tested before nativePath converts it for the platform.
    if (controller && path)
        controller->WriteStock(platform::nativePath(path));
}

void conReadWP(const wchar_t* path)
{
    CMachineControllor* controller = ControllerInstance();
    if (controller && path)
        controller->ReadStock(platform::nativePath(path));
}

unsigned char conWPIsDisplayTypeOf(int) { return 1; }

float* conWPCheckIntersectTri(void*, int* message, void*, int* point, void*, const D3DXMATRIX* view,
                              const D3DXMATRIX* projection, int* width, int* height)
{
    // The caller copies the point before the next call.
    static D3DXVECTOR3 measured;
    CMachineControllor* controller = ControllerInstance();
    if (!controller || !message)
        return nullptr;
    EngineLock lock;
    CMachineMeasure& measure = controller->Measure();
    // Picking needs the point, both matrices and the view size. If one is missing, the second
    // branch does not match either, so nothing is picked and the last hit point is returned.
    if (*message == kMouseMove && point && view && projection && width && height) {
        if (const CMachineWorkpiece* stock = controller->Stock()) {
            // The point packs x in the low 16 bits and y in the high 16: 0x00C80064 gives x 100
            // and y 200. Each half is read as signed because a position left of or above the
            // window is negative: 0xFFFB is -5.
            const auto packed = static_cast<std::uint32_t>(*point);
            const int x = static_cast<std::int16_t>(packed & 0xFFFFu);
            const int y = static_cast<std::int16_t>(packed >> 16);
            measure.PickTriangle(*stock, x, y, stock->GetWorld(), *view, *projection, *width, *height);
        }
    } else if (*message == kLeftButtonDown) {
        // A click does no picking of its own. AddPoint gets no coordinates and works from what the
        // measure already holds, so the mouse moves must come first.
        measure.AddPoint();
    }
    // Copied while the lock is held, so the returned pointer does not lead into the measure
    // itself. The caller gets the address of x, with y and z following it as floats.
    measured = measure.HitPoint();
    return &measured.x;
}

void conWPMeasureCancelPT(unsigned char* all)
{
    CMachineControllor* controller = ControllerInstance();
    if (!controller || !all)
        return;
    EngineLock lock;
    // Any non-zero byte asks for all points to be cancelled, 0 for a single step; a null pointer
    // cancels nothing.
    controller->Measure().CancelPoint(*all != 0);
}

void conWPSelMeasurePanel(int face)
{
    if (CMachineControllor* controller = ControllerInstance())
        controller->SelectMeasurePanel(face);
}

int* conWPGetMeasurePanel()
{
    CMachineControllor* controller = ControllerInstance();
    return controller ? controller->MeasurePanel() : nullptr;
}

void* conWPGetMeasureInfo() { return nullptr; }

void conQuitMeasure(unsigned char)
{
    if (CMachineControllor* controller = ControllerInstance())
        controller->QuitMeasure();
}

unsigned char conIsMeasureMode()
{
    CMachineControllor* controller = ControllerInstance();
    return controller && controller->IsMeasureMode() ? 1 : 0;
}

}  // extern "C"
