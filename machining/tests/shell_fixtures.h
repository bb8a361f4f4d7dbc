/*
 * Stands in for the controller so that the shell can run in tests without it. A FakeController
 * installs itself as the global controller link while it lives; calls on it are answered from
 * public fields the test sets, or passed to fakecon, and what is logged ends up in the one fakecon
 * log that Calls() returns. The log and the named frames are global to the process, so the
 * constructor resets them and only one controller should live at a time. Fields that the redraw
 * thread reads are atomic or guarded by a mutex.
 */
#pragma once
// Test doubles of the shell: a fake controller that records what the shell
// asks, and the widgets application the dialogs need.
#include "controller/controller_link.h"
#include "magazine/magazine_services.h"

#include <fakecon/fakecon.h>

#include <platform/codec.h>
#include <platform/paths.h>

#include <QApplication>

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace shell_test {

// The tool magazine dialog's controller calls, answered by fakecon; texts
// are their keys.
class FakeconMagazineServices final : public magazine::MagazineServices {
public:
    // The folder is taken by value and moved in, so the object keeps its own copy and depends on
    // nothing of the caller's.
    explicit FakeconMagazineServices(std::filesystem::path folder) : folder_(std::move(folder)) {}
    std::wstring Text(const wchar_t* key) override { return key; }
    std::wstring ProgramFolder() override { return folder_.wstring(); }
    bool Chinese() override { return false; }
    int TypeCount() override { return fakecon::conToolMagTypeCount(); }
    // fakecon takes its arguments by address; the address is that of the parameter, which lives
    // only until this call returns.
    std::wstring TypeName(int type) override { return fakecon::conToolMagGetToolTypeText(&type); }
    int ToolCount() override { return fakecon::conToolGetToolCount(); }
    bool Tool(int index, TOOL_INFO& out) override { return fakecon::conToolGetToolInfo(&index, &out) != 0; }
    bool AppendTool(const TOOL_INFO& tool) override { return fakecon::conToolAppendTool(&tool) != 0; }
    bool ModifyTool(int index, const TOOL_INFO& tool) override {
        return fakecon::conToolModifyTool(&index, &tool) != 0;
    }
    bool DeleteTool(int index) override { return fakecon::conToolDelTool(&index) != 0; }
    int HolderCount() override { return fakecon::conGetTurretStationCount(); }
    bool Holder(int holder, TOOL_INFO& out) override {
        // The number is narrowed to a byte, so it must lie within 0 to 255; 256 would arrive as 0.
        unsigned char index = static_cast<unsigned char>(holder);
        return fakecon::conTurretGetToolInfo2(&index, &out) != 0;
    }
    bool Ready(int holder) override { return fakecon::conTurretToolReady(&holder) != 0; }
    bool Mount(int libraryIndex, int holderNumber, bool lock) override {
        // Narrowed to a byte like the index in Holder, with the same range of 0 to 255.
        unsigned char number = static_cast<unsigned char>(holderNumber);
        unsigned char take = lock ? 1 : 0;
        return fakecon::conPutToolNoMesh(&libraryIndex, &number, &take) != 0;
    }
    bool Remove(int holder) override {
        // The flag is fixed at 0 here, while FakeController::RemoveTool passes on what its caller
        // chose.
        unsigned char all = 0;
        return fakecon::conRemoveTool(&holder, &all) != 0;
    }
    bool ReadyForRemoveAll() override { return fakecon::conTurretIfReadyForRemoveAllTools() != 0; }

private:
    std::filesystem::path folder_;
};

// The work is done in the initialiser of a function static, so it happens on the first call and
// later calls change nothing. Fixtures and main can therefore both call it, in either order.
inline void ensureWidgetsApplication() {
    // QApplication keeps a reference to argc and uses argv for as long as it exists, so both must
    // be static and not locals of the call.
    static int argc = 1;
    static char name[] = "shell_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        // Set before the application is constructed, so that code started by its construction
        // already finds the build's folder.
        platform::setProgramFolderOverride(NCSIM_BIN_DIR);
        // Not deleted, so no Qt teardown runs among the destructors of other statics at exit.
        return new QApplication(argc, argv);
    }();
    (void)app;
}

