/*
 * Computes the vertices, normals and indices of one six-sided cone and the vertices of the three
 * axis lines. Step turns a rim step into its two rim vertices, and both the normals and the index
 * list use it, so they agree on which triangles exist.
 */
#include "triad/triad_geometry.h"

#include <engine/d3dx_math.h>

#include <cmath>

namespace engine::triad {
namespace {

constexpr float kApexY = 4.0f;
constexpr float kBaseY = 2.5f;
constexpr float kRadius = 0.5f;
constexpr std::uint16_t kApex = 0;
constexpr std::uint16_t kBaseCentre = 7;
constexpr int kRimSteps = 6;
constexpr float kLineLength = 2.5f;

// The step's side triangle (a, apex, b) and base triangle (a, b, base centre).
struct RimStep {
    std::uint16_t a, b;
};
// Step 0 gives vertices 1 and 2; step 5 gives 6 and 1, which closes the rim.
RimStep Step(int i) {
    return {static_cast<std::uint16_t>(i + 1), static_cast<std::uint16_t>(i + 1 == kRimSteps ? 1 : i + 2)};
}

}  // namespace

std::array<ConeVertex, kConeVertices> ConeVertices() {
    std::array<ConeVertex, kConeVertices> v{};
    v[kApex].position = {0.0f, kApexY, 0.0f};
    for (int i = 0; i < kRimSteps; ++i) {
        // Rim points are 60 degrees apart: step 1 lies at x 0.25, z about 0.433.
        const float angle = static_cast<float>(i) * D3DX_PI / 3.0f;
        v[i + 1].position = {kRadius * std::cos(angle), kBaseY, kRadius * std::sin(angle)};
    }
    v[kBaseCentre].position = {0.0f, kBaseY, 0.0f};

    for (int i = 0; i < kRimSteps; ++i) {
        const auto [a, b] = Step(i);
        const D3DXVECTOR3 toApex = v[a].position - v[kApex].position;
        const D3DXVECTOR3 toNext = v[a].position - v[b].position;
        D3DXVECTOR3 n;
        // The operand order makes the normal point outwards: for step 0 the product is about
        // (0.65, 0.22, 0.38).
        D3DXVec3Cross(&n, &toApex, &toNext);
        D3DXVec3Normalize(&n, &n);
        v[a].normal = v[kApex].normal = v[b].normal = n;
    }
    // This must follow the loop, which also writes each side's normal into the apex.
    v[kApex].normal = {0.0f, 1.0f, 0.0f};
    v[kBaseCentre].normal = {0.0f, -1.0f, 0.0f};
    return v;
}

std::array<std::uint16_t, kConeIndices> ConeIndices() {
    std::array<std::uint16_t, kConeIndices> indices{};
    std::size_t next = 0;
    for (int i = 0; i < kRimSteps; ++i) {
        const auto [a, b] = Step(i);
        // Six indices per step fill all 36; step 0 gives 1, 0, 2 and 1, 2, 7.
        for (const std::uint16_t index : {a, kApex, b, a, b, kBaseCentre}) indices[next++] = index;
    }
    return indices;
}

std::array<LineVertex, kLineVertices> AxisLines() {
    constexpr D3DCOLOR kRed = 0xFFFF0000, kYellow = 0xFFFFFF00, kBlue = 0xFF0000FF;
    return {{
        {{0.0f, kLineLength, 0.0f}, kRed},
        {{0.0f, 0.0f, 0.0f}, kRed},
        {{kLineLength, 0.0f, 0.0f}, kYellow},
        {{0.0f, 0.0f, 0.0f}, kYellow},
        {{0.0f, 0.0f, kLineLength}, kBlue},
        {{0.0f, 0.0f, 0.0f}, kBlue},
    }};
}

}  // namespace engine::triad
