#pragma once
// CMachineControllor: the one machine-controller object. Owns the three
// axis drives, the control-panel state, the stock, the magazine, the vise,
// the registry of moving machine parts, the tool-path trace, the run clock,
// the five worker threads and the feed-hold gate.
//
// Created, bound to the scene (InitCtrlData) and deleted on the host's
// thread. Motion runs on the worker threads: each step holds the engine
// mutex only from taking the step to writing the scene, never across a
// pace or a wait, so the redraw thread draws whole steps. Flags read across
// threads are atomic. QuitThreads ends every loop and joins every thread.
#include "controller/control_state.h"
#include "controller/drives/drive_owner.h"
#include "controller/drives/driver.h"
#include "controller/motion/interpolation.h"
#include "controller/motion/motion_model.h"
#include "controller/run/run_dialog_host.h"
#include "controller/trace/run_clock.h"
#include "controller/trace/trace_lines.h"

#include <controllor/clamp.h>
#include <controllor/machine_measure.h>
#include <controllor/machine_params.h>
#include <controllor/stock_shared_state.h>
#include <controllor/tool_info.h>
#include <controllor/unit.h>
#include <controllor/vector3d.h>
#include <engine/d3dx_types.h>
#include <platform/motion_clock.h>
#include <platform/worker_thread.h>

#include <array>
#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class CMachineMeasure;
class CMachineTurret;
class CToolMag;
class ToolMagLibrary;
class TextLookup;
class TextMeshFactory;
class ProgramWordTable;
class CMachineWorkpiece;
class RenderDevice;
class DrawSink;
class CMachineControllor;

// Worker thread indices.
enum WorkerThreadIndex : int {
    kThreadSpindleSpin = 0,
    kThreadMagazine = 1,
    kThreadDoor = 2,
    kThreadManualMotion = 3,
    kThreadAutoRun = 4,
    kWorkerThreadCount = 5,
};

// The job a worker thread runs; it ends when its work is done or the quit
// flag rises.
using WorkerJob = void (*)(CMachineControllor& controller);
using WorkerJobs = std::array<WorkerJob, kWorkerThreadCount>;
void MagazineThread(CMachineControllor& controller);
void SpindleSpinThread(CMachineControllor& controller);
void ManualMotion(CMachineControllor& controller);
void AutoRunJob(CMachineControllor& controller);
// The jobs of the program.
WorkerJobs DefaultWorkerJobs();

// Assemblies of the machine-part registry and the kinds of their parts.
enum MachineAssemblyId : int {
    kAssemblyXCarrier = 0,
    kAssemblyYCarrier = 1,
    kAssemblyZHead = 2,
    kAssemblyDoorLeft = 4,
    kAssemblyDoorRight = 5,
    kAssemblyToolChanger = 6,
};

// Values 1 to 7 of an interpreted instruction (values 4, 5, 6: a move's
// target).
using InstructionValues = std::array<double, 7>;

// The M code the interpreter delivers when a replay ends without M30.
constexpr int kProgramEndWithoutM30 = -100;

class CMachineControllor : public DriveOwner {
public:
    static constexpr int kAlarmTextCount = 20;
    static constexpr int kAlarmTextLength = 64;

    // clock: the time of every real-time loop but the spindle's spin (the
    // steady clock when null);
    // motionModel: the stock and magazine the motion asks (the controller's
    // own when null; else it must outlive the controller); jobs: what the
    // worker threads run.
    explicit CMachineControllor(std::shared_ptr<platform::MotionClock> clock = nullptr,
                                MotionModel* motionModel = nullptr, WorkerJobs jobs = DefaultWorkerJobs());
    ~CMachineControllor() override;
    CMachineControllor(const CMachineControllor&) = delete;
    CMachineControllor& operator=(const CMachineControllor&) = delete;

