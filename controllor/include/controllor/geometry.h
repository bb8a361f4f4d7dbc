#pragma once
// CGeometry<T>: the planar rotation the model's sweeps and tools share. The
// long double instance carries nothing more; the stock's cylinder code makes
// one around its computations.
#include <cmath>

template <class T>
class CGeometry {
public:
    virtual ~CGeometry() = default;

    // (x', y') = (x, y) turned counter-clockwise by angle radians.
    void Rotate2D(T x, T y, T angle, T& outX, T& outY) const {
        const T c = std::cos(angle);
        const T s = std::sin(angle);
        outX = c * x - s * y;
        outY = s * x + c * y;
    }
};
