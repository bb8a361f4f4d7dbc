// Sounds through OpenAL on its null output device, which plays in real time
// without sound hardware. Waits poll with generous bounds; no time is asserted.
#include "test_waves.h"

#include <engine/sound.h>
#include <testing/temp_dir.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using engine_test::MakeWave;
using engine_test::TestWave;
using namespace std::chrono_literals;

constexpr std::uint32_t kFrames = 2205;  // a tenth of a second at 22050 Hz

class OpenALSound : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("ALSOFT_DRIVERS", "null", 1);
        ASSERT_TRUE(manager.Init(nullptr, DSSCL_NORMAL)) << "the null output device did not open";
        EXPECT_TRUE(manager.SetPrimaryBufferFormat(1, 22050, 16));
        wave = folder.write("tone.wav", MakeWave(TestWave().Frames(kFrames)));
    }

    // Polls until done() or the bound passes; true when done() held.
    template <typename Done>
    static bool WaitFor(Done done, std::chrono::milliseconds bound = 5000ms) {
        const auto end = std::chrono::steady_clock::now() + bound;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(5ms);
        }
        return true;
    }

    CEngine_SoundManager manager;
    testing_support::TempDir folder{"engine-openal"};
    std::filesystem::path wave;
};

TEST_F(OpenALSound, ALoopingSoundOutlastsAOneShotSoundPlayingBesideIt) {
    CEngine_Sound looped(DSBPLAY_LOOPING), once(0);
    ASSERT_TRUE(looped.LoadWaveFile(wave.wstring().c_str()));
    ASSERT_TRUE(once.LoadWaveFile(wave.wstring().c_str()));
    EXPECT_TRUE(looped.SetVolume(40));
    ASSERT_TRUE(looped.Play());
    ASSERT_TRUE(once.Play());
    EXPECT_TRUE(looped.IsPlaying());
    EXPECT_TRUE(once.IsPlaying());  // both at once

    ASSERT_TRUE(WaitFor([&] { return !once.IsPlaying(); })) << "the one-shot sound never ended";
    // Two lengths of the sound after it started, the loop is still going.
    const auto twoLengths = std::chrono::steady_clock::now() + 200ms;
    std::this_thread::sleep_until(twoLengths);
    EXPECT_TRUE(looped.IsPlaying());
    EXPECT_FALSE(looped.Play());

    // The ended one-shot sound starts again.
    EXPECT_TRUE(once.Play());
    EXPECT_TRUE(looped.Stop());
    EXPECT_FALSE(looped.IsPlaying());
    once.ReleaseSoundBuf();
    looped.ReleaseSoundBuf();
}

TEST_F(OpenALSound, PauseAndResumeOfALoopingSound) {
    CEngine_Sound looped(DSBPLAY_LOOPING);
    ASSERT_TRUE(looped.LoadWaveFile(wave.wstring().c_str()));
    ASSERT_TRUE(looped.Play());
    EXPECT_TRUE(looped.Pause());
    EXPECT_FALSE(looped.IsPlaying());
    EXPECT_TRUE(looped.Resume());
    EXPECT_TRUE(looped.IsPlaying());
    looped.ReleaseSoundBuf();
}

}  // namespace
