/*
 * Runs the device's drawing on an OpenGL context that belongs to one render thread. A
 * RenderThreadScope on that thread creates the context and later destroys it; in between, begin,
 * clear and draw each go through prepareTarget, which takes over pending size changes and binds
 * the offscreen target. Present copies that target to the window and the swap is a separate step.
 * Reset may come from another thread, so it only leaves values behind for prepareTarget. Once the
 * lost flag is set, drawing is refused until a Reset clears it.
 */
#include <engine/gl_device.h>

#include <engine/effect.h>
#include <engine/mesh.h>

#include "device/gl_frame_target.h"
#include "device/gl_functions.h"
#include "device/gl_objects.h"
#include "device/gl_programs.h"
#include "device/gl_render_state.h"
#include "device/release_queue.h"
#include "device/render_surface_registry.h"
#include "device/shader_generator.h"
#include "device/vertex_input.h"
#include "effect/gl_effect_programs.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLVersionFunctionsFactory>
#include <QScreen>
#include <QSurface>

#include <algorithm>
#include <mutex>
#include <thread>

using namespace engine::device;

// The context, the function table and the object caches are for the render thread. Other threads
// may touch only the atomics and, under sizeMutex, the pending size fields.
struct GlDevice::Impl {
    std::shared_ptr<RenderSurface> surface;
    std::unique_ptr<QOpenGLContext> context;
    GlFunctions* gl = nullptr;
    std::atomic<std::thread::id> renderThread{};
    std::atomic<bool> lost{false};
    std::atomic<bool> uncapped{false};

    // Written by Reset on any thread, taken by the render thread before its next frame.
    std::mutex sizeMutex;
    unsigned width = 0, height = 0, samples = 0;
    bool recreateContext = false;

    GlFrameTarget target;
    GlObjects objects;
    GlPrograms programs;
    engine::effect::GlEffectPrograms effectPrograms;
    GLuint vertexArray = 0;
    // Goes up by one for each scene begun; the object cache receives it with releases and mesh
    // draws.
    std::uint64_t frame = 0;
    std::string renderer;
    // The default value means that no swap has happened yet.
    std::chrono::steady_clock::time_point lastSwap{};
    double refreshHz = 60.0;  // when the screen does not say

    bool createContext();
    // contextAlive says whether GL names can still be deleted or are merely to be forgotten.
    void destroyContext(bool contextAlive);
    bool prepareTarget();
};

