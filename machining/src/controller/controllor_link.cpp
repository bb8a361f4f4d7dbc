// The link over the controllor library's exports.
#include "controller/controller_link.h"

#include "magazine/magazine_services.h"

#include <controllor/con.h>
#include <engine/model_mesh_from_mesh.h>

#include <iterator>
#include <memory>

namespace {

// Adapts the ControllerLink interface to the library's C-style exports. Most methods are one
// forwarded call plus a conversion at the boundary: scalars go in by the address of a local or
// parameter, bool goes in as 1 or 0, a nonzero result comes back as true, and null text comes back
// as an empty string. The object's own state is the pair of mesh copies, which must live as long
// as the library points at them.
class ControllorLink final : public ControllerLink {
public:
    void InitializeSysController() override { conSysInitializeSysController(); }
    void UninitializeSysController() override { conSysUninitializeSysController(); }
    bool InitializeController(unsigned versionTag) override {
        // The export takes the tag by address and as a signed int, so the unsigned value needs a
        // local of the right type to point at.
        int tag = static_cast<int>(versionTag);
        return conInitializeController(&tag) != 0;
    }
    void UninitializeController() override {
        // The magazine keeps the meshes by pointer: it lets go of them first.
        conTurretSetMesh(nullptr, nullptr);
        // These resets free the copies made by TurretSetMesh. If no mesh was ever loaded, both
        // pointers are already empty and reset does nothing.
        pocketMesh_.reset();
        holderMesh_.reset();
        conUninitializeController();
    }
    void QuitControllerThreads() override { conQuitControllerThreads(); }

    std::wstring LanguageText(const wchar_t* key) override {
        // A null result means no text. It becomes an empty string, because building a std::wstring
        // from a null pointer is undefined. The caller gets its own copy either way.
        const wchar_t* text = conSysLoadLanString(key);
        return text ? std::wstring(text) : std::wstring();
    }
    // Gives the folder without trailing separators, so callers append a separator and a name
    // themselves: L"C:\\Sim\\" comes back as L"C:\\Sim". A bare root is shortened too, L"C:\\" to
    // L"C:" and L"/" to an empty string.
    std::wstring ProgramFolder() override {
        const wchar_t* folder = conSysGetProgPath();
        std::wstring result = folder ? folder : L"";
        while (!result.empty() && (result.back() == L'/' || result.back() == L'\\')) result.pop_back();
        return result;
    }
    int IniReadInt(const wchar_t* section, const wchar_t* key) override { return conIniReadInt(section, key); }
    void IniWriteInt(const wchar_t* section, const wchar_t* key, int value) override {
        conIniWriteInt(section, key, value);
    }
    void SetMutex(platform::RecursiveMutex** handle) override { conSetMutex(handle); }
    void CopySysData(const std::vector<std::wstring>& controlNames) override {
        // The array holds pointers into the strings of controlNames, which stay valid through the
        // call because the caller's vector is not changed here. The count goes by address; for an
        // empty list it is 0 and data() may be null.
        std::vector<const wchar_t*> names;
        for (const std::wstring& name : controlNames) names.push_back(name.c_str());
        int count = static_cast<int>(names.size());
        conCopySysData(names.data(), &count);
    }
    void InitPos() override { conInitPos(); }
    void SystemReady() override { conSystemReady(); }

