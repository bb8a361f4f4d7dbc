// One sound of the machine.
#include "wave_reader.h"

#include <engine/sound.h>
#include <platform/paths.h>

#include <cmath>

// Copies the flags, so the caller's variable need not outlive the sound.
CEngine_Sound::CEngine_Sound(const DWORD& playFlags) : playFlags_(playFlags) {}

// A copy shares the SoundBuffer, not the audio: both objects then rewind, play and stop the same
// buffer. Each object has its own mutex, so only the source is locked here.
CEngine_Sound::CEngine_Sound(const CEngine_Sound& other) {
    std::lock_guard lock(other.mutex_);
    buffer_ = other.buffer_;
    playing_ = other.playing_;
    wanted_ = other.wanted_;
    playFlags_ = other.playFlags_;
}

CEngine_Sound& CEngine_Sound::operator=(const CEngine_Sound& other) {
    // Self-assignment must leave before the lock, which would otherwise take the same mutex twice.
    // scoped_lock acquires the two mutexes without deadlock even when two threads assign a to b
    // and b to a.
    if (this == &other) return *this;
    std::scoped_lock lock(mutex_, other.mutex_);
    buffer_ = other.buffer_;
    playing_ = other.playing_;
    wanted_ = other.wanted_;
    playFlags_ = other.playFlags_;
    return *this;
}

CEngine_Sound::~CEngine_Sound() = default;

bool CEngine_Sound::LoadWaveFile(const wchar_t* path) {
    std::shared_ptr<SoundBuffer> buffer;
    CEngine_SoundManager* manager = CEngine_SoundManager::GetSoundManager();
    const std::shared_ptr<SoundBackend> backend = manager ? manager->GetBackend() : nullptr;
    if (path && backend) {
        // Reading and parsing happen before the mutex is taken, so other calls on this sound don't
        // wait for the disk. wave->samples points into bytes, which therefore has to live until
        // CreateBuffer returns.
        const auto bytes = platform::readFileBytes(platform::nativePath(path));
        if (bytes) {
            const auto wave = engine::ReadWave(std::as_bytes(std::span(bytes->data(), bytes->size())));
            if (wave && !wave->samples.empty()) buffer = backend->CreateBuffer(wave->format, wave->samples);
        }
    }
    std::lock_guard lock(mutex_);
    // Reached on failure too: a null path, no backend or an unreadable file drops the previously
    // loaded buffer and returns false.
    buffer_ = std::move(buffer);
    playing_ = false;
    return buffer_ != nullptr;
}

// The caller holds mutex_. A looping sound skips the buffer query and counts as playing until it
// is stopped, reloaded or released.
bool CEngine_Sound::IsPlayingLocked() {
    // A one-shot sound that has run to its end is no longer playing.
    if (playing_ && !(playFlags_ & DSBPLAY_LOOPING) && buffer_ && !buffer_->IsPlaying()) playing_ = false;
    return playing_;
}

bool CEngine_Sound::PlayLocked() {
    // A sound still playing is not restarted; the call returns false and leaves it running.
    if (!buffer_ || IsPlayingLocked()) return false;
    buffer_->Rewind();
    playing_ = true;
    return buffer_->Play((playFlags_ & DSBPLAY_LOOPING) != 0);
}

bool CEngine_Sound::StopLocked() {
    // With no buffer, stopping succeeds. If the buffer refuses to stop, playing_ keeps its value.
    if (buffer_ && !buffer_->Stop()) return false;
    playing_ = false;
    return true;
}

bool CEngine_Sound::Play() {
    std::lock_guard lock(mutex_);
    return PlayLocked();
}

bool CEngine_Sound::Stop() {
    std::lock_guard lock(mutex_);
    return StopLocked();
}

bool CEngine_Sound::Pause() {
    std::lock_guard lock(mutex_);
    // Must come before StopLocked, which clears playing_; Resume relies on this value.
    wanted_ = IsPlayingLocked();
    return StopLocked();
}

bool CEngine_Sound::Resume() {
    std::lock_guard lock(mutex_);
    return wanted_ ? PlayLocked() : false;
}

bool CEngine_Sound::IsPlaying() {
    std::lock_guard lock(mutex_);
    return IsPlayingLocked();
}

void CEngine_Sound::SetPlayStatus(bool wanted) {
    std::lock_guard lock(mutex_);
    wanted_ = wanted;
}

long CEngine_Sound::VolumeToHundredthsOfDecibel(long volume) {
    // Maps 0..100 to the attenuation scale as 2000 * log10(volume / 100): 100 gives 0, 50 gives
    // -602, 1 gives -4000. Zero and below are cut off first because the logarithm has no finite
    // value there.
    if (volume <= 0) return -10000;
    if (volume > 100) return 0;
    return static_cast<long>(2000.0 * std::log10(static_cast<double>(volume) / 100.0));
}

bool CEngine_Sound::SetVolume(long volume) {
    const long attenuation = VolumeToHundredthsOfDecibel(volume);
    std::lock_guard lock(mutex_);
    return buffer_ ? buffer_->SetVolume(attenuation) : true;
}

void CEngine_Sound::ReleaseSoundBuf() {
    std::lock_guard lock(mutex_);
    // Drops this object's reference; copies of the sound that share the buffer keep it alive.
    buffer_.reset();
    playing_ = false;
}
