#pragma once
// CDerivedMachineModel: the main program's one 3D scene. The application
// creates it before the main frame and deletes it at exit; TheScene() gives
// it to the frame, the view, the render window and the loader threads.
//
// CreateScene runs on the GUI thread (device, sounds, lights, cameras, then
// the redraw thread); LoadScene on the loader thread, holding the engine
// mutex while it builds the scene. Step texts go to the loading dialog as
// posted language keys, so the loader never waits for the GUI thread.
#include "loading/loader_tasks.h"
#include "scene/alarm_lamp.h"
#include "scene/load_progress.h"

#include <engine/machine_model.h>
#include <engine/mesh_info.h>

#include <QPointer>

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CDlgToolMagazine;
class CMachineChips;
class CMachineTexts;
class CMachineSprinkler;
class CMachineTool;
class CMachineToolBar;
struct D3DXFRAME_EXTENDED;

class CDerivedMachineModel : public CMachineModel {
public:
    CDerivedMachineModel();
    ~CDerivedMachineModel() override;

    bool CreateScene(HWND renderWindow, bool fullScreen);
    bool LoadScene(LoadProgress& progress);
    // What the last failed LoadScene could not load (empty after success).
    std::wstring LoadFailure() const;

    // A load step: its language key posted to the loading dialog, the counter advanced.
    void StepText(const wchar_t* key, LoadProgress& progress, int steps = 1);

    // Reads the frame drawn framesAfterLoad frames after the scene loaded
    // (redraw thread); TakeCapturedFrame hands it over once drawn.
    void RequestCapture(int framesAfterLoad);
    bool TakeCapturedFrame(std::vector<std::uint32_t>& pixels, unsigned& width, unsigned& height);

    void Render() override;

    // The frame loop (redraw thread, engine mutex held).
    void OnFrameMove(float seconds) override;
    void OnRender() override;
    // Size and device events (engine mutex held).
    void OnResize(int width, int height) override;
    void OnPostResize() override;
    void OnLostDevice() override;
    void OnResetDevice() override;
    void UpdatePendantWorld();
    // A lost desktop session holds a running program; its return resumes it.
    void OnWTSsessionChange(const bool& connected) override;

    // Coolant and chips (created by the scene load, kept by pointer to the frame).
    void CreateCoolantSystem(D3DXMATRIX* nozzle);
    void CreateChipsSystem(D3DXMATRIX* spindle);
    // Any thread: only the systems' emitting flags change.
    void SwitchCoolant(bool on);
    void SwitchChips(bool on);
    void UpdateCoolantWorld(const D3DXMATRIX& modelWorld);
    void UpdateChipsWorld(const D3DXMATRIX& modelWorld, float tipHeight);

    std::atomic<unsigned char> sceneLoaded{0};
    std::atomic<HWND> loadingDialog{nullptr};
    std::wstring programFolder;
    // The view's window, whose size the render window takes after the load.
    HWND viewWindow = nullptr;
    CMeshInfo* pendantNode = nullptr;
    CMeshInfo* machineNode = nullptr;
    float lastAngle = 0;
    float axisKnobAngle = 0;
    float incrementKnobAngle = 0;
    D3DMATERIAL9 stockMaterialA;
    D3DMATERIAL9 stockMaterialB;
    D3DMATERIAL9 stockMaterialC;
    D3DMATERIAL9 alarmRed;
    D3DMATERIAL9 alarmGreen;
    // The docked pendant's sub-view and world.
    D3DVIEWPORT9 pendantViewport{};
    D3DXMATRIX pendantWorld;
    // Whether a program ran when the desktop session was lost.
    bool runningBeforeSessionLoss = false;
    std::unique_ptr<CMachineSprinkler> sprinkler;
    std::unique_ptr<CMachineChips> chips;
    AlarmLamp alarmLamp;  // redraw thread only

