#pragma once
// GLSL programs that do what the fixed-function pipeline does for one
// combination of state: per-vertex lighting with the device's light model,
// texture stage 0, alpha test. One key per combination; the GL backend keeps
// one compiled program per key in use.
#include <engine/render_state.h>

#include "device/vertex_input.h"

#include <array>
#include <string>

namespace engine::device {

// Vertex attribute slots of every generated program.
// kTexCoordSlot holds the pair the texture stage reads; effects also get
// texture-coordinate sets 0 to 3 whole (up to four floats) from kTexCoordSetSlot on.
enum AttributeSlot : unsigned {
    kPositionSlot = 0,
    kNormalSlot = 1,
    kColourSlot = 2,
    kTexCoordSlot = 3,
    kTexCoordSetSlot = 4,
};
inline constexpr unsigned kTexCoordSets = 4;

struct ProgramKey {
    bool hasNormal = false;
    bool hasColour = false;
    bool hasTexCoord = false;
    bool lighting = false;
    bool normalizeNormals = false;
    bool localViewer = false;
    bool specular = false;
    std::array<std::uint8_t, kMaxActiveLights> lightTypes{};  // 0 = off
    // Colour sources: 0 material, 1 the vertex colour.
    std::uint8_t diffuseSource = 0, ambientSource = 0, specularSource = 0, emissiveSource = 0;
    bool textureBound = false;
    std::uint8_t colourOp = D3DTOP_MODULATE, colourArg1 = D3DTA_TEXTURE, colourArg2 = D3DTA_CURRENT;
    std::uint8_t alphaOp = D3DTOP_SELECTARG1, alphaArg1 = D3DTA_TEXTURE, alphaArg2 = D3DTA_CURRENT;
    std::uint8_t alphaFunc = 0;  // 0 = no alpha test, else a D3DCMPFUNC

    // Key of the program that draws input under state.
    static ProgramKey of(const DeviceState& state, const VertexInput& input);
    // A compact text of the fields, unique per key.
    std::string text() const;
};

std::string vertexShaderSource(const ProgramKey& key);
std::string fragmentShaderSource(const ProgramKey& key);

}  // namespace engine::device