    bool HasController() override { return conGetController() != nullptr; }
    void SetDevice(RenderDevice* device) override { conSetDevice(device); }
    void TurretDestroy() override { conTurretDestroy(); }
    void TurretCreate(RenderDevice* device) override { conTurretCreat(device); }
    void TurretSetHLMaterial(D3DMATERIAL9 material) override { conTurretSetHLMaterial(material); }
    void TurretSetMaterial(D3DMATERIAL9 pocket, D3DMATERIAL9 holder) override {
        conTurretSetMaterial(pocket, holder);
    }
    void TurretSetMatrix(D3DXMATRIX pocket, D3DXMATRIX holder, D3DXMATRIX spindle) override {
        conTurretSetMatrix(pocket, holder, spindle);
    }
    // The magazine draws through the draw sink, which takes CPU meshes: the
    // scene's two meshes are copied once per load. The old copies go only
    // after the magazine holds the new ones (both under the engine mutex).
    void TurretSetMesh(Mesh* pocket, Mesh* holder) override {
        // Both copies are built in locals before anything else changes. If copying throws, the
        // library and the two members still hold the previous pair. A null argument gives a null
        // copy, which removes that mesh from the magazine.
        auto pocketCopy = pocket ? std::make_unique<ModelMesh>(ModelMeshFromMesh(*pocket)) : nullptr;
        auto holderCopy = holder ? std::make_unique<ModelMesh>(ModelMeshFromMesh(*holder)) : nullptr;
        conTurretSetMesh(pocketCopy.get(), holderCopy.get());
        // Moving a unique_ptr hands over ownership without moving the mesh itself, so the
        // addresses just given to the library stay valid. The assignment also frees the old copy,
        // which is why it must follow conTurretSetMesh.
        pocketMesh_ = std::move(pocketCopy);
        holderMesh_ = std::move(holderCopy);
    }
    // The pointers lead to this call's own parameters, so anything the export wrote through them
    // would not reach the caller. The same holds for the other methods that pass the address of a
    // by-value parameter.
    void AddAssembly(int id, float slopeDegrees) override { conAddAssembly(&id, &slopeDegrees); }
    void AddPart(int assembly, D3DXMATRIX* frame, unsigned char kind, D3DXVECTOR3 maximum,
                 D3DXVECTOR3 minimum) override {
        // frame is the caller's own pointer, unlike the other arguments, which are local copies.
        // The corners go maximum first; both have the same type, so a swap would still compile.
        conAddPart(&assembly, frame, &kind, &maximum, &minimum);
    }
    CMachinePart* NewPart(D3DXMATRIX* frame, unsigned char kind, D3DXVECTOR3 maximum, D3DXVECTOR3 minimum,
                          unsigned char noLift) override {
        // The export takes no kind: a part made this way is always a plain one.
        (void)kind;
        // Null goes where AddSubPart passes the address of its kind. The result is a raw pointer
        // that this class neither stores nor frees; AddSubPart and AddPart2 take a pointer of the
        // same type.
        return conNewPart(frame, nullptr, &maximum, &minimum, noLift);
    }
    void AddSubPart(CMachinePart* parent, D3DXMATRIX* frame, unsigned char kind, D3DXVECTOR3 maximum,
                    D3DXVECTOR3 minimum, unsigned char noLift) override {
        conAddSubPart(parent, frame, &kind, &maximum, &minimum, noLift);
    }
    void AddPart2(int assembly, CMachinePart* part) override { conAddPart2(&assembly, part); }
    void AddClampBase(D3DXMATRIX* frame, unsigned char kind, D3DXVECTOR3 maximum, D3DXVECTOR3 minimum,
                      unsigned char noLift) override {
        conAddClampBase(frame, &kind, &maximum, &minimum, noLift);
    }
    void AddClampPart(int jaw, float slopeDegrees) override { conAddClampPart(&jaw, &slopeDegrees); }
    void AddClampPackage(int jaw, D3DXMATRIX* frame, unsigned char kind, D3DXVECTOR3 maximum, D3DXVECTOR3 minimum,
                         unsigned char noLift) override {
        conAddClampPackage(&jaw, frame, &kind, &maximum, &minimum, noLift);
    }
    void ClampClear() override { conClampClear(); }
    void ClampTrans(float x, float y, float z) override { conClampTrans(&x, &y, &z); }
    void ClampPlace(int index, float value) override { conClampPlace(&index, &value); }
    void ClampLoad() override { conClampLoad(); }
    void SetShowTrace(bool show) override { conSetShowTrace(show ? 1 : 0); }
    void InitCtrlData(RenderDevice* device, D3DXVECTOR3 tableMaximum, D3DXVECTOR3 tableMinimum,
                      D3DXVECTOR3 spindleMaximum, D3DXVECTOR3 spindleMinimum) override {
        conInitCtrlData(device, tableMaximum, tableMinimum, spindleMaximum, spindleMinimum);
    }
    // The minimum corner comes first here, the reverse of AddPart, AddClampBase and InitCtrlData.
    // The compiler cannot catch a mix-up, since both corners are D3DXVECTOR3.
    bool TurretInitToolStationMesh(D3DXVECTOR3 minimum, D3DXVECTOR3 maximum) override {
        return conTurretInitToolStationMesh(&minimum, &maximum) != 0;
    }
    void WPSetSupportedIndex(bool supported) override { conWPSetSupportedIndex(supported ? 1 : 0); }
    void WPSetWPColor(D3DMATERIAL9* material, D3DCOLORVALUE* highlight, D3DCOLORVALUE* machined) override {
        conWPSetWPColor(material, highlight, machined);
    }
    void WPSet() override { conWPSet(); }
    void WPReset(D3DMATERIAL9* material, D3DCOLORVALUE* highlight, D3DCOLORVALUE* machined,
                 WORKPIECE_INFO* workpiece) override {
        conWPReset(material, highlight, machined, workpiece);
    }
    bool PutToolNoMesh(int libraryIndex, unsigned char pocket, bool lock) override {
        // The export reads the flag as a byte through a pointer, so the bool is turned into an
        // explicit 1 or 0 in a local.
        unsigned char takeLock = lock ? 1 : 0;
        return conPutToolNoMesh(&libraryIndex, &pocket, &takeLock) != 0;
    }
    void ToolCreateToolMag(const wchar_t* file) override { conToolCreateToolMag(file); }
    void OnSelAxis(float knobAngle) override { conOnSelAxis(knobAngle); }
    void OnSelIncRate(float knobAngle) override { conOnSelIncRate(knobAngle); }

