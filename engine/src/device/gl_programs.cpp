/*
 * Turns a program key into a linked GL program and feeds it the device state. GlPrograms::use
 * looks up the key's text, builds the program from generated source on a miss, then uploads the
 * uniforms on each call, since nothing records what a program last received. Shader names pass
 * from compile to linkProgram, which takes them over and deletes them. Failure travels through
 * these steps as 0 and is cached too, so a key that cannot be built is not tried again until the
 * cache is cleared.
 */
#include "device/gl_programs.h"

#include <engine/d3dx_math.h>
#include <platform/log.h>

#include <cmath>
#include <string>

namespace engine::device {

// The caller gets either a live shader that it must delete or 0, the failed shader being deleted
// here. log may be null, and is left untouched on success.
GLuint compileShader(GlFunctions& gl, GLenum type, const std::string& source, std::string* log) {
    const GLuint shader = gl.glCreateShader(type);
    const char* text = source.c_str();
    gl.glShaderSource(shader, 1, &text, nullptr);
    gl.glCompileShader(shader);
    GLint ok = 0;
    gl.glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char message[2048] = {};
        gl.glGetShaderInfoLog(shader, sizeof message, nullptr, message);
        if (log) *log = message;
        gl.glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Owns both shaders from here on, whatever the outcome. If just one of them compiled, it is
// deleted here, so callers can pass both results on unchecked.
GLuint linkProgram(GlFunctions& gl, GLuint vertex, GLuint fragment, std::string* log) {
    if (!vertex || !fragment) {
        if (vertex) gl.glDeleteShader(vertex);
        if (fragment) gl.glDeleteShader(fragment);
        return 0;
    }
    const GLuint program = gl.glCreateProgram();
    gl.glAttachShader(program, vertex);
    gl.glAttachShader(program, fragment);
    gl.glLinkProgram(program);
    // GL merely flags an attached shader for deletion and frees it once the program is deleted, so
    // the program does not lose its shaders here.
    gl.glDeleteShader(vertex);
    gl.glDeleteShader(fragment);
    GLint ok = 0;
    gl.glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char message[2048] = {};
        gl.glGetProgramInfoLog(program, sizeof message, nullptr, message);
        if (log) *log = message;
        gl.glDeleteProgram(program);
        return 0;
    }
    return program;
}

namespace {

GLuint compile(GlFunctions& gl, GLenum type, const std::string& source) {
    std::string log;
    const GLuint shader = compileShader(gl, type, source, &log);
    if (!shader) platform::debugLog("render device: shader does not compile: " + log);
    return shader;
}

GLuint build(GlFunctions& gl, const ProgramKey& key) {
    return linkProgram(gl, compile(gl, GL_VERTEX_SHADER, vertexShaderSource(key)),
                       compile(gl, GL_FRAGMENT_SHADER, fragmentShaderSource(key)), nullptr);
}

void setColour(GlFunctions& gl, GLuint program, const char* name, const D3DCOLORVALUE& c) {
    gl.glUniform4f(gl.glGetUniformLocation(program, name), c.r, c.g, c.b, c.a);
}

// A D3DCOLOR is 0xAARRGGBB while the uniform takes r, g, b, a: 0xFF804000 becomes about (0.502,
// 0.251, 0, 1).
void setPacked(GlFunctions& gl, GLuint program, const char* name, D3DCOLOR c) {
    gl.glUniform4f(gl.glGetUniformLocation(program, name), ((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f,
                   (c & 0xFF) / 255.0f, ((c >> 24) & 0xFF) / 255.0f);
}

// Row vector times matrix with w taken as 1, so the translation in the fourth row applies. The
// resulting w is not computed, which suits affine matrices such as a view.
D3DXVECTOR3 transformPoint(const D3DXVECTOR3& p, const D3DXMATRIX& m) {
    return {p.x * m._11 + p.y * m._21 + p.z * m._31 + m._41, p.x * m._12 + p.y * m._22 + p.z * m._32 + m._42,
            p.x * m._13 + p.y * m._23 + p.z * m._33 + m._43};
}

// Leaves out the translation row, since a direction has no position, and normalizes so that
// scaling in the matrix does not change the length.
D3DXVECTOR3 transformDirection(const D3DXVECTOR3& d, const D3DXMATRIX& m) {
    D3DXVECTOR3 v{d.x * m._11 + d.y * m._21 + d.z * m._31, d.x * m._12 + d.y * m._22 + d.z * m._32,
                  d.x * m._13 + d.y * m._23 + d.z * m._33};
    D3DXVec3Normalize(&v, &v);
    return v;
}

// Lights are given in world space, so the view matrix alone moves them to view space. Uniform
// names follow the slot, as in uLights[2].position, and a disabled slot keeps what the program
// held before.
void setLights(GlFunctions& gl, GLuint program, const DeviceState& state) {
    for (unsigned i = 0; i < kMaxActiveLights; ++i) {
        if (!state.lightEnabled[i]) continue;
        const D3DLIGHT9& light = state.lights[i];
        const std::string prefix = "uLights[" + std::to_string(i) + "].";
        auto at = [&](const char* field) { return gl.glGetUniformLocation(program, (prefix + field).c_str()); };
        const D3DXVECTOR3 p = transformPoint(light.Position, state.view);
        const D3DXVECTOR3 d = transformDirection(light.Direction, state.view);
        gl.glUniform3f(at("position"), p.x, p.y, p.z);
        gl.glUniform3f(at("direction"), d.x, d.y, d.z);
        gl.glUniform4f(at("diffuse"), light.Diffuse.r, light.Diffuse.g, light.Diffuse.b, light.Diffuse.a);
        gl.glUniform4f(at("specular"), light.Specular.r, light.Specular.g, light.Specular.b, light.Specular.a);
        gl.glUniform4f(at("ambient"), light.Ambient.r, light.Ambient.g, light.Ambient.b, light.Ambient.a);
        gl.glUniform1f(at("range"), light.Range);
        gl.glUniform3f(at("attenuation"), light.Attenuation0, light.Attenuation1, light.Attenuation2);
        gl.glUniform1f(at("falloff"), light.Falloff);
        // Theta and Phi are full cone angles in radians, hence the halves. A Phi of 90 degrees
        // sends cos 45, about 0.707.
        gl.glUniform1f(at("cosHalfTheta"), std::cos(light.Theta / 2.0f));
        gl.glUniform1f(at("cosHalfPhi"), std::cos(light.Phi / 2.0f));
    }
}

}  // namespace

GLuint GlPrograms::use(GlFunctions& gl, const ProgramKey& key, const DeviceState& state) {
    const std::string text = key.text();
    auto it = programs_.find(text);
    if (it == programs_.end()) it = programs_.emplace(text, build(gl, key)).first;
    const GLuint program = it->second;
    // The program used before stays bound in this case, so the caller must check for 0 before
    // drawing.
    if (!program) return 0;
    // glUniform calls act on the program in use, so this has to come before the uploads below.
    gl.glUseProgram(program);

    D3DXMATRIX worldView;
    // With row vectors the left matrix applies first: world, then view.
    D3DXMatrixMultiply(&worldView, &state.world, &state.view);
    // Stored row by row, read column by column: GLSL's M * v is the row-vector v * M.
    gl.glUniformMatrix4fv(gl.glGetUniformLocation(program, "uWorldView"), 1, GL_FALSE, &worldView.m[0][0]);
    gl.glUniformMatrix4fv(gl.glGetUniformLocation(program, "uProjection"), 1, GL_FALSE, &state.projection.m[0][0]);
    if (key.lighting) {
        // Normals go by the inverse transpose of the world-view matrix.
        D3DXMATRIX inverse;
        // A matrix without an inverse, such as one scaling an axis by 0, falls back to identity.
        if (!D3DXMatrixInverse(&inverse, nullptr, &worldView)) D3DXMatrixIdentity(&inverse);
        float normal[9];
        // Swapping the indices transposes the upper 3x3 while copying. A scale of 2 along x puts
        // 0.5 there, which keeps normals perpendicular to the stretched surface.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) normal[r * 3 + c] = inverse.m[c][r];
        gl.glUniformMatrix3fv(gl.glGetUniformLocation(program, "uNormalMatrix"), 1, GL_FALSE, normal);
        setColour(gl, program, "uMaterialDiffuse", state.material.Diffuse);
        setColour(gl, program, "uMaterialAmbient", state.material.Ambient);
        setColour(gl, program, "uMaterialSpecular", state.material.Specular);
        setColour(gl, program, "uMaterialEmissive", state.material.Emissive);
        gl.glUniform1f(gl.glGetUniformLocation(program, "uMaterialPower"), state.material.Power);
        setPacked(gl, program, "uGlobalAmbient", state.renderStates[D3DRS_AMBIENT]);
        setLights(gl, program, state);
    }
    setPacked(gl, program, "uTextureFactor", state.renderStates[D3DRS_TEXTUREFACTOR]);
    // Sent as 0 to 255, not scaled to 0..1 like the colours: 0x80 arrives as 128.0.
    gl.glUniform1f(gl.glGetUniformLocation(program, "uAlphaReference"),
                   static_cast<float>(state.renderStates[D3DRS_ALPHAREF] & 0xFF));
    // Unit 0 is where GlObjects::texture binds.
    gl.glUniform1i(gl.glGetUniformLocation(program, "uTexture"), 0);
    return program;
}

void GlPrograms::releaseAll(GlFunctions& gl) {
    // Failed builds are stored as 0 and have nothing to delete.
    for (auto& [text, program] : programs_)
        if (program) gl.glDeleteProgram(program);
    programs_.clear();
}

}  // namespace engine::device
