#pragma once
// RenderDevice: the engine's drawing device, wherever the scene code passes a
// device. It keeps the fixed-function state as a CPU record (render_state.h),
// creates the resources (render_resources.h) and hands draws, clears and
// frames to its backend: the OpenGL device (gl_device.h) or the recording
// device of the tests (recording_device.h).
//
// Threads: state setters, resource creation and Reset only change CPU-side
// data, so any thread may call them under the engine mutex (or before the
// redraw thread runs). BeginScene, Clear, the draws and Present belong to the
// render thread; a backend refuses them elsewhere.
//
// Reference counted: the creator holds one reference, the last Release
// deletes the device and the references it holds to bound resources.
#include <engine/engine_api.h>
#include <engine/render_resources.h>
#include <engine/render_state.h>
#include <engine/vertex_layout.h>
#include <engine/render_types.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

class Effect;
class Mesh;
namespace engine::effect {
struct EffectDescription;
}

// One draw as a backend receives it. The vertices come from stream 0 of the
// state (with the index buffer when indexed) or from a mesh subset.
struct DrawRequest {
    D3DPRIMITIVETYPE type = D3DPT_TRIANGLELIST;
    UINT primitiveCount = 0;
    bool indexed = false;
    INT baseVertex = 0;     // added to every index
    UINT startVertex = 0;   // first vertex of a non-indexed draw
    UINT startIndex = 0;    // first index of an indexed draw
    UINT minIndex = 0;
    UINT vertexCount = 0;   // vertices an indexed draw may reach from minIndex
    const Mesh* mesh = nullptr;
    DWORD subset = 0;       // attribute id drawn from the mesh
};

class ENGINE_API RenderDevice {
public:
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    ULONG AddRef();
    ULONG Release();

    // Frame. TestCooperativeLevel: S_OK, D3DERR_DEVICELOST (cannot be reset
    // yet) or D3DERR_DEVICENOTRESET (Reset will bring it back).
    HRESULT TestCooperativeLevel();
    // New back-buffer size and multisampling; every resource survives.
    HRESULT Reset(D3DPRESENT_PARAMETERS* parameters);
    HRESULT BeginScene();
    HRESULT EndScene();
    // Clears the viewport (or the given rectangles inside it).
    HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour, float z, DWORD stencil);
    // Shows the frame; D3DERR_DEVICELOST when the device was lost. The
    // arguments are kept for the callers' sake and must be null.
    HRESULT Present(const RECT* source, const RECT* destination, HWND overrideWindow, const void* dirtyRegion);
    // After Present and outside the engine mutex: shows the frame on the
    // window and returns how long the caller should sleep before its next
    // frame when the swap did not wait for the display (zero otherwise).
    std::chrono::nanoseconds SwapBuffers();

    HRESULT GetDeviceCaps(D3DCAPS9* caps) const;
    const D3DPRESENT_PARAMETERS& PresentParameters() const { return parameters_; }

    // State.
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE which, const D3DXMATRIX* matrix);
    HRESULT GetTransform(D3DTRANSFORMSTATETYPE which, D3DXMATRIX* matrix) const;
    HRESULT SetViewport(const D3DVIEWPORT9* viewport);
    HRESULT GetViewport(D3DVIEWPORT9* viewport) const;
    HRESULT SetMaterial(const D3DMATERIAL9* material);
    HRESULT GetMaterial(D3DMATERIAL9* material) const;
    HRESULT SetLight(DWORD index, const D3DLIGHT9* light);
    HRESULT GetLight(DWORD index, D3DLIGHT9* light) const;
    HRESULT LightEnable(DWORD index, BOOL enable);
    HRESULT GetLightEnable(DWORD index, BOOL* enable) const;
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value);
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) const;
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value);
    HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) const;
    HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value);
    HRESULT GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD* value) const;
    HRESULT SetTexture(DWORD stage, Texture* texture);
    // Adds a reference to the texture handed out.
    HRESULT GetTexture(DWORD stage, Texture** texture) const;
    // A format a vertex layout can hold (vertex_layout.h); replaces the declaration.
    HRESULT SetFVF(DWORD fvf);
    HRESULT GetFVF(DWORD* fvf) const;
    HRESULT SetVertexDeclaration(VertexDeclaration* declaration);
    HRESULT SetStreamSource(UINT stream, VertexBuffer* buffer, UINT offsetBytes, UINT stride);
    HRESULT SetIndices(IndexBuffer* buffer);
    const DeviceState& State() const { return state_; }

    // Resources; each out receives one reference.
    HRESULT CreateVertexBuffer(UINT lengthBytes, DWORD usage, DWORD fvf, D3DPOOL pool, VertexBuffer** out);
    HRESULT CreateIndexBuffer(UINT lengthBytes, DWORD usage, D3DFORMAT format, D3DPOOL pool, IndexBuffer** out);
    // A8R8G8B8 or X8R8G8B8; levels 0 asks for a full chain.
    HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                          Texture** out);
    // elements end with D3DDECL_END().
    HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements, VertexDeclaration** out);

    // An effect from an effect file (effect.h); out receives one reference.
    // D3DERR_NOTFOUND for a file that cannot be read, D3DERR_INVALIDCALL for
    // one that breaks the format; error then receives the reason ("line N: ...").
    HRESULT CreateEffectFromFile(const wchar_t* path, Effect** out, std::string* error = nullptr);
    // The effect whose pass is begun, else null: its shaders replace the fixed-function ones.
    Effect* ActiveEffect() const { return activeEffect_; }

    // Draws.
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount);
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, INT baseVertex, UINT minIndex, UINT vertexCount,
                                 UINT startIndex, UINT primitiveCount);
    // The faces of mesh whose attribute id is subset, with the current state
    // and the mesh's own vertex layout.
    HRESULT DrawMeshSubset(const Mesh* mesh, DWORD subset);