namespace {

// The none and non-maskable types both give 0, a plain single-sampled target; the others carry
// their count as their value, so the 4-sample type gives 4.
unsigned sampleCount(D3DMULTISAMPLE_TYPE type) {
    return type >= D3DMULTISAMPLE_2_SAMPLES ? static_cast<unsigned>(type) : 0u;
}

GLenum glPrimitive(D3DPRIMITIVETYPE type) {
    switch (type) {
    case D3DPT_POINTLIST: return GL_POINTS;
    case D3DPT_LINELIST: return GL_LINES;
    case D3DPT_LINESTRIP: return GL_LINE_STRIP;
    case D3DPT_TRIANGLESTRIP: return GL_TRIANGLE_STRIP;
    case D3DPT_TRIANGLEFAN: return GL_TRIANGLE_FAN;
    default: return GL_TRIANGLES;
    }
}

// Points the generated program's attribute slots at the elements of input.
void bindAttributes(GlFunctions& gl, const VertexInput& input, const DeviceState& state, UINT stride,
                    std::size_t baseOffset) {
    // The low 16 bits choose the coordinate set; the high bits hold generation flags and are
    // dropped.
    const auto texCoordIndex = static_cast<std::uint8_t>(state.stageStates[0][D3DTSS_TEXCOORDINDEX] & 0xFFFF);
    struct Slot {
        unsigned slot;
        const D3DVERTEXELEMENT9* element;
    };
    // A coordinate set can be bound twice: once in the slot for stage 0, and again below in the
    // slot numbered after the set itself.
    Slot bindings[4 + kTexCoordSets] = {{kPositionSlot, input.find(D3DDECLUSAGE_POSITION, 0)},
                 {kNormalSlot, input.find(D3DDECLUSAGE_NORMAL, 0)},
                 {kColourSlot, input.find(D3DDECLUSAGE_COLOR, 0)},
                 {kTexCoordSlot, input.find(D3DDECLUSAGE_TEXCOORD, texCoordIndex)}};
    for (unsigned set = 0; set < kTexCoordSets; ++set)
        bindings[4 + set] = {kTexCoordSetSlot + set,
                             input.find(D3DDECLUSAGE_TEXCOORD, static_cast<std::uint8_t>(set))};
    for (const auto& [slot, element] : bindings) {
        if (!element) {
            // All draws share one vertex array, so a slot left enabled by an earlier draw would go
            // on reading that draw's buffer.
            gl.glDisableVertexAttribArray(slot);
            continue;
        }
        // With a vertex buffer bound, GL takes this pointer as a byte offset into it. GL also
        // records the buffer bound at this moment, so the buffer must be bound before this
        // function is called.
        const void* offset = reinterpret_cast<const void*>(baseOffset + element->Offset);
        gl.glEnableVertexAttribArray(slot);
        // A packed colour lies in memory as blue, green, red, alpha; GL_BGRA puts the channels in
        // order and normalising maps 255 to 1.0. UBYTE4 is left unscaled, so 255 arrives as 255.0.
        if (element->Type == D3DDECLTYPE_D3DCOLOR)
            gl.glVertexAttribPointer(slot, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, static_cast<GLsizei>(stride), offset);
        else if (element->Type == D3DDECLTYPE_UBYTE4)
            gl.glVertexAttribPointer(slot, 4, GL_UNSIGNED_BYTE, GL_FALSE, static_cast<GLsizei>(stride), offset);
        else
            gl.glVertexAttribPointer(slot, static_cast<GLint>(elementComponents(element->Type)), GL_FLOAT, GL_FALSE,
                                     static_cast<GLsizei>(stride), offset);
    }
}

}  // namespace

// Leaves the new context current on the calling thread. Each failure drops the context again, so a
// null context means there is nothing to draw with.
bool GlDevice::Impl::createContext() {
    context = std::make_unique<QOpenGLContext>();
    context->setFormat(deviceSurfaceFormat());
    if (!context->create() || !context->makeCurrent(surface->surface.get())) {
        context.reset();
        return false;
    }
    const QSurfaceFormat format = context->format();
    if (std::make_pair(format.majorVersion(), format.minorVersion()) < std::make_pair(3, 3)) {
        context->doneCurrent();
        context.reset();
        return false;
    }
    gl = QOpenGLVersionFunctionsFactory::get<GlFunctions>(context.get());
    if (!gl || !gl->initializeOpenGLFunctions()) {
        context->doneCurrent();
        context.reset();
        return false;
    }
    // A core profile draws only with a vertex array bound; this one serves every draw.
    gl->glGenVertexArrays(1, &vertexArray);
    gl->glBindVertexArray(vertexArray);
    // Point sprites take their size from the effect's vertex shader.
    gl->glEnable(GL_PROGRAM_POINT_SIZE);
    renderer = reinterpret_cast<const char*>(gl->glGetString(GL_RENDERER));
    return true;
}

// Deletes the GL objects while their context still exists, then clears the bookkeeping in either
// case, so that no old name is used with a later context.
void GlDevice::Impl::destroyContext(bool contextAlive) {
    if (!context) return;
    if (contextAlive && gl) {
        objects.releaseAll(*gl);
        programs.releaseAll(*gl);
        effectPrograms.releaseAll(*gl);
        target.release(*gl);
        if (vertexArray) gl->glDeleteVertexArrays(1, &vertexArray);
    }
    objects.forgetAll();
    programs.forgetAll();
    effectPrograms.forgetAll();
    target.forget();
    vertexArray = 0;
    gl = nullptr;
    context->doneCurrent();
    context.reset();
}