    // Ignores its arguments; nothing calls it.
    virtual bool AcceptInstruction(void*, void*, void*, void*, void*, void*, void*, void*, void*) { return true; }
    // One interpreted instruction (N, line index, type, values, feed): false
    // stops the replay (run flag down, an axis alarm, a refused dwell or
    // tool).
    virtual bool ExecuteInstruction(int n, int line, int reserved, int type, const InstructionValues& values,
                                    double feed);
    // A program error reported while the run's path was built: the run
    // does not reach the program's end and makes no part.
    void NoteProgramError() { runCutShort_ = true; }
    // One step of one axis toward target: 0 refused, 1 moved, 2 already there.
    virtual int StepAxis(unsigned char axis, int direction, double target, double step, double position,
                         double remaining);

    // Binds the controller to the scene: threads, alarm texts, machine
    // parameters, parts, drives. Corners are bounding boxes in model axes.
    void InitCtrlData(RenderDevice* device, const D3DXVECTOR3& worktableMax, const D3DXVECTOR3& worktableMin,
                      const D3DXVECTOR3& spindleMax, const D3DXVECTOR3& spindleMin);

    // One programmed move at feed F (units per minute), on the run thread.
    void MoveTo(double x, double y, double z, double feed);
    // The motion loop: the three drives together to the target.
    void RunMotion(CDriver& xDrive, CDriver& yDrive, CDriver& zDrive, double targetX, double targetY,
                   double targetZ);
    // Moves the machine model: 0 X, 1 Y, 2 Z; both return 255. Each move
    // ends a piece of the tool's path, which the stock's next cut follows.
    int MoveParts(double dx, double dy, double dz);
    int MoveAxisParts(unsigned char axis, double delta) override;
    // The tip of the tool in the spindle in machine space; false without one.
    bool SpindleToolTip(double& x, double& y, double& z) const;
    bool CollisionTest(unsigned char axis, unsigned char towardMinus, double step, int& code) override;
    bool StockContactTest(unsigned char axis, unsigned char towardMinus, double step, int& code) override;
    bool IsManualStop() const override { return manualStop_; }
    platform::MotionClock& Clock() override { return *clock_; }

    // Work zeros and readouts.
    void ReloadPartZero();
    // Axis 0 to 2 (not Y on a turning machine); posts its three readouts.
    void SetAxisWorkZero(int axis, double value);
    void RefreshDisplays();
    void SyncAxesFromModel();
    // The offset pages' entries into the interpreter's tables: false (out
    // unchanged, nothing written) for a row or column outside the table.
    // Work coordinate entry: set (absolute) or added; then ReloadPartZero.
    bool InputWorkCoord(int coord, unsigned char axis, double value, double& out, bool absolute);
    // Work coordinate measured: the axis' machine position minus value.
    bool SetWorkCoord(int coord, unsigned char axis, double value, double& out);
    // Tool offset measured: the axis' relative position.
    bool InputOffsetValue(unsigned char axis, int number, int column, double& out);
    // Places the tool tip on the top centre of the stock in the vise.
    void Locate();
    // The reference point for a tool, Z reduced by its length.
    void ToolOffset(unsigned char tool, double& x, double& y, double& z) const;
    // Brings the pocket holding the tool to the change position: false when
    // no pocket holds it (or dry run in MEM).
    bool ReadyTool(unsigned char tool);
    // The automatic tool change; an interrupted change leaves the tools
    // where they were.
    void ChangeTool(unsigned char tool);
    // The tool of a magazine pocket (index from 0) to the change position:
    // refused with a box while a cycle or a change runs.
    bool TurretToolReady(int pocket);
    // The magazine keys: one pocket on (1) or back (2) on worker thread 1.
    void TurnMagazineOnePocket(unsigned char turn);
    // The magazine the controller drives; answers the one it replaces.
    std::unique_ptr<CMachineTurret> SetMagazine(std::unique_ptr<CMachineTurret> magazine);
    CMachineTurret* Magazine() const { return magazine_.get(); }
    // Spindle state 0 stop, 1 clockwise, 2 counter-clockwise.
    void ChangeSpindleState(unsigned char state);

