/*
 * Translates fixed-function device state into GLSL 3.30 shader pairs. ProgramKey::of() boils the
 * state and vertex layout down to the choices that alter the shader text, and both source
 * functions read nothing but that key, so equal keys give identical programs. Values such as
 * colours, matrices and light parameters stay uniforms and need no new program. The vertex shader
 * does the transform and per-vertex lighting; the fragment shader combines its colours with the
 * texture and applies the alpha test.
 */
#include "device/shader_generator.h"

#include <engine/render_resources.h>

namespace engine::device {

namespace {

std::uint8_t colourSource(DWORD source, bool hasColour) {
    // Only the first vertex colour exists in our layouts; a source naming a
    // colour the vertex lacks falls back to the material.
    return (source == D3DMCS_COLOR1 && hasColour) ? 1 : 0;
}

}  // namespace

// Only texture stage 0 is read. A choice added to the generators must be captured here and in
// text(), or two different programs would share one key.
ProgramKey ProgramKey::of(const DeviceState& state, const VertexInput& input) {
    const auto& rs = state.renderStates;
    ProgramKey key;
    key.hasNormal = input.find(D3DDECLUSAGE_NORMAL, 0) != nullptr;
    key.hasColour = input.find(D3DDECLUSAGE_COLOR, 0) != nullptr;
    const auto& stage = state.stageStates[0];
    // The low 16 bits name the texture coordinate set; the upper bits hold generation flags and
    // are masked off.
    key.hasTexCoord =
        input.find(D3DDECLUSAGE_TEXCOORD, static_cast<std::uint8_t>(stage[D3DTSS_TEXCOORDINDEX] & 0xFFFF)) != nullptr;
    key.lighting = rs[D3DRS_LIGHTING] != 0;
    // With lighting off these fields keep their defaults, so states differing only in light or
    // material settings share one program. That includes specular, so unlit programs add no
    // highlight.
    if (key.lighting) {
        key.normalizeNormals = rs[D3DRS_NORMALIZENORMALS] != 0;
        key.localViewer = rs[D3DRS_LOCALVIEWER] != 0;
        key.specular = rs[D3DRS_SPECULARENABLE] != 0;
        // 0 marks a disabled slot; otherwise the D3D light type is stored: 1 point, 2 spot, 3
        // directional. addLight() in the shader compares against the same numbers.
        for (DWORD i = 0; i < kMaxActiveLights; ++i)
            key.lightTypes[i] = state.lightEnabled[i] ? static_cast<std::uint8_t>(state.lights[i].Type) : 0;
        const bool vertexColours = rs[D3DRS_COLORVERTEX] != 0 && key.hasColour;
        key.diffuseSource = colourSource(rs[D3DRS_DIFFUSEMATERIALSOURCE], vertexColours);
        key.ambientSource = colourSource(rs[D3DRS_AMBIENTMATERIALSOURCE], vertexColours);
        key.specularSource = colourSource(rs[D3DRS_SPECULARMATERIALSOURCE], vertexColours);
        key.emissiveSource = colourSource(rs[D3DRS_EMISSIVEMATERIALSOURCE], vertexColours);
    }
    key.textureBound = state.textures[0] != nullptr;
    key.colourOp = static_cast<std::uint8_t>(stage[D3DTSS_COLOROP]);
    // The mask drops modifier bits and leaves the bare source that argument() switches on.
    key.colourArg1 = static_cast<std::uint8_t>(stage[D3DTSS_COLORARG1] & D3DTA_SELECTMASK);
    key.colourArg2 = static_cast<std::uint8_t>(stage[D3DTSS_COLORARG2] & D3DTA_SELECTMASK);
    key.alphaOp = static_cast<std::uint8_t>(stage[D3DTSS_ALPHAOP]);
    key.alphaArg1 = static_cast<std::uint8_t>(stage[D3DTSS_ALPHAARG1] & D3DTA_SELECTMASK);
    key.alphaArg2 = static_cast<std::uint8_t>(stage[D3DTSS_ALPHAARG2] & D3DTA_SELECTMASK);
    // A test that always passes is treated as no test, leaving alphaFunc at its default and
    // sparing a second program.
    if (rs[D3DRS_ALPHATESTENABLE] && rs[D3DRS_ALPHAFUNC] != D3DCMP_ALWAYS)
        key.alphaFunc = static_cast<std::uint8_t>(rs[D3DRS_ALPHAFUNC]);
    return key;
}

// The dots keep multi-digit values apart, so 1 then 12 ("1.12.") cannot read like 11 then 2
// ("11.2."). Light types are single digits and need no separator.
std::string ProgramKey::text() const {
    std::string t;
    for (int v : {int(hasNormal), int(hasColour), int(hasTexCoord), int(lighting), int(normalizeNormals),
                  int(localViewer), int(specular), int(diffuseSource), int(ambientSource), int(specularSource),
                  int(emissiveSource), int(textureBound), int(colourOp), int(colourArg1), int(colourArg2),
                  int(alphaOp), int(alphaArg1), int(alphaArg2), int(alphaFunc)})
        t += std::to_string(v) + '.';
    for (auto type : lightTypes) t += std::to_string(type);
    return t;
}

// In addLight(), directional lights skip range and attenuation, and spots scale the distance
// attenuation by the cone. With attenuation (1, 0.5, 0) at distance 2 the factor is 1 / 2 = 0.5; a
// spot with cosHalfTheta 0.9, cosHalfPhi 0.7, falloff 1 and rho 0.8 halves that to 0.25.
std::string vertexShaderSource(const ProgramKey& key) {
    // All attributes are declared whatever the key says, which keeps their locations fixed; main()
    // substitutes constants for missing ones. The uLights array must have at least
    // kMaxActiveLights entries, since the light index is written into the calls below.
    std::string s = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec2 aTexCoord;
uniform mat4 uWorldView;
uniform mat4 uProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uMaterialDiffuse;
uniform vec4 uMaterialAmbient;
uniform vec4 uMaterialSpecular;
uniform vec4 uMaterialEmissive;
uniform float uMaterialPower;
uniform vec4 uGlobalAmbient;
struct Light {
    vec3 position;    // view space
    vec3 direction;   // view space, normalised
    vec4 diffuse;
    vec4 specular;
    vec4 ambient;
    float range;
    vec3 attenuation;
    float falloff;
    float cosHalfTheta;
    float cosHalfPhi;
};
uniform Light uLights[8];
out vec4 vDiffuse;
out vec4 vSpecular;
out vec2 vTexCoord;
)";
    // Each light's contribution: ambient, diffuse and specular sums.
    s += R"(
void addLight(int type, Light light, vec3 p, vec3 n, vec3 toEye, inout vec3 ambient, inout vec3 diffuse,
              inout vec3 specular, vec4 diffuseColour, vec4 specularColour) {
    vec3 toLight;
    float attenuation = 1.0;
    if (type == 3) {
        toLight = -light.direction;
    } else {
        vec3 d = light.position - p;
        float distance = length(d);
        if (distance > light.range) return;
        toLight = distance > 0.0 ? d / distance : vec3(0.0, 0.0, 1.0);
        float denominator = light.attenuation.x + light.attenuation.y * distance +
                            light.attenuation.z * distance * distance;
        attenuation = denominator > 0.0 ? 1.0 / denominator : 1.0;
        if (type == 2) {
            float rho = dot(-toLight, light.direction);
            if (rho <= light.cosHalfPhi) {
                attenuation = 0.0;
            } else if (rho <= light.cosHalfTheta) {
                float span = light.cosHalfTheta - light.cosHalfPhi;
                attenuation *= pow(clamp((rho - light.cosHalfPhi) / span, 0.0, 1.0), light.falloff);
            }
        }
    }
    ambient += attenuation * light.ambient.rgb;
    float lambert = max(dot(n, toLight), 0.0);
    diffuse += attenuation * lambert * diffuseColour.rgb * light.diffuse.rgb;
    if (lambert > 0.0) {
        vec3 h = normalize(toLight + toEye);
        float nh = max(dot(n, h), 0.0);
        specular += attenuation * pow(nh, uMaterialPower) * specularColour.rgb * light.specular.rgb;
    }
}
)";
    s += "void main() {\n";
    s += "    vec4 viewPosition = uWorldView * vec4(aPosition, 1.0);\n";
    s += "    vec4 clip = uProjection * viewPosition;\n";
    // Depth 0..w of the device becomes GL's -w..w.
    s += "    clip.z = 2.0 * clip.z - clip.w;\n";
    // With w = 2, device depths 0, 1 and 2 arrive here as -2, 0 and 2.
    s += "    gl_Position = clip;\n";
    // Program point size is on for the effects' sprites; plain points stay one pixel.
    s += "    gl_PointSize = 1.0;\n";
    s += key.hasTexCoord ? "    vTexCoord = aTexCoord;\n" : "    vTexCoord = vec2(0.0);\n";
    // White is neutral, so unlit geometry without a vertex colour shows its texture unchanged
    // under a modulate.
    s += key.hasColour ? "    vec4 vertexColour = aColour;\n" : "    vec4 vertexColour = vec4(1.0);\n";
    if (!key.lighting) {
        s += "    vDiffuse = vertexColour;\n";
        s += "    vSpecular = vec4(0.0);\n";
    } else {
        auto source = [](std::uint8_t which, const char* material) {
            return which ? std::string("vertexColour") : std::string(material);
        };
        s += "    vec4 diffuseColour = " + source(key.diffuseSource, "uMaterialDiffuse") + ";\n";
        s += "    vec4 ambientColour = " + source(key.ambientSource, "uMaterialAmbient") + ";\n";
        s += "    vec4 specularColour = " + source(key.specularSource, "uMaterialSpecular") + ";\n";
        s += "    vec4 emissiveColour = " + source(key.emissiveSource, "uMaterialEmissive") + ";\n";
        // A zero normal makes every lambert term 0, so such vertices receive only emissive and
        // ambient light. The length test below keeps normalize() from dividing by zero.
        s += key.hasNormal ? "    vec3 n = uNormalMatrix * aNormal;\n" : "    vec3 n = vec3(0.0);\n";
        if (key.normalizeNormals) s += "    if (dot(n, n) > 0.0) n = normalize(n);\n";
        s += "    vec3 p = viewPosition.xyz;\n";
        // The eye is the origin of view space, so a local viewer looks back along -p. Otherwise
        // one constant direction serves all vertices; it points to -z because the device's view
        // space looks along +z.
        s += key.localViewer ? "    vec3 toEye = length(p) > 0.0 ? -normalize(p) : vec3(0.0, 0.0, -1.0);\n"
                             : "    vec3 toEye = vec3(0.0, 0.0, -1.0);\n";
        s += "    vec3 ambient = vec3(0.0), diffuse = vec3(0.0), specular = vec3(0.0);\n";
        // Enabled lights are unrolled into calls with a literal type and slot, so disabled ones
        // cost nothing in the shader.
        for (unsigned i = 0; i < kMaxActiveLights; ++i)
            if (key.lightTypes[i])
                s += "    addLight(" + std::to_string(key.lightTypes[i]) + ", uLights[" + std::to_string(i) +
                     "], p, n, toEye, ambient, diffuse, specular, diffuseColour, specularColour);\n";
        // diffuse already contains the material colour from addLight(), whereas the ambient sum
        // doesn't and is multiplied here. Alpha comes from the diffuse colour alone; lights don't
        // affect it.
        s += "    vec3 lit = emissiveColour.rgb + ambientColour.rgb * (uGlobalAmbient.rgb + ambient) + diffuse;\n";
        s += "    vDiffuse = vec4(clamp(lit, 0.0, 1.0), clamp(diffuseColour.a, 0.0, 1.0));\n";
        s += key.specular ? "    vSpecular = vec4(clamp(specular, 0.0, 1.0), 0.0);\n"
                          : "    vSpecular = vec4(0.0);\n";
    }
    s += "}\n";
    return s;
}

