#pragma once
// A few building blocks for synthesised machine sounds. Signals are float
// samples, nominally -1 to 1, at kRate samples per second.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace soundgen {

constexpr double kRate = 22050.0;
using Signal = std::vector<float>;

std::size_t Samples(double seconds);
// Reproducible white noise.
Signal Noise(std::size_t count, std::uint32_t seed);
// One-pole low-pass filter with the given corner frequency.
Signal LowPass(const Signal& in, double cornerHz);
// The input minus its low-passed self: keeps what is above cornerHz.
Signal HighPass(const Signal& in, double cornerHz);
// amplitude x sin(2 pi frequency t + phase) added into out from sample start.
void AddTone(Signal& out, double frequency, double amplitude, std::size_t start = 0, double phase = 0.0);
// A struck tone dying away exponentially (decay in seconds to 1/e).
void AddStrike(Signal& out, double frequency, double amplitude, double decaySeconds, std::size_t start);
// Multiplies by a linear rise over attack seconds and a fall over release
// seconds at the end.
void ApplyFades(Signal& signal, double attackSeconds, double releaseSeconds);
// Cuts count samples out of a longer signal so that its end runs into its
// start without a step: the first samples are cross-faded with those just
// after the cut.
Signal SeamlessLoop(const Signal& longer, std::size_t count, std::size_t crossfade);
void Mix(Signal& into, const Signal& add, float gain);
// Scales to the given peak and converts to 16-bit samples.
std::vector<std::int16_t> ToPcm16(const Signal& signal, float peak);

}  // namespace soundgen
