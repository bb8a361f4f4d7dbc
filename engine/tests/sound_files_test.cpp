// The machine's synthesised sounds beside the program: readable canonical
// files in the format the scene asks for, audible, and click-free where they
// loop.
#include "sound/wave_reader.h"

#include <engine/sound.h>
#include <platform/paths.h>
#include <testing/recording_sound_backend.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

struct SoundFile {
    const char* name;
    bool looping;
};

// All three tests run over this table; the looping flag selects the files for the check of the
// loop point and the play flag used when loading.
const SoundFile kSoundFiles[] = {
    {"ms.wav", true}, {"door.wav", false}, {"turret.wav", false}, {"jog.wav", true}, {"machining.wav", true}};

struct SoundFileContent {
    SoundFormat format;
    std::size_t fileSize = 0;
    std::vector<std::int16_t> samples;  // as 16-bit values, whatever the format says
};

// Gives nothing both when the file cannot be read and when its bytes are not a readable wave, so
// callers have one failure to check.
std::optional<SoundFileContent> ReadSoundFile(const char* name) {
    const auto bytes = platform::readFileBytes(std::filesystem::path(NCSIM_BIN_DIR) / "wav" / name);
    if (!bytes) return std::nullopt;
    const auto wave = engine::ReadWave(std::as_bytes(std::span(bytes->data(), bytes->size())));
    if (!wave) return std::nullopt;
    // The wave's samples are counted in bytes, hence the division by 2; an odd last byte would be
    // left out. The copy below takes the same rounded size.
    SoundFileContent content{wave->format, bytes->size(), std::vector<std::int16_t>(wave->samples.size() / 2)};
    std::memcpy(content.samples.data(), wave->samples.data(), content.samples.size() * 2);
    return content;
}

TEST(SoundFiles, EachIsACanonicalMono16BitFileAt22050Hz) {
    for (const SoundFile& file : kSoundFiles) {
        SCOPED_TRACE(file.name);
        const auto content = ReadSoundFile(file.name);
        ASSERT_TRUE(content);
        EXPECT_EQ(content->format.channels, 1);
        EXPECT_EQ(content->format.samplesPerSecond, 22050u);
        EXPECT_EQ(content->format.bitsPerSample, 16);
        // A canonical header is 44 bytes: 12 for RIFF, 24 for the format chunk and 8 for the data
        // chunk's head. Any extra chunk or trailing byte would break the equality.
        EXPECT_EQ(content->samples.size() * 2 + 44, content->fileSize);

        const std::vector<std::int16_t>& samples = content->samples;
        // At 22050 samples per second, 2205 samples are a tenth of a second.
        ASSERT_GT(samples.size(), 2205u);
        int peak = 0;
        // Widened to int because -32768 has no positive counterpart in 16 bits; as 32768 it then
        // fails the clipping check.
        for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 8000) << "audible";
        EXPECT_LT(peak, 32767) << "not clipped";
    }
}

TEST(SoundFiles, LoopingSoundsRunIntoTheirStartWithoutAStep) {
    for (const SoundFile& file : kSoundFiles) {
        if (!file.looping) continue;
        SCOPED_TRACE(file.name);
        const auto content = ReadSoundFile(file.name);
        ASSERT_TRUE(content);
        const std::vector<std::int16_t>& samples = content->samples;
        // The step from the last sample back to the first is no larger than
        // the steps the sound takes anyway.
        std::vector<int> steps;
        for (std::size_t i = 1; i < samples.size(); ++i) steps.push_back(std::abs(samples[i] - samples[i - 1]));
        std::sort(steps.begin(), steps.end());
        // The step that about 99 in 100 do not exceed: of 1000 sorted steps it is number 990
        // counting from 0, so nine rank above it. A few outliers thus cannot loosen the limit.
        const int typicalLargeStep = steps[steps.size() * 99 / 100];
        EXPECT_LE(std::abs(samples.front() - samples.back()), typicalLargeStep);
    }
}

TEST(SoundFiles, TheHostsPathsLoadThem) {
    platform::setProgramFolderOverride(NCSIM_BIN_DIR);
    auto backend = std::make_shared<testing_support::RecordingSoundBackend>();
    // Must exist and be initialised before the loop, because the sounds are not handed a manager
    // but find it themselves.
    CEngine_SoundManager manager;
    manager.Init(backend);
    for (const SoundFile& file : kSoundFiles) {
        const std::string name = file.name;
        const std::wstring path = platform::programFolder().wstring() + L"\\wav\\" + std::wstring(name.begin(), name.end());
        CEngine_Sound sound(file.looping ? DSBPLAY_LOOPING : 0);
        EXPECT_TRUE(sound.LoadWaveFile(path.c_str())) << name;
    }
    // The override is global to the process, so it is cleared again for the tests that follow.
    platform::setProgramFolderOverride({});
}

}  // namespace
