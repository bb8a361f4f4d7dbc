#pragma once
// The controller library's flat interface: every "con" export, unmangled,
// grouped as machine operation, machine model and stock, system controller.
//
// Callers: the main program, the panel plug-ins and the options dialogs, on
// their UI threads (the frame-update and render exports on the redraw
// thread). Two singletons back the interface: the system controller
// (conSysInitializeSysController, first) and the machine controller
// (conInitializeController). An export whose singleton does not exist does
// nothing and returns its neutral value (0, false, null, an empty text).
//
// Booleans are one byte (unsigned char), 1 true and 0 false.
//
// Texts are wide, zero-terminated. A returned text belongs to the library and
// stays valid until the next call of the same export. Texts that arrive as
// parameters of the position and run-time notifications are given back with
// conFree by the window that received them.
#include <controllor/machine_params.h>
#include <controllor/tool_info.h>
#include <engine/d3dx_types.h>
#include <engine/render_types.h>
#include <platform/sync.h>
#include <platform/wintypes.h>

#include <cstdint>

#define CONTROLLOR_API __attribute__((visibility("default")))

class CMachineControllor;
class CMachineTurret;
class CSystemController;
class CToolMag;
class ModelMesh;
class ProgressiveMesh;
class RenderDevice;

// Host callbacks; each may run on any of the controller's threads.
using RedrawCallback = int (*)(double elapsedSeconds);
using SoundCtrlCallback = void (*)(unsigned char kind, int on);
using SoundVolCallback = void (*)(unsigned char kind, int volume);  // hundredths of a dB, 0 loudest
using CoolantCallback = void (*)(int on);
using ChipsCallback = void (*)(int on);
using MSDirectionCallback = void (*)(unsigned char* spindleState);  // pointer valid during the call

// The engine mutex as the host hands it over: the address of its handle.
using EngineMutexHandle = platform::RecursiveMutex*;

