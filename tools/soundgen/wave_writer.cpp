/*
 * Builds a whole WAV file as one string, writing numbers byte by byte so that the host's byte
 * order doesn't matter.
 */
#include "wave_writer.h"

namespace soundgen {

namespace {

// Lowest byte first, as RIFF requires: 22050 in four bytes is 22 56 00 00 in hex.
void put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::string WaveFileBytes(const std::vector<std::int16_t>& samples, std::uint32_t samplesPerSecond) {
    constexpr std::uint16_t channels = 1, bits = 16, blockAlign = channels * bits / 8;
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * blockAlign);
    std::string out;
    out.reserve(44 + dataSize);
    out += "RIFF";
    // The RIFF size leaves out the first 8 bytes: 44 - 8 = 36.
    put(out, 36 + dataSize, 4);
    out += "WAVEfmt ";
    put(out, 16, 4);
    put(out, 1, 2);  // PCM
    put(out, channels, 2);
    put(out, samplesPerSecond, 4);
    put(out, samplesPerSecond * blockAlign, 4);
    put(out, blockAlign, 2);
    put(out, bits, 2);
    out += "data";
    put(out, dataSize, 4);
    for (std::int16_t s : samples) put(out, static_cast<std::uint16_t>(s), 2);
    return out;
}

}  // namespace soundgen
