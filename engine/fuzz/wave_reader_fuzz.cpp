// A sound file as the sounds read it: accepted files describe a playable
// format and samples that lie inside the bytes read.
#include "sound/wave_reader.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto bytes = std::as_bytes(std::span(data, size));
    const auto wave = engine::ReadWave(bytes);
    if (!wave) return 0;
    const SoundFormat& format = wave->format;
    if (format.channels < 1 || format.channels > 2) std::abort();
    if (format.bitsPerSample != 8 && format.bitsPerSample != 16) std::abort();
    if (format.samplesPerSecond == 0 || format.blockAlign() == 0) std::abort();
    if (wave->samples.data() != bytes.data() + 44 || wave->samples.size() > size - 44) std::abort();
    return 0;
}