    // Per frame, on the redraw thread under the engine mutex.
    void OnFrameMove(double elapsed, const D3DXMATRIX& world);
    void StockFrameMove(const D3DXMATRIX& world);
    void OnRender(DrawSink& sink);
    void RenderStock(DrawSink& sink);
    // The door key: ignored while the leaves move.
    void ToggleDoor();
    bool IsDoorMoving() const { return doorMoving_ != 0; }
    // Turning the trace off forgets its lines.
    void SetShowTrace(unsigned char on);
    void SetMeasureMode(unsigned char on) { measureMode_ = on; }
    // The stock the controller cuts (replaces the previous one).
    void SetStock(std::unique_ptr<CMachineWorkpiece> stock);

    // Position readouts. Each takes the engine mutex. mode: 0 relative,
    // 1 work, 2 machine, 5 all three.
    int PositionDisplayMode() const { return positionDisplayMode_; }
    // Stores the mode, gives it to the axes, forgets and posts.
    void SetPositionDisplayMode(int mode);
    // Every axis posts the readout of mode, first forgetting its last texts
    // when forget is set.
    void PostReadouts(int mode, bool forget);
    // The relative position of an axis (X given in diameter on a turning
    // machine), or 0 when clear is set; posts its relative readout.
    void SetRelativePosition(unsigned char axis, double value, bool clear);

    // Device events of the measuring texts and the trace.
    void OnLostDevice();
    void OnResetDevice();
    void OnResize(int width, int height);
    // Two values the host hands over; nothing reads them.
    void SetHostValues(std::uint32_t first, std::uint32_t second)
    {
        hostValues_ = {first, second};
    }

    // Worker threads.
    void StartWorkerThread(int index);
    bool IsWorkerThreadRunning(int index) const;
    // Ends every job and joins every thread; nothing is posted afterwards.
    void QuitThreads();

    // Operator keys and switches, on the operator's thread. A key refused by
    // its preconditions (power, emergency stop, mode) does nothing and posts
    // nothing.
    void PowerOn(bool on);
    // Returns the new emergency-stop state.
    unsigned char EmergencyStop();
    void Reset();
    // Spindle keys: 0 stop, 1 clockwise, 2 counter-clockwise; not in MEM.
    void SpindleKey(unsigned char state);
    // Changes the spindle tool for the one at the magazine's change position.
    void ChangeToolKey();
    // One pocket on (1) or back (2).
    void MagazineKey(unsigned char turn);
    // The travel key: the jog axis moves in direction (0 plus, 1 minus) on
    // the manual-motion thread as the mode says (JOG, INC or REF); nothing
    // new while a travel runs.
    void StartTravel(unsigned char axis, unsigned char direction);
    // 1 ends a JOG or REF travel (the travel key released).
    void SetManualStop(unsigned char stop) { manualStop_ = stop; }
    void SetJogAxis(unsigned char axis) { jogAxis_ = axis; }
    // Feed override (1.0 = 100 %): zero holds a moving run, non-zero resumes
    // a held one.
    void SetFeedOverride(double value);
    // False while unpowered.
    bool SetSpindleOverride(double value);
    // The programmed spindle speed S, nothing else.
    void SetSpindleV(double rpm) { spindleSpeed_ = rpm; }
    // The spindle's angular speed and sound volume for rpm (S unchanged).
    void ApplySpindleSpeed(double rpm);
    // The mode (ControlMode) as the mode keys select it.
    void SelectMode(std::int32_t mode);
    // Returns the new dry-run state.
    unsigned char DryRunKey();
    // Returns the new block-skip state, which the interpreter follows.
    unsigned char BlockSkipKey();
    // The feed display of the current mode.
    void PostFeedDisplay() const;

    // Handwheel: the two knobs take their angle in radians; angles off the
    // detents change nothing. A pulse turns the wheel by delta radians and
    // moves the selected axis at most one handwheel increment.
    void SelectHandwheelAxis(float knobAngle);
    void SelectHandwheelIncrement(float knobAngle);
    void HandwheelStep(float delta);
    // Nonzero: the handwheel works in JOG and INC; zero: only in WHEEL.
    void SetPanelStyle(unsigned char style) { panelStyle_ = style; }
    unsigned char HandwheelAxis() const { return handwheelAxis_; }
    bool IsHandwheelOff() const { return handwheelOff_ != 0; }

