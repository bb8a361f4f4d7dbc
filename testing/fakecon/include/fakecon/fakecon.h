#pragma once
// fakecon: a stand-in for the controller library's machine-model exports,
// under their names and signatures, for tests of the main program's scene.
// Each call appends one readable line to a process-wide log, such as
//   conAddPart(1, worktable, 0, (10, 20, 30), (-10, 0, -30))
// Frame matrices are printed as the name of the frame whose local transform
// they are (looked up in the frame trees FrameRoots gives at the time of the
// call), other pointers as "null" or "?". Numbers are printed with %g.
// Thread-safe; the roots function is called without fakecon's lock.
#include <controllor/tool_info.h>
#include <controllor/workpiece_info.h>
#include <engine/d3dx_types.h>
#include <engine/render_types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CMachinePart;
class Mesh;
class RenderDevice;
struct D3DXFRAME;

namespace fakecon {

// ---- The log ----
std::vector<std::string> Lines();
void ClearLog();
// Appends a line of the caller's own (the shell's other controller calls).
void Record(std::string line);
// The trees whose frames are printed by name (each root with its siblings
// and children); ForgetFrames drops them.
using FrameRoots = std::function<std::vector<const D3DXFRAME*>()>;
void NameFramesOf(FrameRoots roots);
void ForgetFrames();
// What TurretInitToolStationMesh answers (false until set).
void SetStationsLaidOut(bool laidOut);

// ---- The tool library and the magazine, as a test scripts them ----
struct Magazine {
    std::vector<TOOL_INFO> tools;           // the library
    std::vector<std::wstring> typeNames;    // by type index
    std::vector<int> holderTools;           // tool number per holder (0 none)
    int currentHolder = -1;                 // the holder at the change position
    // The controller's answers (a refusal changes nothing).
    bool acceptAppend = true;
    bool acceptModify = true;
    bool acceptDelete = true;
    bool acceptPut = true;
    bool acceptRemove = true;
    bool acceptReady = true;
    bool readyForRemoveAll = true;
    bool readyForRemoveTool = true;
    // Ready makes the holder the current one.
    bool readyMakesCurrent = true;
};
// The state the library and magazine calls answer from and change; 25
// empty holders, no tools and no types until set. ClearLog keeps it.
void SetMagazine(Magazine magazine);
Magazine CurrentMagazine();

// ---- The exports ----
unsigned char conHasController();
void conSetDevice(RenderDevice* device);
void conTurretDestroy();
void conTurretCreat(RenderDevice* device);
void conTurretSetHLMaterial(D3DMATERIAL9 material);
void conTurretSetMaterial(D3DMATERIAL9 pocket, D3DMATERIAL9 holder);
void conTurretSetMatrix(D3DXMATRIX pocket, D3DXMATRIX holder, D3DXMATRIX spindle);
void conTurretSetMesh(Mesh* pocket, Mesh* holder);
void conAddAssembly(std::int32_t* id, float* slopeDegrees);
void conAddPart(std::int32_t* assembly, D3DXMATRIX* frame, unsigned char* kind, D3DXVECTOR3* cornerA,
                D3DXVECTOR3* cornerB);
CMachinePart* conNewPart(D3DXMATRIX* frame, unsigned char* kind, D3DXVECTOR3* cornerA, D3DXVECTOR3* cornerB,
                         unsigned char noLift);
void conAddSubPart(CMachinePart* parent, D3DXMATRIX* frame, unsigned char* kind, D3DXVECTOR3* cornerA,
                   D3DXVECTOR3* cornerB, unsigned char noLift);
void conAddPart2(std::int32_t* assembly, CMachinePart* part);
void conAddClampBase(D3DXMATRIX* frame, unsigned char* kind, D3DXVECTOR3* cornerA, D3DXVECTOR3* cornerB,
                     unsigned char noLift);
void conAddClampPart(std::int32_t* jaw, float* slopeDegrees);
void conAddClampPackage(std::int32_t* jaw, D3DXMATRIX* frame, unsigned char* kind, D3DXVECTOR3* cornerA,
                        D3DXVECTOR3* cornerB, unsigned char noLift);
void conClampClear();
void conClampTrans(float* x, float* y, float* z);
void conClampPlace(std::int32_t* index, float* value);
void conClampLoad();
void conSetShowTrace(unsigned char show);
void conInitCtrlData(RenderDevice* device, D3DXVECTOR3 tableMaximum, D3DXVECTOR3 tableMinimum,
                     D3DXVECTOR3 spindleMaximum, D3DXVECTOR3 spindleMinimum);
unsigned char conTurretInitToolStationMesh(D3DXVECTOR3* cornerA, D3DXVECTOR3* cornerB);
void conWPSetSupportedIndex(unsigned char supported);
void conWPSetWPColor(D3DMATERIAL9* material, D3DCOLORVALUE* highlight, D3DCOLORVALUE* machined);
void conWPSet();
void conWPReset(D3DMATERIAL9* material, D3DCOLORVALUE* highlight, D3DCOLORVALUE* machined,
                WORKPIECE_INFO* workpiece);
unsigned char conPutToolNoMesh(std::int32_t* libraryIndex, unsigned char* pocket, unsigned char* lock);
void conToolCreateToolMag(const wchar_t* file);
int conGetTurretStationCount();
int conToolGetToolCount();
unsigned char conToolGetToolInfo(std::int32_t* index, TOOL_INFO* out);
unsigned char conToolModifyTool(std::int32_t* index, const TOOL_INFO* tool);
unsigned char conToolDelTool(std::int32_t* index);
unsigned char conToolAppendTool(const TOOL_INFO* tool);
int conToolMagTypeCount();
const wchar_t* conToolMagGetToolTypeText(std::int32_t* index);
unsigned char conTurretGetToolInfo2(unsigned char* holder, TOOL_INFO* out);
unsigned char conTurretToolReady(std::int32_t* holder);
unsigned char conRemoveTool(std::int32_t* holder, unsigned char* all);
unsigned char conTurretIfReadyForRemoveAllTools();
unsigned char conTurretIfReadyForRemoveTool();
void conOnSelAxis(float knobAngle);
void conOnSelIncRate(float knobAngle);

}  // namespace fakecon
