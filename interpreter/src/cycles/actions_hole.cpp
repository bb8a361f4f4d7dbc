#include "cycles/actions_hole.h"

#include "instructions/instruction.h"
#include "lan_text.h"

#include <lomdrak/Lomdrak.h>

#include <algorithm>
#include <cmath>

void CActionMachiningHole::Execute(lomdrak::SubInstructionList& list, CGCCoord& current, CGCCoord& cycle,
                                   const CGCCoord& previous, std::vector<std::wstring>& errors) {
    peckCount_ = 0;
    const double depth = std::abs(current.ActualAt(kSlotAxis2) - cycle.ActualAt(kSlotAxis2));
    const double q = cycle.ProgrammedAt(kSlotQ);
    if (q < 0.0) {
        errors.push_back(lomdrak::LoadLanString(lomdrak::kQNegativeKey));
        return;
    }
    if (q == 0.0) {
        AddDepthMove(list, current, -depth, InstructionLineInterpolation);
        return;
    }
    if (depth / q > lomdrak::kMaxPecksPerHole) {
        errors.emplace_back(lomdrak::kQTooSmallText);
        return;
    }
    double remaining = depth;
    while (true) {
        // A depth that is no number (overflowed coordinates) passes the
        // test above and never shrinks: count the pecks as well.
        if (peckCount_ > lomdrak::kMaxPecksPerHole) {
            errors.emplace_back(lomdrak::kQTooSmallText);
            break;
        }
        // The last peck takes the rest, so that the hole ends at Z exactly.
        const bool last = remaining - q <= lomdrak::kPeckTolerance;
        const double step = last ? remaining : q;
        const double approach = peckCount_ > 0 ? BeforePeck(list, current, cycle, previous) : 0.0;
        AddDepthMove(list, current, -(step + approach), InstructionLineInterpolation, lomdrak::kPeckFeedColour);
        if (last) break;
        AfterPeck(list, current, cycle, previous);
        remaining -= q;
        ++peckCount_;
    }
    peckCount_ = 0;
}

void CActionMachiningHoleTorque::AfterPeck(lomdrak::SubInstructionList& list, CGCCoord& current,
                                           const CGCCoord& cycle, const CGCCoord&) {
    const double z = current.ActualAt(kSlotAxis2);
    AddDepthMove(list, current, std::abs(z - cycle.ActualAt(kSlotRadius)), InstructionRapidTraverse);
}

double CActionMachiningHoleTorque::BeforePeck(lomdrak::SubInstructionList& list, CGCCoord& current,
                                              const CGCCoord& cycle, const CGCCoord&) {
    AddDepthMove(list, current, -(peckCount_ * cycle.ProgrammedAt(kSlotQ) - Clearance()), InstructionRapidTraverse);
    return Clearance();
}

void CActionMachiningHoleWithClearence::Execute(lomdrak::SubInstructionList& list, CGCCoord& current,
                                                CGCCoord& cycle, const CGCCoord&, std::vector<std::wstring>& errors) {
    peckCount_ = 0;
    const double q = cycle.ProgrammedAt(kSlotQ);
    if (q < 0.0) {
        errors.push_back(lomdrak::LoadLanString(lomdrak::kQNegativeKey));
        return;
    }
    const double g = Clearance();
    const double bottom = cycle.ActualAt(kSlotAxis2);
    double level = cycle.ActualAt(kSlotRadius);
    // Each peck advances q - g from R, or from the current depth after the
    // first one: too little of it and the loop would not end.
    const double top = std::max(level, current.ActualAt(kSlotAxis2));
    if (!(q > g) || (top - bottom) / (q - g) > lomdrak::kMaxPecksPerHole) {
        errors.emplace_back(lomdrak::kQTooSmallText);
        return;
    }
    int pecks = 0;
    while (std::abs(level - bottom) >= lomdrak::kPeckTolerance) {
        // The level is read back from the position, which need not move
        // (a position without a depth word): count the pecks as well.
        if (++pecks > lomdrak::kMaxPecksPerHole) {
            errors.emplace_back(lomdrak::kQTooSmallText);
            break;
        }
        const double left = level - bottom;
        if (left > q || std::abs(left - q) < lomdrak::kPeckTolerance) {
            AddDepthMove(list, current, -q, InstructionLineInterpolation);
            AddDepthMove(list, current, g, InstructionRapidTraverse);
            level = current.ActualAt(kSlotAxis2);
        } else {
            AddDepthMove(list, current, -left, InstructionLineInterpolation);
            break;
        }
    }
}

void CActionMachiningHoleQOffset::Execute(lomdrak::SubInstructionList& list, CGCCoord& current, CGCCoord& cycle,
                                          const CGCCoord&, std::vector<std::wstring>&) {
    const double depth = std::abs(current.ActualAt(kSlotAxis2) - cycle.ActualAt(kSlotAxis2));
    AddDepthMove(list, current, -depth, InstructionLineInterpolation);
}