    // Operator's thread: cycle start, feed hold, cycle stop.
    // Starts the automatic run (showing the loading dialog through the run
    // dialog host until the replay begins) or resumes a held one; 0 when a
    // run was started or resumed.
    int CycleStart();
    // Refused unless powered, a cycle runs and the mode is MEM or MDI; the
    // run holds at its next step.
    void FeedHold();
    void ReleaseHold() { interpolation_.ReleaseHold(); }
    // Ends the run (wakes a held or feed-less move, which ends): cycle state
    // off, coolant, feed sound and spindle off, trace cleared; then the
    // active buffer's program text to the system window, with no lock held.
    void StopCycle();
    // How cycle start shows its loading dialog; the headless host (no
    // dialog) until another is given. Null restores the headless one.
    void SetRunDialogHost(std::unique_ptr<RunDialogHost> host);
    RunDialogHost& DialogHost() { return *dialogHost_; }

    // Automatic run (worker thread 4's job): parse, trace, replay.
    void AutoRunThread();
    // Parses the buffer (0 program, 1 MDI) from startLine at the machine
    // point and fills the trace with the tool path.
    void ParseAndBuildPath(int bufferKind, int startLine, double x, double y, double z);
    // Loads a program file into buffer 0 and sends its text to the system
    // window. isPath: folder and name are the file as given; else name is a
    // program name of the current program folder (folder unused). Null when
    // a program name is refused (the not-exist warning shown).
    ProgramWordTable* LoadProgram(std::wstring_view folder, std::wstring_view name, std::wstring_view header,
                                  bool isPath, bool keep);
    // Replays a program without motion and keeps the machining-time report
    // (RunClock().Report()); on the caller's thread, in instant mode.
    void InstantAnalysis(std::wstring_view programFile, std::wstring_view programName);

    // Alarm text of the first axis holding a code (conGetAlarmInfo).
    void GetAlarmInfo(wchar_t* buffer, int capacity) const;
    const wchar_t* AlarmTextAt(int index) const { return alarmTexts_[static_cast<std::size_t>(index)].data(); }

    // State queries.
    bool IsProgramRunning() const { return interpolation_.IsCycle(); }
    // The run flag of an automatic run.
    bool IsAutoRunning() const { return interpolation_.IsRunning() != 0; }
    bool IsFeedHold() const { return interpolation_.IsHeld(); }
    bool IsToolChanging() const { return toolChanging_; }
    bool IsSpindleTurning() const { return spindleState_ != 0; }
    bool IsDoorClosed() const { return doorClosed_ == 1; }
    bool IsDoorOpen() const { return doorClosed_ == 0; }
    bool IsRapid() const { return state_.IsRapid() != 0; }
    bool HasAxisAlarm() const;
    bool IsFeedOverrideZero() const { return state_.IsAlarm(kAlarmFeedOverrideZero); }
    bool HasAlarm() const { return state_.HasAlarms(); }
    bool AllReferenced() const;
    bool IsInstantMode() const { return instantMode_ != 0; }
    bool IsMeasureMode() const { return measureMode_ != 0; }

    // Parts of the controller.
    CControlState& State() { return state_; }
    const CControlState& State() const { return state_; }
    CInterpolation& Interpolation() { return interpolation_; }
    CDriver* Drive(int axis) const;
    CUnit& Parts() { return parts_; }
    CClamp& Vise() { return vise_; }
    CTraceLines& Trace() { return trace_; }
    CRunClock& RunClock() { return runClock_; }
    const MACHINEPARAMS& BoundParams() const { return params_; }

    // The tool in the spindle, as the magazine places it (null: none).
    void SetSpindlePlacements(D3DXMATRIX* holder, D3DXMATRIX* tool);
    void SetSpindleTool(double radius, float length);
    void SetHolderHalfWidth(double halfWidth) { holderHalfWidth_ = halfWidth; }
    void SetToolOffset(double offset) { toolOffset_ = offset; }
    void SetInstantMode(unsigned char on) { instantMode_ = on; }
    void SetSpindleState(unsigned char state) { spindleState_ = state; }