// Brings context, target and bindings into a drawable state. It runs before every clear and draw
// as well as at scene start, so the usual path must stay cheap: the context is already current and
// the target already has the right size.
bool GlDevice::Impl::prepareTarget() {
    unsigned w, h, s;
    bool recreate;
    {
        // The values are copied out so that the lock is not held during GL work, and the exchange
        // makes each rebuild request count once.
        std::lock_guard lock(sizeMutex);
        w = width;
        h = height;
        s = samples;
        recreate = std::exchange(recreateContext, false);
    }
    if (recreate) {
        // A lost context's objects are gone with it; the CPU copies bring them back at their next draw.
        destroyContext(context && context->isValid());
        if (!createContext()) {
            lost = true;
            return false;
        }
    }
    if (!context || !context->isValid()) {
        lost = true;
        return false;
    }
    // Switching contexts is costly, so it is done only when another context, or none, is current.
    if (QOpenGLContext::currentContext() != context.get() && !context->makeCurrent(surface->surface.get())) {
        lost = true;
        return false;
    }
    if (!target.allocate(*gl, w, h, s)) return false;
    // Bound each time, because the target returns early when its size is unchanged and then binds
    // nothing.
    gl->glBindFramebuffer(GL_FRAMEBUFFER, target.drawFramebuffer());
    gl->glBindVertexArray(vertexArray);
    return true;
}

// Makes no GL context, so it need not run on the render thread; a RenderThreadScope does that
// part. The window must have a registered surface, which the device then shares.
HRESULT GlDevice::Create(HWND window, const D3DCAPS9& caps, const D3DPRESENT_PARAMETERS& parameters,
                         GlDevice** out) {
    if (!out) return D3DERR_INVALIDCALL;
    *out = nullptr;
    auto surface = findSurface(window);
    if (!surface || !surface->surface) return D3DERR_NOTAVAILABLE;
    D3DPRESENT_PARAMETERS p = parameters;
    // One zero is enough to take both sizes from the surface: 0 by 720 on a 1280 by 1024 surface
    // becomes 1280 by 1024. The base class receives the filled-in values.
    if (p.BackBufferWidth == 0 || p.BackBufferHeight == 0) {
        p.BackBufferWidth = surface->width;
        p.BackBufferHeight = surface->height;
    }
    auto impl = std::make_unique<Impl>();
    impl->surface = std::move(surface);
    impl->width = p.BackBufferWidth;
    impl->height = p.BackBufferHeight;
    impl->samples = sampleCount(p.MultiSampleType);
    // Rates of 1 Hz or less are taken as unknown and leave the default of 60.
    if (const QScreen* screen = QGuiApplication::primaryScreen(); screen && screen->refreshRate() > 1.0)
        impl->refreshHz = screen->refreshRate();
    *out = new GlDevice(caps, p, std::move(impl));
    return S_OK;
}

GlDevice::GlDevice(const D3DCAPS9& caps, const D3DPRESENT_PARAMETERS& parameters, std::unique_ptr<Impl> impl)
    : RenderDevice(caps, parameters), impl_(std::move(impl)) {}

// GL objects are not freed here but by the RenderThreadScope, which holds a reference to the
// device and so must end first.
GlDevice::~GlDevice() = default;

// Outside a scope the stored id is the empty one, which matches no running thread.
bool GlDevice::onRenderThread() const { return impl_->renderThread.load() == std::this_thread::get_id(); }

HRESULT GlDevice::doTestCooperativeLevel() { return impl_->lost ? D3DERR_DEVICENOTRESET : S_OK; }

