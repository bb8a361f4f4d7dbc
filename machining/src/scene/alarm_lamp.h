#pragma once
// The alarm lamp on top of the machine: steady green while the machine is
// ready, blinking red (0.8 s on, 0.2 s dark) while an emergency stop, an
// over-travel or a zero feed override stops it, its own colour with the
// power off. A pure state machine; the frame loop applies its answer.

struct AlarmLampInputs {
    bool powerOn = false;
    bool emergencyStop = false;
    bool overTravel = false;
    bool feedOverrideZero = false;
};

struct AlarmLampAction {
    enum class Material { Green, Red };
    enum class Light { On, Off, Leave };  // Leave: the lamp stays as it was this frame
    Material material = Material::Green;
    Light light = Light::Off;

    bool operator==(const AlarmLampAction&) const = default;
};

class AlarmLamp {
public:
    // One frame of seconds; the blink clock advances only while blinking.
    AlarmLampAction Step(const AlarmLampInputs& inputs, float seconds);
    float Clock() const { return clock_; }

private:
    float clock_ = 0;
};
