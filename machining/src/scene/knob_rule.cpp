#include "scene/knob_rule.h"

namespace knob {

namespace {

Step SnapTo(float k, float target) { return Step{target, target - k, true}; }

}  // namespace

Step Turn(float k, float d) {
    const float s = kOneDegree;
    if (d > 0 && k == kTop) return Step{k, 0, false};
    if (d < 0 && k == kBottom) return Step{k, 0, false};
    if (d > 0 && s < k && k < kTop) return SnapTo(k, kTop);
    if (d < 0 && 0 < k && k < kTop - s) return SnapTo(k, 0);
    if (d < 0 && kMiddle < k && k < -s) return SnapTo(k, kMiddle);
    if (d > 0 && s + kMiddle < k && k < 0) return SnapTo(k, 0);
    if (d < 0 && kBottom < k && k < kMiddle - s) return SnapTo(k, kBottom);
    if (d > 0 && kBottom - s < k && k < kMiddle) return SnapTo(k, kMiddle);
    // A fast drag would carry the knob past an end, where no rule fires again.
    const float free = k + d;
    if (free > kTop) return SnapTo(k, kTop);
    if (free < kBottom) return SnapTo(k, kBottom);
    return Step{free, d, false};
}

}  // namespace knob
