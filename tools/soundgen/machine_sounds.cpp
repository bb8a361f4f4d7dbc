#include "machine_sounds.h"

#include <cmath>

namespace soundgen {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Filtered noise long enough to be cut into a seamless loop of count samples.
Signal LoopedNoise(std::size_t count, std::uint32_t seed, double lowCorner, double highCorner) {
    const std::size_t crossfade = Samples(0.05);
    const Signal raw = LowPass(HighPass(Noise(count + crossfade + Samples(0.1), seed), lowCorner), highCorner);
    // Skip the filters' settling at the very start.
    const Signal settled(raw.begin() + static_cast<std::ptrdiff_t>(Samples(0.1)), raw.end());
    return SeamlessLoop(settled, count, crossfade);
}

// Motor hum: a 100 Hz fundamental with falling harmonics, a faint whine and
// a slow beat, over a second; every component completes whole periods.
Signal SpindleHum() {
    const std::size_t count = Samples(1.0);
    Signal s(count, 0.0f);
    AddTone(s, 100, 0.50);
    AddTone(s, 200, 0.25, 0, 0.7);
    AddTone(s, 300, 0.12, 0, 1.9);
    AddTone(s, 600, 0.05, 0, 0.3);
    AddTone(s, 1450, 0.04);
    for (std::size_t i = 0; i < count; ++i)
        s[i] *= static_cast<float>(1.0 + 0.15 * std::sin(kTwoPi * 4.0 * static_cast<double>(i) / kRate));
    Mix(s, LoopedNoise(count, 11, 80, 900), 0.25f);
    return s;
}

// A guard door rolling along its rail and bumping against its stop.
Signal DoorSlide() {
    const std::size_t count = Samples(1.4);
    Signal rumble = LowPass(HighPass(Noise(count, 23), 60), 700);
    const Signal rattle = HighPass(Noise(count, 29), 1500);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double roll = t < 1.15 ? 1.0 : std::exp(-(t - 1.15) / 0.03);  // stops at the end of its travel
        const double flutter = 0.6 + 0.4 * std::sin(kTwoPi * 31.0 * t);
        rumble[i] = static_cast<float>(roll * (rumble[i] * 2.5 + 0.25 * flutter * rattle[i]));
    }
    ApplyFades(rumble, 0.12, 0.02);
    AddStrike(rumble, 70, 0.8, 0.06, Samples(1.15));
    AddStrike(rumble, 210, 0.3, 0.03, Samples(1.15));
    return rumble;
}

// The turret's motor winding up while it indexes, then the lock clunk.
Signal TurretIndex() {
    const std::size_t count = Samples(0.8);
    const std::size_t turning = Samples(0.5);
    Signal s(count, 0.0f);
    double phase = 0.0;
    for (std::size_t i = 0; i < turning; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(turning);
        phase += kTwoPi * (320.0 + 180.0 * t) / kRate;
        const double envelope = std::sin(3.141592653589793 * t);
        s[i] = static_cast<float>(envelope * (0.5 * std::sin(phase) + 0.2 * std::sin(2.0 * phase)));
    }
    Signal grind = LowPass(Noise(count, 37), 2000);
    for (std::size_t i = turning; i < count; ++i) grind[i] = 0.0f;
    Mix(s, grind, 0.15f);
    AddStrike(s, 95, 0.9, 0.05, Samples(0.55));
    AddStrike(s, 640, 0.25, 0.015, Samples(0.55));
    ApplyFades(s, 0.01, 0.05);
    return s;
}

// One detent click of the jog handwheel between stretches of silence:
// repeated, a click train.
Signal JogClick() {
    const std::size_t count = Samples(0.25);
    const std::size_t onset = Samples(0.002);
    Signal s(count, 0.0f);
    const Signal snap = HighPass(Noise(Samples(0.004), 41), 2500);
    for (std::size_t i = 0; i < snap.size(); ++i)
        s[onset + i] = snap[i] * static_cast<float>(1.0 - static_cast<double>(i) / static_cast<double>(snap.size()));
    AddStrike(s, 2100, 0.6, 0.006, onset);
    AddStrike(s, 900, 0.3, 0.01, onset);
    // Let the ring die out fully before the loop comes round.
    const std::size_t tail = Samples(0.1);
    for (std::size_t i = tail; i < count; ++i) s[i] = 0.0f;
    ApplyFades(s, 0.0, 0.05);
    return s;
}

// A cutter in metal: tooth-pass tone at 200 Hz with its harmonics, chatter
// and broadband cutting noise, over two seconds.
Signal MachiningNoise() {
    const std::size_t count = Samples(2.0);
    Signal s(count, 0.0f);
    AddTone(s, 200, 0.35);
    AddTone(s, 400, 0.20, 0, 1.1);
    AddTone(s, 800, 0.10, 0, 2.3);
    AddTone(s, 1700, 0.06, 0, 0.4);
    Mix(s, LoopedNoise(count, 53, 400, 5000), 0.9f);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        s[i] *= static_cast<float>(1.0 + 0.2 * std::sin(kTwoPi * 3.0 * t) + 0.1 * std::sin(kTwoPi * 7.5 * t));
    }
    return s;
}

}  // namespace

std::vector<MachineSound> MachineSounds() {
    return {
        {"ms.wav", true, SpindleHum()},
        {"door.wav", false, DoorSlide()},
        {"turret.wav", false, TurretIndex()},
        {"jog.wav", true, JogClick()},
        {"machining.wav", true, MachiningNoise()},
    };
}

}  // namespace soundgen
