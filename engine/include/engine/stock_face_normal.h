#pragma once
// The normal of a stock top at grid vertex (i, j): the slope of the height
// field, one-sided at the face's border. Header-only: the stock's own vertex
// records and the engine's drawing derive the same normal.
#include <cmath>

struct StockNormal {
    float x, y, z;
};

// heights: (nx + 1) * (nz + 1) values, vertex k = i * (nz + 1) + j.
inline StockNormal StockTopNormal(const float* heights, int nx, int nz, double cellX, double cellZ, int i, int j) {
    const int n = nz + 1;
    const int i0 = i > 0 ? i - 1 : i, i1 = i < nx ? i + 1 : i;
    const int j0 = j > 0 ? j - 1 : j, j1 = j < nz ? j + 1 : j;
    const double hx = (static_cast<double>(heights[i1 * n + j]) - heights[i0 * n + j]) / ((i1 - i0) * cellX);
    const double hz = (static_cast<double>(heights[i * n + j1]) - heights[i * n + j0]) / ((j1 - j0) * cellZ);
    const double length = std::sqrt(hx * hx + 1.0 + hz * hz);
    return {static_cast<float>(-hx / length), static_cast<float>(1.0 / length), static_cast<float>(-hz / length)};
}
