#pragma once
// What the Welmarc soft keys and keys ask of the machine controller. The
// module uses ConController (the controller's con* exports); tests record.
struct ProgramWordTable;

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

// The controller in the process (its con* calls resolve when the plug-in is
// loaded).
class ConController final : public WelmarcController {
public:
    void SysModeSelect(int mode) override;
    bool IsAutoRun() override;
    bool IsFeedHold() override;
    ProgramWordTable* ProgramCode() override;
    void SetPosDisplayMode(int mode) override;
    bool HasController() override;
    void TravelAxis(int axis, int direction) override;
    void StopTravelAxis() override;
};

}  // namespace welmarc
