#include "matrix_ops.h"

#include <controllor/machine_holder.h>

// A pocket holds its tool 80 to the side and 302 along, scaled by 0.55 until
// a tool's own ratio replaces it.
CMachineHolder::CMachineHolder()
    : CToolHolder(-80.0, 302.0, 0.55), pocketMatrix(magazine::Identity()), toolMountMatrix(magazine::Identity()) {}
