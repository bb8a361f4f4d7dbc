// fxcheck FILE...: parses each effect file and, when an OpenGL 3.3 context
// can be made, compiles every pass of every technique. Prints one line per
// technique ("FILE: technique NAME: N passes") or the file's first error
// ("FILE: error: ..."); exits 1 when any file has an error.
#include "device/gl_functions.h"
#include "device/render_surface_registry.h"
#include "effect/effect_file.h"
#include "effect/gl_effect_programs.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLVersionFunctionsFactory>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using engine::device::GlFunctions;
using namespace engine::effect;

// A current 3.3 core context on an offscreen surface, when one can be made.
struct GlContext {
    // The surface and the context need the application first and go before it.
    std::unique_ptr<QGuiApplication> app;
    std::unique_ptr<QOffscreenSurface> surface;
    std::unique_ptr<QOpenGLContext> context;
    GlFunctions* gl = nullptr;

    ~GlContext() {
        if (context) context->doneCurrent();
    }

    bool open(int& argc, char** argv) {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
        app = std::make_unique<QGuiApplication>(argc, argv);
        surface = std::make_unique<QOffscreenSurface>();
        surface->setFormat(engine::device::deviceSurfaceFormat());
        surface->create();
        context = std::make_unique<QOpenGLContext>();
        context->setFormat(engine::device::deviceSurfaceFormat());
        if (!context->create() || !context->makeCurrent(surface.get())) return false;
        const QSurfaceFormat format = context->format();
        if (std::make_pair(format.majorVersion(), format.minorVersion()) < std::make_pair(3, 3)) return false;
        gl = QOpenGLVersionFunctionsFactory::get<GlFunctions>(context.get());
        return gl && gl->initializeOpenGLFunctions();
    }
};

// The first pass that does not build, as "technique T pass P: what".
std::string firstBuildError(GlFunctions& gl, const EffectDescription& effect) {
    for (const auto& technique : effect.techniques) {
        for (const auto& pass : technique.passes) {
            std::string error;
            const GLuint program = BuildEffectPass(gl, effect, pass, &error);
            if (!program) {
                while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
                return "technique " + technique.name + " pass " + pass.name + ": " + error;
            }
            gl.glDeleteProgram(program);
        }
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: fxcheck FILE...\n");
        return 2;
    }
    GlContext context;
    const bool compile = context.open(argc, argv);
    if (!compile) std::fprintf(stderr, "fxcheck: no OpenGL 3.3 context, shaders not compiled\n");

    int status = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        const std::filesystem::path path = std::filesystem::absolute(name);
        EffectDescription effect;
        std::string error;
        if (ParseEffectFile(path.wstring(), &effect, &error) == EffectFileResult::Ok && compile)
            error = firstBuildError(*context.gl, effect);
        if (!error.empty()) {
            std::printf("%s: error: %s\n", name.c_str(), error.c_str());
            status = 1;
            continue;
        }
        for (const auto& technique : effect.techniques)
            std::printf("%s: technique %s: %zu pass%s\n", name.c_str(), technique.name.c_str(),
                        technique.passes.size(), technique.passes.size() == 1 ? "" : "es");
    }
    return status;
}