namespace {

std::string argument(std::uint8_t arg, const ProgramKey& key) {
    switch (arg) {
    case D3DTA_DIFFUSE:
    // Stage 0 has no stage before it, so the current colour is the diffuse one.
    case D3DTA_CURRENT: return "vDiffuse";
    // No texel variable is declared without a bound texture; white stands in and leaves a modulate
    // unchanged.
    case D3DTA_TEXTURE: return key.textureBound ? "texel" : "vec4(1.0)";
    case D3DTA_TFACTOR: return "uTextureFactor";
    case D3DTA_SPECULAR: return "vSpecular";
    default: return "vDiffuse";
    }
}

// Returns a GLSL vec4 expression, not a statement. It may be a bare product, so the caller must
// parenthesise it before taking a component.
std::string operation(std::uint8_t op, std::uint8_t arg1, std::uint8_t arg2, const ProgramKey& key) {
    const std::string a = argument(arg1, key), b = argument(arg2, key);
    switch (op) {
    case D3DTOP_SELECTARG1: return a;
    case D3DTOP_SELECTARG2: return b;
    case D3DTOP_MODULATE: return a + " * " + b;
    // The doubled product can exceed 1: 0.8 * 0.8 * 2 = 1.28 is clamped to 1.
    case D3DTOP_MODULATE2X: return "clamp(2.0 * " + a + " * " + b + ", 0.0, 1.0)";
    case D3DTOP_MODULATE4X: return "clamp(4.0 * " + a + " * " + b + ", 0.0, 1.0)";
    case D3DTOP_ADD: return "clamp(" + a + " + " + b + ", 0.0, 1.0)";
    default: return "vDiffuse";  // disabled: the stage passes the diffuse colour on
    }
}

const char* comparison(std::uint8_t func) {
    switch (func) {
    case D3DCMP_NEVER: return "false";
    case D3DCMP_LESS: return "a < r";
    case D3DCMP_EQUAL: return "a == r";
    case D3DCMP_LESSEQUAL: return "a <= r";
    case D3DCMP_GREATER: return "a > r";
    case D3DCMP_NOTEQUAL: return "a != r";
    case D3DCMP_GREATEREQUAL: return "a >= r";
    default: return "true";
    }
}

}  // namespace

