/*
 * Wraps a pass's GLSL bodies in generated text, compiles and links the two stages, and keeps the
 * program for later draws. The way in is use: it looks up the active pass, builds it on a miss,
 * binds the program and sends the effect's current values. Uniform locations are stored in
 * parameter order, so one index means the same parameter in the description, the locations and the
 * effect's values. The GL context that made the programs must be current when they are used or
 * deleted.
 */
#include "effect/gl_effect_programs.h"

#include "device/gl_programs.h"

#include <platform/log.h>

namespace engine::effect {
namespace {

// Both stages get the same declarations, so a parameter read in both is a single uniform of the
// linked program.
std::string uniforms(const EffectDescription& effect) {
    std::string s;
    for (const auto& parameter : effect.parameters)
        s += std::string("uniform ") + GlslTypeName(parameter.type) + " " + parameter.name + ";\n";
    return s;
}

}  // namespace

std::string EffectVertexSource(const EffectDescription& effect, const PassDescription& pass) {
    std::string s = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec2 aTexCoord;
layout(location = 4) in vec4 aTexCoord0;
layout(location = 5) in vec4 aTexCoord1;
layout(location = 6) in vec4 aTexCoord2;
layout(location = 7) in vec4 aTexCoord3;
)";
    s += uniforms(effect);
    // The body's own main becomes effectMain, which lets the generated main run code before and
    // after it.
    s += "#define main effectMain\n";
    // Compile messages then count in lines of the effect file: with vertexLine 40, the first line
    // of the body is reported as 40.
    s += "#line " + std::to_string(pass.vertexLine) + "\n";
    s += pass.vertexBody;
    // Without this the entry point appended next would be renamed too. Its depth step maps, for w
    // = 10, a z of 0, 5 and 10 to -10, 0 and 10.
    s += "#undef main\n";
    // A pass that draws points without giving their size gets one-pixel points.
    s += "void main() {\n    gl_PointSize = 1.0;\n    effectMain();\n    gl_Position.z = 2.0 * gl_Position.z - gl_Position.w;\n}\n";
    return s;
}

std::string EffectFragmentSource(const EffectDescription& effect, const PassDescription& pass) {
    // GLSL wants #version ahead of any declaration, so the uniforms come second. The fragment body
    // keeps its own main.
    std::string s = "#version 330 core\n" + uniforms(effect);
    s += "#line " + std::to_string(pass.fragmentLine) + "\n";
    s += pass.fragmentBody;
    return s;
}

GLuint BuildEffectPass(device::GlFunctions& gl, const EffectDescription& effect, const PassDescription& pass,
                       std::string* error) {
    std::string log;
    const GLuint vertex = device::compileShader(gl, GL_VERTEX_SHADER, EffectVertexSource(effect, pass), &log);
    if (!vertex) {
        if (error) *error = "vertex: " + log;
        return 0;
    }
    const GLuint fragment = device::compileShader(gl, GL_FRAGMENT_SHADER, EffectFragmentSource(effect, pass), &log);
    if (!fragment) {
        // linkProgram is not reached on this path, so the vertex shader has to be deleted here.
        gl.glDeleteShader(vertex);
        if (error) *error = "fragment: " + log;
        return 0;
    }
    const GLuint program = device::linkProgram(gl, vertex, fragment, &log);
    if (!program && error) *error = "link: " + log;
    return program;
}

bool GlEffectPrograms::use(device::GlFunctions& gl, device::GlObjects& objects, Effect& effect,
                           const DeviceState& state) {
    if (!effect.IsUsable() || effect.ActivePass() < 0) return false;
    const EffectDescription& description = effect.Description();
    // Effects that share one description share its programs, while each technique and pass pair
    // gets its own.
    const auto key = std::make_tuple(&description, effect.ActiveTechnique(), effect.ActivePass());
    auto found = programs_.find(key);
    if (found == programs_.end()) {
        const auto& technique = description.techniques[static_cast<std::size_t>(effect.ActiveTechnique())];
        const auto& pass = technique.passes[static_cast<std::size_t>(effect.ActivePass())];
        std::string error;
        Entry entry{effect.SharedDescription(), BuildEffectPass(gl, description, pass, &error), {}};
        if (!entry.program) {
            platform::debugLog("effect: technique " + technique.name + " pass " + pass.name +
                               " does not build: " + error);
            // The usability test at the top then turns later calls away, so a broken pass is not
            // compiled again at each draw.
            effect.MarkUnusable();
            return false;
        }
        // A uniform the linker dropped has location -1. It is stored all the same to keep the
        // indices aligned, and GL ignores uploads to -1.
        for (const auto& parameter : description.parameters)
            entry.locations.push_back(gl.glGetUniformLocation(entry.program, parameter.name.c_str()));
        found = programs_.emplace(key, std::move(entry)).first;
    }
    const Entry& entry = found->second;
    gl.glUseProgram(entry.program);

    // Samplers take units in declaration order. The objects bind to unit 0,
    // so the units are filled from the last down to 0.
    std::vector<std::size_t> samplers;
    for (std::size_t i = 0; i < description.parameters.size(); ++i)
        if (description.parameters[i].type == ParameterType::Texture) samplers.push_back(i);
    // The decrement sits in the test because unit is unsigned: three samplers give 2, 1, 0, and
    // none skips the loop.
    for (std::size_t unit = samplers.size(); unit-- > 0;) {
        const std::size_t i = samplers[unit];
        gl.glUniform1i(entry.locations[i], static_cast<GLint>(unit));
        Texture* texture = effect.ParameterTexture(i);
        // A parameter without a texture binds name 0, so no texture from an earlier draw stays on
        // its unit. The samplers all share the state of stage 0.
        const GLuint name = texture ? objects.texture(gl, *texture, state.samplerStates[0]) : 0;
        gl.glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        gl.glBindTexture(GL_TEXTURE_2D, name);
    }
    gl.glActiveTexture(GL_TEXTURE0);

    for (std::size_t i = 0; i < description.parameters.size(); ++i) {
        const GLint location = entry.locations[i];
        const auto& value = effect.ParameterValue(i);
        switch (description.parameters[i].type) {
        // GL_FALSE makes GL read each four floats as a column, so a matrix stored by rows for row
        // vectors works as matrix times vector in GLSL.
        case ParameterType::Matrix: gl.glUniformMatrix4fv(location, 1, GL_FALSE, value.data()); break;
        case ParameterType::Vector: gl.glUniform4fv(location, 1, value.data()); break;
        case ParameterType::Float: gl.glUniform1f(location, value[0]); break;
        case ParameterType::Texture: break;
        }
    }
    return true;
}

// With the map empty, the next use of a pass builds it again.
void GlEffectPrograms::releaseAll(device::GlFunctions& gl) {
    for (auto& [key, entry] : programs_) gl.glDeleteProgram(entry.program);
    programs_.clear();
}

}  // namespace engine::effect
