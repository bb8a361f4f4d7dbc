#pragma once
// The recording device and its factory, for tests without GL: every call is
// kept by name with its arguments as text, and the state record answers as a
// real device's would. Tests set the capabilities, make creation fail, make
// Present report loss and script TestCooperativeLevel.
#include <engine/device_factory.h>
#include <engine/render_device.h>

#include <deque>
#include <mutex>
#include <string>
#include <vector>

struct RecordedCall {
    std::string name;
    std::string arguments;
};

class ENGINE_API RecordingDevice final : public RenderDevice {
public:
    static RecordingDevice* Create(const D3DCAPS9& caps, const D3DPRESENT_PARAMETERS& parameters);

    std::vector<RecordedCall> Calls() const;
    std::vector<RecordedCall> CallsNamed(const std::string& name) const;
    void ClearCalls();

    // Results of the next Present calls, in order; S_OK once used up.
    void ScriptPresent(std::vector<HRESULT> results);
    // Results of the next TestCooperativeLevel calls, in order; S_OK once used up.
    void ScriptCooperativeLevel(std::vector<HRESULT> results);
    // Result of the next Reset calls.
    void SetResetResult(HRESULT result);

private:
    using RenderDevice::RenderDevice;
    ~RecordingDevice() override = default;

    void onCall(const char* name, const std::string& arguments) override;
    HRESULT doTestCooperativeLevel() override;
    HRESULT doReset(const D3DPRESENT_PARAMETERS&) override;
    HRESULT doClear(DWORD, const D3DRECT*, DWORD, D3DCOLOR, float, DWORD) override { return S_OK; }
    HRESULT doDraw(const DrawRequest&) override { return S_OK; }
    HRESULT doPresent() override;
    Effect* newEffect(std::shared_ptr<const engine::effect::EffectDescription> description) override;

    mutable std::mutex mutex_;
    std::vector<RecordedCall> calls_;
    std::deque<HRESULT> presentResults_;
    std::deque<HRESULT> cooperativeResults_;
    HRESULT resetResult_ = S_OK;
};

class ENGINE_API RecordingDeviceFactory final : public DeviceFactory {
public:
    RecordingDeviceFactory();
    ~RecordingDeviceFactory() override;

    // What the next devices report; by default an adapter like the GL one.
    DeviceCapabilities capabilities;
    // Non-S_OK makes CreateDevice fail with it.
    HRESULT createResult = S_OK;

    const DeviceCapabilities& Capabilities() override { return capabilities; }
    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND window, DWORD behaviour,
                         D3DPRESENT_PARAMETERS* parameters, RenderDevice** out) override;

    // The devices created so far (the factory holds a reference to each).
    const std::vector<RecordingDevice*>& Devices() const { return devices_; }
    // The arguments of each CreateDevice call as text.
    const std::vector<std::string>& CreateCalls() const { return createCalls_; }

private:
    std::vector<RecordingDevice*> devices_;
    std::vector<std::string> createCalls_;
};
