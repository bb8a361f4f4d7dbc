#pragma once
// Cycle steps that command the machine without moving it: the spindle
// (clockwise, counter-clockwise, stop) and a dwell of the P time.
#include "cycles/action.h"

// A spindle command of one instruction kind; the turning kinds carry the
// speed.
class CActionSpindle : public CAction {
public:
    explicit CActionSpindle(short kind) : kind_(kind) {}
    void Execute(lomdrak::SubInstructionList& list, CGCCoord& current, CGCCoord& cycle, const CGCCoord& previous,
                 std::vector<std::wstring>& errors) override;

private:
    short kind_;
};

class CActionMS_CW : public CActionSpindle {
public:
    CActionMS_CW();
};

class CActionMS_CCW : public CActionSpindle {
public:
    CActionMS_CCW();
};

class CActionMS_Stop : public CActionSpindle {
public:
    CActionMS_Stop();
};

// A dwell of P milliseconds.
class CActionDwell : public CAction {
public:
    void Execute(lomdrak::SubInstructionList& list, CGCCoord& current, CGCCoord& cycle, const CGCCoord& previous,
                 std::vector<std::wstring>& errors) override;
};
