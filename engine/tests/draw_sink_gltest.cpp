// The redraw thread's draw sink on the OpenGL device: a list is drawn from
// its device copy, which is made again only when the list says it changed,
// and the copy of a destroyed list is freed at the next frame.
#include "unlit_sink_fixture.h"

#include <engine/model_mesh.h>

#include <memory>

namespace {

std::unique_ptr<ModelPrimitives> triangleCoveringTheCentre(D3DCOLOR colour) {
    auto list = std::make_unique<ModelPrimitives>();
    list->type = D3DPT_TRIANGLELIST;
    list->vertices = {{-0.8f, -0.8f, 0.5f, colour}, {0.0f, 0.8f, 0.5f, colour}, {0.8f, -0.8f, 0.5f, colour}};
    return list;
}

TEST(DrawSinkGl, DrawsFromItsCopyUntilTheListChangesAndFreesItWhenTheListGoes) {
    SKIP_WITHOUT_GL();
    engine_test::UnlitSinkFixture fixture;
    auto& gl = fixture.gl;
    auto& sink = fixture.sink;

    auto list = triangleCoveringTheCentre(0xFFFF0000u);
    gl.begin();
    sink.drawPrimitives(*list, 0, 1);
    gl.end();
    EXPECT_TRUE(engine_test::colourNear(gl.pixel(32, 32), 0xFF0000u));
    const std::size_t withCopy = gl.device().LiveGlObjectCount();

    // Changed without saying so: the device copy still holds red.
    for (auto& vertex : list->vertices) vertex.colour = 0xFF00FF00u;
    gl.begin();
    sink.drawPrimitives(*list, 0, 1);
    gl.end();
    EXPECT_TRUE(engine_test::colourNear(gl.pixel(32, 32), 0xFF0000u));
    EXPECT_EQ(sink.UploadCount(), 1u);

    list->changed();
    gl.begin();
    sink.drawPrimitives(*list, 0, 1);
    gl.end();
    EXPECT_TRUE(engine_test::colourNear(gl.pixel(32, 32), 0x00FF00u));
    EXPECT_EQ(sink.UploadCount(), 2u);

    list.reset();
    sink.ReleaseFreed();
    EXPECT_EQ(sink.CopyCount(), 0u);
    gl.begin();
    gl.end();
    EXPECT_LT(gl.device().LiveGlObjectCount(), withCopy);
}

}  // namespace