    // ---- Tool library, magazine and stock services ----
    // Each takes the engine mutex where it changes the scene and shows a
    // refusal's box only after releasing it.

    // The library of that file in the user's data folder becomes the
    // controller's; null (and the old one kept) without a system controller
    // or a user data folder.
    CToolMag* CreateToolMag(std::wstring_view fileName);
    CToolMag* ToolMag() const { return toolMag_.get(); }
    // False for an index outside the library.
    bool GetLibraryTool(int index, TOOL_INFO& out) const;
    // Refused with its box while a cycle runs, during a tool change and for
    // an index outside the library; the tool leaves every holder.
    bool DeleteLibraryTool(int index);
    // Keeps the station; the mounted copies and the spindle's size follow.
    bool ModifyLibraryTool(int index, const TOOL_INFO& record);

    // The magazine on that device with the controller's library, once.
    void CreateMagazine(RenderDevice* device);
    void DestroyMagazine();
    // Pockets on the magazine disc (changer part 0) with the configured
    // pocket count; the holder box's corners in either order.
    bool InitToolStations(const D3DXVECTOR3& cornerA, const D3DXVECTOR3& cornerB);
    // The spindle holder is the magazine's last holder.
    int SpindleHolderIndex() const;
    double SpindleToolTipHeight() const;
    // Refused with its box while a cycle runs or a tool changes.
    bool RemoveMagazineTool(int holder, unsigned char all);
    // The library tool at the index into pocket 1..N or 25 (the spindle).
    bool PutLibraryTool(int libraryIndex, unsigned char pocket, unsigned char lock);
    // The library's first tool into a holder (255: the nearest one).
    bool PutFirstLibraryTool(unsigned char toolType, unsigned char holder);
    bool WriteMagazineTools(const std::filesystem::path& file) const;
    bool ReadMagazineTools(const std::filesystem::path& file);

    // The stock: a block or a cylinder by the shape of the configured
    // descriptor, standing in the vise.
    StockSharedState& StockShared() { return stockShared_; }
    CMachineWorkpiece* Stock() const { return stock_.get(); }
    void CreateStock();
    void FitStockToVise(const WORKPIECE_INFO& info);
    // From the configured descriptor, with the spindle tool as its cutter;
    // onWorktable: first stood on the worktable part.
    void RebuildStock(bool onWorktable = true);
    // The vise closes on the configured stock; then the tool is placed over
    // it (conClampLoad).
    void FitViseToStock();
    // Leaves measuring mode (points and face highlight gone), or else
    // instant mode (run flag down, hold released, trace cleared).
    void QuitMeasure();
    // Measuring on that face of the stock.
    void SelectMeasurePanel(int face);
    // The whole file is checked into a new stock first; a file that does
    // not open or does not check changes nothing, and the user is shown why
    // (once the engine mutex is released).
    bool ReadStock(const std::filesystem::path& file);
    // Without a stock the file is left untouched; the write is atomic. A
    // failed write is shown to the user with its reason.
    bool WriteStock(const std::filesystem::path& file) const;
    // The box of a refused stock file: the language text of key with the
    // reason in place of its %s.
    static void ShowStockFileFailure(const wchar_t* key, const std::string& reason);
    // The measuring tool (made on first use).
    CMachineMeasure& Measure();
    void SetMeasureDevice(RenderDevice* device) { measureDevice_ = device; }
    int* MeasurePanel() { return &measurePanel_; }

    double ProgrammedFeed() const { return programmedFeed_; }
    double SpindleSpeed() const { return spindleSpeed_; }
    std::int32_t LastLine() const { return lastLine_; }
    std::int16_t PartCount() const { return partCount_; }
    unsigned char SpindleToolNumber() const { return spindleToolNumber_; }
    unsigned char SpindleStateValue() const { return spindleState_; }
    double SpindleAngularSpeed() const { return spindleAngularSpeed_; }
    double ToolOffsetValue() const { return toolOffset_; }
    // The spindle tool's radius the collision test uses.
    double ToolRadius() const { return toolRadius_; }
    unsigned char JogAxis() const { return jogAxis_; }
    unsigned char JogDirection() const { return jogDirection_; }
    const VECTOR3D& ReferencePoint() const { return referencePoint_; }
    const VECTOR3D& SpindlePosition() const { return spindlePosition_; }
    const VECTOR3D& TablePosition() const { return tablePosition_; }
    const VECTOR3D& LastMoveTarget() const { return lastMoveTarget_; }

private:
    void MoveAxisPartsOnly(unsigned char axis, double delta);
    // Tells the stock where the tool tip now is (see MoveParts).
    void NoteToolPath();
    friend void MagazineThread(CMachineControllor& controller);
    friend void SpindleSpinThread(CMachineControllor& controller);
    static DWORD WorkerProcedure(CWorkerThread* task);

