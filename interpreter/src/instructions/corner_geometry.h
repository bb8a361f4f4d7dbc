#pragma once
// Corner rounding and chamfer between a straight move and the straight move
// after it, in plane coordinates.
#include "lomdrak/path_types.h"

#include <vector>

namespace lomdrak {

struct CornerRounding {
    VECTOR3D firstTangent;   // where the first move leaves its line
    VECTOR3D secondTangent;  // where the next move starts
    VECTOR3D centre;         // the fillet centre, (0, 0, 0) when none was found
    std::vector<VECTOR3D> arc;  // fillet points, plane coordinates, 5-degree steps
};

// The fillet of radius r at corner c between the move from b and the move
// to n. False when the corner has no finite fillet (a move of no length, or
// a move that turns straight back).
bool RoundCorner(const VECTOR3D& b, const VECTOR3D& c, const VECTOR3D& n, double r, CornerRounding& out);

struct CornerChamfer {
    VECTOR3D first;   // on the first move, d before the corner
    VECTOR3D second;  // on the next move, d after the corner
};

// The chamfer of length d at corner c between the move from b and the move
// to n.
CornerChamfer ChamferCorner(const VECTOR3D& b, const VECTOR3D& c, const VECTOR3D& n, double d);

}  // namespace lomdrak