// Makes no GL calls and may run on any thread; the render thread applies the new values at its
// next prepareTarget. Unlike Create, it refuses a zero size.
HRESULT GlDevice::doReset(const D3DPRESENT_PARAMETERS& parameters) {
    if (parameters.BackBufferWidth == 0 || parameters.BackBufferHeight == 0) return D3DERR_INVALIDCALL;
    std::lock_guard lock(impl_->sizeMutex);
    impl_->width = parameters.BackBufferWidth;
    impl_->height = parameters.BackBufferHeight;
    impl_->samples = sampleCount(parameters.MultiSampleType);
    // The lost flag is cleared while sizeMutex is held. A render thread that sees it cleared must
    // wait for the same lock in prepareTarget, and so also sees the request to rebuild the
    // context.
    if (impl_->lost.exchange(false)) impl_->recreateContext = true;
    return S_OK;
}

HRESULT GlDevice::doBeginScene() {
    if (impl_->lost || !impl_->prepareTarget()) return D3DERR_DEVICELOST;
    ++impl_->frame;
    // GL names can be deleted only where the context is current, so objects queued for release
    // wait until prepareTarget has ensured that.
    impl_->objects.release(*impl_->gl, releaseQueue()->take(), impl_->frame);
    return S_OK;
}

HRESULT GlDevice::doClear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour, float z, DWORD stencil) {
    if (impl_->lost || !impl_->prepareTarget()) return D3DERR_DEVICELOST;
    GlFunctions& gl = *impl_->gl;
    const D3DVIEWPORT9& v = State().viewport;
    const unsigned height = impl_->target.height();
    GLbitfield mask = 0;
    if (flags & D3DCLEAR_TARGET) {
        mask |= GL_COLOR_BUFFER_BIT;
        // glClear obeys the write masks, which an earlier draw may have closed, so each buffer's
        // mask is opened before it is cleared.
        gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // The colour is packed as alpha, red, green, blue: 0x80FF0000 becomes red 1.0 and alpha
        // about 0.5.
        gl.glClearColor(((colour >> 16) & 0xFF) / 255.0f, ((colour >> 8) & 0xFF) / 255.0f, (colour & 0xFF) / 255.0f,
                        ((colour >> 24) & 0xFF) / 255.0f);
    }
    if (flags & D3DCLEAR_ZBUFFER) {
        mask |= GL_DEPTH_BUFFER_BIT;
        gl.glDepthMask(GL_TRUE);
        gl.glClearDepth(std::clamp(z, 0.0f, 1.0f));
    }
    if (flags & D3DCLEAR_STENCIL) {
        mask |= GL_STENCIL_BUFFER_BIT;
        gl.glStencilMask(0xFF);
        gl.glClearStencil(static_cast<GLint>(stencil & 0xFF));
    }
    // glClear ignores the viewport but obeys the scissor, which is therefore what confines the
    // clear.
    gl.glEnable(GL_SCISSOR_TEST);
    const LONG vx2 = static_cast<LONG>(v.X + v.Width), vy2 = static_cast<LONG>(v.Y + v.Height);
    auto clearRect = [&](LONG x1, LONG y1, LONG x2, LONG y2) {
        x1 = std::max(x1, static_cast<LONG>(v.X));
        y1 = std::max(y1, static_cast<LONG>(v.Y));
        x2 = std::min(x2, vx2);
        y2 = std::min(y2, vy2);
        // Nothing is left of a rectangle outside the viewport, and GL rejects negative scissor
        // sizes.
        if (x2 <= x1 || y2 <= y1) return;
        // Rectangles count down from the top and GL counts up from the bottom. At height 600, rows
        // 100 to 300 become a scissor starting at 300 with height 200.
        gl.glScissor(x1, static_cast<GLint>(height) - y2, x2 - x1, y2 - y1);
        gl.glClear(mask);
    };
    if (count == 0)
        clearRect(static_cast<LONG>(v.X), static_cast<LONG>(v.Y), vx2, vy2);
    for (DWORD i = 0; i < count; ++i) clearRect(rects[i].x1, rects[i].y1, rects[i].x2, rects[i].y2);
    // Left on, the scissor would also clip later draws and the copy to the window.
    gl.glDisable(GL_SCISSOR_TEST);
    return S_OK;
}

