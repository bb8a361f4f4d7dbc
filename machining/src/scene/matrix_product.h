#pragma once
// The product of matrices in row-vector order: Product(a, b, c) = a x b x c.
#include <engine/d3dx_math.h>

inline D3DXMATRIX Product(const D3DXMATRIX& first) { return first; }

template <typename... Rest>
D3DXMATRIX Product(const D3DXMATRIX& first, const D3DXMATRIX& second, const Rest&... rest) {
    D3DXMATRIX result;
    D3DXMatrixMultiply(&result, &first, &second);
    return Product(result, rest...);
}
