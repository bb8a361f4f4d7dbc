#pragma once
// ControllerLink: what the shell asks of the machine controller, in one
// interface so that the shell can be tested against a fake. The process uses
// one link, the controllor library's unless a test installs another.
// Called on the GUI thread, except InitPos and SystemReady (loader thread).
#include <controllor/workpiece_info.h>
#include <engine/d3dx_types.h>
#include <engine/render_types.h>
#include <platform/sync.h>

#include <memory>
#include <string>
#include <vector>

namespace magazine {
class MagazineServices;
}
struct TOOL_INFO;
class CMachinePart;
class DrawSink;
class Mesh;
class RenderDevice;

class ControllerLink {
public:
    virtual ~ControllerLink() = default;

    virtual void InitializeSysController() = 0;
    virtual void UninitializeSysController() = 0;
    // False when the controller refused the interface version tag (it has
    // then told the user itself).
    virtual bool InitializeController(unsigned versionTag) = 0;
    virtual void UninitializeController() = 0;
    virtual void QuitControllerThreads() = 0;

    // The text of a language key (empty when there is none).
    virtual std::wstring LanguageText(const wchar_t* key) = 0;
    // The program folder, without a trailing separator.
    virtual std::wstring ProgramFolder() = 0;
    // config.ini [section] key; -1 when missing.
    virtual int IniReadInt(const wchar_t* section, const wchar_t* key) = 0;
    virtual void IniWriteInt(const wchar_t* section, const wchar_t* key, int value) = 0;

    // The controller keeps the address and reads the mutex through it.
    virtual void SetMutex(platform::RecursiveMutex** handle) = 0;
    // The control systems' data folders copied into the user's data folder
    // (what is there already is kept).
    virtual void CopySysData(const std::vector<std::wstring>& controlNames) = 0;
    virtual void InitPos() = 0;
    virtual void SystemReady() = 0;

    // ---- Machine assembly, vise, magazine and stock (scene load, loader
    // thread under the engine mutex; vise placement and stock reset on the
    // GUI thread) ----
    // Frames are passed as the address of their local transform, which the
    // controller keeps and writes to move the part. Boxes: maximum corner
    // first, minimum second, unless a call says otherwise.
    virtual bool HasController() = 0;
    virtual void SetDevice(RenderDevice* device) = 0;
    virtual void TurretDestroy() = 0;
    virtual void TurretCreate(RenderDevice* device) = 0;
    virtual void TurretSetHLMaterial(D3DMATERIAL9 material) = 0;
    virtual void TurretSetMaterial(D3DMATERIAL9 pocket, D3DMATERIAL9 holder) = 0;
    virtual void TurretSetMatrix(D3DXMATRIX pocket, D3DXMATRIX holder, D3DXMATRIX spindle) = 0;
    virtual void TurretSetMesh(Mesh* pocket, Mesh* holder) = 0;
    virtual void AddAssembly(int id, float slopeDegrees) = 0;
    virtual void AddPart(int assembly, D3DXMATRIX* frame, unsigned char kind, D3DXVECTOR3 maximum,
                         D3DXVECTOR3 minimum) = 0;
    // A part owned by the caller until AddPart2; null when none could be made.
    virtual CMachinePart* NewPart(D3DXMATRIX* frame, unsigned char kind, D3DXVECTOR3 maximum, D3DXVECTOR3 minimum,
                                  unsigned char noLift) = 0;
    virtual void AddSubPart(CMachinePart* parent, D3DXMATRIX* frame, unsigned char kind, D3DXVECTOR3 maximum,
                            D3DXVECTOR3 minimum, unsigned char noLift) = 0;
    virtual void AddPart2(int assembly, CMachinePart* part) = 0;
    virtual void AddClampBase(D3DXMATRIX* frame, unsigned char kind, D3DXVECTOR3 maximum, D3DXVECTOR3 minimum,
                              unsigned char noLift) = 0;
    virtual void AddClampPart(int jaw, float slopeDegrees) = 0;
    virtual void AddClampPackage(int jaw, D3DXMATRIX* frame, unsigned char kind, D3DXVECTOR3 maximum,
                                 D3DXVECTOR3 minimum, unsigned char noLift) = 0;
    virtual void ClampClear() = 0;
    // Machine X, Y, Z (scene x, z, y).
    virtual void ClampTrans(float x, float y, float z) = 0;
    virtual void ClampPlace(int index, float value) = 0;
    virtual void ClampLoad() = 0;
    virtual void SetShowTrace(bool show) = 0;
    virtual void InitCtrlData(RenderDevice* device, D3DXVECTOR3 tableMaximum, D3DXVECTOR3 tableMinimum,
                              D3DXVECTOR3 spindleMaximum, D3DXVECTOR3 spindleMinimum) = 0;
    // The holder box, minimum corner first. True when the pockets were laid out.
    virtual bool TurretInitToolStationMesh(D3DXVECTOR3 minimum, D3DXVECTOR3 maximum) = 0;
    virtual void WPSetSupportedIndex(bool supported) = 0;
    virtual void WPSetWPColor(D3DMATERIAL9* material, D3DCOLORVALUE* highlight, D3DCOLORVALUE* machined) = 0;
    virtual void WPSet() = 0;
    virtual void WPReset(D3DMATERIAL9* material, D3DCOLORVALUE* highlight, D3DCOLORVALUE* machined,
                         WORKPIECE_INFO* workpiece) = 0;
    // pocket 25 is the spindle; lock: take the engine mutex.
    virtual bool PutToolNoMesh(int libraryIndex, unsigned char pocket, bool lock) = 0;
    virtual void ToolCreateToolMag(const wchar_t* file) = 0;
    virtual void OnSelAxis(float knobAngle) = 0;
    virtual void OnSelIncRate(float knobAngle) = 0;

