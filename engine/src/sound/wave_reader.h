#pragma once
// Reads the sound files of the machine: a canonical 44-byte RIFF/WAVE header
// ("RIFF", "WAVE", "fmt " and "data" at their fixed places, nothing between
// them) directly followed by PCM samples.
#include <engine/sound_backend.h>

#include <cstddef>
#include <optional>
#include <span>

namespace engine {

struct WaveData {
    SoundFormat format;
    std::span<const std::byte> samples;  // inside the bytes that were read
};

// Nothing for any other layout: an extra chunk, a format other than PCM,
// 0 or more than 2 channels, other than 8 or 16 bits, a rate of 0, or fewer
// sample bytes than the header promises.
std::optional<WaveData> ReadWave(std::span<const std::byte> file);

}  // namespace engine
