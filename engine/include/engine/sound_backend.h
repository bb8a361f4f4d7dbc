#pragma once
// Where the machine's sounds are played. CEngine_SoundManager holds one
// backend: OpenAL when an output device opens, a silent one otherwise (every
// buffer creation fails), or one the caller hands it (tests record with it).
// Backends and their buffers accept calls from any thread.
#include <engine/engine_api.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

// The sample format of one sound: interleaved signed 16-bit or unsigned 8-bit
// PCM.
struct SoundFormat {
    std::uint16_t channels = 0;       // 1 or 2
    std::uint32_t samplesPerSecond = 0;
    std::uint16_t bitsPerSample = 0;  // 8 or 16

    std::uint32_t blockAlign() const { return channels * bitsPerSample / 8u; }
};

// One loaded sound with its own play position. Freed with the last
// reference; the backend stays alive as long as its buffers do.
class ENGINE_API SoundBuffer {
public:
    virtual ~SoundBuffer() = default;
    // Starts from the current position; looping repeats until Stop.
    virtual bool Play(bool looping) = 0;
    // Pauses: the position stays where it was.
    virtual bool Stop() = 0;
    // Back to the first sample.
    virtual bool Rewind() = 0;
    // Attenuation in hundredths of a decibel, -10000 (silence) to 0.
    virtual bool SetVolume(long hundredthsOfDecibel) = 0;
    // True while samples are being played (false once a one-shot sound ended).
    virtual bool IsPlaying() = 0;
};

class ENGINE_API SoundBackend {
public:
    virtual ~SoundBackend() = default;
    // Null when the buffer cannot be made (no output device, a format the
    // backend cannot play, no samples).
    virtual std::shared_ptr<SoundBuffer> CreateBuffer(const SoundFormat& format,
                                                      std::span<const std::byte> samples) = 0;
    // Whether the output can take this mix format.
    virtual bool SetOutputFormat(const SoundFormat& format) = 0;
};

// OpenAL on the default output device, mixing at 22050 Hz; null when no
// device or context can be opened.
ENGINE_API std::shared_ptr<SoundBackend> CreateOpenALSoundBackend();
// Plays nothing and makes no buffers.
ENGINE_API std::shared_ptr<SoundBackend> CreateSilentSoundBackend();
