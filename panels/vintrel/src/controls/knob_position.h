#pragma once
// Which position of a rotary knob a click selects, from the click's place
// alone. Positions count clockwise in steps from the start direction; the
// caller decides which positions exist (a click in the gap past the last
// one gives a position the knob does not have).
namespace vintrel {

struct KnobGeometry {
    double centreX = 0;
    double centreY = 0;
    double startAngle = 0;  // degrees, anticlockwise from the right; the direction of position 0
    double stepAngle = 15;  // degrees between positions
};

// x, y in client coordinates (y grows downward). A click on the centre
// counts as a quarter turn from the start direction.
int KnobPositionFromPoint(const KnobGeometry& knob, double x, double y);

}  // namespace vintrel
