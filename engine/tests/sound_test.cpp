// Sounds on a recording backend: loading, play state, pause and resume,
// volume, and the manager they reach.
#include "test_waves.h"

#include <engine/sound.h>
#include <testing/recording_sound_backend.h>
#include <testing/temp_dir.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using engine_test::MakeWave;
using engine_test::TestWave;
using testing_support::RecordingSoundBackend;
using testing_support::TempDir;
using Log = std::vector<std::string>;

// Each test gets its own folder, backend and manager. The manager registers itself on
// construction, which is how the sounds made here reach this backend without being given it.
class SoundTest : public ::testing::Test {
protected:
    SoundTest() {
        backend = std::make_shared<RecordingSoundBackend>();
        manager.Init(backend);
        wave = folder.write("sound.wav", MakeWave(TestWave().Frames(1000)));
    }

    // A loaded sound with a clean log.
    CEngine_Sound Loaded(DWORD flags) {
        // Clearing empties the log but keeps the buffers, which are numbered in order of creation:
        // the first sound loaded in a test plays through Buffer(0).
        CEngine_Sound sound(flags);
        EXPECT_TRUE(sound.LoadWaveFile(wave.wstring().c_str()));
        backend->Clear();
        return sound;
    }

    TempDir folder{"engine-sound"};
    std::filesystem::path wave;
    std::shared_ptr<RecordingSoundBackend> backend;
    CEngine_SoundManager manager;
};

// The value is 2000 x log10(volume / 100), cut towards zero: 40 gives -795.9 and so -795, 90 gives
// -91.5 and so -91. Volumes of 0 or less become -10000 and those above 100 become 0.
TEST_F(SoundTest, VolumePercentagesBecomeHundredthsOfADecibel) {
    const std::pair<long, long> cases[] = {{0, -10000}, {1, -4000}, {40, -795}, {90, -91},
                                           {100, 0},    {150, 0},   {-5, -10000}};
    CEngine_Sound sound = Loaded(0);
    for (const auto& [volume, expected] : cases) {
        EXPECT_EQ(CEngine_Sound::VolumeToHundredthsOfDecibel(volume), expected) << volume;
        EXPECT_TRUE(sound.SetVolume(volume));
        EXPECT_EQ(backend->Buffer(0)->Volume(), expected) << volume;
    }
}

TEST_F(SoundTest, LoadingMakesOneBufferOfTheFilesFormat) {
    CEngine_Sound sound(DSBPLAY_LOOPING);
    ASSERT_TRUE(sound.LoadWaveFile(wave.wstring().c_str()));
    // 1000 frames of one channel at 2 bytes each make the 2000 bytes.
    EXPECT_EQ(backend->Log(), (Log{"create 1ch 22050Hz 16bit 2000B"}));
    EXPECT_FALSE(sound.IsPlaying());
}

TEST_F(SoundTest, FailedLoadsLeaveASilentSoundWithoutBuffer) {
    const auto broken = folder.write("broken.wav", MakeWave(TestWave().Channels(0)));
    const auto empty = folder.write("empty.wav", MakeWave(TestWave().Frames(0)));
    const std::wstring paths[] = {broken.wstring(), empty.wstring(), (folder.path() / "missing.wav").wstring()};
    // Without a buffer Play reports failure, while SetVolume and Stop still return true, so
    // callers need not know whether the load worked.
    for (const std::wstring& path : paths) {
        CEngine_Sound sound(0);
        EXPECT_FALSE(sound.LoadWaveFile(path.c_str()));
        EXPECT_FALSE(sound.Play());
        EXPECT_TRUE(sound.SetVolume(50));
        EXPECT_TRUE(sound.Stop());
        EXPECT_FALSE(sound.IsPlaying());
    }
    CEngine_Sound sound(0);
    EXPECT_FALSE(sound.LoadWaveFile(nullptr));
    // An empty log means that bad files are refused before the backend is asked for a buffer.
    EXPECT_EQ(backend->Log(), Log{});
}

