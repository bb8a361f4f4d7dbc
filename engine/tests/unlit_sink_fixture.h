#pragma once
// The redraw thread's draw sink on a 64 by 64 OpenGL device, drawing
// unlit, both sides, without depth test: what it draws shows its colours.
#include "gl_test_support.h"
#include "machine/device_draw_sink.h"

namespace engine_test {

struct UnlitSinkFixture {
    GlDeviceFixture gl{64, 64};
    DeviceDrawSink sink{&gl.device()};

    UnlitSinkFixture() {
        sink.setLighting(false);
        sink.setCull(D3DCULL_NONE);
        sink.setZEnable(false);
    }
};

}  // namespace engine_test
