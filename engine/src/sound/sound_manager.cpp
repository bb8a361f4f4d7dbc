// The sound output of the scene.
#include <engine/sound.h>

std::atomic<CEngine_SoundManager*> CEngine_SoundManager::m_pSoundManager{nullptr};

CEngine_SoundManager::CEngine_SoundManager() {
    // The manager constructed last becomes the one GetSoundManager returns.
    m_pSoundManager.store(this);
}

CEngine_SoundManager::~CEngine_SoundManager() {
    // Sounds must not reach a manager that no longer exists.
    CEngine_SoundManager* self = this;
    // Clears the pointer only if it still names this manager, so destroying an older one leaves a
    // newer one registered.
    m_pSoundManager.compare_exchange_strong(self, nullptr);
}

bool CEngine_SoundManager::Init(HWND, DWORD) {
    std::shared_ptr<SoundBackend> backend = CreateOpenALSoundBackend();
    const bool opened = backend != nullptr;
    // False therefore doesn't mean there is no backend: the silent one is installed, and later
    // loads fail because it creates no buffers.
    if (!opened) backend = CreateSilentSoundBackend();
    std::lock_guard lock(mutex_);
    backend_ = std::move(backend);
    return opened;
}

bool CEngine_SoundManager::Init(std::shared_ptr<SoundBackend> backend) {
    std::lock_guard lock(mutex_);
    backend_ = std::move(backend);
    // Tests the member, since the parameter has been moved from.
    return backend_ != nullptr;
}

bool CEngine_SoundManager::SetPrimaryBufferFormat(WORD channels, DWORD samplesPerSecond, WORD bitsPerSample) {
    const std::shared_ptr<SoundBackend> backend = GetBackend();
    return backend && backend->SetOutputFormat(SoundFormat{channels, samplesPerSecond, bitsPerSample});
}

// The raw pointer carries no ownership and can dangle once another Init replaces the backend;
// GetBackend returns a reference that keeps it alive.
SoundBackend* CEngine_SoundManager::GetDirectSound() const {
    std::lock_guard lock(mutex_);
    return backend_.get();
}

std::shared_ptr<SoundBackend> CEngine_SoundManager::GetBackend() const {
    std::lock_guard lock(mutex_);
    return backend_;
}

CEngine_SoundManager* CEngine_SoundManager::GetSoundManager() {
    return m_pSoundManager.load();
}
