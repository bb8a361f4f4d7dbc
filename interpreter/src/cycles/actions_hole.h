#pragma once
// Cycle steps that cut the hole: a feed to the bottom, pecking with or
// without a full retract, and chip-breaking pecks with a short retract.
#include "cycles/action.h"

namespace lomdrak {

// More pecks than this for one hole mean Q is too small for the depth: the
// cycle is refused instead of filling memory with moves.
inline constexpr int kMaxPecksPerHole = 10000;
// Depths closer than this are the same depth.
inline constexpr double kPeckTolerance = 1e-7;
// The program error of a Q that cannot drill the hole.
inline constexpr const wchar_t* kQTooSmallText = L"Q value is too small!";
inline constexpr const wchar_t* kQNegativeKey = L"DLL_ALARM_ERROR_CYCLE_QNEGATIVE";

}  // namespace lomdrak

// Feeds from the current depth to Z. With Q > 0 the feed is cut into pecks
// of Q (the last one the rest), all ending exactly at Z; between pecks
// AfterPeck and BeforePeck add what the hole needs (nothing here).
class CActionMachiningHole : public CAction {
public:
    void Execute(lomdrak::SubInstructionList& list, CGCCoord& current, CGCCoord& cycle, const CGCCoord& previous,
                 std::vector<std::wstring>& errors) override;
    void Reset() override { peckCount_ = 0; }

    int PeckCount() const { return peckCount_; }

protected:
    // Pecks finished in the hole being cut.
    int peckCount_ = 0;
};

// Deep-hole pecking: after each peck a rapid back to R, before the next a
// rapid down to the clearance above the previous bottom.
class CActionMachiningHoleTorque : public CActionMachiningHole {
public:
    void AfterPeck(lomdrak::SubInstructionList& list, CGCCoord& current, const CGCCoord& cycle,
                   const CGCCoord& previous) override;
    double BeforePeck(lomdrak::SubInstructionList& list, CGCCoord& current, const CGCCoord& cycle,
                      const CGCCoord& previous) override;
};

// Chip-breaking pecks from R: feed Q, back off by the clearance, and so on
// down to Z, each peck advancing Q less the clearance. Q must exceed the
// clearance.
class CActionMachiningHoleWithClearence : public CActionMachiningHole {
public:
    void Execute(lomdrak::SubInstructionList& list, CGCCoord& current, CGCCoord& cycle, const CGCCoord& previous,
                 std::vector<std::wstring>& errors) override;
};

// One feed straight down to Z, whatever Q holds (Q may be a shift amount).
class CActionMachiningHoleQOffset : public CAction {
public:
    void Execute(lomdrak::SubInstructionList& list, CGCCoord& current, CGCCoord& cycle, const CGCCoord& previous,
                 std::vector<std::wstring>& errors) override;
};
