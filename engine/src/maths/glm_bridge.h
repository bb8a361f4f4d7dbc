#pragma once
// Between the engine's row-vector matrices and glm's column-vector ones.
// A row-major matrix M for row vectors has the same sixteen floats in memory
// as glm's column-major matrix for column vectors, M transposed, so the two
// convert by copying: (v x M) is glm's (G * v), and (A x B) is glm's (GB * GA).
#include <engine/d3dx_types.h>

#include <glm/mat4x4.hpp>

#include <cstring>

namespace engine::maths {

inline glm::mat4 toGlm(const D3DXMATRIX& m) {
    glm::mat4 g;
    static_assert(sizeof(g) == sizeof(m.m));
    std::memcpy(&g, m.m, sizeof(g));
    return g;
}

inline D3DXMATRIX fromGlm(const glm::mat4& g) {
    D3DXMATRIX m;
    std::memcpy(m.m, &g, sizeof(m.m));
    return m;
}

}  // namespace engine::maths
