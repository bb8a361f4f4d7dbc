#pragma once
// The machine's sounds: short PCM WAV files loaded whole and played once or
// looped. CEngine_SoundManager owns the output (a SoundBackend); each
// CEngine_Sound is one sound and reaches the output through the manager
// constructed last (m_pSoundManager). The scene holds the one manager of the
// system and a list of sounds, numbered in creation order.
//
// Failures are silent: a missing or malformed file, or no output device,
// leaves a sound without buffer; it then plays nothing, Play returns false and
// SetVolume returns true. Sounds are loaded on the UI thread; Play, Stop,
// SetVolume, Pause and Resume may then come from any thread.
#include <engine/engine_api.h>
#include <engine/sound_backend.h>
#include <platform/wintypes.h>

#include <atomic>
#include <memory>
#include <mutex>

// Play flag: repeat until stopped.
constexpr DWORD DSBPLAY_LOOPING = 0x1;
// Cooperative level the scene asks for.
constexpr DWORD DSSCL_NORMAL = 0x1;

class ENGINE_API CEngine_SoundManager {
public:
    CEngine_SoundManager();
    ~CEngine_SoundManager();
    CEngine_SoundManager(const CEngine_SoundManager&) = delete;
    CEngine_SoundManager& operator=(const CEngine_SoundManager&) = delete;

    // Opens the default output device. False when none opens; the manager
    // then plays silently and every sound fails to load. The window and the
    // cooperative level are not needed here.
    bool Init(HWND window, DWORD cooperativeLevel);
    // Uses the given backend instead (false for null, which keeps no output).
    bool Init(std::shared_ptr<SoundBackend> backend);
    // True when the output takes this format; false without an output.
    bool SetPrimaryBufferFormat(WORD channels, DWORD samplesPerSecond, WORD bitsPerSample);
    // The output; null until Init.
    SoundBackend* GetDirectSound() const;
    std::shared_ptr<SoundBackend> GetBackend() const;

    static CEngine_SoundManager* GetSoundManager();
    // The manager constructed last; null once it is destroyed.
    static std::atomic<CEngine_SoundManager*> m_pSoundManager;

private:
    mutable std::mutex mutex_;
    std::shared_ptr<SoundBackend> backend_;
};

class ENGINE_API CEngine_Sound {
public:
    // playFlags: DSBPLAY_LOOPING for a looping sound, 0 for a one-shot one.
    explicit CEngine_Sound(const DWORD& playFlags);
    // Copies share the buffer; the owner releases it once (ReleaseSoundBuf).
    CEngine_Sound(const CEngine_Sound& other);
    CEngine_Sound& operator=(const CEngine_Sound& other);
    ~CEngine_Sound();

    // Loads a canonical 44-byte-header PCM WAV file (a Windows-form or native
    // path) into a new buffer of the current manager. False, and no buffer,
    // when the file or the output fails.
    bool LoadWaveFile(const wchar_t* path);

    // From the start. False while playing or without a buffer. A one-shot
    // sound that has ended by itself no longer counts as playing.
    bool Play();
    // Pauses; the next Play starts from the beginning again.
    bool Stop();
    // Remembers whether it was playing, then stops.
    bool Pause();
    // Plays again (from the start) when it was playing at Pause or was asked
    // to through SetPlayStatus; otherwise false.
    bool Resume();
    bool IsPlaying();
    void SetPlayStatus(bool wanted);
    // volume is a percentage: 0 or less silences, above 100 is full volume,
    // between them 2000 log10(volume / 100) hundredths of a decibel.
    bool SetVolume(long volume);
    void ReleaseSoundBuf();

    // The attenuation SetVolume gives for a percentage.
    static long VolumeToHundredthsOfDecibel(long volume);

private:
    bool PlayLocked();
    bool StopLocked();
    bool IsPlayingLocked();

    mutable std::mutex mutex_;
    std::shared_ptr<SoundBuffer> buffer_;
    bool playing_ = false;
    bool wanted_ = false;
    DWORD playFlags_ = 0;
};