// Texts are their keys unless set in texts; the program folder is the build's; config.ini is a
// map (writes fail while writable is false). Every call is a line of the
// fakecon log: the machine-model calls through fakecon itself.
class FakeController final : public ControllerLink {
public:
    // Clears what an earlier test left in fakecon before the link is published, so the log of a
    // test begins with its own calls. The fields have their defaults by then, as member
    // initialisers run before this body.
    FakeController() {
        fakecon::ClearLog();
        fakecon::ForgetFrames();
        fakecon::SetStationsLaidOut(false);
        SetControllerLink(this);
    }
    ~FakeController() override {
        // The link goes first, so that the global pointer does not outlive the object. The log is
        // left as it is and is emptied by the next constructor.
        SetControllerLink(nullptr);
        fakecon::ForgetFrames();
    }

    void InitializeSysController() override { Record("InitializeSysController"); }
    void UninitializeSysController() override { Record("UninitializeSysController"); }
    bool InitializeController(unsigned) override {
        Record("InitializeController");
        return true;
    }
    void UninitializeController() override { Record("UninitializeController"); }
    void QuitControllerThreads() override { Record("QuitControllerThreads"); }
    // A key that is not in texts comes back as its own text, so a test can compare with the key
    // and has to fill in only the texts that matter to it.
    std::wstring LanguageText(const wchar_t* key) override {
        const auto found = texts.find(key);
        return found == texts.end() ? std::wstring(key) : found->second;
    }
    std::wstring ProgramFolder() override { return platform::utf8ToWide(NCSIM_BIN_DIR); }
    int IniReadInt(const wchar_t* section, const wchar_t* key) override {
        std::lock_guard lock(m_);
        const auto found = ini.find(std::wstring(section) + L"/" + key);
        // A missing entry reads as -1, which cannot be told from a stored -1.
        return found == ini.end() ? -1 : found->second;
    }
    void IniWriteInt(const wchar_t* section, const wchar_t* key, int value) override {
        // Logged before the lock is taken, and also when the write is then dropped. Record runs
        // annotate, and an annotate that reads the ini would deadlock if m_ were already held,
        // since std::mutex is not recursive.
        Record("IniWriteInt(" + platform::wideToUtf8(section) + ", " + platform::wideToUtf8(key) + ", " +
               std::to_string(value) + ")");
        std::lock_guard lock(m_);
        if (writable) ini[std::wstring(section) + L"/" + key] = value;
    }
    void SetMutex(platform::RecursiveMutex** handle) override {
        // Keeps the address of the caller's pointer and not the mutex itself, so a mutex created
        // or replaced later is found too. The pointer variable must outlive its use in
        // PutToolNoMesh.
        mutexHandle_ = handle;
        Record("SetMutex");
    }
    void CopySysData(const std::vector<std::wstring>& names) override {
        std::string line = "CopySysData(";
        // The separator goes before each name but the first: the names a and b give CopySysData(a,
        // b), and an empty list gives CopySysData().
        for (std::size_t i = 0; i < names.size(); ++i) line += (i ? ", " : "") + platform::wideToUtf8(names[i]);
        Record(line + ")");
    }
    void InitPos() override { Record("InitPos"); }
    void SystemReady() override { Record("SystemReady"); }

