#pragma once
// Cycle steps that take the tool to a level or a place: positioning in the
// plane, down to the R level, back to R or to the initial level, and the
// shift of a boring bar away from the bore wall and back.
#include "cycles/action.h"

// Rapid in the plane from where the previous position ended, at its level,
// to this repetition's hole.
class CActionPositioning : public CAction {
public:
    void Execute(lomdrak::SubInstructionList& list, CGCCoord& current, CGCCoord& cycle, const CGCCoord& previous,
                 std::vector<std::wstring>& errors) override;
};

// Rapid along the depth axis to the R level, up or down.
class CActionMove2R : public CAction {
public:
    void Execute(lomdrak::SubInstructionList& list, CGCCoord& current, CGCCoord& cycle, const CGCCoord& previous,
                 std::vector<std::wstring>& errors) override;
};

// Rapid up to the R level.
class CActionReturn2R : public CAction {
public:
    void Execute(lomdrak::SubInstructionList& list, CGCCoord& current, CGCCoord& cycle, const CGCCoord& previous,
                 std::vector<std::wstring>& errors) override;
};

// Rapid up to the initial level.
class CActionReturn2InitP : public CAction {
public:
    void Execute(lomdrak::SubInstructionList& list, CGCCoord& current, CGCCoord& cycle, const CGCCoord& previous,
                 std::vector<std::wstring>& errors) override;
};

// Rapid by Q along the plane's second axis.
class CActionShift : public CAction {
public:
    void Execute(lomdrak::SubInstructionList& list, CGCCoord& current, CGCCoord& cycle, const CGCCoord& previous,
                 std::vector<std::wstring>& errors) override;
};

// Rapid by -Q along the plane's second axis.
class CActionShiftBack : public CAction {
public:
    void Execute(lomdrak::SubInstructionList& list, CGCCoord& current, CGCCoord& cycle, const CGCCoord& previous,
                 std::vector<std::wstring>& errors) override;
};
