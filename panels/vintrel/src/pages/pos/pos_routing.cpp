// Which grid of the POS page shows each kind of position text in each view.
#include "pages/pos/vintrel_pos.h"

namespace vintrel {

// The row returned is that of axis X, just below a heading in row 0 or 4. For example,
// DistanceToGo in kAll gives the machine grid from row 5, so Z (axis 2) lands in row 7. An empty
// result means the view has no place for that kind.
PositionTarget PositionTargetOf(int view, PositionKind kind)
{
    switch (kind) {
    case PositionKind::Absolute:
        if (view == CVintrelPos::kAbs) return {PositionGrid::Large, 1};
        if (view == CVintrelPos::kRel || view == CVintrelPos::kAll) return {PositionGrid::Position, 5};
        return {};
    case PositionKind::Relative:
        if (view == CVintrelPos::kRel || view == CVintrelPos::kAll) return {PositionGrid::Position, 1};
        return {};
    case PositionKind::DistanceToGo:
        // In kMac the position grid is reused for machine and distance values; RefreshView changes
        // its headings to match.
        if (view == CVintrelPos::kMac) return {PositionGrid::Position, 5};
        if (view == CVintrelPos::kAll) return {PositionGrid::Machine, 5};
        return {};
    case PositionKind::Machine:
        if (view == CVintrelPos::kMac) return {PositionGrid::Position, 1};
        if (view == CVintrelPos::kAll) return {PositionGrid::Machine, 1};
        return {};
    }
    return {};
}

}  // namespace vintrel
