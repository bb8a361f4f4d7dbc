#pragma once
// The OpenGL side of effects: each pass's GLSL with the shared prelude,
// compiled on the render thread the first time it draws, and the upload of
// the effect's parameter values. Render thread only.
#include <engine/effect.h>
#include <engine/render_state.h>

#include "device/gl_functions.h"
#include "device/gl_objects.h"
#include "effect/effect_file.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace engine::effect {

// The full sources of a pass: version, vertex inputs at the device's fixed
// locations, the parameters as uniforms, then the body (with its file lines);
// the vertex stage ends by turning depth 0..w into GL's -w..w.
std::string EffectVertexSource(const EffectDescription& effect, const PassDescription& pass);
std::string EffectFragmentSource(const EffectDescription& effect, const PassDescription& pass);
// The linked program of a pass, or 0 with "vertex: ..." or "fragment: ..." in error.
GLuint BuildEffectPass(device::GlFunctions& gl, const EffectDescription& effect, const PassDescription& pass,
                       std::string* error);

class GlEffectPrograms {
public:
    // Binds the program of the effect's active pass with its parameter values
    // and textures. False when the pass does not build: the effect is then
    // marked unusable (with one debug line).
    bool use(device::GlFunctions& gl, device::GlObjects& objects, Effect& effect, const DeviceState& state);
    void releaseAll(device::GlFunctions& gl);
    void forgetAll() { programs_.clear(); }
    std::size_t objectCount() const { return programs_.size(); }

private:
    struct Entry {
        std::shared_ptr<const EffectDescription> description;  // keeps the key's address unique
        GLuint program = 0;
        std::vector<GLint> locations;  // per parameter
    };
    std::map<std::tuple<const EffectDescription*, int, int>, Entry> programs_;
};

}  // namespace engine::effect
