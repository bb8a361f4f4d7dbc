/*
 * Makes and shapes the sample vectors that sounds are layered from. Noise, the filters and
 * SeamlessLoop return new signals, while tones, strikes, fades and mixes change an existing one in
 * place. Levels may pass 1 on the way, since ToPcm16 scales the finished signal into range.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace soundgen {

namespace {

constexpr double kTwoPi = 6.283185307179586;

}  // namespace

std::size_t Samples(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kRate));
}

Signal Noise(std::size_t count, std::uint32_t seed) {
    std::mt19937 generator(seed);
    Signal out(count);
    // Dividing by 2^31 maps the generator's 0 to 2^32 - 1 onto -1 to 1. A standard distribution
    // could give other values on another library for the same seed.
    for (float& s : out) s = static_cast<float>(generator()) / 2147483648.0f - 1.0f;
    return out;
}

Signal LowPass(const Signal& in, double cornerHz) {
    const double a = 1.0 - std::exp(-kTwoPi * cornerHz / kRate);
    Signal out(in.size());
    double state = 0.0;
    for (std::size_t i = 0; i < in.size(); ++i) {
        // Closes the share a of the gap to the input per sample, about 0.23 at 900 Hz. Starting
        // from zero, the output needs time to settle.
        state += a * (in[i] - state);
        out[i] = static_cast<float>(state);
    }
    return out;
}

Signal HighPass(const Signal& in, double cornerHz) {
    Signal out = LowPass(in, cornerHz);
    for (std::size_t i = 0; i < in.size(); ++i) out[i] = in[i] - out[i];
    return out;
}

void AddTone(Signal& out, double frequency, double amplitude, std::size_t start, double phase) {
    for (std::size_t i = start; i < out.size(); ++i)
        out[i] += static_cast<float>(amplitude * std::sin(kTwoPi * frequency * static_cast<double>(i - start) / kRate +
                                                          phase));
}

void AddStrike(Signal& out, double frequency, double amplitude, double decaySeconds, std::size_t start) {
    for (std::size_t i = start; i < out.size(); ++i) {
        const double t = static_cast<double>(i - start) / kRate;
        out[i] += static_cast<float>(amplitude * std::exp(-t / decaySeconds) * std::sin(kTwoPi * frequency * t));
    }
}

void ApplyFades(Signal& signal, double attackSeconds, double releaseSeconds) {
    const std::size_t attack = std::min(Samples(attackSeconds), signal.size());
    const std::size_t release = std::min(Samples(releaseSeconds), signal.size());
    // A length of 0 skips the loop and with it the division.
    for (std::size_t i = 0; i < attack; ++i) signal[i] *= static_cast<float>(i) / static_cast<float>(attack);
    for (std::size_t i = 0; i < release; ++i)
        signal[signal.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(release);
}

Signal SeamlessLoop(const Signal& longer, std::size_t count, std::size_t crossfade) {
    Signal out(longer.begin(), longer.begin() + static_cast<std::ptrdiff_t>(count));
    for (std::size_t i = 0; i < crossfade; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(crossfade);
        // At i = 0 this is longer[count], the sample that follows the loop's last one,
        // longer[count - 1]; the weight then moves over to longer's own start. So longer needs at
        // least count + crossfade samples, and crossfade must not exceed count.
        out[i] = longer[i] * w + longer[count + i] * (1.0f - w);
    }
    return out;
}

void Mix(Signal& into, const Signal& add, float gain) {
    for (std::size_t i = 0; i < into.size() && i < add.size(); ++i) into[i] += gain * add[i];
}

std::vector<std::int16_t> ToPcm16(const Signal& signal, float peak) {
    float largest = 0.0f;
    for (float s : signal) largest = std::max(largest, std::fabs(s));
    // Silence gets scale 0, which avoids dividing by zero.
    const float scale = largest > 0.0f ? peak / largest : 0.0f;
    std::vector<std::int16_t> out(signal.size());
    for (std::size_t i = 0; i < signal.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(signal[i] * scale, -1.0f, 1.0f) * 32767.0f));
    return out;
}

}  // namespace soundgen
