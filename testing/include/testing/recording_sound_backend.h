#pragma once
// A sound backend that plays nothing and records every call, for tests of the
// sounds and of the scene's sound handling. Header-only: tests that include it
// link the engine themselves.
#include <engine/sound_backend.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace testing_support {

class RecordingSoundBackend;

// A buffer with a play position the test moves by hand.
class RecordingSoundBuffer final : public SoundBuffer {
public:
    RecordingSoundBuffer(std::shared_ptr<std::vector<std::string>> log, std::shared_ptr<std::mutex> mutex,
                         std::size_t bytes)
        : log_(std::move(log)), mutex_(std::move(mutex)), bytes_(bytes) {}
    ~RecordingSoundBuffer() override { record("release"); }

    bool Play(bool looping) override {
        std::lock_guard lock(*mutex_);
        playing_ = true;
        looping_ = looping;
        log_->push_back(looping ? "play looping" : "play once");
        return true;
    }
    bool Stop() override {
        std::lock_guard lock(*mutex_);
        playing_ = false;
        log_->push_back("stop");
        return true;
    }
    bool Rewind() override {
        std::lock_guard lock(*mutex_);
        position_ = 0;
        log_->push_back("rewind");
        return true;
    }
    bool SetVolume(long hundredthsOfDecibel) override {
        std::lock_guard lock(*mutex_);
        volume_ = hundredthsOfDecibel;
        log_->push_back("volume " + std::to_string(hundredthsOfDecibel));
        return true;
    }
    bool IsPlaying() override {
        std::lock_guard lock(*mutex_);
        return playing_;
    }

    // The test's clock: moves the position of a playing buffer; a one-shot
    // buffer that reaches its end stops by itself.
    void Advance(std::size_t bytes) {
        std::lock_guard lock(*mutex_);
        if (!playing_) return;
        position_ += bytes;
        if (position_ >= bytes_) {
            if (looping_) position_ %= bytes_;
            else { position_ = bytes_; playing_ = false; }
        }
    }
    std::size_t Position() const {
        std::lock_guard lock(*mutex_);
        return position_;
    }
    long Volume() const {
        std::lock_guard lock(*mutex_);
        return volume_;
    }

private:
    void record(const std::string& event) {
        std::lock_guard lock(*mutex_);
        log_->push_back(event);
    }

    std::shared_ptr<std::vector<std::string>> log_;
    std::shared_ptr<std::mutex> mutex_;
    const std::size_t bytes_;
    std::size_t position_ = 0;
    bool playing_ = false;
    bool looping_ = false;
    long volume_ = 0;
};

class RecordingSoundBackend final : public SoundBackend {
public:
    std::shared_ptr<SoundBuffer> CreateBuffer(const SoundFormat& format,
                                              std::span<const std::byte> samples) override {
        std::lock_guard lock(*mutex_);
        log_->push_back("create " + std::to_string(format.channels) + "ch " +
                        std::to_string(format.samplesPerSecond) + "Hz " + std::to_string(format.bitsPerSample) +
                        "bit " + std::to_string(samples.size()) + "B");
        auto buffer = std::make_shared<RecordingSoundBuffer>(log_, mutex_, samples.size());
        buffers_.push_back(buffer);
        return buffer;
    }
    bool SetOutputFormat(const SoundFormat& format) override {
        std::lock_guard lock(*mutex_);
        log_->push_back("output " + std::to_string(format.channels) + "ch " +
                        std::to_string(format.samplesPerSecond) + "Hz " + std::to_string(format.bitsPerSample) +
                        "bit");
        return true;
    }

    // Every call so far, oldest first; Clear forgets them.
    std::vector<std::string> Log() const {
        std::lock_guard lock(*mutex_);
        return *log_;
    }
    void Clear() {
        std::lock_guard lock(*mutex_);
        log_->clear();
    }
    // The n-th buffer made, while it still exists.
    std::shared_ptr<RecordingSoundBuffer> Buffer(std::size_t n) const {
        std::lock_guard lock(*mutex_);
        return n < buffers_.size() ? buffers_[n].lock() : nullptr;
    }

private:
    std::shared_ptr<std::vector<std::string>> log_ = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<std::mutex> mutex_ = std::make_shared<std::mutex>();
    std::vector<std::weak_ptr<RecordingSoundBuffer>> buffers_;
};

}  // namespace testing_support