extern "C" {

// ===== Machine operation =====

// ---- Life cycle and host links ----
// The machine controller singleton; interfaceVersion must point to 0xF0F0F0F0.
CONTROLLOR_API int conInitializeController(int* interfaceVersion);
CONTROLLOR_API void conUninitializeController();
CONTROLLOR_API CMachineControllor* conGetController();
// The library owns every controller it holds: the replaced one stays alive
// until the library unloads (a caller may still hold it).
CONTROLLOR_API CMachineControllor* conSetController(CMachineControllor* controller);
// Host links and posted texts.
CONTROLLOR_API void conSetSystemHwnd(HWND window);
CONTROLLOR_API void conSetControlHwnd(HWND window);
CONTROLLOR_API HWND conGetSysHwnd();
CONTROLLOR_API void conSetMutex(EngineMutexHandle* mutex);
CONTROLLOR_API void conSetCallBackRedraw(RedrawCallback callback);
CONTROLLOR_API void conSetCallBackSoundCtrl(SoundCtrlCallback callback);
CONTROLLOR_API void conSetCallBackSoundVol(SoundVolCallback callback);
CONTROLLOR_API void conSetCallBackCoolant(CoolantCallback callback);
CONTROLLOR_API void conSetCallBackChips(ChipsCallback callback);
CONTROLLOR_API void conSetCallBackMSDirection(MSDirectionCallback callback);
// Gives back a text received as a notification parameter; any other pointer
// is ignored.
CONTROLLOR_API void conFree(wchar_t* text);
// Sends the system-ready notice to the system window and returns its answer.
CONTROLLOR_API LRESULT conSystemReady();

// ---- State queries ----

// ---- Operator keys and switches ----

// ---- Overrides, increments and speeds ----

// ---- Handwheel ----

// ---- Position readouts, offsets and work coordinates ----

// ===== Machine model, stock, tools and magazine =====

// ---- Stock display settings ----
// Colours are copied: the material's diffuse and specular, the highlight and
// the machined colour of the stock.
CONTROLLOR_API void conWPSetWPColor(const D3DMATERIAL9* material, const D3DCOLORVALUE* highlight,
                                    const D3DCOLORVALUE* machined);
// Whether the device takes 32-bit index buffers (stock files then store them).
CONTROLLOR_API void conWPSetSupportedIndex(unsigned char supported);

// ---- Machine parts, assemblies and vise ----

// ---- Controller set-up, frame update and drawing ----

// ---- Stock ----
// The stock is rebuilt under the engine mutex by each of the three: a block
// or a cylinder by the shape, fitted into the vise, with the spindle tool as
// its cutter.
CONTROLLOR_API void conWPReset(const D3DMATERIAL9* material, const D3DCOLORVALUE* highlight,
                               const D3DCOLORVALUE* machined, const WORKPIECE_INFO* info);
// length a, width b, height c, radius d, quality e; inner radius 0.
CONTROLLOR_API void conWPReset2(const D3DMATERIAL9* material, const D3DCOLORVALUE* highlight,
                                const D3DCOLORVALUE* machined, float a, float b, float c, float d,
                                unsigned char shape, float e);
CONTROLLOR_API void conWPSet();
CONTROLLOR_API unsigned char conWPIsContact();
// Without a stock the file is left as it is; the write replaces it whole.
CONTROLLOR_API void conWriteWP(const wchar_t* path);
// A file that cannot be read or does not check leaves stock and descriptor
// as they were.
CONTROLLOR_API void conReadWP(const wchar_t* path);
CONTROLLOR_API unsigned char conWPIsDisplayTypeOf(int type);  // always 1
// Message 512 (mouse move) picks the stock triangle under the point (x in
// the low 16 bits, y in the high 16, signed); 513 (left button) takes the
// picked point. Answers the measuring point (x, y, z), valid until the next
// call.
CONTROLLOR_API float* conWPCheckIntersectTri(void* unused1, int* message, void* unused2, int* point, void* unused3,
                                            const D3DXMATRIX* view, const D3DXMATRIX* projection, int* width,
                                            int* height);
// all nonzero: every measuring point; else the open segment.
CONTROLLOR_API void conWPMeasureCancelPT(unsigned char* all);
CONTROLLOR_API void conWPSelMeasurePanel(int face);
CONTROLLOR_API int* conWPGetMeasurePanel();
CONTROLLOR_API void* conWPGetMeasureInfo();  // always null
CONTROLLOR_API void conQuitMeasure(unsigned char unused);
CONTROLLOR_API unsigned char conIsMeasureMode();

// ---- Tool magazine ----
// Holder indexes count from 0; the last holder is the spindle; 255 none.
// Pocket numbers count from 1; 25 is the spindle.
CONTROLLOR_API void conTurretCreat(RenderDevice* device);  // once; later calls keep it
CONTROLLOR_API void conTurretDestroy();
// The library keeps the replaced magazine alive until it unloads.
CONTROLLOR_API void conSetTurret(CMachineTurret* magazine);
CONTROLLOR_API CMachineTurret* conTurretGetInstance();
CONTROLLOR_API int conGetTurretStationCount();
CONTROLLOR_API int conTurretGetToolCount();
CONTROLLOR_API D3DXMATRIX conTurretGetPocketMatrix(unsigned char holder);
CONTROLLOR_API const ModelMesh* conTurretGetMeshPocket();
CONTROLLOR_API void conTurretSetMesh(const ModelMesh* pocket, const ModelMesh* holder);
CONTROLLOR_API void conTurretSetMatrix(D3DXMATRIX pocket, D3DXMATRIX holder, D3DXMATRIX spindle);
CONTROLLOR_API void conTurretSetMaterial(D3DMATERIAL9 pocket, D3DMATERIAL9 tool);
CONTROLLOR_API void conTurretSetHLMaterial(D3DMATERIAL9 material);
// The holder's box corners, in either order.
CONTROLLOR_API unsigned char conTurretInitToolStationMesh(const D3DXVECTOR3* cornerA, const D3DXVECTOR3* cornerB);
CONTROLLOR_API unsigned char conTurretToolReady(int* holder);
CONTROLLOR_API void conTurretSetHighlightTool(unsigned char holder, unsigned char on);
CONTROLLOR_API void conTurretSetNearestHolderIndex(unsigned char holder);
CONTROLLOR_API unsigned char conTurretGetNearestHolderIndex();
CONTROLLOR_API void conTurretSetNearestHighlightTool();
CONTROLLOR_API unsigned char conTurretGetToolNum(unsigned char holder);
CONTROLLOR_API unsigned char conTurretHasToolAtPocket();
CONTROLLOR_API void conTurretSetMouseOnPocket(unsigned char on);
CONTROLLOR_API unsigned char conTurretIsMouseOnPart();
CONTROLLOR_API unsigned char conTurretIfReadyForRemoveTool();
CONTROLLOR_API unsigned char conTurretIfReadyForRemoveAllTools();
// out = height of the spindle tool's tip (0 with an empty spindle).
CONTROLLOR_API float* conTurretGetToolTip(void* unused1, float* out, void* unused2, void* unused3);
CONTROLLOR_API double conTurretGetMSTLHeight();
CONTROLLOR_API unsigned char conTurretGetToolInfo2(unsigned char* holder, TOOL_INFO* out);
CONTROLLOR_API unsigned char conTurretPickTool(POINT* mouse, int unused, const D3DXMATRIX* view,
                                               const D3DXMATRIX* projection, int* width, int* height);
// Kept by the magazine (taking over the mesh reference), never drawn.
CONTROLLOR_API void conAddTool(ProgressiveMesh* mesh, int subsetCount, const D3DMATERIAL9* material);
// holder: pocket number 1..N, or 25 the spindle.
CONTROLLOR_API unsigned char conPutToolNoMesh(int* libraryIndex, unsigned char* holder, unsigned char* lock);
// The library's first tool into the holder index (255: the nearest holder).
CONTROLLOR_API unsigned char conPutTool2(unsigned char* toolNumber, int value1, int value2, int value3, float value4,
                                         float value5, unsigned char toolType, unsigned char holder);
CONTROLLOR_API unsigned char conPutTool(int, int, int, int, int, int, int, int, int, int, int, int, int);  // always 1
CONTROLLOR_API unsigned char conRemoveTool(int* holder, unsigned char* all);
CONTROLLOR_API void conWriteTool(const wchar_t* path);
CONTROLLOR_API void conReadTool(const wchar_t* path);

// ---- Tool library ----
// fileName: below the user's data folder, copied there from the program
// folder the first time.
CONTROLLOR_API CToolMag* conToolCreateToolMag(const wchar_t* fileName);
CONTROLLOR_API int conToolGetToolCount();
// Indexes outside the library are refused.
CONTROLLOR_API unsigned char conToolGetToolInfo(int* index, TOOL_INFO* out);
CONTROLLOR_API unsigned char conToolModifyTool(int* index, const TOOL_INFO* tool);
CONTROLLOR_API void conToolSetStationNo(int* index, unsigned char* station);
CONTROLLOR_API unsigned char conToolDelTool(int* index);
CONTROLLOR_API unsigned char conToolAppendTool(const TOOL_INFO* tool);
CONTROLLOR_API int conToolMagTypeCount();
CONTROLLOR_API const wchar_t* conToolMagGetToolTypeText(int* index);

// ===== System controller =====

// ---- Configuration (config.ini in the program folder) ----
CONTROLLOR_API int conIniReadInt(const wchar_t* section, const wchar_t* key);
CONTROLLOR_API void conIniWriteInt(const wchar_t* section, const wchar_t* key, int value);
CONTROLLOR_API unsigned char conIniIsNeedShowBody();
CONTROLLOR_API MACHINEPARAMS* conGetMachineParams();
// file: relative to the program folder, starting with a backslash.
CONTROLLOR_API void conSysReadConfig(const wchar_t* file, const wchar_t* section, const wchar_t* key,
                                     wchar_t* out, int outSize);
// Non-zero when written; 0 after the failure box.
CONTROLLOR_API int conSysWriteConfig(const wchar_t* file, const wchar_t* section, const wchar_t* key,
                                     const wchar_t* value);
// Five buffers of 256 characters each; returns 1.
CONTROLLOR_API int conSysReadContact(wchar_t* update, wchar_t* host, wchar_t* email1, wchar_t* email2,
                                     wchar_t* support);

// ---- System controller life cycle, mode, language and paths ----
CONTROLLOR_API void conSysInitializeSysController();
CONTROLLOR_API void conSysUninitializeSysController();
CONTROLLOR_API CSystemController* conSysGetSysController();
CONTROLLOR_API CSystemController* conSysSetSysController(CSystemController* controller);
// keyName: the installer's key name ([MACHINE] keyname of config.ini).
CONTROLLOR_API unsigned char conSysGetLanguage(const wchar_t* keyName);
CONTROLLOR_API unsigned char* conSysGetLanguageCode();  // 0 Chinese, 1 English
CONTROLLOR_API const wchar_t* conSysLoadLanString(const wchar_t* key);
CONTROLLOR_API const wchar_t* conSysLoadLanString2(const wchar_t* key);
CONTROLLOR_API const wchar_t* conSysGetProgPath();
CONTROLLOR_API const wchar_t* conSysGetCurSysPath();
// Copies each named control system's data folder from the program folder into
// the user's data folder, never overwriting a file there. False when any
// system's data could not be copied.
CONTROLLOR_API unsigned char conCopySysData(const wchar_t** names, int* count);
// Opens the user manual of the current language; greater than 32 when it was
// handed to the desktop, 2 when the page is missing or could not be opened.
CONTROLLOR_API std::intptr_t conSysOpenHelp();
CONTROLLOR_API void conSysModeSelect(int mode);
CONTROLLOR_API unsigned char conSysModeCmp(int mode);
CONTROLLOR_API const wchar_t* conSysGetModeString();  // empty for a mode outside 0-7
CONTROLLOR_API int conSysGetTools();

// ---- Configuration and folder information ----

// ---- Program buffers and editing ----

// ---- Instant analysis, variable watch and stubs ----

}  // extern "C"