    bool IsInstantMode() override { return conIsInstantMode() != 0; }
    void InstantAnalysis() override { conSysInstantAnalysis(); }

    bool IsMeasureMode() override { return conIsMeasureMode() != 0; }
    void OnFrameMoveTrace(D3DXMATRIX* world) override { conOnFrameMoveTrace(world); }
    void OnFrameMoveWP(double seconds, D3DXMATRIX* world) override { conOnFrameMoveWP(&seconds, world); }
    void OnFrameMove(double seconds, D3DXMATRIX* world) override { conOnFrameMove(&seconds, world); }
    float TurretGetToolTip() override {
        // Only the second output is asked for; the other three are passed as null. Starting at 0
        // gives a defined result even if the export writes nothing.
        float height = 0;
        conTurretGetToolTip(nullptr, &height, nullptr, nullptr);
        return height;
    }
    bool IsPowerOn() override { return conIsPowerOn() != 0; }
    bool IsEStop() override { return conIsEStop() != 0; }
    bool IsOverTravel() override { return conIsOverTravel() != 0; }
    bool IsFeedrate0() override { return conIsFeedrate0() != 0; }
    void OnRender(DrawSink* sink) override { conOnRender(sink); }
    bool IniIsNeedShowBody() override { return conIniIsNeedShowBody() != 0; }
    void OnResize(int width, int height) override { conOnResize(&width, &height); }
    void OnLostDevice() override { conOnLostDevice(); }
    void OnResetDevice() override { conOnResetDevice(); }
    bool IsAutoRun() override { return conIsAutoRun() != 0; }
    bool IsFeedHold() override { return conIsFeedHold() != 0; }
    void OnFeedHold() override { conOnFeedHold(); }
    void OnCycStart() override { conOnCycStart(); }
    // Switches the control on, selects the mode numbered 2 and then opens the program, in that
    // order. Only the opening decides the result: a null return means false. Nothing here starts
    // the run, which takes a separate OnCycStart.
    bool PrepareProgramRun(const std::wstring& name) override {
        constexpr int kModeMem = 2;
        conOnPowerOnControllor(1);
        conSysModeSelect(kModeMem);
        unsigned char isPath = 0;
        unsigned char keepPath = 1;
        // The same string serves as both name arguments. Its pointer comes from name, so it is
        // good only while the caller's string lives unchanged.
        return conSysOpenFile(nullptr, name.c_str(), name.c_str(), &isPath, &keepPath) != nullptr;
    }
    void SetSceneCallbacks(RedrawCallback redraw, SoundVolCallback soundVolume, SoundCtrlCallback soundControl,
                           CoolantCallback coolant, ChipsCallback chips) override {
        conSetCallBackRedraw(redraw);
        conSetCallBackSoundVol(soundVolume);
        conSetCallBackSoundCtrl(soundControl);
        conSetCallBackCoolant(coolant);
        conSetCallBackChips(chips);
    }

