/*
 * Changes the rapid switch and the override fraction held in CControlState, refusing without
 * power; a step finds the current fraction in a table and stores its neighbour through the same
 * power check as a directly set value.
 */
#include "controller/operator/rapid_override.h"

#include "controller/machine_maths.h"

#include <array>
#include <cstddef>

namespace {

// Must stay ascending: a step up takes the next index, a step down the one before.
constexpr std::array<double, 4> kRapidNotches{0.1, 0.25, 0.5, 1.0};

}  // namespace

unsigned char ToggleRapidKey(CControlState& state)
{
    if (!state.IsPowered())
        return 0;
    const unsigned char now = state.IsRapid() != 0 ? 0 : 1;
    state.SetRapid(now);
    return now;
}

bool SelectRapidNotch(CControlState& state, double fraction)
{
    if (!state.IsPowered() || state.IsRapid() == 0)
        return false;
    state.SetRapidOverride(fraction);
    return true;
}

bool SetRapidOverrideValue(CControlState& state, double fraction)
{
    if (!state.IsPowered())
        return false;
    state.SetRapidOverride(fraction);
    return true;
}

void StepRapidOverride(CControlState& state, bool up)
{
    const double current = state.RapidOverride();
    for (std::size_t i = 0; i < kRapidNotches.size(); ++i) {
        if (!DoubleEquals(&current, &kRapidNotches[i]))
            continue;
        // From 0.25, up stores 0.5 and down 0.1; at 1.0 up does nothing.
        if (up && i + 1 < kRapidNotches.size())
            SetRapidOverrideValue(state, kRapidNotches[i + 1]);
        else if (!up && i > 0)
            SetRapidOverrideValue(state, kRapidNotches[i - 1]);
        return;
    }
}
