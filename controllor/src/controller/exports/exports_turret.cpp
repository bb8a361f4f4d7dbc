// The tool magazine exports. Rows that read or change the magazine do so
// under the engine mutex; a missing magazine answers the neutral value.
#include "controller/engine_lock.h"
#include "controller/exports/controller_instance.h"
#include "controller/exports/retired_objects.h"
#include "controller/machine_controllor.h"
#include "controller/services/refusal.h"

#include <controllor/con.h>
#include <controllor/machine_turret.h>
#include <engine/d3dx_math.h>
#include <platform/paths.h>

#include <memory>

namespace {

// Built on first use and destroyed when the library unloads, which is when the magazines it keeps
// are deleted.
RetiredObjects<CMachineTurret>& Retired()
{
    static RetiredObjects<CMachineTurret> retired;
    return retired;
}

// Calls action(controller, magazine) under the engine mutex when both
// exist; otherwise answers fallback.
template <typename Result, typename Action>
Result WithMagazine(Result fallback, Action action)
{
    CMachineControllor* controller = ControllerInstance();
    if (!controller)
        return fallback;
    // The magazine is fetched only after the lock is taken and the action runs before it is
    // released, so the null test and the use belong to one locked section. Actions must not keep
    // the references they are given.
    EngineLock lock;
    CMachineTurret* magazine = controller->Magazine();
    if (!magazine)
        return fallback;
    return action(*controller, *magazine);
}

// Overload for actions without a result. It wraps the action in one that returns 0, so that the
// locking and null tests stay in the version above; the number of arguments selects the overload.
template <typename Action>
void WithMagazine(Action action)
{
    WithMagazine(0, [&](CMachineControllor& controller, CMachineTurret& magazine) {
        action(controller, magazine);
        return 0;
    });
}

}  // namespace

