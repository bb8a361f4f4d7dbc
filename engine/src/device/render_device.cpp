/*
 * Checks and caches Direct3D 9 style device calls and passes the actual work to a backend through
 * do methods. Setters store into state_, and a draw is validated against that state before doDraw
 * sees it. Calls are reported through onCall, often ahead of the checks, so refused calls may be
 * reported as well. state_ holds counted references to the bound textures, buffers and
 * declaration, which change hands through rebind. Scene, clear, present, swap and draw calls must
 * come from the render thread.
 */
#include <engine/render_device.h>

#include <engine/mesh.h>
#include <engine/vertex_layout.h>

#include "device/call_text.h"
#include "device/release_queue.h"
#include "device/vertex_input.h"

#include <cassert>

using engine::device::callText;
using engine::device::hexText;

namespace {

// The new object is referenced before the old one is released. In the other order, binding again
// an object that only this slot keeps alive would destroy it. A null object just empties the slot,
// but then T must be spelled out, since it cannot be deduced from nullptr.
template <typename T>
void rebind(T*& slot, T* object) {
    if (object) object->AddRef();
    if (slot) slot->Release();
    slot = object;
}

// Levels of a full chain down to 1x1.
UINT fullChainLevels(UINT width, UINT height) {
    UINT levels = 1;
    // Each side halves, rounding down, and stops at 1 on its own. 256x64 reaches 4x1 after six
    // steps and 1x1 after eight, which makes 9 levels; 5x3 goes to 2x1 and 1x1, which makes 3.
    while (width > 1 || height > 1) {
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
        ++levels;
    }
    return levels;
}

}  // namespace

// Ten triangles need 30 vertices as a list but 12 as a strip or fan, where each one after the
// first adds a single vertex. An unknown type gives 0, which draw uses to refuse it.
UINT VerticesForPrimitives(D3DPRIMITIVETYPE type, UINT count) {
    switch (type) {
    case D3DPT_POINTLIST: return count;
    case D3DPT_LINELIST: return count * 2;
    case D3DPT_LINESTRIP: return count + 1;
    case D3DPT_TRIANGLELIST: return count * 3;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN: return count + 2;
    }
    return 0;
}

RenderDevice::RenderDevice(const D3DCAPS9& caps, const D3DPRESENT_PARAMETERS& parameters)
    : caps_(caps),
      parameters_(parameters),
      state_(DeviceState::defaults()),
      releaseQueue_(std::make_shared<engine::device::ReleaseQueue>()) {
    // The default state cannot know the back buffer's size, so the full-target viewport is filled
    // in here.
    state_.viewport = {0, 0, parameters.BackBufferWidth, parameters.BackBufferHeight, 0.0f, 1.0f};
}

// Drops the references that state_ still holds; the pointers are raw, so nothing else would
// release them.
RenderDevice::~RenderDevice() {
    for (auto& texture : state_.textures) rebind<Texture>(texture, nullptr);
    rebind<VertexBuffer>(state_.stream, nullptr);
    rebind<IndexBuffer>(state_.indices, nullptr);
    rebind<VertexDeclaration>(state_.declaration, nullptr);
}

// Relaxed order is enough, because a caller adding a reference already holds one or was handed the
// object by someone who does.
ULONG RenderDevice::AddRef() { return references_.fetch_add(1, std::memory_order_relaxed) + 1; }

// The release and acquire order makes writes done by other threads before their own Release
// visible to the thread that deletes. The count is returned from a local, as no member may be read
// after the delete.
ULONG RenderDevice::Release() {
    const ULONG left = references_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0) delete this;
    return left;
}

// A call from the wrong thread stops at the assert in debug builds. With asserts compiled out it
// returns false, and the callers refuse the call.
bool RenderDevice::renderThreadCall() const {
    const bool ok = onRenderThread();
    assert(ok && "render-thread call made on another thread");
    return ok;
}

