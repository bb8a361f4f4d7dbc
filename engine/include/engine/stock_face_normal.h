#pragma once
// The rules of a stock top that the stock's own vertex records and the
// engine's drawing must apply alike: the normal at a grid vertex, when a
// triangle is flat, and which cells of a circular top are drawn. Header-only.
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

// Two heights of a triangle this close make it flat.
inline constexpr float kStockFlatTolerance = 1.1920929e-7f;

inline bool StockTriangleFlat(float y0, float y1, float y2) {
    return std::fabs(y1 - y0) < kStockFlatTolerance && std::fabs(y2 - y0) < kStockFlatTolerance;
}

// A cell of a circular top whose four corners all lie on or beyond the circle
// has no triangles. x0, z0: the cell's first corner; a distance within the
// least double step of the radius lies on the circle.
inline bool StockCircularCellDrawn(double x0, double z0, double cellX, double cellZ, int i, int j, double radius) {
    for (int ci = i; ci <= i + 1; ++ci)
        for (int cj = j; cj <= j + 1; ++cj) {
            const double x = static_cast<float>(x0 + ci * cellX);
            const double z = static_cast<float>(z0 + cj * cellZ);
            const double d = std::sqrt(x * x + z * z);
            if (!(d > radius || std::fabs(d - radius) < 2.220446e-16)) return true;
        }
    return false;
}
