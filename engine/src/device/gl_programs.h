#pragma once
// The generated programs in use, compiled once per key, and the upload of
// the state they read. Render thread only.
#include <engine/render_state.h>

#include "device/gl_functions.h"
#include "device/shader_generator.h"

#include <string>
#include <unordered_map>

namespace engine::device {

// A compiled shader, or 0 with the compiler's message in log.
GLuint compileShader(GlFunctions& gl, GLenum type, const std::string& source, std::string* log);
// Links and then deletes the two shaders; 0 (with the message) when either is
// 0 or linking fails.
GLuint linkProgram(GlFunctions& gl, GLuint vertex, GLuint fragment, std::string* log);

class GlPrograms {
public:
    // The linked program for key, bound, with the uniforms of state set; 0 when it fails to build.
    GLuint use(GlFunctions& gl, const ProgramKey& key, const DeviceState& state);
    void releaseAll(GlFunctions& gl);
    void forgetAll() { programs_.clear(); }
    std::size_t objectCount() const { return programs_.size(); }

private:
    std::unordered_map<std::string, GLuint> programs_;
};

}  // namespace engine::device
