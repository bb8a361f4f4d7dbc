#pragma once
// Effect: the techniques, passes and parameters of one effect file (our own
// text format holding GLSL; see src/effect/effect_file.h), created by a device
// with RenderDevice::CreateEffectFromFile. The file is read and checked at
// creation, on any thread; a bad file fails there. The OpenGL device compiles
// a pass's shaders on the render thread when it first draws with it; a pass
// that fails to compile makes the effect unusable from then on (Begin fails).
//
// Use: SetTechnique, set parameters, Begin (pass count), then per pass
// BeginPass, CommitChanges after parameter changes, draws, EndPass; End. A
// pass sets its render states on the device at BeginPass; End restores the
// states the technique's passes touch to their values at Begin.
//
// Handles are the names' stored text; a name given in place of a handle works
// as well. Reference counted like the device's resources.
#include <engine/d3dx_types.h>
#include <engine/engine_api.h>
#include <engine/recording_device.h>
#include <engine/render_types.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class RenderDevice;
class Texture;

namespace engine::effect {
struct EffectDescription;
}

using D3DXHANDLE = const char*;

class ENGINE_API Effect {
public:
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;

    ULONG AddRef();
    ULONG Release();

    // Null when there is no such technique or parameter. parent must be null.
    D3DXHANDLE GetTechniqueByName(const char* name) const;
    D3DXHANDLE GetParameterByName(D3DXHANDLE parent, const char* name) const;
    HRESULT SetTechnique(D3DXHANDLE technique);
    D3DXHANDLE GetCurrentTechnique() const;

    // D3DERR_INVALIDCALL for an unknown parameter or one of another type.
    HRESULT SetMatrix(D3DXHANDLE parameter, const D3DXMATRIX* matrix);
    HRESULT SetVector(D3DXHANDLE parameter, const D3DXVECTOR4* vector);
    HRESULT SetFloat(D3DXHANDLE parameter, float value);
    // Raw floats into a matrix, vector or float parameter, at most its size.
    HRESULT SetValue(D3DXHANDLE parameter, const void* data, UINT bytes);
    // Adds a reference to the texture (released when replaced or with the effect).
    HRESULT SetTexture(D3DXHANDLE parameter, Texture* texture);
    HRESULT GetMatrix(D3DXHANDLE parameter, D3DXMATRIX* matrix) const;
    HRESULT GetVector(D3DXHANDLE parameter, D3DXVECTOR4* vector) const;
    HRESULT GetFloat(D3DXHANDLE parameter, float* value) const;
    // No reference is added.
    Texture* GetTexture(D3DXHANDLE parameter) const;

    HRESULT Begin(UINT* passes, DWORD flags);
    HRESULT BeginPass(UINT pass);
    HRESULT CommitChanges();
    HRESULT EndPass();
    HRESULT End();
    HRESULT OnLostDevice();
    HRESULT OnResetDevice();

    // False once a pass failed to compile: the effect then counts as absent.
    bool IsUsable() const { return usable_.load(); }
    // For the backend that found a pass that does not compile.
    void MarkUnusable() { usable_ = false; }

    // For the backends: the description, the current pass and the values.
    const engine::effect::EffectDescription& Description() const { return *description_; }
    const std::shared_ptr<const engine::effect::EffectDescription>& SharedDescription() const {
        return description_;
    }
    // The pass between BeginPass and EndPass, else -1 (and the technique index).
    int ActivePass() const { return activePass_; }
    int ActiveTechnique() const { return technique_; }
    // Floats of parameter i (empty for a texture); the texture of parameter i.
    const std::vector<float>& ParameterValue(std::size_t i) const { return values_[i]; }
    Texture* ParameterTexture(std::size_t i) const { return textures_[i]; }

protected:
    Effect(RenderDevice* device, std::shared_ptr<const engine::effect::EffectDescription> description);
    virtual ~Effect();

    // Every public call by name with its arguments as text, for the recording effect.
    virtual void onCall(const char* /*name*/, const std::string& /*arguments*/) {}

private:
    friend class RenderDevice;
    int parameterIndex(D3DXHANDLE parameter) const;
    HRESULT setFloats(const char* name, D3DXHANDLE parameter, const float* data, std::size_t count,
                      bool anyNumeric, int wantedType, const std::string& text);

    RenderDevice* device_;  // the creator; holds a reference
    std::shared_ptr<const engine::effect::EffectDescription> description_;
    std::vector<std::vector<float>> values_;
    std::vector<Texture*> textures_;
    int technique_ = 0;
    int activePass_ = -1;
    bool begun_ = false;
    std::map<D3DRENDERSTATETYPE, DWORD> savedStates_;
    std::atomic<bool> usable_{true};
    std::atomic<ULONG> references_{1};
};

// What the recording device creates: an effect that keeps every call.
class ENGINE_API RecordingEffect final : public Effect {
public:
    std::vector<RecordedCall> Calls() const;
    std::vector<RecordedCall> CallsNamed(const std::string& name) const;

private:
    friend class RecordingDevice;
    using Effect::Effect;
    ~RecordingEffect() override = default;
    void onCall(const char* name, const std::string& arguments) override;

    mutable std::mutex mutex_;
    std::vector<RecordedCall> calls_;
};