HRESULT RenderDevice::TestCooperativeLevel() {
    onCall("TestCooperativeLevel", {});
    return doTestCooperativeLevel();
}

HRESULT RenderDevice::Reset(D3DPRESENT_PARAMETERS* parameters) {
    if (!parameters) return D3DERR_INVALIDCALL;
    onCall("Reset", callText(parameters->BackBufferWidth, parameters->BackBufferHeight,
                             static_cast<unsigned>(parameters->MultiSampleType)));
    // The backend goes first: if it fails, the parameters, state and bindings stay as they were
    // and Reset can be tried again.
    const HRESULT result = doReset(*parameters);
    if (FAILED(result)) return result;
    parameters_ = *parameters;
    // A reset device starts from the default state with a full-target viewport.
    for (auto& texture : state_.textures) rebind<Texture>(texture, nullptr);
    rebind<VertexBuffer>(state_.stream, nullptr);
    rebind<IndexBuffer>(state_.indices, nullptr);
    rebind<VertexDeclaration>(state_.declaration, nullptr);
    // The bindings must be released before this assignment, which overwrites the raw pointers
    // without dropping their references.
    state_ = DeviceState::defaults();
    state_.viewport = {0, 0, parameters->BackBufferWidth, parameters->BackBufferHeight, 0.0f, 1.0f};
    inScene_ = false;
    return S_OK;
}

// Scenes do not nest: a second BeginScene without an EndScene is refused.
HRESULT RenderDevice::BeginScene() {
    onCall("BeginScene", {});
    if (!renderThreadCall() || inScene_) return D3DERR_INVALIDCALL;
    const HRESULT result = doBeginScene();
    // Set on success only, so a failed begin can be retried and needs no EndScene.
    if (SUCCEEDED(result)) inScene_ = true;
    return result;
}

// Just clears the flag that BeginScene set; no backend method is involved.
HRESULT RenderDevice::EndScene() {
    onCall("EndScene", {});
    if (!renderThreadCall() || !inScene_) return D3DERR_INVALIDCALL;
    inScene_ = false;
    return S_OK;
}

HRESULT RenderDevice::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour, float z, DWORD stencil) {
    onCall("Clear", callText(count, flags, hexText(colour), z, stencil));
    if (!renderThreadCall()) return D3DERR_INVALIDCALL;
    // A count of 0 goes with null rects, but a positive count needs them. At least one of the
    // three clear flags must be set, and unknown flags beside it are passed on.
    if ((count > 0 && !rects) || !(flags & (D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)))
        return D3DERR_INVALIDCALL;
    return doClear(count, rects, flags, colour, z, stencil);
}

HRESULT RenderDevice::Present(const RECT* source, const RECT* destination, HWND overrideWindow,
                              const void* dirtyRegion) {
    onCall("Present", {});
    if (!renderThreadCall()) return D3DERR_INVALIDCALL;
    // Only whole-frame presents to the device's own window are accepted, so each argument must be
    // null.
    if (source || destination || overrideWindow || dirtyRegion) return D3DERR_INVALIDCALL;
    return doPresent();
}

// There is no error code to return here: a call from the wrong thread gives a zero duration, the
// same as a swap that took no time.
std::chrono::nanoseconds RenderDevice::SwapBuffers() {
    onCall("SwapBuffers", {});
    if (!renderThreadCall()) return std::chrono::nanoseconds{0};
    return doSwapBuffers();
}

HRESULT RenderDevice::GetDeviceCaps(D3DCAPS9* caps) const {
    if (!caps) return D3DERR_INVALIDCALL;
    *caps = caps_;
    return S_OK;
}

