#pragma once
// Where a click on one of the operator panel's five rotary knobs points. The
// knob picture's pointer turns about a spot a little off the picture's
// centre; the click's angle about that spot (degrees, counter-clockwise from
// the right, up positive) picks the position whose centre is nearest, within
// the knob's tolerance. Angles are compared modulo 360, so a position at 180
// answers from both sides of the cut. Pure functions.
#include <QPoint>
#include <QRect>

#include <optional>

namespace ostrel {

enum class Knob { Mode, Axis, Rapid, Feed, Spindle };

// Position indices, in the order of the panel's knob operations.
enum ModeKnobPosition { kDncPosition, kMemPosition, kMdiPosition, kEditPosition, kRefPosition,
                        kRapidJogPosition, kJogPosition, kHandlePosition };

int KnobPositionCount(Knob knob);
// The centre angle of a position of the knob (its picture shows the pointer there).
double KnobPositionAngle(Knob knob, int position);

// The angle of click about the knob's pointer spot, rect being the knob's
// rectangle in the same coordinates; -180 to 180.
double KnobClickAngle(Knob knob, const QRect& rect, QPoint click);
// The first position (in index order) within the tolerance of angle, or none.
std::optional<int> KnobPositionAtAngle(Knob knob, double angle);
// a - b brought into (-180, 180].
double KnobAngleDifference(double a, double b);

// Both together.
std::optional<int> KnobPositionAt(Knob knob, const QRect& rect, QPoint click);

}  // namespace ostrel
