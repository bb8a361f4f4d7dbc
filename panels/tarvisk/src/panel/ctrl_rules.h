#pragma once
// The operator panel's rules that need no window: the feed-override knob's
// positions and click test, the spindle-override steps, the rapid step that
// lights, and the ALARM lamp's set of raised alarms.
#include <platform/wintypes.h>

#include <optional>
#include <set>

namespace tarvisk::ctrl {

constexpr int kFeedKnobPositions = 23;
constexpr int kFeedKnobStart = 16;  // 100 %

// The feed override of knob position 0-22 (0.0 to 1.5).
double FeedOverrideAt(int position);
// The angle in degrees (-180 to 180, anticlockwise from the right) of a
// click at (x, y) about the knob's pointer spot: one pixel left of and two
// below the centre of the knob's rectangle (right and bottom exclusive),
// the centre in whole pixels.
double FeedKnobClickAngle(const RECT& knob, int x, int y);
// The first position whose centre lies less than 7.5 degrees from angle;
// none in the gap just below the left horizontal (-180 to -172.5).
std::optional<int> FeedKnobPositionAt(double angle);

// The spindle override one step (0.1) down or up from rate, kept within
// 0 to 1.5; none when rate is already at that end.
std::optional<double> SpindleOverrideStep(double rate, bool up);
// Whether a spindle override is 100 %.
bool IsFullSpindleOverride(double rate);

// The step key (0-3: F0, 25 %, 50 %, 100 %) of a rapid override; none for
// another rate.
std::optional<int> RapidStepOf(double rate);

// The alarms the controller reported raised and not yet cleared (by their
// numbers, the low 16 bits of its alarm notification). The ALARM lamp is
// lit while any is.
class RaisedAlarms {
public:
    // The notification's wParam: above 0xFFFF raises, else clears.
    void Apply(WPARAM alarm);
    bool Any() const { return !raised_.empty(); }

private:
    std::set<unsigned> raised_;
};

}  // namespace tarvisk::ctrl