    // Instruction execution.
    bool IsRunAllowed() const;
    bool RunInstruction(int n, int line, int type, const InstructionValues& values, double feed);
    // Cycle state off, then holds until cycle start (or stop).
    void WaitForCycleStart();
    void RunMCode(int m);
    bool Dwell(double seconds);
    void SetSpindleSpeed(double s);
    void RecomputeSpindleSpeed();
    void RefreshSpindlePlacements();
    double ToolLengthZOffset(double length) const;
    double ProgrammedToolLength() const;
    bool ProgrammedToolChange(int tool);
    void ProgrammedToolReady(int tool);
    void NotifySubprogramCall() const;
    void SendProgramText() const;
    // An instant replay step under the engine mutex; its boxes afterwards.
    bool ExecuteInstantStep(int n, int line, int reserved, int type, const InstructionValues& values, double feed);
    // A box of the run: shown now, or after the instant step's lock.
    void ShowRunBox(const std::wstring& text);
    bool IsTurning() const { return params_.machineType == 0; }
    bool HasAxis(int axis) const;
    // Work zero of a program's work coordinate; posts the mode's readout.
    void ShowWorkZero(int axis, double value);
    double MagazineAngularSpeed(float rpm) const;

    // Tool change (on the calling worker thread).
    // The placements the change arm carries (any may be null).
    struct CarriedTools {
        D3DXMATRIX* pocketMount = nullptr;
        D3DXMATRIX* spindleMount = nullptr;
        D3DXMATRIX* pocketTool = nullptr;
        D3DXMATRIX* spindleTool = nullptr;
    };
    // Each returns false when quit interrupted it (or its parts are absent).
    bool RotateMagazine(double angle);
    bool PocketTilt(bool down);
    bool ArmSwing(double angle, unsigned char direction, const CarriedTools& carried);
    bool ArmLift(bool up, const CarriedTools& carried);
    void RefreshSpindleTool();
    unsigned char UpdateCutter();

    // A held run goes on, as cycle start resumes it.
    void ResumeHeldRun();
    bool IsRunActive() const;

    // Raises the quit flag, wakes every wait and joins every thread.
    void EndThreads();
    void FillAlarmTexts();
    void LocateParts();
    void CreateDrives(double startX, double startY);
    // Moves the parts and the drive of the axis together (collision and
    // contact corrections).
    void MoveAxisAndDrive(unsigned char axis, double delta);
    void DoorStep();
    void FinishDoor();
    // Forgets the host windows and the spindle placements.
    void ForgetHostWindows();

