// The machine assembly: the machine model turned into a scene the controller
// drives. Runs on the loader thread inside LoadScene with the engine mutex
// held; ShowBody and ResetWorkpiece come later from the GUI thread.
#include "scene/derived_machine_model.h"

#include "controller/controller_link.h"
#include "scene/controller_callbacks.h"
#include "scene/machine_registration.h"
#include "scene/tips_panel.h"
#include "scene/vise.h"

#include <engine/d3dx_math.h>
#include <engine/mesh.h>
#include <engine/mesh_hierarchy.h>
#include <platform/log.h>

#include <mutex>

namespace {

// Drawn by the frame loop itself, after everything else.
constexpr const wchar_t* kLateDrawnFrames[] = {L"glasses1",   L"glasses02", L"bigglasses1",
                                               L"bigglasses2", L"Background", L"logo"};
// The frames ShowBody shows or hides together.
constexpr const wchar_t* kBodyFrames[] = {L"Body",      L"Bottom",    L"DoorLeft",         L"KnobLeft",
                                          L"DoorRight", L"KnobRight", L"MainspindleGuard", L"Guard"};

// The tool library's first tool, and the holder number of the spindle.
constexpr int kDefaultTool = 0;
constexpr unsigned char kSpindlePocket = 25;

// Widens byte by byte, which is right for ASCII names only.
std::wstring Wide(std::string_view ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// D3DX matrices work on row vectors, so the translation stands in the fourth row.
D3DXVECTOR3 Translation(const D3DXMATRIX& m) { return D3DXVECTOR3(m._41, m._42, m._43); }

// Gives a zeroed material when the frame has no mesh container or the container has no materials,
// so the caller needs no check of its own. The frame itself must not be null.
D3DMATERIAL9 FirstMaterial(const D3DXFRAME* frame) {
    const auto* container = static_cast<const D3DXMESHCONTAINER_EXTENDED*>(frame->pMeshContainer);
    if (container && container->NumMaterials > 0 && container->Materials) return container->Materials[0];
    return D3DMATERIAL9{};
}

Mesh* FrameMesh(const D3DXFRAME* frame) {
    return frame->pMeshContainer ? frame->pMeshContainer->MeshData.pMesh : nullptr;
}

// Box of the frame's mesh in its own coordinates; zero corners without one.
void OwnBox(const D3DXFRAME_EXTENDED* frame, D3DXVECTOR3& maximum, D3DXVECTOR3& minimum) {
    // The corners are zeroed first because GetBBox runs only for a frame that exists; callers pass
    // the box on either way.
    maximum = minimum = D3DXVECTOR3(0, 0, 0);
    if (frame) frame->GetBBox(maximum, minimum);
}

// The magazine highlight: a warm yellow that stands out on the grey pockets.
D3DMATERIAL9 MagazineHighlight() {
    D3DMATERIAL9 material;
    material.Diffuse = {1.0f, 0.8f, 0.0f, 1.0f};
    material.Ambient = {0.5f, 0.4f, 0.0f, 1.0f};
    material.Emissive = {0.3f, 0.2f, 0.0f, 1.0f};
    return material;
}

}  // namespace

// Looks only in mesh data 0, the machine's own model, so it finds nothing before BuildMachine has
// inserted the machine node.
D3DXFRAME_EXTENDED* CDerivedMachineModel::MachineFrame(const wchar_t* name) {
    D3DXFRAME* frames = GetMeshData(0);
    return frames ? static_cast<D3DXFRAME_EXTENDED*>(SearchMesh(frames, name)) : nullptr;
}

// The order matters: the machine node comes first because the vise hangs on it and every frame is
// looked up in it, the controller is initialized before anything is registered, and the stock is
// set only after the table and spindle boxes are known. Only a machine file that fails to load
// gives false; a missing frame just leaves out its feature.
bool CDerivedMachineModel::BuildMachine(const wchar_t* machineFile, LoadProgress& progress) {
    machineNode = InsertChildMesh(nullptr, machineFile, L"machine", true, false);
    if (!machineNode || !machineNode->pMesh) return false;
    const ClampSettings clamp = ReadClampSettings(DataPath(L"/config.ini"));
    // The vise is inserted as a child of machineNode, so this has to follow the check above. Its
    // frames are registered later, by RegisterClamp.
    LoadViseAtStart(clamp);
    ControllerLink& controller = Controller();
    // A controller that exists already is kept and only gets the new device below.
    if (!controller.HasController()) controller.InitializeController(kControllerVersionTag);
    controller.SetDevice(GetDevice());
    StepText(L"APP_LOAD_CREATEMODLE", progress);

    D3DXFRAME* frames = GetMeshData(0);
    // Pointers of an earlier build must not stay in the list.
    lateDrawnFrames.clear();
    // ShowMesh hides the frame and returns it, so one call both takes it out of the normal drawing
    // and gives the pointer to keep. A name the model lacks returns null and is skipped.
    for (const wchar_t* name : kLateDrawnFrames)
        if (D3DXFRAME* frame = ShowMesh(frames, name, false))
            lateDrawnFrames.push_back(static_cast<D3DXFRAME_EXTENDED*>(frame));
    alarmLightFrame = MachineFrame(L"AlarmLight");
    spindleFrame = MachineFrame(L"MainSpindle");
    if (alarmLightFrame) AddHighlightElement(alarmLightFrame);

    CreateToolPanel(progress);

    // The old turret goes even when this model has no magazine, so none is carried over from an
    // earlier machine.
    controller.TurretDestroy();
    // Decides two things: whether a turret is created here, and below whether all the moving parts
    // are registered or just the first assembly.
    const bool hasMagazine = MachineFrame(L"ToolMagzine") != nullptr;
    if (hasMagazine) controller.TurretCreate(GetDevice());
    StepText(L"APP_LOAD_CREATETM", progress);
    controller.TurretSetHLMaterial(MagazineHighlight());
    // The model's own pocket and holder are hidden, and their meshes, materials and matrices are
    // handed to the turret. Both are needed; with one missing the turret gets neither.
    auto* pocket = static_cast<D3DXFRAME_EXTENDED*>(ShowMesh(frames, L"pocket", false));
    auto* holder = static_cast<D3DXFRAME_EXTENDED*>(ShowMesh(frames, L"Holder", false));
    if (pocket && holder) {
        controller.TurretSetMaterial(FirstMaterial(pocket), FirstMaterial(holder));
        // The identity stands in when the model has no spindle frame, so the turret still gets a
        // valid matrix.
        D3DXMATRIX spindle;
        D3DXMatrixIdentity(&spindle);
        if (spindleFrame) spindle = spindleFrame->LocalTransformationMatrix;
        controller.TurretSetMatrix(pocket->LocalTransformationMatrix, holder->LocalTransformationMatrix, spindle);
        controller.TurretSetMesh(FrameMesh(pocket), FrameMesh(holder));
    }
    StepText(L"APP_LOAD_SETTM", progress);
    StepText(L"APP_LOAD_SETCTRL", progress);
    controller.SetSceneCallbacks(OnControllerRedraw, OnControllerSoundVol, OnControllerSoundCtrl,
                                 OnControllerCoolant, OnControllerChips);

    if (hasMagazine) {
        RegisterMachineParts(frames);
    } else {
        // Without a magazine only the assembly of the table's first row is added, with no parts in
        // it.
        controller.AddAssembly(machine_registration::kRows.front().assembly, 0.0f);
    }

    RegisterClamp();
    if (D3DXFRAME_EXTENDED* table = MachineFrame(L"worktable")) {
        const D3DXVECTOR3 t = Translation(table->LocalTransformationMatrix);
        // The controller takes y and z in swapped order: a table at (10, 20, 30) is passed as 10,
        // 30, 20. ReloadClamp does the same.
        controller.ClampTrans(t.x, t.z, t.y);
    }
    for (int axis = 0; axis < 3; ++axis) controller.ClampPlace(axis, clamp.position[axis]);
    StepText(L"APP_LOAD_READPAR", progress);

    // A missing key reads as -1 and so counts as on.
    controller.SetShowTrace(controller.IniReadInt(L"MODEL", L"showtrace") != 0);
    EnableSound(controller.IniReadInt(L"MODEL", L"sound") != 0);
    // ShowBody also writes the key, so a missing showbody, read as -1, is stored as 1 from here
    // on.
    ShowBody(controller.IniReadInt(L"MODEL", L"showbody") != 0);
    ShowShadowVolume(controller.IniReadInt(L"MODEL", L"showshadow") != 0);

    D3DXFRAME_EXTENDED* worktable = MachineFrame(L"Worktable");
    D3DXVECTOR3 tableMaximum, tableMinimum, spindleMaximum, spindleMinimum;
    // A model without the table or the spindle gives zero boxes here, and InitCtrlData is called
    // all the same.
    OwnBox(worktable, tableMaximum, tableMinimum);
    OwnBox(spindleFrame, spindleMaximum, spindleMinimum);
    controller.InitCtrlData(GetDevice(), tableMaximum, tableMinimum, spindleMaximum, spindleMinimum);
    D3DXVECTOR3 holderMaximum, holderMinimum;
    OwnBox(holder, holderMaximum, holderMinimum);
    // The result is kept until the stock is set: when no pocket stations were laid out, the
    // default tool is put into the spindle instead.
    const bool pocketsLaidOut = controller.TurretInitToolStationMesh(holderMinimum, holderMaximum);
    controller.WPSetSupportedIndex(Is32IndexSupported());
    controller.WPSetWPColor(&stockMaterialA, &stockMaterialB.Diffuse, &stockMaterialC.Diffuse);
    // The stock is set only when there is a table for it to stand on.
    if (worktable) controller.WPSet();
    if (!pocketsLaidOut) PutDefaultSpindleTool();
    if (controller.IniReadInt(L"MODEL", L"showtip") != 0) CreateTipsPanel();
    StepText(L"APP_LOAD_CREATEWP", progress);
    // The address of the frame's live matrix is passed, not a copy; the chips system below gets
    // the spindle's in the same way.
    if (D3DXFRAME_EXTENDED* nozzle = MachineFrame(L"coolantnozzle"))
        CreateCoolantSystem(&nozzle->LocalTransformationMatrix);
    StepText(L"APP_LOAD_INICOOL", progress);
    if (D3DXFRAME_EXTENDED* spindle = MachineFrame(L"mainspindle")) CreateChipsSystem(&spindle->LocalTransformationMatrix);
    StepText(L"APP_LOAD_READFILE", progress);
    // This second call with the same key changes no text; it moves the progress on by two more
    // steps.
    StepText(L"APP_LOAD_READFILE", progress, 2);
    progress.Advance();
    return true;
}

// Walks the registration table in order, and the order carries meaning: NewPart opens a part and
// keeps its handle, the AddSubPart rows after it attach to that handle, and AddPart2 puts the
// finished part into its assembly and closes it. AddAssembly and AddPart rows stand alone.
void CDerivedMachineModel::RegisterMachineParts(D3DXFRAME* frames) {
    using Call = RegistrationRow::Call;
    ControllerLink& controller = Controller();
    CMachinePart* handle = nullptr;
    for (const RegistrationRow& row : machine_registration::kRows) {
        D3DXMATRIX* transform = nullptr;
        D3DXVECTOR3 maximum(0, 0, 0), minimum(0, 0, 0);
        // A row without a frame name keeps the null transform and the zero box.
        if (!row.frame.empty()) {
            D3DXFRAME* frame = SearchMesh(frames, Wide(row.frame).c_str());
            if (!frame) {
                platform::debugLog("machine model: no frame " + std::string(row.frame) + " to register");
                // A missing frame drops its row only. If it was a NewPart row after a closed part,
                // handle is still null, so the AddSubPart and AddPart2 rows that belong to it do
                // nothing.
                continue;
            }
            // The controller gets the address of the frame's own matrix, so the frames must
            // outlive the registration.
            transform = &static_cast<D3DXFRAME_EXTENDED*>(frame)->LocalTransformationMatrix;
            GetBBox(frame, maximum, minimum);
        }
        const auto kind = static_cast<unsigned char>(row.kind);
        switch (row.call) {
            case Call::AddAssembly: controller.AddAssembly(row.assembly, 0.0f); break;
            case Call::AddPart: controller.AddPart(row.assembly, transform, kind, maximum, minimum); break;
            case Call::NewPart: handle = controller.NewPart(transform, kind, maximum, minimum, 0); break;
            case Call::AddSubPart:
                if (handle) controller.AddSubPart(handle, transform, kind, maximum, minimum, 0);
                break;
            case Call::AddPart2:
                if (handle) controller.AddPart2(row.assembly, handle);
                // Cleared so that later sub-part rows cannot attach to a part already handed over.
                handle = nullptr;
                break;
        }
    }
}

void CDerivedMachineModel::ShowBody(bool show) {
    // Stored before the mesh check, so the choice is kept even when no model is loaded.
    Controller().IniWriteInt(L"MODEL", L"showbody", show ? 1 : 0);
    // BuildMachine calls this with the engine mutex already held; the mutex is recursive, so the
    // second lock on the loader thread does not block.
    std::unique_lock lock(*GetMutex());
    D3DXFRAME* frames = GetMeshData(0);
    if (!frames) return;
    for (const wchar_t* name : kBodyFrames) ShowMesh(frames, name, show);
}

// The two unnamed sizes are told apart here: c becomes the height and d the radius. The length
// comes before the width, and cylinder goes unchanged into the shape.
void CDerivedMachineModel::ResetWorkpiece(float length, float width, float c, float d, unsigned char cylinder,
                                          float quality) {
    WORKPIECE_INFO workpiece;
    workpiece.width = width;
    workpiece.height = c;
    workpiece.length = length;
    workpiece.radius = d;
    workpiece.innerRadius = 0;
    workpiece.quality = quality;
    // These three counts are fixed; of the fineness settings only quality comes from the caller.
    workpiece.segmentLength = 50;
    workpiece.segmentWidth = 50;
    workpiece.splitCount = 40;
    workpiece.shape = cylinder;
    Controller().WPReset(&stockMaterialA, &stockMaterialB.Diffuse, &stockMaterialC.Diffuse, &workpiece);
}

void CDerivedMachineModel::PutDefaultSpindleTool() { Controller().PutToolNoMesh(kDefaultTool, kSpindlePocket, true); }