    bool HasController() override { return fakecon::conHasController() != 0; }
    void SetDevice(RenderDevice* device) override { fakecon::conSetDevice(device); }
    void TurretDestroy() override { fakecon::conTurretDestroy(); }
    void TurretCreate(RenderDevice* device) override { fakecon::conTurretCreat(device); }
    void TurretSetHLMaterial(D3DMATERIAL9 material) override { fakecon::conTurretSetHLMaterial(material); }
    void TurretSetMaterial(D3DMATERIAL9 pocket, D3DMATERIAL9 holder) override {
        fakecon::conTurretSetMaterial(pocket, holder);
    }
    void TurretSetMatrix(D3DXMATRIX pocket, D3DXMATRIX holder, D3DXMATRIX spindle) override {
        fakecon::conTurretSetMatrix(pocket, holder, spindle);
    }
    void TurretSetMesh(Mesh* pocket, Mesh* holder) override { fakecon::conTurretSetMesh(pocket, holder); }
    void AddAssembly(int id, float slope) override { fakecon::conAddAssembly(&id, &slope); }
    // The frame pointer is passed on as it is, while kind and the two corners go as addresses of
    // this call's own copies.
    void AddPart(int assembly, D3DXMATRIX* frame, unsigned char kind, D3DXVECTOR3 maximum,
                 D3DXVECTOR3 minimum) override {
        fakecon::conAddPart(&assembly, frame, &kind, &maximum, &minimum);
    }
    CMachinePart* NewPart(D3DXMATRIX* frame, unsigned char kind, D3DXVECTOR3 maximum, D3DXVECTOR3 minimum,
                          unsigned char noLift) override {
        return fakecon::conNewPart(frame, &kind, &maximum, &minimum, noLift);
    }
    void AddSubPart(CMachinePart* parent, D3DXMATRIX* frame, unsigned char kind, D3DXVECTOR3 maximum,
                    D3DXVECTOR3 minimum, unsigned char noLift) override {
        fakecon::conAddSubPart(parent, frame, &kind, &maximum, &minimum, noLift);
    }
    void AddPart2(int assembly, CMachinePart* part) override { fakecon::conAddPart2(&assembly, part); }
    void AddClampBase(D3DXMATRIX* frame, unsigned char kind, D3DXVECTOR3 maximum, D3DXVECTOR3 minimum,
                      unsigned char noLift) override {
        fakecon::conAddClampBase(frame, &kind, &maximum, &minimum, noLift);
    }
    void AddClampPart(int jaw, float slope) override { fakecon::conAddClampPart(&jaw, &slope); }
    void AddClampPackage(int jaw, D3DXMATRIX* frame, unsigned char kind, D3DXVECTOR3 maximum, D3DXVECTOR3 minimum,
                         unsigned char noLift) override {
        fakecon::conAddClampPackage(&jaw, frame, &kind, &maximum, &minimum, noLift);
    }
    void ClampClear() override { fakecon::conClampClear(); }
    void ClampTrans(float x, float y, float z) override { fakecon::conClampTrans(&x, &y, &z); }
    void ClampPlace(int index, float value) override { fakecon::conClampPlace(&index, &value); }
    void ClampLoad() override { fakecon::conClampLoad(); }
    void SetShowTrace(bool show) override { fakecon::conSetShowTrace(show ? 1 : 0); }
    void InitCtrlData(RenderDevice* device, D3DXVECTOR3 tableMaximum, D3DXVECTOR3 tableMinimum,
                      D3DXVECTOR3 spindleMaximum, D3DXVECTOR3 spindleMinimum) override {
        fakecon::conInitCtrlData(device, tableMaximum, tableMinimum, spindleMaximum, spindleMinimum);
    }
    // The minimum comes first here, whereas AddPart and its relatives take the maximum first. Both
    // have the same type, so swapped arguments would compile without a word.
    bool TurretInitToolStationMesh(D3DXVECTOR3 minimum, D3DXVECTOR3 maximum) override {
        return fakecon::conTurretInitToolStationMesh(&minimum, &maximum) != 0;
    }
    void WPSetSupportedIndex(bool supported) override { fakecon::conWPSetSupportedIndex(supported ? 1 : 0); }
    void WPSetWPColor(D3DMATERIAL9* material, D3DCOLORVALUE* highlight, D3DCOLORVALUE* machined) override {
        fakecon::conWPSetWPColor(material, highlight, machined);
    }
    void WPSet() override { fakecon::conWPSet(); }
    void WPReset(D3DMATERIAL9* material, D3DCOLORVALUE* highlight, D3DCOLORVALUE* machined,
                 WORKPIECE_INFO* workpiece) override {
        fakecon::conWPReset(material, highlight, machined, workpiece);
    }
    // Like the controller, takes the engine mutex when asked to.
    bool PutToolNoMesh(int libraryIndex, unsigned char pocket, bool lock) override {
        // Starts without a mutex and so unlocks nothing if none is taken; otherwise it holds the
        // mutex until after fakecon has returned.
        std::unique_lock<platform::RecursiveMutex> engine;
        // Both levels are tested before they are dereferenced: no SetMutex yet, or a pointer that
        // is still null, means that the call runs without locking.
        if (lock && mutexHandle_ && *mutexHandle_) engine = std::unique_lock(**mutexHandle_);
        unsigned char lockByte = lock ? 1 : 0;
        return fakecon::conPutToolNoMesh(&libraryIndex, &pocket, &lockByte) != 0;
    }
    void ToolCreateToolMag(const wchar_t* file) override { fakecon::conToolCreateToolMag(file); }
    void OnSelAxis(float angle) override { fakecon::conOnSelAxis(angle); }
    bool IsInstantMode() override { return instantMode; }
    void InstantAnalysis() override { Record("InstantAnalysis"); }
    void OnSelIncRate(float angle) override { fakecon::conOnSelIncRate(angle); }