// Null is refused before onCall because the argument text reads the matrix. An unsupported
// transform is refused afterwards, so it is still reported, and changes nothing.
HRESULT RenderDevice::SetTransform(D3DTRANSFORMSTATETYPE which, const D3DXMATRIX* matrix) {
    if (!matrix) return D3DERR_INVALIDCALL;
    onCall("SetTransform", callText(static_cast<unsigned>(which), *matrix));
    switch (which) {
    case D3DTS_WORLD: state_.world = *matrix; return S_OK;
    case D3DTS_VIEW: state_.view = *matrix; return S_OK;
    case D3DTS_PROJECTION: state_.projection = *matrix; return S_OK;
    default: return D3DERR_INVALIDCALL;
    }
}

// Knows the same three transforms as SetTransform and leaves the output untouched for others. Like
// the other getters, it does not go through onCall.
HRESULT RenderDevice::GetTransform(D3DTRANSFORMSTATETYPE which, D3DXMATRIX* matrix) const {
    if (!matrix) return D3DERR_INVALIDCALL;
    switch (which) {
    case D3DTS_WORLD: *matrix = state_.world; return S_OK;
    case D3DTS_VIEW: *matrix = state_.view; return S_OK;
    case D3DTS_PROJECTION: *matrix = state_.projection; return S_OK;
    default: return D3DERR_INVALIDCALL;
    }
}

// Stored as given, without checking it against the target's size.
HRESULT RenderDevice::SetViewport(const D3DVIEWPORT9* viewport) {
    if (!viewport) return D3DERR_INVALIDCALL;
    onCall("SetViewport", callText(*viewport));
    state_.viewport = *viewport;
    return S_OK;
}

HRESULT RenderDevice::GetViewport(D3DVIEWPORT9* viewport) const {
    if (!viewport) return D3DERR_INVALIDCALL;
    *viewport = state_.viewport;
    return S_OK;
}

HRESULT RenderDevice::SetMaterial(const D3DMATERIAL9* material) {
    if (!material) return D3DERR_INVALIDCALL;
    onCall("SetMaterial", callText(*material));
    state_.material = *material;
    return S_OK;
}

HRESULT RenderDevice::GetMaterial(D3DMATERIAL9* material) const {
    if (!material) return D3DERR_INVALIDCALL;
    *material = state_.material;
    return S_OK;
}

// The index is checked first because it addresses fixed arrays. Setting a light does not switch it
// on; that takes LightEnable, in either order.
HRESULT RenderDevice::SetLight(DWORD index, const D3DLIGHT9* light) {
    if (!light || index >= kMaxActiveLights) return D3DERR_INVALIDCALL;
    onCall("SetLight", callText(index, *light));
    state_.lights[index] = *light;
    state_.lightSet[index] = true;
    return S_OK;
}

// A light counts as existing once SetLight or LightEnable has touched its slot; before that the
// query fails.
HRESULT RenderDevice::GetLight(DWORD index, D3DLIGHT9* light) const {
    if (!light || index >= kMaxActiveLights || !state_.lightSet[index]) return D3DERR_INVALIDCALL;
    *light = state_.lights[index];
    return S_OK;
}

HRESULT RenderDevice::LightEnable(DWORD index, BOOL enable) {
    onCall("LightEnable", callText(index, enable));
    if (index >= kMaxActiveLights) return D3DERR_INVALIDCALL;
    if (!state_.lightSet[index]) {
        // Enabling a light never set gives the default light: white, along +z.
        D3DLIGHT9 light;
        light.Type = D3DLIGHT_DIRECTIONAL;
        light.Diffuse = {1.0f, 1.0f, 1.0f, 0.0f};
        light.Direction = {0.0f, 0.0f, 1.0f};
        state_.lights[index] = light;
        state_.lightSet[index] = true;
    }
    // Reached for FALSE as well, so even disabling an unset light creates it, and GetLight then
    // succeeds for that index.
    state_.lightEnabled[index] = enable != 0;
    return S_OK;
}

HRESULT RenderDevice::GetLightEnable(DWORD index, BOOL* enable) const {
    if (!enable || index >= kMaxActiveLights || !state_.lightSet[index]) return D3DERR_INVALIDCALL;
    *enable = state_.lightEnabled[index] ? TRUE : FALSE;
    return S_OK;
}

