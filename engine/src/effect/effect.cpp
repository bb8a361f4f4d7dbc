/*
 * Holds an effect's parameter values and runs its techniques on the device, in the order Begin,
 * BeginPass, EndPass, End. The parsed description is shared and read-only; values_ and textures_
 * run parallel to its parameter list, so one index from parameterIndex serves all three. Begin
 * saves the render states that the technique's passes change, BeginPass sets them and makes this
 * effect the device's active one, EndPass clears that, and End puts the saved states back. Setters
 * and pass calls report through onCall, which RecordingEffect turns into a list guarded by a
 * mutex.
 */
#include <engine/effect.h>

#include <engine/render_device.h>
#include <engine/render_resources.h>

#include "device/call_text.h"
#include "effect/effect_file.h"

#include <cstring>

using engine::device::callText;
using engine::effect::EffectDescription;
using engine::effect::ParameterType;

// Each parameter gets a zeroed values_ entry sized by FloatCount, 16 floats for a matrix and none
// for a texture, and a null textures_ entry. Neither list skips a parameter, so that the indices
// agree.
Effect::Effect(RenderDevice* device, std::shared_ptr<const EffectDescription> description)
    : device_(device), description_(std::move(description)) {
    if (device_) device_->AddRef();
    for (const auto& parameter : description_->parameters)
        values_.emplace_back(engine::effect::FloatCount(parameter.type), 0.0f);
    textures_.assign(description_->parameters.size(), nullptr);
}

// The device reference goes last, so the device outlives the release of the textures.
Effect::~Effect() {
    for (Texture* texture : textures_)
        if (texture) texture->Release();
    if (device_) device_->Release();
}

ULONG Effect::AddRef() { return ++references_; }

ULONG Effect::Release() {
    // Kept in a local because references_ is gone once delete has run.
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
}

// A handle is the text of the name inside description_, so it stays valid as long as the
// description lives and the caller must not free it.
D3DXHANDLE Effect::GetTechniqueByName(const char* name) const {
    if (!name) return nullptr;
    for (const auto& technique : description_->techniques)
        if (technique.name == name) return technique.name.c_str();
    return nullptr;
}

D3DXHANDLE Effect::GetParameterByName(D3DXHANDLE parent, const char* name) const {
    // Parameters are a flat list with no members, so a parent finds nothing.
    if (parent || !name) return nullptr;
    const int index = parameterIndex(name);
    return index < 0 ? nullptr : description_->parameters[static_cast<std::size_t>(index)].name.c_str();
}

// Compares the text, not the address, so a plain name works wherever a handle is expected. Gives
// -1 for null or an unknown name, which callers must test before they index.
int Effect::parameterIndex(D3DXHANDLE parameter) const {
    if (!parameter) return -1;
    const auto& parameters = description_->parameters;
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameter) return static_cast<int>(i);
    return -1;
}

HRESULT Effect::SetTechnique(D3DXHANDLE technique) {
    onCall("SetTechnique", technique ? technique : "null");
    // Refused between Begin and End, since savedStates_ and the pass numbers belong to the
    // technique that was current at Begin.
    if (!technique || begun_) return D3DERR_INVALIDCALL;
    const auto& techniques = description_->techniques;
    for (std::size_t i = 0; i < techniques.size(); ++i) {
        if (techniques[i].name == technique) {
            technique_ = static_cast<int>(i);
            return S_OK;
        }
    }
    return D3DERR_INVALIDCALL;
}

// Relies on the description having at least one technique, which the parser insists on.
D3DXHANDLE Effect::GetCurrentTechnique() const {
    return description_->techniques[static_cast<std::size_t>(technique_)].name.c_str();
}