    // The frame loop: what the controller reports comes from the fields
    // below (read on the redraw thread), what the scene asks is logged.
    bool IsMeasureMode() override { return measureMode; }
    // The matrix is left out of the log, so a test can count these calls but not check what was
    // passed.
    void OnFrameMoveTrace(D3DXMATRIX*) override { RecordFrameCall("OnFrameMoveTrace"); }
    void OnFrameMoveWP(double, D3DXMATRIX*) override { RecordFrameCall("OnFrameMoveWP"); }
    void OnFrameMove(double, D3DXMATRIX*) override { RecordFrameCall("OnFrameMove"); }
    float TurretGetToolTip() override { return toolTip; }
    bool IsPowerOn() override { return powerOn; }
    bool IsEStop() override { return eStop; }
    bool IsOverTravel() override { return overTravel; }
    bool IsFeedrate0() override { return feedrate0; }
    void OnRender(DrawSink*) override { RecordFrameCall("OnRender"); }
    bool IniIsNeedShowBody() override { return showBody; }
    void OnResize(int width, int height) override {
        RecordFrameCall("OnResize(" + std::to_string(width) + ", " + std::to_string(height) + ")");
    }
    void OnLostDevice() override { RecordFrameCall("OnLostDevice"); }
    void OnResetDevice() override { RecordFrameCall("OnResetDevice"); }
    bool IsAutoRun() override { return autoRun; }
    bool IsFeedHold() override { return feedHold; }
    void OnFeedHold() override { Record("OnFeedHold"); }
    void OnCycStart() override { Record("OnCycStart"); }
    bool PrepareProgramRun(const std::wstring&) override {
        Record("PrepareProgramRun");
        return true;
    }
    void SetSceneCallbacks(int (*redraw)(double), void (*soundVolume)(unsigned char, int),
                           void (*soundControl)(unsigned char, int), void (*coolant)(int),
                           void (*chips)(int)) override {
        // The callbacks are only stored, so a test can call them itself in the controller's place.
        // They are null until the scene has registered them.
        redrawCallback = redraw;
        soundVolumeCallback = soundVolume;
        soundControlCallback = soundControl;
        coolantCallback = coolant;
        chipsCallback = chips;
    }
    // Measuring and instant machining: the controller's answers come from
    // the fields below.
    void WPSelMeasurePanel(int face) override {
        // Choosing a face also switches measuring on, so IsMeasureMode answers true from here
        // until QuitMeasure. The face is stored before the mode, so a thread that sees the mode on
        // also finds the new face.
        Record("WPSelMeasurePanel(" + std::to_string(face) + ")");
        measurePanel = face;
        measureMode = true;
    }
    int WPGetMeasurePanel() override { return measurePanel; }
    D3DXVECTOR3 WPCheckIntersectTri(UINT message, LPARAM point, const D3DXMATRIX&, const D3DXMATRIX&, int width,
                                    int height) override {
        // The message, point and view size are logged but the two matrices are not. No
        // intersection is calculated: the answer is pickedPoint, whatever the point was.
        Record("WPCheckIntersectTri(" + std::to_string(message) + ", " + std::to_string(point) + ", " +
               std::to_string(width) + ", " + std::to_string(height) + ")");
        std::lock_guard lock(m_);
        return pickedPoint;
    }
    void QuitMeasure() override {
        Record("QuitMeasure");
        // Leaves one mode per call, measuring first. With both modes on, the first call ends
        // measuring and the second ends instant machining.
        if (measureMode)
            measureMode = false;
        else
            instantMode = false;
    }
    void SetInstantTraceCncCode(bool on) override {
        Record(std::string("SetInstantTraceCncCode(") + (on ? "1" : "0") + ")");
        // With enterInstantMode false the request is logged but the mode stays as it was, which
        // lets a test play a controller that refuses. This holds for switching off as well.
        if (enterInstantMode) instantMode = on;
    }
    bool SysInstantTracedCncCode(const wchar_t* path, const wchar_t* name) override {
        Record("SysInstantTracedCncCode(" + platform::wideToUtf8(path) + ", " + platform::wideToUtf8(name) + ")");
        return acceptInstantProgram;
    }
    std::wstring GetTimeReport() override {
        // The string is copied while the lock is held, so a test may replace it under m_ without
        // the reader seeing half of it.
        std::lock_guard lock(m_);
        return timeReport;
    }
    std::wstring GetAlarmInfo() override {
        std::lock_guard lock(m_);
        return alarmInfo;
    }
    // Stays -1 until a face is chosen through WPSelMeasurePanel.
    std::atomic<int> measurePanel{-1};
    std::atomic<bool> enterInstantMode{true}, acceptInstantProgram{true};
    // Under m_ while the redraw thread runs.
    D3DXVECTOR3 pickedPoint{0, 0, 0};
    std::wstring timeReport;
    std::wstring alarmInfo;
    Contact ReadContact() override {
        Record("ReadContact");
        return contact;
    }
    int LanguageCode() override { return languageCode; }
    void WriteWP(const wchar_t* path) override { Record("WriteWP(" + platform::wideToUtf8(path) + ")"); }
    void ReadWP(const wchar_t* path) override { Record("ReadWP(" + platform::wideToUtf8(path) + ")"); }
    void WriteTool(const wchar_t* path) override { Record("WriteTool(" + platform::wideToUtf8(path) + ")"); }
    void ReadTool(const wchar_t* path) override { Record("ReadTool(" + platform::wideToUtf8(path) + ")"); }
    void Locate() override { Record("Locate"); }
    void OnOpenDoor() override { Record("OnOpenDoor"); }
    bool IsDoorClosed() override { return doorClosed; }
    // Exactly one mode number is answered with true at a time, at first 0; a test changes mode by
    // storing another number.
    bool IsMode(int mode) override { return mode == operatingMode; }
    void WPMeasureCancelPoints(bool all) override {
        Record(std::string("WPMeasureCancelPoints(") + (all ? "all" : "last") + ")");
    }
    void WatchVariables() override { Record("WatchVariables"); }
    void OpenHelp() override { Record("OpenHelp"); }
    Contact contact;
    int languageCode = 1;
    std::atomic<bool> doorClosed{true};
    std::atomic<int> operatingMode{0};