// Only the index is checked, since it addresses the array. Values are kept as raw DWORDs, and
// float states such as the depth bias arrive as their bit pattern.
HRESULT RenderDevice::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
    onCall("SetRenderState", callText(static_cast<unsigned>(state), value));
    if (state >= kRenderStateCount) return D3DERR_INVALIDCALL;
    state_.renderStates[state] = value;
    return S_OK;
}

HRESULT RenderDevice::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) const {
    if (!value || state >= kRenderStateCount) return D3DERR_INVALIDCALL;
    *value = state_.renderStates[state];
    return S_OK;
}

// Both indices must be in range, as they address a two-dimensional array; the value itself is not
// checked.
HRESULT RenderDevice::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
    onCall("SetTextureStageState", callText(stage, static_cast<unsigned>(type), value));
    if (stage >= kTextureStageCount || type >= kTextureStageStateCount) return D3DERR_INVALIDCALL;
    state_.stageStates[stage][type] = value;
    return S_OK;
}

HRESULT RenderDevice::GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) const {
    if (!value || stage >= kTextureStageCount || type >= kTextureStageStateCount) return D3DERR_INVALIDCALL;
    *value = state_.stageStates[stage][type];
    return S_OK;
}

// Samplers share the limit of the texture stages, so sampler n goes with the texture at stage n.
HRESULT RenderDevice::SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) {
    onCall("SetSamplerState", callText(sampler, static_cast<unsigned>(type), value));
    if (sampler >= kTextureStageCount || type >= kSamplerStateCount) return D3DERR_INVALIDCALL;
    state_.samplerStates[sampler][type] = value;
    return S_OK;
}

HRESULT RenderDevice::GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD* value) const {
    if (!value || sampler >= kTextureStageCount || type >= kSamplerStateCount) return D3DERR_INVALIDCALL;
    *value = state_.samplerStates[sampler][type];
    return S_OK;
}

// The device holds its own reference while the texture is bound, so the caller may release theirs
// straight away. Null unbinds the stage.
HRESULT RenderDevice::SetTexture(DWORD stage, Texture* texture) {
    onCall("SetTexture", callText(stage, static_cast<const void*>(texture)));
    if (stage >= kTextureStageCount) return D3DERR_INVALIDCALL;
    rebind(state_.textures[stage], texture);
    return S_OK;
}

HRESULT RenderDevice::GetTexture(DWORD stage, Texture** texture) const {
    if (!texture || stage >= kTextureStageCount) return D3DERR_INVALIDCALL;
    *texture = state_.textures[stage];
    // The caller receives a reference of its own and must release it. An empty stage yields null
    // with S_OK.
    if (*texture) (*texture)->AddRef();
    return S_OK;
}

HRESULT RenderDevice::SetFVF(DWORD fvf) {
    onCall("SetFVF", callText(hexText(fvf)));
    // A code that gives no layout is refused before anything changes, so the earlier FVF or
    // declaration stays in force.
    if (!VertexLayout::fromFVF(fvf)) return D3DERR_INVALIDCALL;
    state_.fvf = fvf;
    // An FVF and a declaration exclude each other: setting one drops the other, so a single source
    // describes the vertices.
    rebind<VertexDeclaration>(state_.declaration, nullptr);
    return S_OK;
}

HRESULT RenderDevice::GetFVF(DWORD* fvf) const {
    if (!fvf) return D3DERR_INVALIDCALL;
    *fvf = state_.fvf;
    return S_OK;
}

HRESULT RenderDevice::SetVertexDeclaration(VertexDeclaration* declaration) {
    onCall("SetVertexDeclaration", callText(static_cast<const void*>(declaration)));
    rebind(state_.declaration, declaration);
    // Null removes the declaration without bringing back an FVF that an earlier declaration
    // cleared; SetFVF is then needed before a stream draw can rely on one.
    if (declaration) state_.fvf = 0;
    return S_OK;
}

