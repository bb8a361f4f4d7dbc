// The con exports that register the machine's moving parts and the vise
// from the scene's frames. Frames stay the scene's; parts keep them by
// pointer. Changes to parts the redraw thread may draw hold the engine mutex.
#include "controller/controller_config.h"
#include "controller/engine_lock.h"
#include "controller/exports/controller_query.h"

#include <controllor/con.h>

#include <memory>
#include <new>

namespace {

// Builds the controller's part model from frames and corner pairs given by the scene. Assemblies
// are registered by id first, then parts are added to them by that id; the vise keeps a base and
// assemblies of its own, reached through Vise(). A part with sub-parts is made with conNewPart,
// filled with conAddSubPart and handed over with conAddPart2. The vise calls at the end clear,
// move or fit it to the stock.
constexpr unsigned char kNewPartKind = 7;
// The id under which conClampWidth looks for the vise among the machine's parts.
constexpr int kViseAssembly = 3;

bool HasCorners(const D3DXVECTOR3* a, const D3DXVECTOR3* b) { return a != nullptr && b != nullptr; }

}  // namespace

extern "C" {

void conAddAssembly(int* id, float* slopeDegrees)
{
    if (id == nullptr || slopeDegrees == nullptr)
        return;
    WithController([&](CMachineControllor& c) { c.Parts().AddAssembly(*id, CMachineAssembly(*slopeDegrees)); });
}

void conSetRelative(int* id, int* partIndex, D3DXVECTOR3* offset)
{
    if (id == nullptr || partIndex == nullptr || offset == nullptr)
        return;
    WithController([&](CMachineControllor& c) {
        // The id is tested with FindAssembly first, so GetAssembly is not reached with an unknown
        // one.
        if (c.Parts().FindAssembly(*id) == nullptr)
            return;
        EngineLock lock;
        c.Parts().GetAssembly(*id).SetPartRelative(*partIndex, *offset);
    });
}

// Creates a loose part that belongs to the caller until conAddPart2 takes it. The result is null
// without a controller, without both corners or when memory runs out, so it has to be checked.
CMachinePart* conNewPart(D3DXMATRIX* frame, void*, D3DXVECTOR3* cornerA, D3DXVECTOR3* cornerB,
                         unsigned char noLift)
{
    if (ControllerInstance() == nullptr || !HasCorners(cornerA, cornerB))
        return nullptr;
    return new (std::nothrow) CMachinePart(frame, kNewPartKind, *cornerA, *cornerB, noLift != 0);
}

// Adds to a part that is still loose. Call it before conAddPart2, which deletes the object behind
// the parent pointer.
void conAddSubPart(CMachinePart* parent, D3DXMATRIX* frame, unsigned char* kind, D3DXVECTOR3* cornerA,
                   D3DXVECTOR3* cornerB, unsigned char noLift)
{
    if (parent == nullptr || kind == nullptr || !HasCorners(cornerA, cornerB) || ControllerInstance() == nullptr)
        return;
    parent->AddSubPart(CMachinePart(frame, *kind, *cornerA, *cornerB, noLift != 0));
}

// Adds a single part in one call, with the no-lift flag fixed to false; a part that needs the flag
// goes through conNewPart and conAddPart2.
void conAddPart(int* id, D3DXMATRIX* frame, unsigned char* kind, D3DXVECTOR3* cornerA, D3DXVECTOR3* cornerB)
{
    if (id == nullptr || kind == nullptr || !HasCorners(cornerA, cornerB))
        return;
    WithController([&](CMachineControllor& c) {
        c.Parts().GetAssembly(*id).AddPart(CMachinePart(frame, *kind, *cornerA, *cornerB, false));
    });
}

void conAddPart2(int* id, CMachinePart* part)
{
    // The part is the library's from here on, added or not.
    const std::unique_ptr<CMachinePart> owned(part);
    if (id == nullptr || !owned)
        return;
    // The assembly receives the part by value of the object, and the original is deleted on
    // return, so the caller's pointer must not be used again.
    WithController([&](CMachineControllor& c) { c.Parts().GetAssembly(*id).AddPart(*owned); });
}

void conAddClampBase(D3DXMATRIX* frame, unsigned char* kind, D3DXVECTOR3* cornerA, D3DXVECTOR3* cornerB,
                     unsigned char noLift)
{
    if (kind == nullptr || !HasCorners(cornerA, cornerB))
        return;
    WithController([&](CMachineControllor& c) {
        c.Vise().SetBase(CMachinePart(frame, *kind, *cornerA, *cornerB, noLift != 0));
    });
}

void conAddClampPart(int* id, float* slopeDegrees)
{
    if (id == nullptr || slopeDegrees == nullptr)
        return;
    WithController([&](CMachineControllor& c) { c.Vise().AddAssembly(*id, CMachineAssembly(*slopeDegrees)); });
}

void conAddClampPackage(int* jawId, D3DXMATRIX* frame, unsigned char* kind, D3DXVECTOR3* cornerA,
                        D3DXVECTOR3* cornerB, unsigned char noLift)
{
    if (jawId == nullptr || kind == nullptr || !HasCorners(cornerA, cornerB))
        return;
    WithController([&](CMachineControllor& c) {
        c.Vise().GetAssembly(*jawId).AddPart(CMachinePart(frame, *kind, *cornerA, *cornerB, noLift != 0));
    });
}

// The width is the x size of the assembly's second part. With no such assembly, or fewer than two
// parts in it, the result is 0, so callers must expect a zero width.
double conClampWidth()
{
    CMachineControllor* controller = ControllerInstance();
    if (controller == nullptr)
        return 0.0;
    const CMachineAssembly* vise = controller->Parts().FindAssembly(kViseAssembly);
    if (vise == nullptr || vise->PartCount() < 2)
        return 0.0;
    return vise->GetParts()[1].GetSizeX();
}

void conClampClear()
{
    WithController([](CMachineControllor& c) {
        // The redraw thread may be walking the vise's parts, so they are removed under the lock.
        EngineLock lock;
        c.Vise().Clear();
    });
}

void conClampTrans(float* x, float* y, float* z)
{
    if (x == nullptr || y == nullptr || z == nullptr)
        return;
    WithController([&](CMachineControllor& c) {
        EngineLock lock;
        c.Vise().Translate(*x, *y, *z);
    });
}

void conClampPlace(int* index, float* value)
{
    if (index == nullptr || value == nullptr)
        return;
    WithController([&](CMachineControllor& c) {
        EngineLock lock;
        c.Vise().Place(*index, *value);
    });
}

void conClampLoad()
{
    WithController([](CMachineControllor& c) {
        {
            // The fit is done under its own lock, with shape and sizes read from the
            // configuration.
            EngineLock lock;
            const WORKPIECE_INFO& stock = Config().machine.workpiece;
            c.Vise().FitToWorkpiece(stock.shape, stock.length, stock.width, stock.height, stock.radius);
        }
        // Must follow the fit, because Locate computes its moves from the vise's position and base
        // height. It takes the engine lock itself.
        c.Locate();
    });
}

}  // extern "C"
