// The device side of effect creation: the file is read and checked here, on
// the caller's thread; the backend makes the effect object.
#include <engine/effect.h>
#include <engine/recording_device.h>
#include <engine/render_device.h>

#include "effect/effect_file.h"

HRESULT RenderDevice::CreateEffectFromFile(const wchar_t* path, Effect** out, std::string* error) {
    if (!out || !path) return D3DERR_INVALIDCALL;
    *out = nullptr;
    auto description = std::make_shared<engine::effect::EffectDescription>();
    std::string reason;
    const auto result = engine::effect::ParseEffectFile(path, description.get(), &reason);
    if (result != engine::effect::EffectFileResult::Ok) {
        if (error) *error = reason;
        return result == engine::effect::EffectFileResult::Unreadable ? D3DERR_NOTFOUND : D3DERR_INVALIDCALL;
    }
    *out = newEffect(std::move(description));
    return S_OK;
}

Effect* RenderDevice::newEffect(std::shared_ptr<const engine::effect::EffectDescription> description) {
    return new Effect(this, std::move(description));
}

Effect* RecordingDevice::newEffect(std::shared_ptr<const engine::effect::EffectDescription> description) {
    return new RecordingEffect(this, std::move(description));
}