// Works out the vertex layout and checks ranges first, then applies state and chooses the program,
// and last binds the geometry and draws. A draw refused by the range check has thus changed no
// render state.
HRESULT GlDevice::doDraw(const DrawRequest& request) {
    if (impl_->lost || !impl_->prepareTarget()) return D3DERR_DEVICELOST;
    GlFunctions& gl = *impl_->gl;
    const DeviceState& state = State();
    const UINT count = VerticesForPrimitives(request.type, request.primitiveCount);

    VertexInput input;
    if (request.mesh) {
        input = vertexInputOf(request.mesh->GetLayout());
    } else {
        // A draw without a mesh needs a stream and a vertex input in the state; an indexed one
        // needs an index buffer too.
        input = *currentVertexInput(state);
        // Reject ranges outside the buffers rather than read past them.
        const std::uint64_t size = state.stream->SizeInBytes();
        if (!request.indexed) {
            // Computed in 64 bits so that large starts do not wrap. With offset 0, start 10, 30
            // vertices and stride 32 the end is 1280, which a 1200-byte buffer refuses.
            const std::uint64_t end =
                state.streamOffset + (std::uint64_t(request.startVertex) + count) * state.streamStride;
            if (end > size) return D3DERR_INVALIDCALL;
        } else {
            const std::uint64_t end = (std::uint64_t(request.startIndex) + count) * state.indices->IndexSize();
            if (end > state.indices->SizeInBytes()) return D3DERR_INVALIDCALL;
        }
    }

    const ProgramKey key = ProgramKey::of(state, input);
    applyViewport(gl, state.viewport, impl_->target.height());
    applyRenderState(gl, state);
    if (Effect* effect = ActiveEffect()) {
        // The pass's own shaders replace the fixed-function ones.
        if (!impl_->effectPrograms.use(gl, impl_->objects, *effect, state)) return D3DERR_INVALIDCALL;
    } else {
        // Stage 0 is the only texture the fixed-function path binds.
        if (key.textureBound) impl_->objects.texture(gl, *state.textures[0], state.samplerStates[0]);
        if (!impl_->programs.use(gl, key, state)) return D3DERR_INVALIDCALL;
    }

    if (request.mesh) {
        const GlMeshCopy& copy = impl_->objects.mesh(gl, *request.mesh, impl_->frame);
        bindAttributes(gl, input, state, request.mesh->GetNumBytesPerVertex(), 0);
        const auto it = copy.subsets.find(request.subset);
        if (it == copy.subsets.end()) return S_OK;  // no faces with that id
        // The subset entry holds first index and index count. GL wants bytes, so a first index of
        // 36 becomes offset 144. Mesh draws are triangle lists whatever type the request names.
        gl.glDrawElements(GL_TRIANGLES, it->second.second, GL_UNSIGNED_INT,
                          reinterpret_cast<const void*>(std::size_t(it->second.first) * sizeof(GLuint)));
        return S_OK;
    }
    // Must come before bindAttributes, which ties the attribute pointers to the buffer bound here.
    impl_->objects.buffer(gl, *state.stream, GL_ARRAY_BUFFER);
    bindAttributes(gl, input, state, state.streamStride, state.streamOffset);
    if (!request.indexed) {
        gl.glDrawArrays(glPrimitive(request.type), static_cast<GLint>(request.startVertex),
                        static_cast<GLsizei>(count));
        return S_OK;
    }
    impl_->objects.buffer(gl, *state.indices, GL_ELEMENT_ARRAY_BUFFER);
    const UINT indexSize = state.indices->IndexSize();
    // GL adds baseVertex to each index it fetches, so the index data stays as it is. The start is
    // given in bytes: index 6 of a 16-bit buffer is offset 12.
    gl.glDrawElementsBaseVertex(glPrimitive(request.type), static_cast<GLsizei>(count),
                                indexSize == 4 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                                reinterpret_cast<const void*>(std::size_t(request.startIndex) * indexSize),
                                request.baseVertex);
    return S_OK;
}

