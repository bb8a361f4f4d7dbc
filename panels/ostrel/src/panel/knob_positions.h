#pragma once
// What each position of the operator panel's knobs shows and sets: its
// picture resource and, for the override knobs, the override fraction.
#include "panel/knob_hit_test.h"

#include <platform/wintypes.h>

namespace ostrel {

// The "BITMAP" resource of the knob at position.
UINT KnobPictureId(Knob knob, int position);

// 0.0 to 2.0 in steps of 0.1 (position / 10, the double nearest each step).
double FeedOverrideAt(int position);
// 0.5 to 1.2 in steps of 0.1; all but 0.5 and 1.0 are single-precision
// steps widened, the values the controller has always been given.
double SpindleOverrideAt(int position);

// The positions a new panel starts at: JOG, X, F0, 100 %, 100 %.
constexpr int kStartModePosition = kJogPosition;
constexpr int kStartAxisPosition = 0;
constexpr int kStartRapidPosition = 0;
constexpr int kStartFeedPosition = 10;
constexpr int kStartSpindlePosition = 5;

}  // namespace ostrel
