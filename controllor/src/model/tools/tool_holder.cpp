/*
 * Positions a tool in its holder at a fixed sideways offset and a length offset scaled by the
 * tool's ratio.
 */
#include <controllor/tool_holder.h>

CToolHolder::CToolHolder(double sideOffset, double lengthOffset, double placeRatio)
    : placeRatio_(placeRatio), sideOffset_(sideOffset), lengthOffset_(lengthOffset) {
    ResetPlacement();
}

void CToolHolder::ResetPlacement() { tool_.SetLocalTranslation(sideOffset_, lengthOffset_ * placeRatio_, 0.0); }

void CToolHolder::SetToolInfo(const TOOL_INFO& record) {
    // ResetPlacement reads this ratio: lengthOffset_ 40 at 0.5 gives y 20.
    placeRatio_ = record.T_PlaceRatio;
    ResetPlacement();
    tool_.SetToolInfo(record);
    tool_.SetStationNumber(holderNumber_);
}