TEST_F(SoundTest, PlayWhilePlayingIsRefusedAndDoesNotRestart) {
    CEngine_Sound sound = Loaded(DSBPLAY_LOOPING);
    EXPECT_TRUE(sound.Play());
    backend->Buffer(0)->Advance(500);
    EXPECT_FALSE(sound.Play());
    EXPECT_EQ(backend->Buffer(0)->Position(), 500u);
    // The refused second Play adds neither a rewind nor a play to the log.
    EXPECT_EQ(backend->Log(), (Log{"rewind", "play looping"}));
    EXPECT_TRUE(sound.IsPlaying());
}

TEST_F(SoundTest, StopPausesAndTheNextPlayStartsOver) {
    CEngine_Sound sound = Loaded(0);
    sound.Play();
    backend->Buffer(0)->Advance(500);
    EXPECT_TRUE(sound.Stop());
    EXPECT_FALSE(sound.IsPlaying());
    // Stop leaves the position where it was; it is the rewind inside the next Play that takes it
    // back to 0.
    EXPECT_EQ(backend->Buffer(0)->Position(), 500u);
    EXPECT_TRUE(sound.Play());
    EXPECT_EQ(backend->Buffer(0)->Position(), 0u);
    EXPECT_EQ(backend->Log(), (Log{"rewind", "play once", "stop", "rewind", "play once"}));
}

TEST_F(SoundTest, PauseThenResumeRestartsFromTheBeginning) {
    CEngine_Sound sound = Loaded(DSBPLAY_LOOPING);
    sound.Play();
    backend->Buffer(0)->Advance(700);
    EXPECT_TRUE(sound.Pause());
    EXPECT_FALSE(sound.IsPlaying());
    // Resume goes the same way as Play, rewind included, so the sound does not go on from 700.
    EXPECT_TRUE(sound.Resume());
    EXPECT_TRUE(sound.IsPlaying());
    EXPECT_EQ(backend->Buffer(0)->Position(), 0u);
    EXPECT_EQ(backend->Log(), (Log{"rewind", "play looping", "stop", "rewind", "play looping"}));
}

TEST_F(SoundTest, PauseOfAStoppedSoundMakesResumeDoNothing) {
    CEngine_Sound sound = Loaded(DSBPLAY_LOOPING);
    EXPECT_TRUE(sound.Pause());
    // Empties the log after the Pause, so that the check below sees only what Resume does.
    backend->Clear();
    // Pause noted that the sound was not playing, so there is nothing to take up again and Resume
    // returns false.
    EXPECT_FALSE(sound.Resume());
    EXPECT_FALSE(sound.IsPlaying());
    EXPECT_EQ(backend->Log(), Log{});
}

TEST_F(SoundTest, AWantedStateSetWhileDisabledIsHonouredByResume) {
    CEngine_Sound sound = Loaded(0);
    sound.SetPlayStatus(true);
    // There was no Pause before this: the state set by SetPlayStatus is enough for Resume to start
    // the sound.
    EXPECT_TRUE(sound.Resume());
    EXPECT_TRUE(sound.IsPlaying());
    sound.SetPlayStatus(false);
    sound.Stop();
    EXPECT_FALSE(sound.Resume());
}

TEST_F(SoundTest, AOneShotSoundThatRanOutPlaysAgain) {
    CEngine_Sound once = Loaded(0);
    ASSERT_TRUE(once.Play());
    backend->Buffer(0)->Advance(2000);  // to its end
    // The sound ended by itself, without a Stop, and must no longer count as playing, or the next
    // Play would be refused.
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_TRUE(once.Play());
    EXPECT_TRUE(once.IsPlaying());

    // A looping sound keeps counting as playing.
    CEngine_Sound looped = Loaded(DSBPLAY_LOOPING);
    ASSERT_TRUE(looped.Play());
    backend->Buffer(1)->Advance(5000);
    EXPECT_TRUE(looped.IsPlaying());
    EXPECT_FALSE(looped.Play());
}