// Common path of the numeric setters. The typed ones need an exact type match; SetValue passes
// anyNumeric and may write a matrix, vector or float, but not a texture. The call is reported
// before these checks, so refused ones are reported too.
HRESULT Effect::setFloats(const char* name, D3DXHANDLE parameter, const float* data, std::size_t count,
                          bool anyNumeric, int wantedType, const std::string& text) {
    onCall(name, std::string(parameter ? parameter : "null") + ", " + text);
    const int index = parameterIndex(parameter);
    if (index < 0 || !data) return D3DERR_INVALIDCALL;
    const auto type = description_->parameters[static_cast<std::size_t>(index)].type;
    if (type == ParameterType::Texture) return D3DERR_INVALIDCALL;
    if (!anyNumeric && static_cast<int>(type) != wantedType) return D3DERR_INVALIDCALL;
    auto& value = values_[static_cast<std::size_t>(index)];
    // SetValue may bring more floats than fit: 64 bytes are 16 floats, of which a vector takes the
    // first 4. With fewer, say 2, x and y change while z and w keep their values.
    if (count > value.size()) {
        if (!anyNumeric) return D3DERR_INVALIDCALL;
        count = value.size();
    }
    std::copy(data, data + count, value.begin());
    return S_OK;
}

HRESULT Effect::SetMatrix(D3DXHANDLE parameter, const D3DXMATRIX* matrix) {
    // Returns before anything is reported, because the report's text is made from the matrix
    // itself.
    if (!matrix) return D3DERR_INVALIDCALL;
    return setFloats("SetMatrix", parameter, &matrix->m[0][0], 16, false, static_cast<int>(ParameterType::Matrix),
                     callText(*matrix));
}

HRESULT Effect::SetVector(D3DXHANDLE parameter, const D3DXVECTOR4* vector) {
    if (!vector) return D3DERR_INVALIDCALL;
    const float data[4] = {vector->x, vector->y, vector->z, vector->w};
    return setFloats("SetVector", parameter, data, 4, false, static_cast<int>(ParameterType::Vector),
                     callText(data[0], data[1], data[2], data[3]));
}

HRESULT Effect::SetFloat(D3DXHANDLE parameter, float value) {
    return setFloats("SetFloat", parameter, &value, 1, false, static_cast<int>(ParameterType::Float),
                     callText(value));
}

HRESULT Effect::SetValue(D3DXHANDLE parameter, const void* data, UINT bytes) {
    // Only whole floats are taken, so 8 bytes pass and 6 are refused.
    if (!data || bytes % sizeof(float) != 0) return D3DERR_INVALIDCALL;
    std::vector<float> floats(bytes / sizeof(float));
    if (!floats.empty()) std::memcpy(floats.data(), data, bytes);
    std::string text;
    for (float f : floats) text += (text.empty() ? "" : ", ") + callText(f);
    return setFloats("SetValue", parameter, floats.data(), floats.size(), true, 0, text);
}

HRESULT Effect::SetTexture(D3DXHANDLE parameter, Texture* texture) {
    onCall("SetTexture", std::string(parameter ? parameter : "null") + ", " + callText(static_cast<const void*>(texture)));
    const int index = parameterIndex(parameter);
    if (index < 0 || description_->parameters[static_cast<std::size_t>(index)].type != ParameterType::Texture)
        return D3DERR_INVALIDCALL;
    Texture*& slot = textures_[static_cast<std::size_t>(index)];
    // The new reference comes first: if the slot already holds this texture, releasing it first
    // could destroy it.
    if (texture) texture->AddRef();
    if (slot) slot->Release();
    slot = texture;
    return S_OK;
}

HRESULT Effect::GetMatrix(D3DXHANDLE parameter, D3DXMATRIX* matrix) const {
    const int index = parameterIndex(parameter);
    if (index < 0 || !matrix || description_->parameters[static_cast<std::size_t>(index)].type != ParameterType::Matrix)
        return D3DERR_INVALIDCALL;
    // The type check above guarantees 16 floats here, in the order SetMatrix stored them.
    std::memcpy(&matrix->m[0][0], values_[static_cast<std::size_t>(index)].data(), 16 * sizeof(float));
    return S_OK;
}

HRESULT Effect::GetVector(D3DXHANDLE parameter, D3DXVECTOR4* vector) const {
    const int index = parameterIndex(parameter);
    if (index < 0 || !vector || description_->parameters[static_cast<std::size_t>(index)].type != ParameterType::Vector)
        return D3DERR_INVALIDCALL;
    const auto& v = values_[static_cast<std::size_t>(index)];
    *vector = D3DXVECTOR4{v[0], v[1], v[2], v[3]};
    return S_OK;
}