    // The machine assembly (loader thread, engine mutex held): the machine
    // node, the vise, the frames the scene draws itself, the magazine and
    // every moving frame registered with the controller, the stock, the tool
    // and tips panels; then the pendant hung on its rack.
    bool BuildMachine(const wchar_t* machineFile, LoadProgress& progress);
    bool LoadPendant(const wchar_t* pendantFile, LoadProgress& progress);
    void PlacePendantOnRack();
    // The pendant back at the rack without any rotation the user gave it.
    void ResetPendantPlacement();
    // The body option: stored in config.ini and applied to the body frames.
    void ShowBody(bool show);
    // A new stock from the stock dialog's values (GUI thread).
    void ResetWorkpiece(float length, float width, float c, float d, unsigned char cylinder, float quality);
    // Library tool 0 into the spindle.
    void PutDefaultSpindleTool();
    // The tool panel (part of BuildMachine).
    void CreateToolPanel(LoadProgress& progress);

    // The vise: its frames registered with the controller's vise (engine
    // mutex held); the clamp dialog's placement and file change (GUI thread).
    void RegisterClamp();
    void PlaceClamp(int axis, const float& value);
    void ReloadClamp(const wchar_t* fileName);

    // Whether the tool panel is shown now (for toolbarhide at exit).
    bool IsToolPanelShown() const;

    // ---- Measuring, instant machining and the 2D overlays ----
    // Both modes are the controller's; entering and leaving switch the
    // scene under the engine mutex, so no frame sees half of it. GUI thread.
    // Measuring a stock face (0 top, 1 left, 2 right, 3 front, 4 back): the
    // stock alone, scaled, from the front. While a program runs it is
    // refused with a box; otherwise measuringCommand becomes commandId (the
    // frame's record of the face command in use). True when entered.
    bool EnterMeasureMode(int face, int commandId, int& measuringCommand);
    // Leaves measuring or instant machining: the machine, camera 0 and the
    // axis triad come back.
    void ReturnToNormalMode();
    // Asks for an NC program and replays it at once behind the modal
    // analysis box; refused with a box while a program runs.
    void RunInstantMachining(LoaderThreads* threads);
    // The replay of that program file; when the controller does not take
    // it the scene goes back to normal. True when the replay ran.
    bool StartInstantMachining(const std::filesystem::path& program, LoaderThreads* threads);
    // Asks for a file and writes the machining-time report into it.
    void ExportTimeReport();
    // Writes the report to file (html or txt); anything else, or a file that
    // cannot be written, gets the write-failed box. True when written.
    bool ExportTimeReportTo(const std::filesystem::path& file);
    // The render window's mouse messages while measuring: the controller
    // picks on the stock with the measuring camera, the point is kept in
    // measuredPoint. Takes the engine mutex.
    void MeasureOnStock(UINT message, LPARAM lParam);
    // "face selection:[face] X=... Y=... Z=..." of the point measured last.
    std::wstring MeasuredPointText() const;
    // The 2D pass (redraw thread, engine mutex held): the report, the
    // measured point, the pocket tool tip, the over-travel alarm, the panels.
    void OnRender2D() override;

    D3DXVECTOR3 measuredPoint{0, 0, 0};
    // The faces' names by face number, then the selection's name (index 5).
    std::array<std::wstring, 6> measureLabels;
    // The mouse is on a magazine pocket or the spindle; the tip is the
    // engine model's text.
    std::atomic<bool> mouseOnPocket{false};
    // The tool tip's 16-pixel text on its backdrop (made by the load).
    std::unique_ptr<CMachineTexts> tipText;
    // 25-pixel text, made when a mode or an alarm needs it and let go in a
    // normal frame without alarm.
    std::unique_ptr<CMachineTexts> bigText;

    // Frames kept from the machine model (null when the model has none).
    D3DXFRAME_EXTENDED* alarmLightFrame = nullptr;
    D3DXFRAME_EXTENDED* spindleFrame = nullptr;
    std::vector<D3DXFRAME_EXTENDED*> lateDrawnFrames;  // hidden here, drawn last by the frame loop
    std::unique_ptr<CMachineTool> toolPanel;
    // The cursor over the tool panel's tab (set by the view before the load).
    HICON handCursor = nullptr;
    std::unique_ptr<CMachineToolBar> tipsPanel;