// Stream 0 is the only one supported. A null buffer or a stride of 0 is accepted here and refused
// later by draw, when the stream is needed.
HRESULT RenderDevice::SetStreamSource(UINT stream, VertexBuffer* buffer, UINT offsetBytes, UINT stride) {
    onCall("SetStreamSource", callText(stream, static_cast<const void*>(buffer), offsetBytes, stride));
    if (stream != 0) return D3DERR_INVALIDCALL;
    rebind(state_.stream, buffer);
    state_.streamOffset = offsetBytes;
    state_.streamStride = stride;
    return S_OK;
}

HRESULT RenderDevice::SetIndices(IndexBuffer* buffer) {
    onCall("SetIndices", callText(static_cast<const void*>(buffer)));
    // Null unbinds; an indexed draw from the stream then fails until a buffer is set.
    rebind(state_.indices, buffer);
    return S_OK;
}

// The output is nulled before the size check, so a refused call does not leave an old pointer with
// the caller. The buffer shares the release queue, not the device.
HRESULT RenderDevice::CreateVertexBuffer(UINT lengthBytes, DWORD usage, DWORD fvf, D3DPOOL pool,
                                         VertexBuffer** out) {
    onCall("CreateVertexBuffer", callText(lengthBytes, hexText(usage), hexText(fvf), static_cast<unsigned>(pool)));
    if (!out) return D3DERR_INVALIDCALL;
    *out = nullptr;
    if (lengthBytes == 0) return D3DERR_INVALIDCALL;
    *out = new VertexBuffer(releaseQueue_, lengthBytes, usage, fvf, pool);
    return S_OK;
}

HRESULT RenderDevice::CreateIndexBuffer(UINT lengthBytes, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                        IndexBuffer** out) {
    onCall("CreateIndexBuffer",
           callText(lengthBytes, hexText(usage), static_cast<unsigned>(format), static_cast<unsigned>(pool)));
    if (!out) return D3DERR_INVALIDCALL;
    *out = nullptr;
    if (lengthBytes == 0 || (format != D3DFMT_INDEX16 && format != D3DFMT_INDEX32)) return D3DERR_INVALIDCALL;
    // 32-bit indices make sense only if the device can address vertices beyond 65535, so a cap of
    // 0xFFFF or less leaves 16-bit ones.
    if (format == D3DFMT_INDEX32 && caps_.MaxVertexIndex <= 0xFFFF) return D3DERR_INVALIDCALL;
    *out = new IndexBuffer(releaseQueue_, lengthBytes, usage, format, pool);
    return S_OK;
}

HRESULT RenderDevice::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                                    D3DPOOL pool, Texture** out) {
    onCall("CreateTexture", callText(width, height, levels, hexText(usage), static_cast<unsigned>(format),
                                     static_cast<unsigned>(pool)));
    if (!out) return D3DERR_INVALIDCALL;
    *out = nullptr;
    // Sides are held to the caps separately and need not be powers of two.
    if (width == 0 || height == 0 || width > caps_.MaxTextureWidth || height > caps_.MaxTextureHeight)
        return D3DERR_INVALIDCALL;
    if (format != D3DFMT_A8R8G8B8 && format != D3DFMT_X8R8G8B8) return D3DERR_INVALIDCALL;
    // Asking for 0 levels or too many gives the full chain, not an error: for 256x64, both 0 and
    // 20 become 9, while 3 stays 3.
    const UINT full = fullChainLevels(width, height);
    *out = new Texture(releaseQueue_, width, height, levels == 0 || levels > full ? full : levels, usage, format,
                       pool);
    return S_OK;
}