    std::vector<std::unique_ptr<CDriver>> drives_;
    CTraceLines trace_;
    CControlState state_;
    std::unique_ptr<CMachineTurret> magazine_;
    std::unique_ptr<CMachineWorkpiece> stock_;
    std::atomic<unsigned char> spindleToolNumber_{0};
    std::atomic<double> spindleSpeed_{120.0};
    std::atomic<double> programmedFeed_{0.0};
    CRunClock runClock_;
    std::int32_t lastLine_ = -1;
    std::int16_t partCount_ = 0;
    // An instruction of the current run was refused or its program had an
    // error: the replay ends short of the program's end.
    std::atomic<bool> runCutShort_{false};
    std::atomic<unsigned char> instantMode_{0};
    std::atomic<unsigned char> measureMode_{0};
    WorkerJobs jobs_;
    std::vector<std::unique_ptr<CWorkerThread>> threads_;
    CInterpolation interpolation_;
    VECTOR3D lastMoveTarget_;
    VECTOR3D referencePoint_;
    double holderHalfWidth_ = 0.0;
    double toolRadius_ = 0.0;
    float toolLength_ = 0.0f;
    CClamp vise_;
    CUnit parts_;
    CMachineAssembly* xCarrier_ = nullptr;
    CMachineAssembly* yCarrier_ = nullptr;
    CMachineAssembly* zHead_ = nullptr;
    MACHINEPARAMS params_;
    D3DXMATRIX* spindlePart_ = nullptr;
    D3DXMATRIX* worktablePart_ = nullptr;
    D3DXMATRIX* armHalfA_ = nullptr;
    D3DXMATRIX* armHalfB_ = nullptr;
    D3DXMATRIX* magazineDisc_ = nullptr;
    D3DXMATRIX* spindleHolder_ = nullptr;
    D3DXMATRIX* spindleTool_ = nullptr;
    std::atomic<unsigned char> spindleState_{0};
    std::atomic<unsigned char> jogAxis_{255};
    std::atomic<unsigned char> doorClosed_{1};
    std::atomic<unsigned char> doorMoving_{0};
    double doorTravel_ = 0.0;
    double frameTime_ = 0.0;
    std::atomic<unsigned char> showTrace_{1};
    std::atomic<unsigned char> jogDirection_{255};
    float magazineSpeedFactor_ = 0.0f;
    std::atomic<unsigned char> toolChanging_{0};
    std::atomic<unsigned char> toolToChange_{0};
    std::atomic<unsigned char> magazineTurn_{0};  // 1 next pocket, 2 previous
    double spindleToolHeight_ = 0.0;
    std::atomic<unsigned char> manualStop_{0};
    std::atomic<unsigned char> handwheelAxis_{255};
    std::atomic<unsigned char> handwheelOff_{0};
    std::atomic<unsigned char> panelStyle_{0};
    // Pulses come from the UI thread and the serial key panel's thread.
    std::mutex handwheelMutex_;
    double handwheelAngle_ = 0.0;
    std::array<std::array<wchar_t, kAlarmTextLength>, kAlarmTextCount> alarmTexts_{};
    std::atomic<double> armAngularSpeed_{0.0};
    std::atomic<double> spindleAngularSpeed_{0.0};
    std::atomic<double> magazineAngularSpeed_{0.0};
    D3DXMATRIX toSpindlePivot_;
    D3DXMATRIX fromSpindlePivot_;
    double spindleHalfWidth_ = 0.0;
    D3DXVECTOR3 worktableTop_;
    D3DXVECTOR3 spindleTop_;
    VECTOR3D spindlePosition_;
    VECTOR3D tablePosition_;
    double toolOffset_ = 0.0;

    // Tool library, magazine and stock services.
    std::unique_ptr<CToolMag> toolMag_;
    std::unique_ptr<ToolMagLibrary> libraryLink_;
    std::unique_ptr<TextLookup> magazineTexts_;
    std::unique_ptr<TextMeshFactory> pocketLabels_;
    StockSharedState stockShared_;
    std::unique_ptr<CMachineMeasure> measure_;
    RenderDevice* measureDevice_ = nullptr;
    int measurePanel_ = 3;
    std::atomic<int> positionDisplayMode_{1};  // as the axes start
    std::array<std::uint32_t, 2> hostValues_{};
    std::unique_ptr<RunDialogHost> dialogHost_;
    // Boxes of an instant replay step wait here until its lock is released
    // (run thread only).
    std::vector<std::wstring> heldBoxes_;
    bool instantStepLocked_ = false;

    std::shared_ptr<platform::MotionClock> clock_;
    // The spindle's spin is only drawn, and runs beside the motion: on a
    // clock of its own, so that its passes never pace the clock that times
    // the motion (a manual clock would count them into the run time).
    std::shared_ptr<platform::MotionClock> spinClock_ = std::make_shared<platform::SteadyMotionClock>();
    MachineMotionModel ownModel_{stock_, magazine_};
    MotionModel* model_;
};