    // ---- The mouse on the machine (the render window's thread) ----
    // The render window's handler: the panels first, then the engine; the
    // measuring pick in measuring mode; a click on the tool panel opens the
    // tool magazine dialog.
    LRESULT OnRenderWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool OnSetCursor(CMeshInfo* const node, POINT point, const wchar_t* frameName) override;
    void OnObjectButtonDown(CMeshInfo* const node, POINT point, const wchar_t* frameName) override;
    void OnObjectButtonUp(CMeshInfo* const node, POINT point, const wchar_t* frameName) override;
    bool OnObjectDbClicked(CMeshInfo* const node, POINT point, const wchar_t* frameName) override;
    void OnObjectMouseMove(CMeshInfo* const node, POINT point, const wchar_t* frameName) override;
    bool CheckSubObject() override;
    bool OnObjectClickedInSubView(CMeshInfo* node, POINT point, float& distance, bool& found) override;
    // Magazine picking: the pocket or the spindle under the mouse gives its tool tip.
    bool OnDisplayFrameName(float distance, float& outDistance, POINT point) override;
    // Moves the frame's local x by +5 (down) or -5 (up); false for a null frame.
    bool PressFrame(D3DXFRAME_EXTENDED* frame, bool down);
    // Turns the frame about its own X axis through its local origin; rotation
    // receives the turn (identity for a null frame, which is left alone).
    void RotateFrameX(D3DXMATRIX& rotation, D3DXFRAME_EXTENDED* frame, float angle);
    // The holder's tool tip into the engine's picked-name text.
    void BuildToolTip(unsigned char holder);
    std::wstring GetToolTypeName(unsigned char type);
    // The 3D context menu's removal of the tool under the mouse (or of all).
    bool RemovePickedTool(bool all);
    void RefreshMagazineDialog();
    // A new tool magazine dialog in place of the one open (GUI thread).
    void OpenMagazineDialog();

    std::wstring toolNoLabel;
    std::wstring toolSnLabel;
    // Owned; a guarded pointer, as the dialog's parent may delete it first.
    QPointer<CDlgToolMagazine> magazineDialog;

private:
    // The vise node from config.ini [CLAMP] and its placement on the table.
    void LoadViseAtStart(const struct ClampSettings& clamp);
    void RegisterMachineParts(D3DXFRAME* frames);
    void CreateTipsPanel();
    // The tool and tips panels laid out for a view of that size.
    void LayOutPanels(int width, int height);
    // The frame of that name in the machine model (any case), null without.
    D3DXFRAME_EXTENDED* MachineFrame(const wchar_t* name);
    std::wstring DataPath(const wchar_t* relative) const;
    void LoadModelPaths(std::wstring& machinePath, std::wstring& pendantPath);

    CMachineTexts& BigText();

    mutable std::mutex failureMutex_;
    std::wstring failure_;

    std::atomic<int> captureAfter_{0};
    int framesSinceLoad_ = 0;  // redraw thread only
    std::atomic<bool> captured_{false};
    std::vector<std::uint32_t> capturedPixels_;  // written before captured_ is set
    unsigned capturedWidth_ = 0;
    unsigned capturedHeight_ = 0;
};

// The process-wide scene pointer (null outside the application's lifetime).
CDerivedMachineModel* TheScene();
void SetTheScene(CDerivedMachineModel* scene);
// The process-wide copy of the engine mutex handle, handed to the controller by address.
platform::RecursiveMutex** EngineMutexHandleCopy();

// The scene's fixed materials.
D3DMATERIAL9 StockMaterialA();
D3DMATERIAL9 StockMaterialB();
D3DMATERIAL9 StockMaterialC();
D3DMATERIAL9 AlarmRedMaterial();
D3DMATERIAL9 AlarmGreenMaterial();