HRESULT RenderDevice::CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements, VertexDeclaration** out) {
    onCall("CreateVertexDeclaration", {});
    if (!out || !elements) return D3DERR_INVALIDCALL;
    *out = nullptr;
    std::vector<D3DVERTEXELEMENT9> list;
    // The array carries no length and ends at the element whose Stream is 0xFF, which is not
    // copied. Elements of other streams or unsupported types refuse the whole declaration.
    for (const D3DVERTEXELEMENT9* e = elements; e->Stream != 0xFF; ++e) {
        if (e->Stream != 0 || !engine::device::isSupportedElementType(e->Type)) return D3DERR_INVALIDCALL;
        list.push_back(*e);
        // Bounds the walk if the end marker is missing: the 65th element fails the call.
        if (list.size() > 64) return D3DERR_INVALIDCALL;
    }
    *out = new VertexDeclaration(releaseQueue_, std::move(list));
    return S_OK;
}

// Common path of the draw calls: it reports the call, checks thread, counts and bindings, and
// hands over to the backend. Nothing is drawn if a check fails.
HRESULT RenderDevice::draw(const char* name, const std::string& arguments, const DrawRequest& request) {
    onCall(name, arguments);
    if (!renderThreadCall()) return D3DERR_INVALIDCALL;
    // For a mesh the count is that of its faces, so a mesh without faces is refused here too.
    if (request.primitiveCount == 0 || request.primitiveCount > caps_.MaxPrimitiveCount) return D3DERR_INVALIDCALL;
    if (VerticesForPrimitives(request.type, request.primitiveCount) == 0) return D3DERR_INVALIDCALL;
    // A mesh brings its own vertices and indices, so the stream, layout and index bindings matter
    // only to the other draws.
    if (!request.mesh) {
        const auto input = engine::device::currentVertexInput(state_);
        if (!state_.stream || !input || state_.streamStride == 0) return D3DERR_INVALIDCALL;
        if (request.indexed && !state_.indices) return D3DERR_INVALIDCALL;
    }
    return doDraw(request);
}

// The fields not set here keep the defaults of DrawRequest.
HRESULT RenderDevice::DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) {
    DrawRequest request;
    request.type = type;
    request.startVertex = startVertex;
    request.primitiveCount = primitiveCount;
    return draw("DrawPrimitive", callText(static_cast<unsigned>(type), startVertex, primitiveCount), request);
}

HRESULT RenderDevice::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, INT baseVertex, UINT minIndex, UINT vertexCount,
                                           UINT startIndex, UINT primitiveCount) {
    DrawRequest request;
    request.type = type;
    // Makes draw insist on a bound index buffer. The index and vertex ranges themselves go to the
    // backend unchecked.
    request.indexed = true;
    request.baseVertex = baseVertex;
    request.minIndex = minIndex;
    request.vertexCount = vertexCount;
    request.startIndex = startIndex;
    request.primitiveCount = primitiveCount;
    return draw("DrawIndexedPrimitive",
                callText(static_cast<unsigned>(type), baseVertex, minIndex, vertexCount, startIndex, primitiveCount),
                request);
}

// Null is handled before draw is reached, because filling the request reads the mesh. The call is
// reported by hand there, so it shows up like other refused draws.
HRESULT RenderDevice::DrawMeshSubset(const Mesh* mesh, DWORD subset) {
    if (!mesh) {
        onCall("DrawMeshSubset", callText(static_cast<const void*>(mesh), subset));
        return D3DERR_INVALIDCALL;
    }
    DrawRequest request;
    request.type = D3DPT_TRIANGLELIST;
    request.indexed = true;
    // A borrowed pointer: no reference is taken here, so the mesh must stay alive for the length
    // of the call.
    request.mesh = mesh;
    request.subset = subset;
    request.vertexCount = mesh->GetNumVertices();
    // Faces of one subset may be scattered: the backend draws them all.
    request.primitiveCount = mesh->GetNumFaces();
    return draw("DrawMeshSubset", callText(static_cast<const void*>(mesh), subset), request);
}
