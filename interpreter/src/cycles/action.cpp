/*
 * Gives cycle steps their neutral defaults and the helpers that append moves. A step overrides the
 * hooks it needs; the plane and depth helpers advance the current position and pass both ends to
 * AddMove, so consecutive moves join up.
 */
#include "cycles/action.h"

#include "instructions/instruction_line.h"

CAction::~CAction() = default;

void CAction::Execute(lomdrak::SubInstructionList&, CGCCoord&, CGCCoord&, const CGCCoord&,
                      std::vector<std::wstring>&) {}

void CAction::AfterPeck(lomdrak::SubInstructionList&, CGCCoord&, const CGCCoord&, const CGCCoord&) {}

// Zero means the next peck feeds exactly its own step, with no approach added.
double CAction::BeforePeck(lomdrak::SubInstructionList&, CGCCoord&, const CGCCoord&, const CGCCoord&) {
    return 0.0;
}

void CAction::AddMove(lomdrak::SubInstructionList& list, const CGCCoord& start, const CGCCoord& end, short kind,
                      const D3DCOLORVALUEEX& colour) {
    list.push_back(std::make_unique<CGCInstructionLine>(start, end, true, kind, colour, kLinearMoveStyle));
}

void CAction::AddPlaneMove(lomdrak::SubInstructionList& list, CGCCoord& current, double d, short kind,
                           const D3DCOLORVALUEEX& colour) {
    // Copied before the position changes, otherwise the move would have no length.
    const CGCCoord start = current;
    current.AddToActual(1, d);
    AddMove(list, start, current, kind, colour);
}

void CAction::AddDepthMove(lomdrak::SubInstructionList& list, CGCCoord& current, double d, short kind,
                           const D3DCOLORVALUEEX& colour) {
    const CGCCoord start = current;
    current.AddToActual(2, d);
    AddMove(list, start, current, kind, colour);
}
