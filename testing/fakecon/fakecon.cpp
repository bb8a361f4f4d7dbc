/*
 * Keeps the call log and a scripted controller in one State behind one mutex. An export usually
 * formats its arguments and logs the call first, and only then takes the lock to read or change
 * the magazine, because Record and Frame lock the same mutex themselves. The magazine calls answer
 * from the flags and tables a test has set, while the scene calls mostly just leave their line.
 * Since logging comes first, refused calls show up in the log as well.
 */
#include <fakecon/fakecon.h>

#include <engine/mesh_hierarchy.h>
#include <platform/codec.h>

#include <cstdio>
#include <mutex>

namespace fakecon {
namespace {

// Tool number 0 marks an empty holder, so holder indexes 0 to 24 are valid until a test sets its
// own magazine.
Magazine EmptyMagazine() {
    Magazine magazine;
    magazine.holderTools.assign(25, 0);
    return magazine;
}

// All that is remembered between calls. The mutex m guards every other field and is not recursive,
// so Log, Record and Frame must not be called while it is held.
struct State {
    std::mutex m;
    std::vector<std::string> lines;
    FrameRoots roots;
    bool laidOut = false;
    int partsMade = 0;
    Magazine magazine = EmptyMagazine();
    std::wstring typeText;  // what conToolMagGetToolTypeText last gave out
};

// Built on first use, and the language makes that initialisation thread-safe, so the order in
// which source files are initialised does not matter.
State& S() {
    static State state;
    return state;
}

// Handles given out by conNewPart: addresses nobody reads through.
char g_PartHandles[64];

// %g gives six significant digits without trailing zeros: 10.0 prints as 10, and the float 0.1 as
// 0.1 despite its widening to double. The longest such text fits well within the buffer.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Goes through siblings in the loop and children by recursion. Addresses are compared, not matrix
// values, so frames with equal transforms are still told apart. The cast requires every frame in
// the tree to be a D3DXFRAME_EXTENDED.
const D3DXFRAME* FindByTransform(const D3DXFRAME* frame, const void* matrix) {
    for (; frame; frame = frame->pFrameSibling) {
        if (&static_cast<const D3DXFRAME_EXTENDED*>(frame)->LocalTransformationMatrix == matrix) return frame;
        if (const D3DXFRAME* found = FindByTransform(frame->pFrameFirstChild, matrix)) return found;
    }
    return nullptr;
}

// A frame found without a name prints as an empty text; "?" means that no roots are set or that no
// frame owns the matrix.
std::string Frame(const void* matrix) {
    if (!matrix) return "null";
    FrameRoots roots;
    {
        // The function is copied under the lock and called after its release, so it may itself
        // call into fakecon without a deadlock.
        std::lock_guard lock(S().m);
        roots = S().roots;
    }
    if (!roots) return "?";
    for (const D3DXFRAME* root : roots())
        if (const D3DXFRAME* frame = FindByTransform(root, matrix)) return frame->Name ? frame->Name : "";
    return "?";
}

// Recovers the number from the handle's offset: g_PartHandles + 2 prints as part3. A pointer
// outside the array prints as "?" and is not read through.
std::string Part(const CMachinePart* part) {
    if (!part) return "null";
    const auto* handle = reinterpret_cast<const char*>(part);
    if (handle < g_PartHandles || handle >= g_PartHandles + sizeof g_PartHandles) return "?";
    return "part" + std::to_string(handle - g_PartHandles + 1);
}

// Appended piece by piece: a chain of operator+ starting from a literal trips
// a false -Wrestrict in optimised builds.
std::string Vector(const D3DXVECTOR3& v) {
    std::string text = "(";
    text.append(Number(v.x)).append(", ").append(Number(v.y)).append(", ").append(Number(v.z)).append(")");
    return text;
}
std::string Vector(const D3DXVECTOR3* v) { return v ? Vector(*v) : "null"; }
template <class T>
std::string Value(const T* value) {
    // The exports take many numbers by pointer. Widening to double makes an unsigned char print as
    // a number, so 65 gives 65 and not the letter A.
    return value ? Number(static_cast<double>(*value)) : "null";
}

void Log(const char* call, const std::string& arguments = {}) { Record(std::string(call) + "(" + arguments + ")"); }

}  // namespace

// Returns a copy, so the caller can go through it while other threads keep logging.
std::vector<std::string> Lines() {
    std::lock_guard lock(S().m);
    return S().lines;
}

// Part numbering restarts with the log, so the next conNewPart gives part1 again and reuses the
// handle of an earlier part. Frame roots and the laid-out answer are kept.
void ClearLog() {
    std::lock_guard lock(S().m);
    S().lines.clear();
    S().partsMade = 0;
}

void Record(std::string line) {
    std::lock_guard lock(S().m);
    S().lines.push_back(std::move(line));
}

void NameFramesOf(FrameRoots roots) {
    std::lock_guard lock(S().m);
    S().roots = std::move(roots);
}

// Needed before the named trees are freed, since a later lookup would otherwise walk them; from
// then on every non-null matrix prints as "?".
void ForgetFrames() {
    std::lock_guard lock(S().m);
    S().roots = nullptr;
}

void SetStationsLaidOut(bool laidOut) {
    std::lock_guard lock(S().m);
    S().laidOut = laidOut;
}

// Unlike the other exports, leaves no line in the log.
unsigned char conHasController() { return 1; }
void conSetDevice(RenderDevice* device) { Log("conSetDevice", device ? "device" : "null"); }
void conTurretDestroy() { Log("conTurretDestroy"); }
void conTurretCreat(RenderDevice* device) { Log("conTurretCreat", device ? "device" : "null"); }
void conTurretSetHLMaterial(D3DMATERIAL9) { Log("conTurretSetHLMaterial"); }
void conTurretSetMaterial(D3DMATERIAL9, D3DMATERIAL9) { Log("conTurretSetMaterial"); }
void conTurretSetMatrix(D3DXMATRIX, D3DXMATRIX, D3DXMATRIX) { Log("conTurretSetMatrix"); }
void conTurretSetMesh(Mesh* pocket, Mesh* holder) {
    Log("conTurretSetMesh", std::string(pocket ? "mesh" : "null") + ", " + (holder ? "mesh" : "null"));
}

void conAddAssembly(std::int32_t* id, float* slopeDegrees) {
    Log("conAddAssembly", Value(id) + ", " + Value(slopeDegrees));
}

void conAddPart(std::int32_t* assembly, D3DXMATRIX* frame, unsigned char* kind, D3DXVECTOR3* cornerA,
                D3DXVECTOR3* cornerB) {
    Log("conAddPart",
        Value(assembly) + ", " + Frame(frame) + ", " + Value(kind) + ", " + Vector(cornerA) + ", " + Vector(cornerB));
}

CMachinePart* conNewPart(D3DXMATRIX* frame, unsigned char* kind, D3DXVECTOR3* cornerA, D3DXVECTOR3* cornerB,
                         unsigned char noLift) {
    int made = 0;
    {
        // The scope ends before Log is called, which takes the same mutex.
        std::lock_guard lock(S().m);
        // Handles are reused in turn: the 65th part since ClearLog gets the handle of part1 again,
        // so numbers are distinct for 64 parts only.
        made = S().partsMade++ % static_cast<int>(sizeof g_PartHandles);
    }
    auto* part = reinterpret_cast<CMachinePart*>(g_PartHandles + made);
    // The line ends with the new handle's name, which ties later lines that mention the part to
    // this call.
    Log("conNewPart", Frame(frame) + ", " + Value(kind) + ", " + Vector(cornerA) + ", " + Vector(cornerB) + ", " +
                          Number(noLift) + " -> " + Part(part));
    return part;
}

void conAddSubPart(CMachinePart* parent, D3DXMATRIX* frame, unsigned char* kind, D3DXVECTOR3* cornerA,
                   D3DXVECTOR3* cornerB, unsigned char noLift) {
    Log("conAddSubPart", Part(parent) + ", " + Frame(frame) + ", " + Value(kind) + ", " + Vector(cornerA) + ", " +
                             Vector(cornerB) + ", " + Number(noLift));
}

void conAddPart2(std::int32_t* assembly, CMachinePart* part) {
    Log("conAddPart2", Value(assembly) + ", " + Part(part));
}

void conAddClampBase(D3DXMATRIX* frame, unsigned char* kind, D3DXVECTOR3* cornerA, D3DXVECTOR3* cornerB,
                     unsigned char noLift) {
    Log("conAddClampBase",
        Frame(frame) + ", " + Value(kind) + ", " + Vector(cornerA) + ", " + Vector(cornerB) + ", " + Number(noLift));
}

void conAddClampPart(std::int32_t* jaw, float* slopeDegrees) {
    Log("conAddClampPart", Value(jaw) + ", " + Value(slopeDegrees));
}

void conAddClampPackage(std::int32_t* jaw, D3DXMATRIX* frame, unsigned char* kind, D3DXVECTOR3* cornerA,
                        D3DXVECTOR3* cornerB, unsigned char noLift) {
    Log("conAddClampPackage", Value(jaw) + ", " + Frame(frame) + ", " + Value(kind) + ", " + Vector(cornerA) + ", " +
                                  Vector(cornerB) + ", " + Number(noLift));
}

void conClampClear() { Log("conClampClear"); }
void conClampTrans(float* x, float* y, float* z) { Log("conClampTrans", Value(x) + ", " + Value(y) + ", " + Value(z)); }
void conClampPlace(std::int32_t* index, float* value) { Log("conClampPlace", Value(index) + ", " + Value(value)); }
void conClampLoad() { Log("conClampLoad"); }
void conSetShowTrace(unsigned char show) { Log("conSetShowTrace", Number(show)); }

void conInitCtrlData(RenderDevice* device, D3DXVECTOR3 tableMaximum, D3DXVECTOR3 tableMinimum,
                     D3DXVECTOR3 spindleMaximum, D3DXVECTOR3 spindleMinimum) {
    Log("conInitCtrlData", std::string(device ? "device" : "null") + ", " + Vector(tableMaximum) + ", " +
                               Vector(tableMinimum) + ", " + Vector(spindleMaximum) + ", " + Vector(spindleMinimum));
}

unsigned char conTurretInitToolStationMesh(D3DXVECTOR3* cornerA, D3DXVECTOR3* cornerB) {
    Log("conTurretInitToolStationMesh", Vector(cornerA) + ", " + Vector(cornerB));
    // Taken only after the call is logged, as Log locks the same mutex.
    std::lock_guard lock(S().m);
    return S().laidOut ? 1 : 0;
}

void conWPSetSupportedIndex(unsigned char supported) { Log("conWPSetSupportedIndex", Number(supported)); }
void conWPSetWPColor(D3DMATERIAL9* material, D3DCOLORVALUE* highlight, D3DCOLORVALUE* machined) {
    Log("conWPSetWPColor", std::string(material ? "material" : "null") + ", " + (highlight ? "colour" : "null") +
                               ", " + (machined ? "colour" : "null"));
}
void conWPSet() { Log("conWPSet"); }

void conWPReset(D3DMATERIAL9*, D3DCOLORVALUE*, D3DCOLORVALUE*, WORKPIECE_INFO* w) {
    if (!w) return Log("conWPReset", "null");
    Log("conWPReset", "width " + Number(w->width) + ", height " + Number(w->height) + ", length " +
                          Number(w->length) + ", radius " + Number(w->radius) + ", inner " + Number(w->innerRadius) +
                          ", quality " + Number(w->quality) + ", segments " + Number(w->segmentLength) + " " +
                          Number(w->segmentWidth) + ", split " + Number(w->splitCount) + ", shape " +
                          Number(w->shape));
}

void SetMagazine(Magazine magazine) {
    std::lock_guard lock(S().m);
    S().magazine = std::move(magazine);
}

Magazine CurrentMagazine() {
    std::lock_guard lock(S().m);
    return S().magazine;
}

namespace {

// Rejects negative indexes before the conversion to an unsigned type. Pocket 0 in
// conPutToolNoMesh, for instance, arrives here as -1 and is refused.
template <class T>
bool InRange(int index, const std::vector<T>& list) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

}  // namespace

// Holders are numbered from 1 here, as the controller takes them.
unsigned char conPutToolNoMesh(std::int32_t* libraryIndex, unsigned char* pocket, unsigned char* lock) {
    Log("conPutToolNoMesh", Value(libraryIndex) + ", " + Value(pocket) + ", " + Value(lock));
    std::lock_guard guard(S().m);
    Magazine& m = S().magazine;
    if (!m.acceptPut) return 0;
    // Library index 0 and pocket 3 copy the number of tools[0] into holderTools[2]. Null or
    // out-of-range arguments change nothing, yet the answer is still 1; only acceptPut turns it to
    // 0.
    if (libraryIndex && pocket && InRange(*libraryIndex, m.tools) && InRange(*pocket - 1, m.holderTools))
        m.holderTools[*pocket - 1] = m.tools[*libraryIndex].T_TN;
    return 1;
}

int conGetTurretStationCount() {
    Log("conGetTurretStationCount");
    std::lock_guard lock(S().m);
    return static_cast<int>(S().magazine.holderTools.size());
}

int conToolGetToolCount() {
    Log("conToolGetToolCount");
    std::lock_guard lock(S().m);
    return static_cast<int>(S().magazine.tools.size());
}

unsigned char conToolGetToolInfo(std::int32_t* index, TOOL_INFO* out) {
    Log("conToolGetToolInfo", Value(index));
    std::lock_guard lock(S().m);
    // On a refusal out is left untouched.
    if (!index || !out || !InRange(*index, S().magazine.tools)) return 0;
    *out = S().magazine.tools[*index];
    return 1;
}

unsigned char conToolModifyTool(std::int32_t* index, const TOOL_INFO* tool) {
    Log("conToolModifyTool", Value(index) + ", " + (tool ? "tool " + Number(tool->T_TN) : "null"));
    std::lock_guard lock(S().m);
    Magazine& m = S().magazine;
    if (!m.acceptModify || !index || !tool || !InRange(*index, m.tools)) return 0;
    m.tools[*index] = *tool;
    return 1;
}

unsigned char conToolDelTool(std::int32_t* index) {
    Log("conToolDelTool", Value(index));
    std::lock_guard lock(S().m);
    Magazine& m = S().magazine;
    if (!m.acceptDelete || !index || !InRange(*index, m.tools)) return 0;
    // Later tools move down by one: after index 1 is deleted, the former index 2 is found at 1.
    // Holders store tool numbers, not library indexes, so they are unaffected.
    m.tools.erase(m.tools.begin() + *index);
    return 1;
}

unsigned char conToolAppendTool(const TOOL_INFO* tool) {
    Log("conToolAppendTool", tool ? "tool " + Number(tool->T_TN) : "null");
    std::lock_guard lock(S().m);
    Magazine& m = S().magazine;
    if (!m.acceptAppend || !tool) return 0;
    // The new tool's index is the former tool count.
    m.tools.push_back(*tool);
    return 1;
}

int conToolMagTypeCount() {
    Log("conToolMagTypeCount");
    std::lock_guard lock(S().m);
    return static_cast<int>(S().magazine.typeNames.size());
}

const wchar_t* conToolMagGetToolTypeText(std::int32_t* index) {
    Log("conToolMagGetToolTypeText", Value(index));
    std::lock_guard lock(S().m);
    const Magazine& m = S().magazine;
    // Copied into the state so that the returned pointer stays valid after the lock is released
    // and after a SetMagazine. The next call overwrites the text, so a caller must copy what it
    // wants to keep. A null or out-of-range index gives an empty text.
    S().typeText = index && InRange(*index, m.typeNames) ? m.typeNames[*index] : std::wstring();
    return S().typeText.c_str();
}

// Holders are indexed from 0 here; the answer tells whether the holder is
// the current one.
unsigned char conTurretGetToolInfo2(unsigned char* holder, TOOL_INFO* out) {
    Log("conTurretGetToolInfo2", Value(holder));
    std::lock_guard lock(S().m);
    const Magazine& m = S().magazine;
    // An answer of 0 has two meanings: here out is untouched, while below it has been filled for a
    // holder that is not the current one.
    if (!holder || !out || !InRange(*holder, m.holderTools)) return 0;
    *out = TOOL_INFO();
    // Only the tool number is filled in; the other fields stay as TOOL_INFO() leaves them.
    out->T_TN = m.holderTools[*holder];
    return m.currentHolder == *holder ? 1 : 0;
}

unsigned char conTurretToolReady(std::int32_t* holder) {
    Log("conTurretToolReady", Value(holder));
    std::lock_guard lock(S().m);
    Magazine& m = S().magazine;
    if (!m.acceptReady || !holder || !InRange(*holder, m.holderTools)) return 0;
    // With readyMakesCurrent off the call is accepted but currentHolder stays, so a test can move
    // it later through SetMagazine.
    if (m.readyMakesCurrent) m.currentHolder = *holder;
    return 1;
}

unsigned char conRemoveTool(std::int32_t* holder, unsigned char* all) {
    Log("conRemoveTool", Value(holder) + ", " + Value(all));
    std::lock_guard lock(S().m);
    Magazine& m = S().magazine;
    if (!m.acceptRemove || !holder || !InRange(*holder, m.holderTools)) return 0;
    // The holder is emptied, not erased, so the other holders keep their indexes. The all flag is
    // only logged and does not widen the removal.
    m.holderTools[*holder] = 0;
    return 1;
}

unsigned char conTurretIfReadyForRemoveAllTools() {
    Log("conTurretIfReadyForRemoveAllTools");
    std::lock_guard lock(S().m);
    return S().magazine.readyForRemoveAll ? 1 : 0;
}

unsigned char conTurretIfReadyForRemoveTool() {
    Log("conTurretIfReadyForRemoveTool");
    std::lock_guard lock(S().m);
    return S().magazine.readyForRemoveTool ? 1 : 0;
}

// The log holds narrow text, hence the conversion to UTF-8. The file is not opened and the
// magazine stays as it is.
void conToolCreateToolMag(const wchar_t* file) {
    Log("conToolCreateToolMag", file ? platform::wideToUtf8(file) : "null");
}
void conOnSelAxis(float knobAngle) { Log("conOnSelAxis", Number(knobAngle)); }
void conOnSelIncRate(float knobAngle) { Log("conOnSelIncRate", Number(knobAngle)); }

}  // namespace fakecon