    void WPSelMeasurePanel(int face) override { conWPSelMeasurePanel(face); }
    // The export returns a pointer to the face number; null is reported as -1, so callers need no
    // pointer check.
    int WPGetMeasurePanel() override {
        const int* face = conWPGetMeasurePanel();
        return face ? *face : -1;
    }
    D3DXVECTOR3 WPCheckIntersectTri(UINT message, LPARAM point, const D3DXMATRIX& view, const D3DXMATRIX& projection,
                                    int width, int height) override {
        int messageNumber = static_cast<int>(message);
        // LPARAM is 64 bits wide in a 64-bit Windows build, and the cast keeps the low 32. Mouse
        // messages pack x in the low word and y in the next, so nothing is lost: 0x00780140 holds
        // x = 320 and y = 120.
        int packedPoint = static_cast<int>(point);
        const float* measured = conWPCheckIntersectTri(nullptr, &messageNumber, nullptr, &packedPoint, nullptr, &view,
                                                       &projection, &width, &height);
        // The three floats are copied out at once, so the caller never holds the library's
        // pointer. A null result becomes (0, 0, 0), which callers cannot tell from a point
        // measured at the origin.
        return measured ? D3DXVECTOR3(measured[0], measured[1], measured[2]) : D3DXVECTOR3(0, 0, 0);
    }
    void QuitMeasure() override { conQuitMeasure(0); }
    void SetInstantTraceCncCode(bool on) override { conSetInstantTraceCncCode(on ? 1 : 0); }
    bool SysInstantTracedCncCode(const wchar_t* path, const wchar_t* name) override {
        return conSysInstantTracedCncCode(path, name) != 0;
    }
    std::wstring GetTimeReport() override {
        const wchar_t* report = conGetTimeReport();
        return report ? std::wstring(report) : std::wstring();
    }
    std::wstring GetAlarmInfo() override {
        // The controller leaves the buffer as it is when no axis holds an alarm.
        wchar_t buffer[128] = {};
        // The size is counted in characters, 128, not in bytes. The zeroed buffer makes the
        // no-alarm case an empty string, and the terminator written afterwards keeps the
        // conversion to std::wstring inside the buffer.
        conGetAlarmInfo(buffer, static_cast<int>(std::size(buffer)));
        buffer[std::size(buffer) - 1] = L'\0';
        return buffer;
    }
    Contact ReadContact() override {
        // The buffers start zeroed, so an entry the export leaves untouched comes back as an empty
        // string.
        wchar_t update[256] = {}, host[256] = {}, email1[256] = {}, email2[256] = {}, support[256] = {};
        conSysReadContact(update, host, email1, email2, support);
        // Contact is filled by position, so this order has to match its declaration: update, host,
        // the two e-mails, support.
        return {update, host, email1, email2, support};
    }
    int LanguageCode() override {
        const unsigned char* code = conSysGetLanguageCode();
        // Only the first byte is read. A null pointer falls back to code 1.
        return code ? *code : 1;
    }
    void WriteWP(const wchar_t* path) override { conWriteWP(path); }
    void ReadWP(const wchar_t* path) override { conReadWP(path); }
    void WriteTool(const wchar_t* path) override { conWriteTool(path); }
    void ReadTool(const wchar_t* path) override { conReadTool(path); }
    void Locate() override { conLocate(); }
    void OnOpenDoor() override { conOnOpenDoor(); }
    // A nonzero door state counts as closed, so 0 is the open door.
    bool IsDoorClosed() override { return conGetDoorState() != 0; }
    bool IsMode(int mode) override { return conSysModeCmp(mode) != 0; }
    void WPMeasureCancelPoints(bool all) override {
        unsigned char flag = all ? 1 : 0;
        conWPMeasureCancelPT(&flag);
    }
    void WatchVariables() override { conWatchVariables(); }
    void OpenHelp() override { conSysOpenHelp(); }
    HWND GetSysHwnd() override { return conGetSysHwnd(); }
    void OnJogAxisByHnd(float angle) override { conOnJogAxisByHnd(angle); }
    bool HasTurret() override { return conTurretGetInstance() != nullptr; }
    bool TurretPickTool(POINT point, const D3DXMATRIX& view, const D3DXMATRIX& projection, int width,
                        int height) override {
        return conTurretPickTool(&point, 0, &view, &projection, &width, &height) != 0;
    }
    unsigned char TurretGetNearestHolderIndex() override { return conTurretGetNearestHolderIndex(); }
    void TurretSetNearestHolderIndex(unsigned char holder) override { conTurretSetNearestHolderIndex(holder); }
    void TurretSetNearestHighlightTool() override { conTurretSetNearestHighlightTool(); }
    void TurretSetMouseOnPocket(bool on) override { conTurretSetMouseOnPocket(on ? 1 : 0); }
    void TurretGetToolInfo2(unsigned char holder, TOOL_INFO& out) override { conTurretGetToolInfo2(&holder, &out); }
    bool TurretIfReadyForRemoveTool() override { return conTurretIfReadyForRemoveTool() != 0; }
    bool TurretIfReadyForRemoveAllTools() override { return conTurretIfReadyForRemoveAllTools() != 0; }
    bool RemoveTool(int holder, bool all) override {
        unsigned char allByte = all ? 1 : 0;
        return conRemoveTool(&holder, &allByte) != 0;
    }
    std::wstring ReadConfig(const wchar_t* section, const wchar_t* key) override {
        // Zeroed first, so a key for which nothing is written reads as an empty string. The last
        // element is reserved for the terminator, which limits a value to 255 characters.
        wchar_t value[256] = {};
        conSysReadConfig(L"\\config.ini", section, key, value, static_cast<int>(std::size(value)));
        value[std::size(value) - 1] = L'\0';
        return value;
    }
    bool WriteConfig(const wchar_t* section, const wchar_t* key, const wchar_t* value) override {
        return conSysWriteConfig(L"\\config.ini", section, key, value) != 0;
    }
    // The same pointer that HasController tests, handed out untyped. It can be null, and the
    // caller does not own it.
    void* MachineController() override { return conGetController(); }
    void* SystemController() override { return conSysGetSysController(); }
    std::unique_ptr<magazine::MagazineServices> MagazineServices() override {
        return magazine::ControllerMagazineServices();
    }

private:
    // The magazine's CPU copies, owned here while the library holds plain pointers to them. Both
    // are empty before the first TurretSetMesh and after UninitializeController; do not reset
    // either while the library still points at it.
    std::unique_ptr<ModelMesh> pocketMesh_;
    std::unique_ptr<ModelMesh> holderMesh_;
};

// The default link, used whenever nothing is installed. g_Installed does not own its target; null
// selects this object.
ControllorLink g_Library;
ControllerLink* g_Installed = nullptr;

}  // namespace

// The choice is made on each call. A reference kept from an earlier call does not follow a later
// SetControllerLink.
ControllerLink& Controller() { return g_Installed ? *g_Installed : g_Library; }

// The caller keeps ownership, so link must outlive its use or be replaced first. Passing null
// brings back the library's link.
void SetControllerLink(ControllerLink* link) { g_Installed = link; }
