#pragma once
// The Welmarc machine keys below the screen (560-603), the emergency stop
// (704) and the power buttons (2002, 2003): each key's conditions, its
// controller call, its lamps and texts and the lamp echo. A key shows what
// the controller answers, so a refused change shows the old state.
// UI thread, or the serial panel thread through the external keys.
namespace welmarc {

class MachineController;
class OperatorScreen;
enum class Override;

namespace operator_key {
constexpr int Auto = 560, SingleBlock = 561, Jog = 562, Inc = 563, Ref = 564, DryRun = 565;
constexpr int StepX1 = 566, StepX100 = 567, StepX10 = 568, StepX1000 = 569;
constexpr int OverTravel = 570, ZLock = 571, MachineLock = 573, Coolant = 575;
constexpr int SpindleCw = 581, SpindleStop = 582, SpindleCcw = 583;
constexpr int SpindleMinus = 584, Spindle100 = 585, SpindlePlus = 586;
constexpr int RapidMinus = 587, Rapid100 = 588, RapidPlus = 589;
constexpr int FeedMinus = 590, Feed100 = 591, FeedPlus = 592;
constexpr int Rapid = 596, CycleStart = 602, FeedHold = 603;
constexpr int EStop = 704, PowerOn = 2002, PowerOff = 2003;
}  // namespace operator_key

class WelmarcOperatorPanel {
public:
    WelmarcOperatorPanel(OperatorScreen& screen, MachineController& controller);

    // The click of a machine key; false when id is none of them.
    bool OnCommand(int id);

    // step 0.001, 0.01, 0.1 or 1.0, in any mode.
    void SelectStepSize(double step);
    void OnCycleStartButton();

private:
    void OnAuto();
    void OnSingleBlock();
    void OnModeKey(int key, int mode, const wchar_t* title, unsigned char echo);
    void LightModeKey(int key, const wchar_t* title);
    void OnRapid();
    void OnCoolant();
    // delta +10, -10, or 0 for the "100%" key.
    void OnOverride(Override which, int delta);
    void OnEmergencyStop();
    void OnPowerOn();
    void OnPowerOff();

    OperatorScreen& m_screen;
    MachineController& m_controller;
};

}  // namespace welmarc
