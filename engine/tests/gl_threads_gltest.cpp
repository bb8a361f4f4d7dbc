// The device's thread rule: another thread creates, fills and releases a
// vertex buffer under the engine mutex while the test's thread draws frames
// as the render thread; the buffer shows within two frames of being filled
// and its GL copy is gone after its release.
#include "gl_test_support.h"

#include <engine/d3dx_math.h>
#include <platform/sync.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace {

using engine_test::colourNear;
using engine_test::GlDeviceFixture;
using engine_test::kClearColour;

using engine_test::ColourVertex;
using engine_test::kColourFVF;

TEST(GlDeviceThreads, BufferFilledElsewhereShowsAndItsReleaseFreesTheGlCopy) {
    SKIP_WITHOUT_GL();
    GlDeviceFixture gl(64, 64);
    GlDevice& device = gl.device();
    platform::RecursiveMutex engineMutex;

    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    device.SetTransform(D3DTS_VIEW, &identity);
    device.SetTransform(D3DTS_PROJECTION, &identity);
    device.SetRenderState(D3DRS_LIGHTING, FALSE);
    device.SetFVF(kColourFVF);

    // A buffer of the render thread's own, drawn every frame, so that the
    // program and the first buffer exist before the count is taken.
    VertexBuffer* own = gl.buffer(std::vector<ColourVertex>{{-0.9f, -0.9f, 0.5f, 0xFF0000FFu},
                                                            {-0.9f, -0.7f, 0.5f, 0xFF0000FFu},
                                                            {-0.7f, -0.9f, 0.5f, 0xFF0000FFu}},
                                  kColourFVF);

    VertexBuffer* shared = nullptr;  // guarded by engineMutex
    std::atomic<int> frame{0};
    std::atomic<int> filledAt{-1}, releasedAt{-1};
    std::atomic<bool> release{false};
    std::thread loader([&] {
        while (frame.load() < 2) std::this_thread::yield();
        {
            std::lock_guard lock(engineMutex);
            const ColourVertex vertices[3] = {
                {-0.5f, -0.5f, 0.5f, 0xFFFF0000u}, {0.0f, 0.5f, 0.5f, 0xFFFF0000u}, {0.5f, -0.5f, 0.5f, 0xFFFF0000u}};
            EXPECT_EQ(device.CreateVertexBuffer(sizeof vertices, D3DUSAGE_WRITEONLY, kColourFVF, D3DPOOL_MANAGED, &shared),
                      S_OK);
            void* data = nullptr;
            shared->Lock(0, 0, &data, 0);
            std::memcpy(data, vertices, sizeof vertices);
            shared->Unlock();
            filledAt = frame.load();
        }
        while (!release.load()) std::this_thread::yield();
        std::lock_guard lock(engineMutex);
        shared->Release();
        shared = nullptr;
        releasedAt = frame.load();
    });

    std::size_t baseline = 0;
    int shownAt = -1;
    bool countBack = false;
    for (int i = 0; i < 400 && !countBack; ++i) {
        {
            std::lock_guard lock(engineMutex);
            gl.begin();
            device.SetStreamSource(0, own, 0, sizeof(ColourVertex));
            EXPECT_EQ(device.DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), S_OK);
            if (shared) {
                device.SetStreamSource(0, shared, 0, sizeof(ColourVertex));
                EXPECT_EQ(device.DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), S_OK);
            }
            device.SetStreamSource(0, nullptr, 0, 0);
            gl.end();
            const int drawn = frame.load();
            if (drawn == 1) baseline = device.LiveGlObjectCount();
            if (shownAt < 0 && colourNear(gl.pixel(32, 36), 0xFF0000u)) {
                shownAt = drawn;
                release = true;
            }
            if (releasedAt.load() >= 0 && drawn >= releasedAt.load() + 2)
                countBack = device.LiveGlObjectCount() == baseline;
            frame = drawn + 1;
        }
        device.SwapBuffers();
    }
    release = true;
    loader.join();
    own->Release();

    ASSERT_GE(filledAt.load(), 2);
    ASSERT_GE(shownAt, 0) << "the filled buffer never showed";
    EXPECT_LE(shownAt, filledAt.load() + 2);
    EXPECT_TRUE(countBack) << "GL objects after the release: " << device.LiveGlObjectCount() << ", before: "
                           << baseline;
}

}  // namespace