TEST_F(SoundTest, CopiesShareTheBufferUntilTheOwnerReleasesIt) {
    CEngine_Sound owner = Loaded(0);
    CEngine_Sound copy(owner);
    EXPECT_TRUE(copy.Play());
    // The copy plays through the owner's buffer: no create entry shows up, only the rewind and the
    // play.
    EXPECT_EQ(backend->Log(), (Log{"rewind", "play once"}));
    copy = owner;
    owner.ReleaseSoundBuf();
    EXPECT_FALSE(owner.Play());
    copy.ReleaseSoundBuf();
    EXPECT_EQ(backend->Log().back(), "release");
}

TEST_F(SoundTest, CallsFromSeveralThreadsKeepOneConsistentState) {
    CEngine_Sound sound = Loaded(DSBPLAY_LOOPING);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&sound, t] {
            // The offset t makes the threads do different things at the same step, so plays, stops
            // and volume changes meet. Volumes run up to 119 and so also pass the upper limit.
            for (int i = 0; i < 200; ++i) {
                if ((i + t) % 3 == 0) sound.Play();
                else if ((i + t) % 3 == 1) sound.Stop();
                else sound.SetVolume(i % 120);
                sound.IsPlaying();
            }
        });
    for (auto& thread : threads) thread.join();
    // Which call came last depends on the scheduling, so a final Stop after the join gives a known
    // end state.
    sound.Stop();
    // Every play was preceded by its rewind.
    const Log log = backend->Log();
    // Rewind and play have to happen as one step under the sound's lock; a stop from another
    // thread slipping in between would show up here as the entry before a play.
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (log[i] == "play looping") {
            ASSERT_GT(i, 0u);
            EXPECT_EQ(log[i - 1], "rewind");
        }
    }
    EXPECT_FALSE(sound.IsPlaying());
}

TEST(SoundManager, TheLastManagerServesAndADestroyedOneIsForgotten) {
    auto backend = std::make_shared<RecordingSoundBackend>();
    {
        CEngine_SoundManager first;
        EXPECT_EQ(CEngine_SoundManager::GetSoundManager(), &first);
        {
            CEngine_SoundManager second;
            EXPECT_EQ(CEngine_SoundManager::GetSoundManager(), &second);
        }
        // The second manager had taken the first one's place, and destroying it leaves none: the
        // first is still alive but does not come back.
        EXPECT_EQ(CEngine_SoundManager::GetSoundManager(), nullptr);
    }
    TempDir folder("engine-sound");
    const auto wave = folder.write("sound.wav", MakeWave());
    // Made while no manager exists, and used for all the loads below: it looks for the manager at
    // each load, so the same object succeeds once there is an initialised one.
    CEngine_Sound orphan(0);
    EXPECT_FALSE(orphan.LoadWaveFile(wave.wstring().c_str()));

    CEngine_SoundManager manager;
    // Constructing a manager only registers it; until Init gives it a backend there is no output,
    // and both the format call and loading fail.
    EXPECT_EQ(manager.GetDirectSound(), nullptr);
    EXPECT_FALSE(manager.SetPrimaryBufferFormat(1, 22050, 16));
    EXPECT_FALSE(orphan.LoadWaveFile(wave.wstring().c_str()));  // no output yet
    EXPECT_TRUE(manager.Init(backend));
    EXPECT_EQ(manager.GetDirectSound(), backend.get());
    EXPECT_TRUE(manager.SetPrimaryBufferFormat(1, 22050, 16));
    EXPECT_EQ(backend->Log(), (Log{"output 1ch 22050Hz 16bit"}));
    EXPECT_TRUE(orphan.LoadWaveFile(wave.wstring().c_str()));
}

TEST(SoundManager, WithTheSilentOutputEveryLoadFails) {
    CEngine_SoundManager manager;
    // Init succeeds with the silent output, so a program can start without sound; the failures
    // appear only when a format is set or a file is loaded.
    ASSERT_TRUE(manager.Init(CreateSilentSoundBackend()));
    EXPECT_FALSE(manager.SetPrimaryBufferFormat(1, 22050, 16));
    TempDir folder("engine-sound");
    const auto wave = folder.write("sound.wav", MakeWave());
    CEngine_Sound sound(0);
    EXPECT_FALSE(sound.LoadWaveFile(wave.wstring().c_str()));
    EXPECT_FALSE(sound.Play());
}

}  // namespace
