#pragma once
// Canonical PCM WAV files: the 44-byte header, then the samples.
#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

// A mono 16-bit file at the given rate.
std::string WaveFileBytes(const std::vector<std::int16_t>& samples, std::uint32_t samplesPerSecond);

}  // namespace soundgen