    // ---- Instant analysis (loader thread) ----
    virtual bool IsInstantMode() = 0;
    virtual void InstantAnalysis() = 0;
    // ---- Frame loop, device events and the session (redraw thread under the
    // engine mutex; the session change on the GUI thread) ----
    virtual bool IsMeasureMode() = 0;
    virtual void OnFrameMoveTrace(D3DXMATRIX* world) = 0;
    virtual void OnFrameMoveWP(double seconds, D3DXMATRIX* world) = 0;
    // The controller moves and cuts.
    virtual void OnFrameMove(double seconds, D3DXMATRIX* world) = 0;
    // The height of the spindle tool's tip, 0 with an empty spindle.
    virtual float TurretGetToolTip() = 0;
    virtual bool IsPowerOn() = 0;
    virtual bool IsEStop() = 0;
    virtual bool IsOverTravel() = 0;
    virtual bool IsFeedrate0() = 0;
    virtual void OnRender(DrawSink* sink) = 0;
    virtual bool IniIsNeedShowBody() = 0;
    virtual void OnResize(int width, int height) = 0;
    virtual void OnLostDevice() = 0;
    virtual void OnResetDevice() = 0;
    virtual bool IsAutoRun() = 0;
    virtual bool IsFeedHold() = 0;
    virtual void OnFeedHold() = 0;
    virtual void OnCycStart() = 0;
    // The developer run: power on, mode MEM and the program of that name
    // opened from the current program folder; false when it did not open.
    virtual bool PrepareProgramRun(const std::wstring& name) = 0;
    // The scene's five controller callbacks.
    virtual void SetSceneCallbacks(int (*redraw)(double), void (*soundVolume)(unsigned char, int),
                                   void (*soundControl)(unsigned char, int), void (*coolant)(int),
                                   void (*chips)(int)) = 0;

