#include "compensation/side_offset.h"

#include <cmath>

void OffsetLineBySide(CGraphic& line, double signedRadius, short side)
{
    if (side == kCompensateLeft || side == kCompensateRight) line.Offset(signedRadius);
}

bool OffsetArcBySide(CGraphicCircle& arc, double signedRadius, short side)
{
    if (side != kCompensateLeft && side != kCompensateRight) return true;
    // Left of a clockwise arc and right of a counter-clockwise one lie away
    // from the centre.
    const bool grows = arc.clockwise == (side == kCompensateLeft);
    const double magnitude = std::fabs(signedRadius);
    return arc.GrowRadius(grows ? magnitude : -magnitude);
}
