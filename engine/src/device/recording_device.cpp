/*
 * Logs device calls and answers them with prepared results instead of drawing. The base class
 * hands a call's name and argument text to onCall and, if it accepts the call, asks a do method
 * for the outcome. One mutex guards the log and the prepared results, so another thread may read
 * or script them while calls arrive. The factory creates such devices and keeps a reference to
 * each.
 */
#include <engine/recording_device.h>

#include "device/call_text.h"
#include "device/device_caps.h"

using engine::device::callText;

namespace {

// The caller must already hold the mutex. Results are used up in order, and S_OK follows once the
// queue is empty: a script of one D3DERR_DEVICELOST fails one call and lets later ones succeed.
HRESULT next(std::deque<HRESULT>& results) {
    if (results.empty()) return S_OK;
    const HRESULT result = results.front();
    results.pop_front();
    return result;
}

}  // namespace

RecordingDevice* RecordingDevice::Create(const D3DCAPS9& caps, const D3DPRESENT_PARAMETERS& parameters) {
    return new RecordingDevice(caps, parameters);
}

void RecordingDevice::onCall(const char* name, const std::string& arguments) {
    std::lock_guard lock(mutex_);
    calls_.push_back({name, arguments});
}

// Returns a copy made under the lock, so the caller can walk it while further calls are logged.
std::vector<RecordedCall> RecordingDevice::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<RecordedCall> RecordingDevice::CallsNamed(const std::string& name) const {
    std::lock_guard lock(mutex_);
    std::vector<RecordedCall> out;
    for (const auto& call : calls_)
        if (call.name == name) out.push_back(call);
    return out;
}

void RecordingDevice::ClearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

// Replaces what is left of an earlier script instead of adding to it.
void RecordingDevice::ScriptPresent(std::vector<HRESULT> results) {
    std::lock_guard lock(mutex_);
    presentResults_.assign(results.begin(), results.end());
}

void RecordingDevice::ScriptCooperativeLevel(std::vector<HRESULT> results) {
    std::lock_guard lock(mutex_);
    cooperativeResults_.assign(results.begin(), results.end());
}

// Unlike the scripted results, this one is not used up: Reset keeps returning it until it is set
// again.
void RecordingDevice::SetResetResult(HRESULT result) {
    std::lock_guard lock(mutex_);
    resetResult_ = result;
}

HRESULT RecordingDevice::doTestCooperativeLevel() {
    std::lock_guard lock(mutex_);
    return next(cooperativeResults_);
}

HRESULT RecordingDevice::doReset(const D3DPRESENT_PARAMETERS&) {
    std::lock_guard lock(mutex_);
    return resetResult_;
}

HRESULT RecordingDevice::doPresent() {
    std::lock_guard lock(mutex_);
    return next(presentResults_);
}

RecordingDeviceFactory::RecordingDeviceFactory() {
    capabilities.caps = engine::device::CommonDeviceCaps(8192);
    capabilities.adapterDescription = "recording adapter";
    capabilities.displayMode = {1920, 1080, 60, D3DFMT_X8R8G8B8};
    capabilities.depthFormats = {D3DFMT_D24S8, D3DFMT_D24X8, D3DFMT_D16};
    capabilities.maxSamples = 4;
}

RecordingDeviceFactory::~RecordingDeviceFactory() {
    // Gives back the references CreateDevice took for the factory.
    for (RecordingDevice* device : devices_) device->Release();
}

HRESULT RecordingDeviceFactory::CreateDevice(UINT adapter, D3DDEVTYPE type, HWND, DWORD behaviour,
                                             D3DPRESENT_PARAMETERS* parameters, RenderDevice** out) {
    if (!out || !parameters) return D3DERR_INVALIDCALL;
    *out = nullptr;
    // Logged before createResult is looked at, so a refused creation shows up too; a call with a
    // null pointer does not.
    createCalls_.push_back(callText(adapter, static_cast<unsigned>(type), engine::device::hexText(behaviour),
                                    parameters->BackBufferWidth, parameters->BackBufferHeight,
                                    static_cast<unsigned>(parameters->MultiSampleType),
                                    static_cast<unsigned>(parameters->AutoDepthStencilFormat)));
    if (FAILED(createResult)) return createResult;
    RecordingDevice* device = RecordingDevice::Create(capabilities.caps, *parameters);
    // This extra reference is the factory's own: the device and its log outlive the caller's
    // Release.
    device->AddRef();
    devices_.push_back(device);
    *out = device;
    return S_OK;
}