std::string fragmentShaderSource(const ProgramKey& key) {
    std::string s = R"(#version 330 core
in vec4 vDiffuse;
in vec4 vSpecular;
in vec2 vTexCoord;
uniform sampler2D uTexture;
uniform vec4 uTextureFactor;
uniform float uAlphaReference;
out vec4 fragColour;
void main() {
)";
    s += key.textureBound ? "    vec4 texel = texture(uTexture, vTexCoord);\n" : "";
    // Disabling the colour operation ends the stage, so alpha passes through as well, whatever
    // alphaOp says. A disabled alphaOp alone affects only alpha.
    const bool disabled = key.colourOp == D3DTOP_DISABLE;
    const std::string colour = disabled ? "vDiffuse" : operation(key.colourOp, key.colourArg1, key.colourArg2, key);
    const std::string alpha = (disabled || key.alphaOp == D3DTOP_DISABLE)
                                  ? "vDiffuse"
                                  : operation(key.alphaOp, key.alphaArg1, key.alphaArg2, key);
    // Colour and alpha are computed separately and then joined; modulating texture by diffuse
    // yields "(texel * vDiffuse).rgb".
    s += "    vec4 colour = vec4((" + colour + ").rgb, (" + alpha + ").a);\n";
    // Specular is added after the texture stage, so the texture doesn't tint highlights, and alpha
    // is left as it was.
    if (key.specular) s += "    colour.rgb = clamp(colour.rgb + vSpecular.rgb, 0.0, 1.0);\n";
    if (key.alphaFunc) {
        // Alpha is rounded to a whole step of 0..255 so that equality tests can work;
        // uAlphaReference must use that scale. An alpha of 0.5 becomes 128.
        s += "    float a = floor(colour.a * 255.0 + 0.5);\n    float r = uAlphaReference;\n";
        // The comparison states when a fragment passes, hence the negation before discard.
        s += std::string("    if (!(") + comparison(key.alphaFunc) + ")) discard;\n";
    }
    s += "    fragColour = colour;\n}\n";
    return s;
}

}  // namespace engine::device
