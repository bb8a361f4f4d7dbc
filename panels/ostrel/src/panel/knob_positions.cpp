/*
 * Maps a knob and a position to a picture number or an override fraction. Positions are not
 * checked; SelectKnobPosition does that beforehand.
 */
#include "panel/knob_positions.h"

namespace ostrel {

UINT KnobPictureId(Knob knob, int position)
{
    switch (knob) {
    case Knob::Mode: return 2347 + position;
    case Knob::Axis: return 2355 + position;
    case Knob::Rapid: return 2359 + position;
    // The number ranges adjoin: feed position 21 would already give 2339, the first spindle
    // picture.
    case Knob::Feed: return 2318 + position;
    case Knob::Spindle: return 2339 + position;
    }
    return 0;
}

double FeedOverrideAt(int position)
{
    return position / 10.0;
}

double SpindleOverrideAt(int position)
{
    static constexpr double kSteps[] = {0.5, 0.6f, 0.7f, 0.8f, 0.9f, 1.0, 1.1f, 1.2f};
    return kSteps[position];
}

}  // namespace ostrel
