#pragma once
// Turns one glyph's flat outline into a closed solid: the area the contours
// enclose by the nonzero winding rule as a front cap at z = -depth and a
// back cap at z = 0, and a side wall along every edge of the caps' boundary,
// each with its own flat normal. Positions are in em (the outline's units
// divided by unitsPerEm); triangles wind clockwise seen from outside, as the
// fixed-function culling expects.
#include <engine/d3dx_types.h>

#include "text/glyph_outlines.h"

#include <cstdint>
#include <vector>

namespace engine::text {

struct SolidVertex {
    D3DXVECTOR3 position;
    D3DXVECTOR3 normal;
};

struct Solid {
    std::vector<SolidVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
};

// False (solid unchanged) when the outline cannot be triangulated.
bool AppendExtrudedGlyph(const GlyphOutline& glyph, double unitsPerEm, float depth, Solid& solid);

}  // namespace engine::text
