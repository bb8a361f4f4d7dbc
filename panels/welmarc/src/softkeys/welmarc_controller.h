#pragma once
// What the Welmarc soft keys and keys ask of the machine controller. The
// module uses ConController (the controller's con* exports); tests record.
class ProgramWordTable;

namespace welmarc {

class WelmarcController {
public:
    virtual ~WelmarcController() = default;
    // 0 EDIT, 1 MDI, 2 AUTO.
    virtual void SysModeSelect(int mode) = 0;
    virtual bool IsAutoRun() = 0;
    virtual bool IsFeedHold() = 0;
    // The word table of NC buffer 0 (the program); the controller's.
    virtual ProgramWordTable* ProgramCode() = 0;
    // 0 relative, 1 work, 2 machine, 5 the joint position page.
    virtual void SetPosDisplayMode(int mode) = 0;
    virtual bool HasController() = 0;
    // axis 0 X, 1 Y, 2 Z; direction 0 plus, 1 minus.
    virtual void TravelAxis(int axis, int direction) = 0;
    virtual void StopTravelAxis() = 0;
};

// What the machine keys, the external keys and the notifications ask of the
// controller besides the soft keys' needs. Toggles return the switch's new
// state; overrides are fractions (1.0 is 100 %).
enum class Override { Spindle, Rapid, Feed };

class MachineController : public WelmarcController {
public:
    virtual bool IsEStop() = 0;
    // 0 EDIT, 1 MDI, 2 AUTO, 4 INC, 5 REF, 6 JOG.
    virtual bool ModeIs(int mode) = 0;
    virtual bool IsSingleBlock() = 0;
    virtual bool ToggleSingleBlock() = 0;
    virtual bool ToggleDryRun() = 0;
    // multiplier 1, 10, 100 or 1000.
    virtual void SelectStep(int multiplier) = 0;
    virtual bool ToggleZLock() = 0;
    virtual bool ToggleMachineLock() = 0;
    virtual bool IsMachineLock() = 0;
    virtual bool ToggleCoolant() = 0;
    virtual bool IsCoolant() = 0;
    virtual bool ToggleRapid() = 0;
    virtual void SelectRapidFull() = 0;
    virtual void SelectRapidF0() = 0;
    virtual double OverrideRate(Override which) = 0;
    virtual void SetOverrideRate(Override which, double fraction) = 0;
    // Runs text as program name in NC buffer buffer (1 MDI).
    virtual void Analyse(int buffer, const wchar_t* name, const wchar_t* text) = 0;
    virtual void CycleStart() = 0;
    virtual void CycleStop() = 0;
    virtual void FeedHold() = 0;
    virtual void Reset() = 0;
    // 0 stop, 1 clockwise, 2 counter-clockwise.
    virtual void RotateSpindle(int direction) = 0;
    // Toggles; true while engaged.
    virtual bool EmergencyStop() = 0;
    virtual bool IsPowerOn() = 0;
    virtual void PowerOn(bool on) = 0;
    virtual void SetSpindleSpeed(double rpm) = 0;
    virtual void InitPositions() = 0;
    virtual double WorkCoordinate(int row, int axis) = 0;
    // Gives a text of a notification back to the controller's pool.
    virtual void FreeText(wchar_t* text) = 0;
};

// The controller in the process (its con* calls resolve when the plug-in is
// loaded).
class ConController final : public MachineController {
public:
    void SysModeSelect(int mode) override;
    bool IsAutoRun() override;
    bool IsFeedHold() override;
    ProgramWordTable* ProgramCode() override;
    void SetPosDisplayMode(int mode) override;
    bool HasController() override;
    void TravelAxis(int axis, int direction) override;
    void StopTravelAxis() override;

    bool IsEStop() override;
    bool ModeIs(int mode) override;
    bool IsSingleBlock() override;
    bool ToggleSingleBlock() override;
    bool ToggleDryRun() override;
    void SelectStep(int multiplier) override;
    bool ToggleZLock() override;
    bool ToggleMachineLock() override;
    bool IsMachineLock() override;
    bool ToggleCoolant() override;
    bool IsCoolant() override;
    bool ToggleRapid() override;
    void SelectRapidFull() override;
    void SelectRapidF0() override;
    double OverrideRate(Override which) override;
    void SetOverrideRate(Override which, double fraction) override;
    void Analyse(int buffer, const wchar_t* name, const wchar_t* text) override;
    void CycleStart() override;
    void CycleStop() override;
    void FeedHold() override;
    void Reset() override;
    void RotateSpindle(int direction) override;
    bool EmergencyStop() override;
    bool IsPowerOn() override;
    void PowerOn(bool on) override;
    void SetSpindleSpeed(double rpm) override;
    void InitPositions() override;
    double WorkCoordinate(int row, int axis) override;
    void FreeText(wchar_t* text) override;
};

}  // namespace welmarc
