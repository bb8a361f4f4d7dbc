// The WAV reader: canonical headers accepted, everything else refused.
#include "test_waves.h"
#include "sound/wave_reader.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

namespace {

using engine_test::MakeWave;
using engine_test::TestWave;

// The samples in the result point into bytes, so the string must outlive any use of them. A test
// that passes a temporary may afterwards look only at the format and the sizes.
std::optional<engine::WaveData> Read(const std::string& bytes) {
    return engine::ReadWave(std::as_bytes(std::span(bytes.data(), bytes.size())));
}

TEST(WaveReader, ACanonicalFileGivesItsFormatAndSamples) {
    const std::string mono = MakeWave();
    const auto wave = Read(mono);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->format.channels, 1);
    EXPECT_EQ(wave->format.samplesPerSecond, 22050u);
    EXPECT_EQ(wave->format.bitsPerSample, 16);
    EXPECT_EQ(wave->samples.size(), 200u);
    // Equal addresses show that the samples are not copied: they start right behind the 44-byte
    // header.
    EXPECT_EQ(static_cast<const void*>(wave->samples.data()), static_cast<const void*>(mono.data() + 44));

    const auto stereo = Read(MakeWave(TestWave().Channels(2).Rate(44100).Bits(8).Frames(10)));
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->format.channels, 2);
    EXPECT_EQ(stereo->format.bitsPerSample, 8);
    // 10 frames of 2 channels at 1 byte each make 20 bytes.
    EXPECT_EQ(stereo->samples.size(), 20u);

    // Bytes after the samples are not part of the sound.
    const auto trailing = Read(MakeWave() + "LIST");
    ASSERT_TRUE(trailing);
    EXPECT_EQ(trailing->samples.size(), 200u);
}

TEST(WaveReader, AnythingButTheCanonicalPcmLayoutIsRefused) {
    // A well-formed chunk (tag, length 4, four bytes), so that only its place before the data can
    // be the reason for refusal.
    std::string extraChunk = "LIST";
    engine_test::PutLittleEndian(extraChunk, 4, 4);
    extraChunk += "INFO";
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string badTag = MakeWave();
    // Byte 8 begins the WAVE tag, behind RIFF and the 4-byte size.
    badTag[8] = 'X';
    // Two rows sit just past a limit: 201 declared bytes where 200 follow, and 43 bytes of a
    // 44-byte header.
    const Case cases[] = {
        {"extra chunk before the data", MakeWave(TestWave().ChunkAfterFormat(extraChunk))},
        {"truncated data", MakeWave(TestWave().DeclaredDataSize(201))},
        {"no channels", MakeWave(TestWave().Channels(0))},
        {"three channels", MakeWave(TestWave().Channels(3))},
        {"24 bits", MakeWave(TestWave().Bits(24))},
        {"rate 0", MakeWave(TestWave().Rate(0))},
        {"floating-point samples", MakeWave(TestWave().FormatTag(3).Bits(16))},
        {"not a WAVE file", badTag},
        {"shorter than a header", MakeWave().substr(0, 43)},
        {"empty", std::string()},
    };
    for (const Case& c : cases) EXPECT_FALSE(Read(c.bytes)) << c.what;
}

}  // namespace
