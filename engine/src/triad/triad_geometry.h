#pragma once
// The axis triad's fixed geometry, in model units with y as the cone's axis:
// one cone (apex at y 4, rim of radius 0.5 at y 2.5) drawn three times, and
// the three axis lines from the origin.
#include <engine/d3dx_types.h>
#include <engine/render_types.h>

#include <array>
#include <cstdint>

namespace engine::triad {

struct ConeVertex {  // D3DFVF_XYZ | D3DFVF_NORMAL
    D3DXVECTOR3 position;
    D3DXVECTOR3 normal;
};

struct LineVertex {  // D3DFVF_XYZ | D3DFVF_DIFFUSE
    D3DXVECTOR3 position;
    D3DCOLOR colour;
};

constexpr DWORD kConeVertices = 8;
constexpr DWORD kConeIndices = 36;
constexpr DWORD kConeTriangles = 12;
constexpr DWORD kLineVertices = 6;
constexpr DWORD kLines = 3;

// Vertex 0 the apex, 1 to 6 the rim, 7 the base centre; a side and a base
// triangle per rim step. A rim vertex keeps the normal of the last side
// triangle that touches it.
std::array<ConeVertex, kConeVertices> ConeVertices();
std::array<std::uint16_t, kConeIndices> ConeIndices();
// y red, x yellow, z blue, each from its end at 2.5 to the origin.
std::array<LineVertex, kLineVertices> AxisLines();

}  // namespace engine::triad
