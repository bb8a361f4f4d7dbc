#include "scene/alarm_lamp.h"

namespace {
constexpr float kRedOnUntil = 0.8f;
constexpr float kPeriod = 1.0f;
}  // namespace

AlarmLampAction AlarmLamp::Step(const AlarmLampInputs& inputs, float seconds) {
    using Material = AlarmLampAction::Material;
    using Light = AlarmLampAction::Light;
    if (!inputs.powerOn) return {Material::Green, Light::Off};
    if (!inputs.emergencyStop && !inputs.overTravel && !inputs.feedOverrideZero) {
        clock_ = 0;
        return {Material::Green, Light::On};
    }
    clock_ += seconds;
    if (clock_ >= 0 && clock_ < kRedOnUntil) return {Material::Red, Light::On};
    if (clock_ >= kRedOnUntil && clock_ <= kPeriod) return {Material::Red, Light::Off};
    // Past the period (or a clock gone negative): a new blink starts next frame.
    clock_ = 0;
    return {Material::Red, Light::Leave};
}