    // ---- Measuring and instant machining (GUI thread; the overlays read
    // the report, the face and the alarm on the redraw thread under the
    // engine mutex) ----
    // Measuring on a stock face: 0 top, 1 left, 2 right, 3 front, 4 back.
    virtual void WPSelMeasurePanel(int face) = 0;
    // The face being measured; -1 without a controller.
    virtual int WPGetMeasurePanel() = 0;
    // The stock picked under the mouse message's point (x low, y high 16
    // bits of lParam) with the measuring camera; the measuring point.
    virtual D3DXVECTOR3 WPCheckIntersectTri(UINT message, LPARAM point, const D3DXMATRIX& view,
                                            const D3DXMATRIX& projection, int width, int height) = 0;
    // Leaves measuring, or instant machining when not measuring.
    virtual void QuitMeasure() = 0;
    virtual void SetInstantTraceCncCode(bool on) = 0;
    // Remembers the program for the instant replay; false when refused.
    virtual bool SysInstantTracedCncCode(const wchar_t* path, const wchar_t* name) = 0;
    virtual std::wstring GetTimeReport() = 0;
    // The alarm text of the over-travel (at most 127 characters; empty without).
    virtual std::wstring GetAlarmInfo() = 0;
    // ---- Commands of the main frame (GUI thread) ----
    // config.ini [CONTACT]: the update address, the web site, two e-mail
    // addresses and the support text.
    struct Contact {
        std::wstring update, host, email1, email2, support;
    };
    virtual Contact ReadContact() = 0;
    // 0 Chinese, 1 English.
    virtual int LanguageCode() = 0;
    virtual void WriteWP(const wchar_t* path) = 0;
    virtual void ReadWP(const wchar_t* path) = 0;
    virtual void WriteTool(const wchar_t* path) = 0;
    virtual void ReadTool(const wchar_t* path) = 0;
    // The axes back to their reference position.
    virtual void Locate() = 0;
    // Opens a closed door, closes an open one.
    virtual void OnOpenDoor() = 0;
    virtual bool IsDoorClosed() = 0;
    // Whether the operating mode is mode (2 MEM).
    virtual bool IsMode(int mode) = 0;
    // Takes back the last measured point, or all of them.
    virtual void WPMeasureCancelPoints(bool all) = 0;
    virtual void WatchVariables() = 0;
    // The user manual of the current language.
    virtual void OpenHelp() = 0;
    // ---- The mouse on the machine and the tool magazine (GUI thread; the
    // picks under the engine mutex) ----
    // The plug-in's system window (null without one).
    virtual HWND GetSysHwnd() = 0;
    // The handwheel turned by angle radians.
    virtual void OnJogAxisByHnd(float angle) = 0;
    // Whether a tool magazine exists.
    virtual bool HasTurret() = 0;
    // True when a pocket lies under the point.
    virtual bool TurretPickTool(POINT point, const D3DXMATRIX& view, const D3DXMATRIX& projection, int width,
                                int height) = 0;
    // Holder indexes count from 0; 255 none.
    virtual unsigned char TurretGetNearestHolderIndex() = 0;
    virtual void TurretSetNearestHolderIndex(unsigned char holder) = 0;
    virtual void TurretSetNearestHighlightTool() = 0;
    virtual void TurretSetMouseOnPocket(bool on) = 0;
    // out = the holder's record (left as it was when the holder has none).
    virtual void TurretGetToolInfo2(unsigned char holder, TOOL_INFO& out) = 0;
    // Each refusal has been explained to the user by the controller.
    virtual bool TurretIfReadyForRemoveTool() = 0;
    virtual bool TurretIfReadyForRemoveAllTools() = 0;
    virtual bool RemoveTool(int holder, bool all) = 0;
    // What the tool magazine dialog asks of the controller.
    virtual std::unique_ptr<magazine::MagazineServices> MagazineServices() = 0;
    // ---- The control panel host (GUI thread) ----
    // config.ini: a value (empty when missing) and writing one (false after
    // the controller's failure box).
    virtual std::wstring ReadConfig(const wchar_t* section, const wchar_t* key) = 0;
    virtual bool WriteConfig(const wchar_t* section, const wchar_t* key, const wchar_t* value) = 0;
    // The controller singletons handed to a panel plug-in.
    virtual void* MachineController() = 0;
    virtual void* SystemController() = 0;
};

// The interface version tag the shell was built against.
constexpr unsigned kControllerVersionTag = 0xF0F0F0F0u;

// The link in use.
ControllerLink& Controller();
// Installs link (null goes back to the controllor library's); the caller
// keeps it alive while installed.
void SetControllerLink(ControllerLink* link);