// Copies the finished picture into the window's back buffer without showing it; doSwapBuffers does
// that. An offscreen surface just gets the flush.
HRESULT GlDevice::doPresent() {
    if (impl_->lost || !impl_->context || !impl_->context->isValid()) {
        impl_->lost = true;
        return D3DERR_DEVICELOST;
    }
    if (impl_->surface->isWindow && impl_->target.allocated())
        impl_->target.blitTo(*impl_->gl, impl_->context->defaultFramebufferObject(), impl_->surface->width,
                             impl_->surface->height);
    impl_->gl->glFlush();
    return S_OK;
}

// Swaps and returns how long the caller should still wait to hold the display rate; zero means go
// on at once.
std::chrono::nanoseconds GlDevice::doSwapBuffers() {
    using namespace std::chrono;
    const auto before = steady_clock::now();
    if (impl_->surface->isWindow && impl_->context) impl_->context->swapBuffers(impl_->surface->surface.get());
    const auto now = steady_clock::now();
    const auto interval = duration_cast<nanoseconds>(duration<double>(1.0 / impl_->refreshHz));
    // Recorded even when uncapped, so that pacing has a recent swap to measure from once the cap
    // returns.
    const auto previous = std::exchange(impl_->lastSwap, now);
    if (impl_->uncapped) return nanoseconds{0};
    // A swap that waited for the display took most of an interval; one that
    // did not (no vsync, offscreen) leaves the pacing to the caller.
    if (now - before > interval / 2) return nanoseconds{0};
    // At 60 Hz the interval is about 16.7 ms, so a swap 5 ms after the last one asks for about
    // 11.7 ms more. The first swap counts as a full interval and asks for none.
    const auto sinceLast = previous == steady_clock::time_point{} ? interval : now - previous;
    return sinceLast >= interval ? nanoseconds{0} : duration_cast<nanoseconds>(interval - sinceLast);
}

// Gives an empty image, and leaves width and height untouched, on another thread or without a GL
// context.
std::vector<std::uint32_t> GlDevice::ReadPixels(UINT* width, UINT* height) {
    if (!onRenderThread() || !impl_->gl) return {};
    if (width) *width = impl_->target.width();
    if (height) *height = impl_->target.height();
    return impl_->target.read(*impl_->gl);
}

std::string GlDevice::RendererName() const { return impl_->renderer; }

std::size_t GlDevice::LiveGlObjectCount() const {
    return impl_->objects.objectCount() + impl_->programs.objectCount() +
           impl_->effectPrograms.objectCount() + impl_->target.objectCount() +
           (impl_->vertexArray ? 1 : 0);
}

void GlDevice::SetUncapped(bool uncapped) { impl_->uncapped = uncapped; }

// Blocks until the GPU has done all submitted work; from another thread it does nothing.
void GlDevice::Finish() {
    if (onRenderThread() && impl_->gl && impl_->context && impl_->context->isValid()) impl_->gl->glFinish();
}

// Only the flag changes and the real context stays valid, so the rebuild after the next Reset can
// still delete the old objects properly.
void GlDevice::SimulateContextLoss() { impl_->lost = true; }

// Build it on the thread that will draw, since the context becomes current there. If creation
// fails the device counts as lost, and a Reset lets the next frame try again.
RenderThreadScope::RenderThreadScope(GlDevice& device) : device_(device) {
    GlDevice::Impl& impl = *device_.impl_;
    impl.renderThread = std::this_thread::get_id();
    ok_ = impl.createContext();
    if (!ok_) impl.lost = true;
}

// Must run on the same thread as the constructor. The thread id is cleared last, after the GL
// objects are gone.
RenderThreadScope::~RenderThreadScope() {
    GlDevice::Impl& impl = *device_.impl_;
    impl.destroyContext(impl.context && impl.context->isValid());
    impl.renderThread = std::thread::id{};
}
