// Sound output through OpenAL: one context on the default device, one AL
// buffer and one source per sound.
#include <engine/sound_backend.h>
#include <platform/log.h>

#include <AL/al.h>
#include <AL/alc.h>

#include <cmath>
#include <mutex>
#include <string>

namespace {

constexpr ALCint kMixRate = 22050;

// All AL calls of the process go through this lock: the current context is
// process-wide, and each call makes its own context current first.
std::mutex& alMutex() {
    static std::mutex mutex;
    return mutex;
}

// Owns the device and the context. Each sound buffer holds a shared pointer to it, obtained
// through shared_from_this, so the context outlives the sources and buffers created in it. It
// therefore has to be created as a shared_ptr.
class OpenALSoundBackend final : public SoundBackend, public std::enable_shared_from_this<OpenALSoundBackend> {
public:
    OpenALSoundBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}
    ~OpenALSoundBackend() override {
        std::lock_guard lock(alMutex());
        // A context must not be current when it is destroyed, and the device can be closed only
        // once its contexts are gone.
        if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    std::shared_ptr<SoundBuffer> CreateBuffer(const SoundFormat& format, std::span<const std::byte> samples) override;
    // Only checks the format and changes nothing in the output; CreateBuffer uses it as its
    // validity test too.
    bool SetOutputFormat(const SoundFormat& format) override {
        // The context mixes at its own rate; OpenAL converts every source to it.
        return format.channels >= 1 && format.channels <= 2 && format.samplesPerSecond > 0 &&
               (format.bitsPerSample == 8 || format.bitsPerSample == 16);
    }

    // Locks the AL calls and makes this context current for them.
    std::unique_lock<std::mutex> use() {
        std::unique_lock lock(alMutex());
        if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
        alGetError();  // start each operation with a clear error state
        return lock;
    }

private:
    ALCdevice* device_;
    ALCcontext* context_;
};

class OpenALSoundBuffer final : public SoundBuffer {
public:
    OpenALSoundBuffer(std::shared_ptr<OpenALSoundBackend> backend, ALuint buffer, ALuint source)
        : backend_(std::move(backend)), buffer_(buffer), source_(source) {}
    ~OpenALSoundBuffer() override {
        // The lock ends with the destructor body, before backend_ is destroyed. That order
        // matters: if this was the last reference, the backend's destructor takes the same mutex.
        auto lock = backend_->use();
        alSourceStop(source_);
        // The source goes first, because OpenAL refuses to delete a buffer still attached to one.
        alDeleteSources(1, &source_);
        alDeleteBuffers(1, &buffer_);
    }

    bool Play(bool looping) override {
        auto lock = backend_->use();
        alSourcei(source_, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
        alSourcePlay(source_);
        return alGetError() == AL_NO_ERROR;
    }
    // Pausing keeps the position, so a following Play continues from there; starting over takes a
    // Rewind in between.
    bool Stop() override {
        auto lock = backend_->use();
        alSourcePause(source_);
        return alGetError() == AL_NO_ERROR;
    }
    bool Rewind() override {
        auto lock = backend_->use();
        alSourceRewind(source_);
        return alGetError() == AL_NO_ERROR;
    }
    bool SetVolume(long hundredthsOfDecibel) override {
        auto lock = backend_->use();
        // Converts hundredths of a decibel to a linear gain: 0 gives 1.0, -2000 is -20 dB and
        // gives 0.1.
        alSourcef(source_, AL_GAIN, static_cast<ALfloat>(std::pow(10.0, hundredthsOfDecibel / 2000.0)));
        return alGetError() == AL_NO_ERROR;
    }
    bool IsPlaying() override {
        auto lock = backend_->use();
        // Preset so that a failed query reads as not playing.
        ALint state = AL_STOPPED;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }

private:
    std::shared_ptr<OpenALSoundBackend> backend_;
    ALuint buffer_;
    ALuint source_;
};

ALenum alFormatOf(const SoundFormat& format) {
    if (format.channels == 1) return format.bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    return format.bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

// Returns null for an unsupported format, for less than one whole frame, or when any AL step
// fails. Whatever was created up to that point is deleted again.
std::shared_ptr<SoundBuffer> OpenALSoundBackend::CreateBuffer(const SoundFormat& format,
                                                              std::span<const std::byte> samples) {
    if (!SetOutputFormat(format)) return nullptr;
    // AL buffers hold whole sample frames only.
    const std::size_t bytes = samples.size() - samples.size() % format.blockAlign();
    // With 4-byte frames, 10 bytes of input are cut to 8 and 3 bytes to none.
    if (bytes == 0) return nullptr;
    auto lock = use();
    ALuint buffer = 0, source = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return nullptr;
    alBufferData(buffer, alFormatOf(format), samples.data(), static_cast<ALsizei>(bytes),
                 static_cast<ALsizei>(format.samplesPerSecond));
    // alGetError also clears the error, so each check concerns only the calls since the previous
    // one.
    if (alGetError() == AL_NO_ERROR) {
        alGenSources(1, &source);
        if (alGetError() == AL_NO_ERROR) {
            alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
            if (alGetError() == AL_NO_ERROR) {
                lock.unlock();
                // From here on the sound object owns the source and buffer and deletes them in its
                // destructor.
                return std::make_shared<OpenALSoundBuffer>(shared_from_this(), buffer, source);
            }
            alDeleteSources(1, &source);
        }
    }
    alDeleteBuffers(1, &buffer);
    return nullptr;
}

}  // namespace

// Returns null when no device or context can be had, so callers must be ready to run without
// sound. The new context is not made current here; the first call to use does that.
std::shared_ptr<SoundBackend> CreateOpenALSoundBackend() {
    std::lock_guard lock(alMutex());
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        platform::debugLog("sound: no output device opens; sounds stay silent");
        return nullptr;
    }
    // The attribute list consists of name and value pairs ended by a zero.
    const ALCint attributes[] = {ALC_FREQUENCY, kMixRate, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        platform::debugLog("sound: no context on the output device; sounds stay silent");
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_shared<OpenALSoundBackend>(device, context);
}
