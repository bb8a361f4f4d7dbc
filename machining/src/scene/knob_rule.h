#pragma once
// The pendant's two knobs (axis and increment) rest at four positions:
// pi/4, 0, -pi/4 and -pi/2. A drag turns a knob freely until it has left a
// position by more than one degree; then it jumps to the next position in
// the direction of the drag, and that position is reported to the
// controller. A knob never leaves [-pi/2, pi/4]: a free turn that would
// stops at that end and reports it, so the controller always learns where a
// knob came to rest.
#include <engine/d3dx_types.h>

namespace knob {

inline constexpr float kTop = D3DX_PI / 4;
inline constexpr float kMiddle = -D3DX_PI / 4;
inline constexpr float kBottom = -D3DX_PI / 2;
inline constexpr float kOneDegree = 0.017453298f;

struct Step {
    float angle;  // the knob's new angle
    float turn;   // what its frames turn by (angle - old angle)
    bool report;  // the new angle is a position to report
};

// The knob at angle k dragged by d (radians, positive towards pi/4).
Step Turn(float k, float d);

}  // namespace knob
