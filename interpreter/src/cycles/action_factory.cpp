/*
 * Turns a script's step name into a new action by searching a fixed table that pairs names with
 * maker functions. The caller owns the result and must expect null.
 */
#include "cycles/action_factory.h"

#include "cycles/actions_hole.h"
#include "cycles/actions_machine.h"
#include "cycles/actions_position.h"

namespace lomdrak {

namespace {

// Gives every class a maker of the same signature, so that plain function pointers fit in the
// table.
template <class Action>
std::unique_ptr<CAction> Make() {
    return std::make_unique<Action>();
}

struct StepKind {
    std::wstring_view name;
    std::unique_ptr<CAction> (*make)();
};

constexpr StepKind kSteps[] = {
    {L"positioning", &Make<CActionPositioning>},
    {L"move2r", &Make<CActionMove2R>},
    {L"machiningHole", &Make<CActionMachiningHole>},
    {L"machiningHoleWithC", &Make<CActionMachiningHoleWithClearence>},
    {L"machiningHoleTorque", &Make<CActionMachiningHoleTorque>},
    {L"machiningHoleQOffset", &Make<CActionMachiningHoleQOffset>},
    {L"return2R", &Make<CActionReturn2R>},
    {L"return2initP", &Make<CActionReturn2InitP>},
    {L"ms_ccw", &Make<CActionMS_CCW>},
    {L"ms_cw", &Make<CActionMS_CW>},
    {L"ms_stop", &Make<CActionMS_Stop>},
    {L"dwell", &Make<CActionDwell>},
    {L"shift", &Make<CActionShift>},
    {L"shiftback", &Make<CActionShiftBack>},
};

}  // namespace

// Case counts: "move2r" finds its step, "Move2R" yields null. Each call makes a separate object,
// so peck counts and levels are not shared.
std::unique_ptr<CAction> CreateAction(std::wstring_view stepName) {
    for (const StepKind& step : kSteps) {
        if (step.name == stepName) return step.make();
    }
    return nullptr;
}

}  // namespace lomdrak
