#pragma once
// One step of a canned cycle: it appends moves, dwells and spindle commands
// to the cycle's sub-instruction list, moving the cycle's current position.
//
// Positions are word sets in plane order: slot 2 is the depth axis (the axis
// perpendicular to the plane), slot 1 the plane's second axis. A positive
// distance on the depth axis moves away from the workpiece.
#include "dimension/coord.h"
#include "lomdrak/path_types.h"

#include <memory>
#include <string>
#include <vector>

class CGCInstruction;

namespace lomdrak {

using SubInstructionList = std::vector<std::unique_ptr<CGCInstruction>>;

inline constexpr D3DCOLORVALUEEX kCycleMoveColour{0.0f, 1.0f, 0.0f, 1.0f};  // green
inline constexpr D3DCOLORVALUEEX kPeckFeedColour{0.0f, 1.0f, 1.0f, 1.0f};   // cyan

// The speed a spindle step reports when nothing else set one.
inline constexpr double kDefaultCycleSpindleSpeed = 120.0;

}  // namespace lomdrak

class CAction {
public:
    CAction() = default;
    CAction(const CAction&) = delete;
    CAction& operator=(const CAction&) = delete;
    virtual ~CAction();

    // current: where the tool is, moved by the step; cycle: the cycle's words
    // (Z, R, Q, P as programmed, plane position of this repetition);
    // previous: where the preceding instruction or repetition ended.
    virtual void Execute(lomdrak::SubInstructionList& list, CGCCoord& current, CGCCoord& cycle,
                         const CGCCoord& previous, std::vector<std::wstring>& errors);
    virtual void Reset() {}
    // Between two pecks of a hole, after one and before the next; BeforePeck
    // answers how far above the previous bottom the next peck starts.
    virtual void AfterPeck(lomdrak::SubInstructionList& list, CGCCoord& current, const CGCCoord& cycle,
                           const CGCCoord& previous);
    virtual double BeforePeck(lomdrak::SubInstructionList& list, CGCCoord& current, const CGCCoord& cycle,
                              const CGCCoord& previous);

    void SetInitialLevel(double level) { initialLevel_ = level; }
    double InitialLevel() const { return initialLevel_; }
    // The distance a peck retracts by and re-approaches with.
    double Clearance() const { return clearance_; }
    void SetSpindleSpeed(double speed) { spindleSpeed_ = speed; }
    double SpindleSpeed() const { return spindleSpeed_; }

protected:
    // Moves the current position by d along the plane's second axis (plane
    // move) or the depth axis (depth move), appending a move of kind 1
    // (rapid) or 2 (feed) from where it was.
    static void AddPlaneMove(lomdrak::SubInstructionList& list, CGCCoord& current, double d, short kind,
                             const D3DCOLORVALUEEX& colour = lomdrak::kCycleMoveColour);
    static void AddDepthMove(lomdrak::SubInstructionList& list, CGCCoord& current, double d, short kind,
                             const D3DCOLORVALUEEX& colour = lomdrak::kCycleMoveColour);
    // A move from start to end.
    static void AddMove(lomdrak::SubInstructionList& list, const CGCCoord& start, const CGCCoord& end, short kind,
                        const D3DCOLORVALUEEX& colour = lomdrak::kCycleMoveColour);

private:
    double initialLevel_ = 0.0;
    const double clearance_ = 1.0;
    double spindleSpeed_ = lomdrak::kDefaultCycleSpindleSpeed;
};
