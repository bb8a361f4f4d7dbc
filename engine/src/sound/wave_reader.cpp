// The canonical WAV header.
#include "wave_reader.h"

#include <cstdint>
#include <cstring>

namespace engine {

namespace {

constexpr std::size_t kHeaderSize = 44;
constexpr std::uint16_t kFormatPcm = 1;

// The caller must ensure that offset + 4 bytes exist. The array has 5 elements for the terminating
// NUL, which is not compared.
bool tagAt(std::span<const std::byte> file, std::size_t offset, const char (&tag)[5]) {
    return std::memcmp(file.data() + offset, tag, 4) == 0;
}

template <typename T>
T littleEndianAt(std::span<const std::byte> file, std::size_t offset) {
    // Assembles the value byte by byte, so the result doesn't depend on the host's byte order or
    // on alignment: 44 AC 00 00 (hex) gives 0xAC44, or 44100.
    T value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        value |= static_cast<T>(static_cast<T>(std::to_integer<unsigned>(file[offset + i])) << (8 * i));
    return value;
}

}  // namespace

std::optional<WaveData> ReadWave(std::span<const std::byte> file) {
    // Every fixed offset read below lies within these 44 bytes, so this one check covers them all.
    if (file.size() < kHeaderSize) return std::nullopt;
    if (!tagAt(file, 0, "RIFF") || !tagAt(file, 8, "WAVE") || !tagAt(file, 12, "fmt ") || !tagAt(file, 36, "data"))
        return std::nullopt;
    WaveData wave;
    wave.format.channels = littleEndianAt<std::uint16_t>(file, 22);
    wave.format.samplesPerSecond = littleEndianAt<std::uint32_t>(file, 24);
    wave.format.bitsPerSample = littleEndianAt<std::uint16_t>(file, 34);
    const std::uint32_t dataSize = littleEndianAt<std::uint32_t>(file, 40);
    if (littleEndianAt<std::uint16_t>(file, 20) != kFormatPcm) return std::nullopt;
    if (wave.format.channels < 1 || wave.format.channels > 2) return std::nullopt;
    if (wave.format.bitsPerSample != 8 && wave.format.bitsPerSample != 16) return std::nullopt;
    if (wave.format.samplesPerSecond == 0) return std::nullopt;
    // The subtraction can't wrap after the size check above. A 100-byte file may declare up to 56
    // sample bytes; any beyond the declared size are ignored.
    if (dataSize > file.size() - kHeaderSize) return std::nullopt;
    // A view, not a copy: the caller's file bytes must outlive the result. It may be empty, which
    // LoadWaveFile rejects.
    wave.samples = file.subspan(kHeaderSize, dataSize);
    return wave;
}

}  // namespace engine
