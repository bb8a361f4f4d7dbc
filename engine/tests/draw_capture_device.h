/*
 * Copies what a draw depends on out of the device state while the draw call runs, so a test can
 * look at it after buffers, textures or transforms have changed. A test makes the device through
 * DrawCaptureDeviceRef, issues its calls, then reads draws and calls. Clearing and presenting
 * report success and do nothing else.
 */
#pragma once
// A device for tests that keeps every draw together with the state it was
// drawn with: the primitive, the world transform, the vertex format, a copy
// of stream 0's bytes (and the buffer's version) and the bound texture's
// texels. Call names are counted as well.
#include <engine/recording_device.h>
#include <engine/render_device.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace engine_test {

struct CapturedDraw {
    D3DPRIMITIVETYPE type = D3DPT_TRIANGLELIST;
    UINT primitiveCount = 0;
    D3DXMATRIX world;
    DWORD fvf = 0;
    UINT stride = 0;
    // This pointer and the texture pointer hold no reference. Use them to compare identity, and
    // read contents from the copied vectors.
    const VertexBuffer* stream = nullptr;
    std::uint64_t streamVersion = 0;
    std::vector<unsigned char> vertices;  // from the stream offset to the buffer's end
    const Texture* texture = nullptr;
    UINT textureWidth = 0, textureHeight = 0;
    std::vector<std::uint32_t> texels;

    // Reinterprets the captured bytes as count vertices, so Vertex must be trivially copyable and
    // match the stride. With 30 bytes captured and two 16-byte vertices asked for, 30 bytes are
    // copied and the last 2 keep their initial value.
    template <typename Vertex>
    std::vector<Vertex> as(std::size_t count) const {
        std::vector<Vertex> out(count);
        std::memcpy(out.data(), vertices.data(), std::min(vertices.size(), count * sizeof(Vertex)));
        return out;
    }
};

class DrawCaptureDevice final : public RenderDevice {
public:
    static DrawCaptureDevice* Create(UINT width, UINT height) {
        D3DPRESENT_PARAMETERS parameters;
        parameters.BackBufferWidth = width;
        parameters.BackBufferHeight = height;
        RecordingDeviceFactory factory;
        auto* device = new DrawCaptureDevice(factory.capabilities.caps, parameters);
        D3DVIEWPORT9 viewport{0, 0, width, height, 0.0f, 1.0f};
        device->SetViewport(&viewport);
        return device;
    }

    std::vector<CapturedDraw> draws;
    std::map<std::string, int> calls;

    void clear() {
        draws.clear();
        calls.clear();
    }

private:
    using RenderDevice::RenderDevice;
    // Private, so a test cannot delete the device directly or place it on the stack; its life ends
    // through Release.
    ~DrawCaptureDevice() override = default;

    void onCall(const char* name, const std::string&) override { ++calls[name]; }
    HRESULT doClear(DWORD, const D3DRECT*, DWORD, D3DCOLOR, float, DWORD) override { return S_OK; }
    HRESULT doPresent() override { return S_OK; }
    HRESULT doDraw(const DrawRequest& request) override {
        const DeviceState& state = State();
        CapturedDraw draw;
        draw.type = request.type;
        draw.primitiveCount = request.primitiveCount;
        draw.world = state.world;
        draw.fvf = state.fvf;
        draw.stride = state.streamStride;
        draw.stream = state.stream;
        if (state.stream) {
            draw.streamVersion = state.stream->Version();
            const unsigned char* data = state.stream->Data();
            // An offset at or beyond the end leaves vertices empty instead of giving assign a
            // reversed range. With 64 bytes and offset 16, 48 are kept.
            if (state.streamOffset < state.stream->SizeInBytes())
                draw.vertices.assign(data + state.streamOffset, data + state.stream->SizeInBytes());
        }
        if (const Texture* texture = state.textures[0]) {
            draw.texture = texture;
            draw.textureWidth = texture->Width();
            draw.textureHeight = texture->Height();
            // The cast makes the multiplication run in size_t rather than UINT; a 2 x 3 texture
            // gives 6 texels.
            draw.texels.assign(texture->Texels(), texture->Texels() + std::size_t(texture->Width()) * texture->Height());
        }
        draws.push_back(std::move(draw));
        return S_OK;
    }
};

// Owned by one test, released at its end.
struct DrawCaptureDeviceRef {
    DrawCaptureDevice* device;
    DrawCaptureDeviceRef(UINT width, UINT height) : device(DrawCaptureDevice::Create(width, height)) {}
    ~DrawCaptureDeviceRef() { device->Release(); }
    // A copy would release the same device a second time.
    DrawCaptureDeviceRef(const DrawCaptureDeviceRef&) = delete;
    DrawCaptureDeviceRef& operator=(const DrawCaptureDeviceRef&) = delete;
    DrawCaptureDevice* operator->() const { return device; }
};

}  // namespace engine_test