HRESULT Effect::GetFloat(D3DXHANDLE parameter, float* value) const {
    const int index = parameterIndex(parameter);
    if (index < 0 || !value || description_->parameters[static_cast<std::size_t>(index)].type != ParameterType::Float)
        return D3DERR_INVALIDCALL;
    *value = values_[static_cast<std::size_t>(index)][0];
    return S_OK;
}

// No reference is added, so a caller that keeps the texture longer than the slot does must add its
// own. A numeric parameter gives null, as SetTexture never fills its slot.
Texture* Effect::GetTexture(D3DXHANDLE parameter) const {
    const int index = parameterIndex(parameter);
    return index < 0 ? nullptr : textures_[static_cast<std::size_t>(index)];
}

HRESULT Effect::Begin(UINT* passes, DWORD flags) {
    onCall("Begin", callText(flags));
    if (!usable_ || begun_) return E_FAIL;
    const auto& technique = description_->techniques[static_cast<std::size_t>(technique_)];
    // Keep what the passes change, so that End leaves the device as it was.
    savedStates_.clear();
    // Every pass is covered now, before BeginPass changes anything.
    for (const auto& pass : technique.passes) {
        for (const auto& [state, value] : pass.states) {
            (void)value;
            DWORD current = 0;
            // A state that several passes set is read once. If the read fails, nothing is saved
            // and End leaves that state alone.
            if (device_ && !savedStates_.count(state) && SUCCEEDED(device_->GetRenderState(state, &current)))
                savedStates_[state] = current;
        }
    }
    begun_ = true;
    if (passes) *passes = static_cast<UINT>(technique.passes.size());
    return S_OK;
}

// Passes cannot overlap, and each needs Begin first. EndPass restores no states, so those set by
// one pass still hold in the next unless it sets them itself.
HRESULT Effect::BeginPass(UINT pass) {
    onCall("BeginPass", callText(pass));
    const auto& technique = description_->techniques[static_cast<std::size_t>(technique_)];
    if (!usable_ || !begun_ || activePass_ >= 0 || pass >= technique.passes.size()) return D3DERR_INVALIDCALL;
    activePass_ = static_cast<int>(pass);
    if (device_) {
        for (const auto& [state, value] : technique.passes[pass].states) device_->SetRenderState(state, value);
        device_->setActiveEffect(this);
    }
    return S_OK;
}

HRESULT Effect::CommitChanges() {
    onCall("CommitChanges", {});
    // Nothing is copied, as the setters write straight into values_ and textures_; the result only
    // tells whether a pass is active.
    return activePass_ >= 0 && usable_ ? S_OK : D3DERR_INVALIDCALL;
}

HRESULT Effect::EndPass() {
    onCall("EndPass", {});
    if (activePass_ < 0) return D3DERR_INVALIDCALL;
    activePass_ = -1;
    if (device_) device_->setActiveEffect(nullptr);
    return S_OK;
}

HRESULT Effect::End() {
    onCall("End", {});
    if (!begun_) return D3DERR_INVALIDCALL;
    // Closes a pass left open, so that the device does not keep this effect active. A recording
    // then shows EndPass after End.
    if (activePass_ >= 0) EndPass();
    begun_ = false;
    if (device_)
        for (const auto& [state, value] : savedStates_) device_->SetRenderState(state, value);
    savedStates_.clear();
    return S_OK;
}

// Parameter values, textures and the technique are kept as they are.
HRESULT Effect::OnLostDevice() {
    onCall("OnLostDevice", {});
    return S_OK;
}

HRESULT Effect::OnResetDevice() {
    onCall("OnResetDevice", {});
    return S_OK;
}

// Returns a copy made under the lock, so the caller can read it while other threads add calls.
std::vector<RecordedCall> RecordingEffect::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<RecordedCall> RecordingEffect::CallsNamed(const std::string& name) const {
    std::lock_guard lock(mutex_);
    std::vector<RecordedCall> out;
    for (const auto& call : calls_)
        if (call.name == name) out.push_back(call);
    return out;
}

void RecordingEffect::onCall(const char* name, const std::string& arguments) {
    std::lock_guard lock(mutex_);
    calls_.push_back({name, arguments});
}
