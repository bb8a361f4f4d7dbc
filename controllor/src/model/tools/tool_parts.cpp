/*
 * Maps a tool type to its shank and insert. The parts come back unbuilt, and CTool::Build then
 * builds the shank first and the insert second.
 */
#include "tool_parts.h"

namespace {

constexpr InsertColour kDrillGrey{0.6f, 0.6f, 0.6f, 1.0f};
constexpr InsertColour kFlatDrillGrey{0.4f, 0.4f, 0.4f, 1.0f};
constexpr double kDrillArcStep = 0.3141592653589793;      // pi/10
// The finer step gives the flat drill 62 points per section instead of 22.
constexpr double kFlatDrillArcStep = 0.10471975511965977;  // pi/30

}  // namespace

// This list must match the cases in MakeToolParts: CTool::Place picks its offsets from this
// answer, while CTool::Build goes by the pointers.
bool HasToolGeometry(unsigned char type) {
    switch (type) {
    case 4:
    case 10:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
        return true;
    default:
        return false;
    }
}

ToolParts MakeToolParts(unsigned char type) {
    switch (type) {
    case 4:   // drill
    case 13:  // drill, not cut
        return {std::make_shared<CToolShankDrill>(false, 0.0),
                std::make_shared<CToolInsertDrill>(kDrillArcStep, kDrillGrey)};
    case 10:  // tap
        return {std::make_shared<CToolShankDrill>(false, 0.0), std::make_shared<CToolInsertTap>()};
    case 14:  // end mill
        // The true flag fixes the shank radius at 15 whatever T_D is; a false flag makes the shank
        // follow T_D.
        return {std::make_shared<CToolShankEndFaceMill>(true, 15.0), std::make_shared<CToolInsertEndFaceMill>()};
    case 15:  // boring bar
        return {std::make_shared<CToolShankBoring>(), std::make_shared<CToolInsertBoring>()};
    case 16:  // ball-end mill
        return {std::make_shared<CToolShankBallEndDrill>(), std::make_shared<CToolInsertBallEndDrill>()};
    case 17:  // flat drill
        return {std::make_shared<CToolShankDrill>(false, 0.0),
                std::make_shared<CToolInsertDrill>(kFlatDrillArcStep, kFlatDrillGrey)};
    case 18:  // edge finder
        return {std::make_shared<CToolShankEdgeFinder>(true, 12.0), std::make_shared<CToolInsertEdgeFinder>()};
    default:
        return {};
    }
}