    // The mouse on the machine and the magazine. The holder, the picks and
    // the system window are what the test sets; the magazine's records and
    // removals come from fakecon.
    HWND GetSysHwnd() override { return sysHwnd; }
    void OnJogAxisByHnd(float angle) override { Record("OnJogAxisByHnd(" + std::to_string(angle) + ")"); }
    bool HasTurret() override { return hasTurret; }
    bool TurretPickTool(POINT point, const D3DXMATRIX&, const D3DXMATRIX&, int, int) override {
        // Only the point is logged; the hit itself is decided by pocketUnderMouse, not by the
        // coordinates.
        Record("TurretPickTool(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ")");
        return pocketUnderMouse;
    }
    unsigned char TurretGetNearestHolderIndex() override { return nearestHolder; }
    void TurretSetNearestHolderIndex(unsigned char holder) override {
        // The value is stored, so TurretGetNearestHolderIndex returns it from now on. to_string
        // prints the byte as a number, so holder 3 is logged as 3 and not as a character.
        nearestHolder = holder;
        Record("TurretSetNearestHolderIndex(" + std::to_string(holder) + ")");
    }
    void TurretSetNearestHighlightTool() override { Record("TurretSetNearestHighlightTool"); }
    void TurretSetMouseOnPocket(bool on) override { Record(std::string("TurretSetMouseOnPocket(") + (on ? "1)" : "0)")); }
    void TurretGetToolInfo2(unsigned char holder, TOOL_INFO& out) override {
        fakecon::conTurretGetToolInfo2(&holder, &out);
        // Replaces the whole record after fakecon has filled it, for every holder number alike, so
        // nothing of fakecon's answer remains once holderRecord is set.
        if (holderRecord) out = *holderRecord;
    }
    bool TurretIfReadyForRemoveTool() override { return fakecon::conTurretIfReadyForRemoveTool() != 0; }
    bool TurretIfReadyForRemoveAllTools() override { return fakecon::conTurretIfReadyForRemoveAllTools() != 0; }
    bool RemoveTool(int holder, bool all) override {
        unsigned char allByte = all ? 1 : 0;
        return fakecon::conRemoveTool(&holder, &allByte) != 0;
    }
    std::unique_ptr<magazine::MagazineServices> MagazineServices() override {
        // Each call makes a new object that belongs to the caller. The objects share their state
        // through fakecon, so a tool added through one is there for the next.
        return std::make_unique<FakeconMagazineServices>(std::filesystem::path(NCSIM_BIN_DIR));
    }
    HWND sysHwnd = nullptr;
    bool hasTurret = true;
    bool pocketUnderMouse = false;
    unsigned char nearestHolder = 255;
    // When set, every holder's record (else fakecon's, which has only the tool number).
    std::optional<TOOL_INFO> holderRecord;
    // Language texts other than their keys.
    std::map<std::wstring, std::wstring> texts;

