/*
 * Holds the operator panel's key tables and the arithmetic of the overrides. A key id is looked up
 * in one table per kind of key, and the entry found tells the window's handlers which mode, step,
 * switch or axis to act on. The entries live in constant tables, so the returned pointers stay
 * valid and must not be freed. RunPlainKey is the exception: it calls the controller directly.
 */
#include "keys/operator_tables.h"

#include <controllor/con.h>

#include <algorithm>
#include <array>
#include <iterator>

namespace vintrel::keys {
namespace {

// The limits allow for the rounding of values reached in 0.1 steps.
constexpr double kOverrideTop = 1.5;
constexpr double kTolerance = 1e-6;

// Each lamp here must also be in kModeLamps, or OnModeKey would never switch it.
constexpr ModeKey kModeKeys[] = {
    {3031, 0, 2, 0, "EDIT", "编辑", 65},  {3032, 2, 1, 1, "AUTO", "自动", 64}, {3033, 1, 2, 2, "MDI", "录入", 66},
    {3034, 5, 1, 10, "REF", "回零", 69},  {3035, 4, 1, 38, "INC", "单步", 67}, {3036, 6, 1, 12, "JOG", "手动", 70},
    {1044, 7, 1, 11, "HND", "手轮", 68},
};

// The lamps must stay within kFirstStepLamp - kLastStepLamp, the range OnStepKey redraws.
constexpr StepKey kStepKeys[] = {
    {3043, 0, 3, 95, "0", conSel_X1, conSel_F0},
    {3044, 1, 4, 96, "25%", conSel_X10, conSel_25P},
    {3045, 2, 5, 97, "50%", conSel_X100, conSel_50P},
    {3046, 3, 6, 98, "100%", conSel_X1000, conSel_100P},
};

// The second member is the controller function itself, which OnSwitchKey calls to flip the switch.
constexpr SwitchKey kSwitchKeys[] = {
    {3039, conSbk, 19, 71, SwitchKind::Plain},     {3038, conSkip, 20, 0, SwitchKind::Plain},
    {3040, conDry, 28, 76, SwitchKind::Plain},     {3041, conMstLock, 29, 79, SwitchKind::Plain},
    {3042, conZal, 30, 80, SwitchKind::Plain},     {1047, conM01Stop, 35, 74, SwitchKind::Plain},
    {3026, conIn_EnableRapid, 17, 0, SwitchKind::Rapid}, {3020, conWater, 32, 0, SwitchKind::Coolant},
};

constexpr JogButton kJogButtons[] = {
    {3025, 0, 0}, {3027, 0, 1}, {3023, 1, 0}, {3029, 1, 1}, {3022, 2, 0}, {3030, 2, 1},
};

// The array's length is deduced from the argument, so a table can grow without changes here. The
// first match wins.
template <typename Key, std::size_t N>
const Key* FindKey(const Key (&keys)[N], int id)
{
    const auto found = std::find_if(std::begin(keys), std::end(keys), [id](const Key& key) { return key.id == id; });
    return found == std::end(keys) ? nullptr : found;
}

}  // namespace

const ModeKey* FindModeKey(int id) { return FindKey(kModeKeys, id); }
const StepKey* FindStepKey(int id) { return FindKey(kStepKeys, id); }
const SwitchKey* FindSwitchKey(int id) { return FindKey(kSwitchKeys, id); }
const JogButton* FindJogButton(int id) { return FindKey(kJogButtons, id); }

// True means the id was recognised, not that the controller carried the action out.
bool RunPlainKey(int id)
{
    switch (id) {
    case 3009: conOnRotateMainSpindle(1); return true;
    case 3007: conOnRotateMainSpindle(2); return true;
    case 3008: conOnRotateMainSpindle(0); return true;
    case 3021: conOnChangeTool(); return true;
    case 1045: conOnRotateTurretCW(); return true;
    case 1046: conOnRotateTurretCCW(); return true;
    case 3006: conOnReset(); return true;
    default: return false;
    }
}

// From 1.4 the step gives 1.5; from 1.5 it would give 1.6 and nothing is returned. The min removes
// any rounding excess the tolerance let through.
std::optional<double> OverrideUp(double current)
{
    const double next = current + 0.1;
    if (next > kOverrideTop + kTolerance) return std::nullopt;
    return std::min(next, kOverrideTop);
}

// From 0.1 the step gives 0.0, with the max removing a tiny negative remainder. From 0.05 it would
// fall to -0.05, so nothing is returned.
std::optional<double> OverrideDown(double current)
{
    const double next = current - 0.1;
    if (next < -kTolerance) return std::nullopt;
    return std::max(next, 0.0);
}

double KnobFeedrate(unsigned long position)
{
    // An array with fewer values than kKnobPositions would still compile and fill up with 0.0, so
    // change both together.
    static constexpr std::array<double, kKnobPositions> kRates = {
        0.0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7, 1.8, 1.9, 2.0};
    return position < kRates.size() ? kRates[position] : 0.0;
}

}  // namespace vintrel::keys
