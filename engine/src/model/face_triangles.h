#pragma once
// A mesh face of three or more corners as triangles of its corner numbers,
// wound as the face is: a fan for a convex face, the triangulation library
// for any other.
#include <engine/d3dx_math.h>

#include <array>
#include <cstdint>
#include <vector>

namespace engine::model {

using CornerTriangle = std::array<std::uint32_t, 3>;

// Appends corners.size() - 2 triangles for a simple polygon (fewer only when
// the library drops slivers); a face the library cannot split is fanned.
void AppendFaceTriangles(const std::vector<D3DXVECTOR3>& corners, std::vector<CornerTriangle>& out);

}  // namespace engine::model