extern "C" {

void conTurretCreat(RenderDevice* device)
{
    if (CMachineControllor* controller = ControllerInstance())
        controller->CreateMagazine(device);
}

void conTurretDestroy()
{
    if (CMachineControllor* controller = ControllerInstance())
        controller->DestroyMagazine();
}

// Takes ownership of the magazine once a controller exists; without one the pointer is not adopted
// and stays with the caller. A null magazine takes the current one out.
void conSetTurret(CMachineTurret* magazine)
{
    CMachineControllor* controller = ControllerInstance();
    // Setting the current magazine again must stop here: a second unique_ptr to the same object
    // would lead to it being deleted twice.
    if (!controller || magazine == controller->Magazine())
        return;
    Retired().Keep(controller->SetMagazine(std::unique_ptr<CMachineTurret>(magazine)));
}

CMachineTurret* conTurretGetInstance()
{
    CMachineControllor* controller = ControllerInstance();
    return controller ? controller->Magazine() : nullptr;
}

int conGetTurretStationCount()
{
    return WithMagazine(0, [](CMachineControllor&, CMachineTurret& m) { return m.GetHolderCount(); });
}

// Gives the holder count, the same number as conGetTurretStationCount, so it does not tell how
// many holders carry a tool.
int conTurretGetToolCount() { return conGetTurretStationCount(); }

D3DXMATRIX conTurretGetPocketMatrix(unsigned char holder)
{
    D3DXMATRIX pocket;
    // The identity is set first because the action is skipped when there is no magazine; the
    // caller then gets a usable matrix instead of uninitialised values.
    D3DXMatrixIdentity(&pocket);
    WithMagazine([&](CMachineControllor&, CMachineTurret& m) { m.GetPocketMatrix(holder, pocket); });
    return pocket;
}

const ModelMesh* conTurretGetMeshPocket()
{
    // The result type is spelled out because a bare nullptr would be deduced as its own type, not
    // as a mesh pointer. The mutex covers only the reading of the pointer, not the caller's later
    // use of the mesh.
    return WithMagazine<const ModelMesh*>(nullptr,
                                          [](CMachineControllor&, CMachineTurret& m) { return m.GetMeshPocket(); });
}

void conTurretSetMesh(const ModelMesh* pocket, const ModelMesh* holder)
{
    WithMagazine([&](CMachineControllor&, CMachineTurret& m) { m.SetMesh(pocket, holder); });
}

void conTurretSetMatrix(D3DXMATRIX pocket, D3DXMATRIX holder, D3DXMATRIX spindle)
{
    WithMagazine([&](CMachineControllor&, CMachineTurret& m) { m.SetMatrix(pocket, holder, spindle); });
}

void conTurretSetMaterial(D3DMATERIAL9 pocket, D3DMATERIAL9 tool)
{
    WithMagazine([&](CMachineControllor&, CMachineTurret& m) { m.SetMaterial(pocket, tool); });
}

void conTurretSetHLMaterial(D3DMATERIAL9 material)
{
    WithMagazine([&](CMachineControllor&, CMachineTurret& m) { m.SetHLMaterial(material); });
}

// Both corners are required, and the work goes to the controller instead of through WithMagazine,
// so no engine lock is taken at this level.
unsigned char conTurretInitToolStationMesh(const D3DXVECTOR3* cornerA, const D3DXVECTOR3* cornerB)
{
    CMachineControllor* controller = ControllerInstance();
    if (!controller || !cornerA || !cornerB)
        return 0;
    return controller->InitToolStations(*cornerA, *cornerB) ? 1 : 0;
}

unsigned char conTurretToolReady(int* holder)
{
    CMachineControllor* controller = ControllerInstance();
    if (!controller || !holder)
        return 0;
    return controller->TurretToolReady(*holder) ? 1 : 0;
}

void conTurretSetHighlightTool(unsigned char holder, unsigned char on)
{
    WithMagazine([&](CMachineControllor&, CMachineTurret& m) { m.SetHighlightTool(holder, on); });
}

void conTurretSetNearestHolderIndex(unsigned char holder)
{
    WithMagazine([&](CMachineControllor&, CMachineTurret& m) { m.SetNearestHolderIndex(holder); });
}

unsigned char conTurretGetNearestHolderIndex()
{
    // The fallback is kNoHolder and not 0, so that a missing magazine is not taken for holder 0.
    return WithMagazine<unsigned char>(CMachineTurret::kNoHolder, [](CMachineControllor&, CMachineTurret& m) {
        return m.GetNearestHolderIndex();
    });
}

void conTurretSetNearestHighlightTool()
{
    WithMagazine([](CMachineControllor&, CMachineTurret& m) { m.SetNearestHighlightTool(); });
}

unsigned char conTurretGetToolNum(unsigned char holder)
{
    return WithMagazine<unsigned char>(0, [&](CMachineControllor&, CMachineTurret& m) { return m.GetToolNum(holder); });
}

unsigned char conTurretHasToolAtPocket()
{
    return WithMagazine<unsigned char>(
        0, [](CMachineControllor&, CMachineTurret& m) -> unsigned char { return m.HasToolAtPocket() ? 1 : 0; });
}

void conTurretSetMouseOnPocket(unsigned char on)
{
    WithMagazine([&](CMachineControllor&, CMachineTurret& m) { m.SetMouseOnPocket(on); });
}

unsigned char conTurretIsMouseOnPart()
{
    return WithMagazine<unsigned char>(0, [](CMachineControllor&, CMachineTurret& m) { return m.IsMouseOnPart(); });
}

// Decides whether the tool at the nearest holder may be taken out now. A tool must be at the
// pocket and no tool change may be running; the last condition depends on whether that holder is
// the spindle's.
unsigned char conTurretIfReadyForRemoveTool()
{
    return WithMagazine<unsigned char>(0, [](CMachineControllor& c, CMachineTurret& m) -> unsigned char {
        if (!m.HasToolAtPocket() || c.IsToolChanging())
            return 0;
        const bool spindle = m.GetNearestHolderIndex() == c.SpindleHolderIndex();
        // For the spindle's holder the spindle must stand still and the mouse does not matter; for
        // another holder the mouse must be on the part and the spindle may turn. With nearest 3
        // and spindle 3, a turning spindle gives 0; with nearest 3 and spindle 5, the mouse alone
        // decides.
        return (!spindle && m.IsMouseOnPart()) || (spindle && !c.IsSpindleTurning()) ? 1 : 0;
    });
}

// Without a controller the answer is a silent 0. A missing magazine, a running program or a tool
// change instead goes through ShowRefusal, whose result is returned. This function does not hold
// the engine mutex during that call.
unsigned char conTurretIfReadyForRemoveAllTools()
{
    CMachineControllor* controller = ControllerInstance();
    if (!controller)
        return 0;
    if (!controller->Magazine() || controller->IsProgramRunning() || controller->IsToolChanging())
        return ShowRefusal(L"DLL_REMOVEALLTOOLS_WARNING");
    return 1;
}

// Returns the caller's own pointer. Without a controller the value behind it is left as it was, so
// the caller should set it beforehand. The unnamed parameters are ignored.
float* conTurretGetToolTip(void*, float* out, void*, void*)
{
    CMachineControllor* controller = ControllerInstance();
    if (controller && out)
        *out = static_cast<float>(controller->SpindleToolTipHeight());
    return out;
}

// The same height as conTurretGetToolTip gives, without the narrowing to float, and 0.0 when there
// is no controller.
double conTurretGetMSTLHeight()
{
    CMachineControllor* controller = ControllerInstance();
    return controller ? controller->SpindleToolTipHeight() : 0.0;
}

unsigned char conTurretGetToolInfo2(unsigned char* holder, TOOL_INFO* out)
{
    if (!holder || !out)
        return 0;
    return WithMagazine<unsigned char>(0, [&](CMachineControllor&, CMachineTurret& m) -> unsigned char {
        return m.GetToolInfo2(*holder, *out) ? 1 : 0;
    });
}

unsigned char conTurretPickTool(POINT* mouse, int, const D3DXMATRIX* view, const D3DXMATRIX* projection, int* width,
                                int* height)
{
    if (!mouse || !view || !projection || !width || !height)
        return 0;
    return WithMagazine<unsigned char>(0, [&](CMachineControllor&, CMachineTurret& m) -> unsigned char {
        // The parent matrix is read under the same lock as the pick itself, so both use one state
        // of the magazine.
        return m.PickTool(*mouse, m.GetParentWorld(), *view, *projection, *width, *height) ? 1 : 0;
    });
}

void conAddTool(ProgressiveMesh* mesh, int subsetCount, const D3DMATERIAL9*)
{
    // Refused before the cast to an unsigned type, where -1 would become 4294967295 subsets.
    if (subsetCount < 0)
        return;
    WithMagazine([&](CMachineControllor&, CMachineTurret& m) { m.AddToolMesh(mesh, static_cast<DWORD>(subsetCount)); });
}

// The library index and holder are required, but lock is optional: null is passed on as 0.
unsigned char conPutToolNoMesh(int* libraryIndex, unsigned char* holder, unsigned char* lock)
{
    CMachineControllor* controller = ControllerInstance();
    if (!controller || !libraryIndex || !holder)
        return 0;
    return controller->PutLibraryTool(*libraryIndex, *holder, lock ? *lock : 0) ? 1 : 0;
}

// Only toolType and holder are used; the other arguments have no effect on which tool is put in.
unsigned char conPutTool2(unsigned char*, int, int, int, float, float, unsigned char toolType, unsigned char holder)
{
    CMachineControllor* controller = ControllerInstance();
    if (!controller)
        return 0;
    return controller->PutFirstLibraryTool(toolType, holder) ? 1 : 0;
}

// Answers 1 whatever the arguments are and changes nothing.
unsigned char conPutTool(int, int, int, int, int, int, int, int, int, int, int, int, int) { return 1; }

// The holder is required even when all is set; a null all counts as 0.
unsigned char conRemoveTool(int* holder, unsigned char* all)
{
    CMachineControllor* controller = ControllerInstance();
    if (!controller || !holder)
        return 0;
    return controller->RemoveMagazineTool(*holder, all ? *all : 0) ? 1 : 0;
}

void conWriteTool(const wchar_t* path)
{
    CMachineControllor* controller = ControllerInstance();
    // A null path is ignored. The host's path is converted to the platform's form first, and
    // conReadTool converts it the same way, so one path string serves for both.
    if (controller && path)
        controller->WriteMagazineTools(platform::nativePath(path));
}

void conReadTool(const wchar_t* path)
{
    CMachineControllor* controller = ControllerInstance();
    if (controller && path)
        controller->ReadMagazineTools(platform::nativePath(path));
}

}  // extern "C"
