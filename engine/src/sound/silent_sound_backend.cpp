// The output used when no sound device opens.
#include <engine/sound_backend.h>

namespace {

class SilentSoundBackend final : public SoundBackend {
public:
    std::shared_ptr<SoundBuffer> CreateBuffer(const SoundFormat&, std::span<const std::byte>) override {
        return nullptr;
    }
    bool SetOutputFormat(const SoundFormat&) override { return false; }
};

}  // namespace

std::shared_ptr<SoundBackend> CreateSilentSoundBackend() {
    return std::make_shared<SilentSoundBackend>();
}