    // Atomic because a test sets these while the redraw thread may be reading them. Each is
    // independent: changing two of them is not one step for the reader.
    std::atomic<bool> measureMode{false}, instantMode{false}, powerOn{false}, eStop{false}, overTravel{false},
        feedrate0{false}, showBody{true}, autoRun{false}, feedHold{false};
    std::atomic<float> toolTip{0};
    // The redraw thread's calls are logged only while a test asks for them.
    std::atomic<bool> logFrameCalls{false};
    // Plain pointers without a lock, so a test should read them only after the call that registers
    // them has finished.
    int (*redrawCallback)(double) = nullptr;
    void (*soundVolumeCallback)(unsigned char, int) = nullptr;
    void (*soundControlCallback)(unsigned char, int) = nullptr;
    void (*coolantCallback)(int) = nullptr;
    void (*chipsCallback)(int) = nullptr;

    // The fakecon log.
    std::wstring ReadConfig(const wchar_t* section, const wchar_t* key) override {
        const auto found = config.find(std::wstring(section) + L"/" + key);
        // A missing entry and a stored empty text both come back as an empty string.
        return found == config.end() ? std::wstring() : found->second;
    }
    bool WriteConfig(const wchar_t* section, const wchar_t* key, const wchar_t* value) override {
        Record("WriteConfig(" + platform::wideToUtf8(section) + ", " + platform::wideToUtf8(key) + ", " +
               platform::wideToUtf8(value) + ")");
        // Goes into config, a separate map from ini, so a value written here is not seen by
        // IniReadInt. An existing entry is overwritten.
        config[std::wstring(section) + L"/" + key] = value;
        return true;
    }
    // Hands out an address that is not null and differs from that of SystemController, so callers
    // can test and compare it. Behind it is only an int, so it must not be used as a real
    // controller.
    void* MachineController() override { return &machineControllerTag; }
    void* SystemController() override { return &systemControllerTag; }
    // config.ini as "section/key" -> value.
    std::map<std::wstring, std::wstring> config;
    int machineControllerTag = 0;
    int systemControllerTag = 0;

    // Returns a vector of its own, so lines logged later do not appear in it; ask again after
    // further calls.
    std::vector<std::string> Calls() const { return fakecon::Lines(); }
    // Runs before each shell-link call is recorded (any thread).
    std::function<std::string()> annotate;
    // Keyed as section/key like config. Both ini methods go through m_, so a test that touches the
    // map directly should do so while no other thread uses them.
    std::map<std::wstring, int> ini;
    bool writable = true;

private:
    void RecordFrameCall(std::string call) {
        // The switch is tested before Record, so annotate does not run for frame calls that are
        // not logged, and the log does not grow with every frame drawn.
        if (logFrameCalls) Record(std::move(call));
    }
    void Record(std::string call) {
        // An empty function is skipped, as calling it would throw. The suffix is joined without a
        // space, so annotate supplies its own: " loaded" turns InitPos into InitPos loaded.
        // Annotate must not call a method that records, or the two would call each other without
        // end. Calls forwarded straight to fakecon do not pass here and get no suffix.
        if (annotate) call += annotate();
        fakecon::Record(std::move(call));
    }
    // Held only around the maps and values themselves and never while Record runs.
    mutable std::mutex m_;
    // Not owned; null until the scene calls SetMutex.
    platform::RecursiveMutex** mutexHandle_ = nullptr;
};

}  // namespace shell_test
