/*
 * Turns a description of a sound into the bytes of a WAV image in memory, so that a test can ask
 * for a well-formed wave or for a header that disagrees with its samples. A test chains setters on
 * a TestWave and passes it to MakeWave, which writes the header fields as given, then any extra
 * chunk, then the samples, sending each number through PutLittleEndian.
 */
#pragma once
// WAV file bytes for the sound tests.
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

namespace engine_test {

struct TestWave {
    std::uint16_t formatTag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
    std::uint32_t frames = 100;
    // Signed and 64 bits wide, so that every 32-bit size, 0xFFFFFFFF included, can be declared
    // beside the -1.
    std::int64_t declaredDataSize = -1;  // -1: the real size
    std::string chunkAfterFormat;        // bytes of an extra chunk before "data"

    TestWave& FormatTag(std::uint16_t v) { formatTag = v; return *this; }
    TestWave& Channels(std::uint16_t v) { channels = v; return *this; }
    TestWave& Rate(std::uint32_t v) { rate = v; return *this; }
    TestWave& Bits(std::uint16_t v) { bits = v; return *this; }
    TestWave& Frames(std::uint32_t v) { frames = v; return *this; }
    TestWave& DeclaredDataSize(std::int64_t v) { declaredDataSize = v; return *this; }
    TestWave& ChunkAfterFormat(std::string v) { chunkAfterFormat = std::move(v); return *this; }
};

// Low byte first on any host: 22050 (0x5622) in 4 bytes gives 22 56 00 00. bytes must not exceed
// 4, the width of value.
inline void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A header as described, then a 440 Hz tone.
inline std::string MakeWave(const TestWave& wave = TestWave()) {
    const std::uint32_t blockAlign = wave.channels * wave.bits / 8u;
    const std::uint32_t dataSize = wave.frames * blockAlign;
    std::string out = "RIFF";
    // The RIFF size leaves out its own 8 bytes: 36 is "WAVE" (4), the format chunk (8 + 16) and
    // the data chunk's header (8). The defaults give 36 + 200 = 236. It follows the real data size
    // even when another is declared.
    PutLittleEndian(out, 36 + static_cast<std::uint32_t>(wave.chunkAfterFormat.size()) + dataSize, 4);
    out += "WAVEfmt ";
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, wave.formatTag, 2);
    PutLittleEndian(out, wave.channels, 2);
    PutLittleEndian(out, wave.rate, 4);
    PutLittleEndian(out, wave.rate * blockAlign, 4);
    PutLittleEndian(out, blockAlign, 2);
    PutLittleEndian(out, wave.bits, 2);
    out += wave.chunkAfterFormat;
    out += "data";
    PutLittleEndian(out, wave.declaredDataSize >= 0 ? static_cast<std::uint32_t>(wave.declaredDataSize) : dataSize, 4);
    for (std::uint32_t frame = 0; frame < wave.frames; ++frame) {
        const double value = 0.5 * std::sin(2 * 3.141592653589793 * 440.0 * frame / (wave.rate ? wave.rate : 1));
        for (std::uint16_t c = 0; c < wave.channels; ++c) {
            // 8-bit samples are unsigned around 128, here 64 to 191; wider ones are signed, and
            // the cast through int32 keeps the two's complement bytes.
            if (wave.bits == 8) PutLittleEndian(out, static_cast<std::uint32_t>(128 + value * 127), 1);
            else PutLittleEndian(out, static_cast<std::uint32_t>(static_cast<std::int32_t>(value * 32767)), wave.bits / 8);
        }
    }
    return out;
}

}  // namespace engine_test