protected:
    RenderDevice(const D3DCAPS9& caps, const D3DPRESENT_PARAMETERS& parameters);
    virtual ~RenderDevice();

    // Every public call, by name with its arguments as text, for the recording device.
    virtual void onCall(const char* /*name*/, const std::string& /*arguments*/) {}
    // False refuses the render-thread calls (with a debug assertion).
    virtual bool onRenderThread() const { return true; }
    virtual HRESULT doTestCooperativeLevel() { return S_OK; }
    virtual HRESULT doReset(const D3DPRESENT_PARAMETERS&) { return S_OK; }
    virtual HRESULT doBeginScene() { return S_OK; }
    virtual HRESULT doClear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour, float z,
                            DWORD stencil) = 0;
    virtual HRESULT doDraw(const DrawRequest& request) = 0;
    virtual HRESULT doPresent() = 0;
    virtual std::chrono::nanoseconds doSwapBuffers() { return std::chrono::nanoseconds{0}; }

    // A new effect of this backend on the checked description.
    virtual Effect* newEffect(std::shared_ptr<const engine::effect::EffectDescription> description);

    // Released resources, for the backend to free its copies of.
    const std::shared_ptr<engine::device::ReleaseQueue>& releaseQueue() const { return releaseQueue_; }
    D3DCAPS9 caps_;

private:
    friend class Effect;
    void setActiveEffect(Effect* effect) { activeEffect_ = effect; }
    bool renderThreadCall() const;
    HRESULT draw(const char* name, const std::string& arguments, const DrawRequest& request);

    D3DPRESENT_PARAMETERS parameters_;
    DeviceState state_;
    bool inScene_ = false;
    Effect* activeEffect_ = nullptr;  // not held: set only between BeginPass and EndPass
    std::shared_ptr<engine::device::ReleaseQueue> releaseQueue_;
    std::atomic<ULONG> references_{1};
};

// Number of vertices (for a non-indexed draw) or indices that primitiveCount
// primitives of type use; 0 for an unknown type.
ENGINE_API UINT VerticesForPrimitives(D3DPRIMITIVETYPE type, UINT primitiveCount);
