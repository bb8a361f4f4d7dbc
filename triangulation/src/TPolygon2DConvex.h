#pragma once
// A convex ring, fanned from its first point.
#include <cstdint>
#include <memory>

#include "TPolygon2DBase.h"
#include "TTriangles2DBase.h"
#include "TTolerances.h"

template <class T>
class TPolygon2DConvex : public TPolygon2DBase<T> {
public:
    using TPolygon2DBase<T>::TPolygon2DBase;

    // True when the ring never turns both ways and reverses its x and its y
    // direction at most twice each. Collinear and repeated points are allowed;
    // a ring winding around twice fails on its reversals. Each turn is taken
    // from the last step of non-zero length, so that a repeated point cannot
    // hide a turn the wrong way.
    static bool IsConvex(const TPoint2D<T>* points, std::int32_t n)
    {
        const TTolerances<T> tolerances = TTolerances<T>::ForRing(points, n);
        auto stepX = [&](std::int32_t i) { return points[(i + 1) % n].x - points[i % n].x; };
        auto stepY = [&](std::int32_t i) { return points[(i + 1) % n].y - points[i % n].y; };
        auto isStep = [&](std::int32_t i) {
            return tolerances.LengthSign(stepX(i)) != 0 || tolerances.LengthSign(stepY(i)) != 0;
        };
        // The last real step before step 1 (from point 1 to point 2).
        bool havePrevious = false;
        T previousX = 0;
        T previousY = 0;
        for (std::int32_t j = 0; j < n && !havePrevious; ++j) {
            std::int32_t i = (n - j) % n;
            if (isStep(i)) {
                havePrevious = true;
                previousX = stepX(i);
                previousY = stepY(i);
            }
        }
        int lastTurn = 0;
        int lastDx = 0;
        int lastDy = 0;
        int reversalsX = 0;
        int reversalsY = 0;
        for (std::int32_t i = 1; i <= n; ++i) {
            T dx = stepX(i - 1);
            T dy = stepY(i - 1);
            T turn = 0;
            if (isStep(i)) {
                turn = previousX * stepY(i) - previousY * stepX(i);
                previousX = stepX(i);
                previousY = stepY(i);
            }
            int turnSign = tolerances.AreaSign(turn);
            int dxSign = tolerances.LengthSign(dx);
            int dySign = tolerances.LengthSign(dy);
            if (dxSign * lastDx < 0) ++reversalsX;
            if (dySign * lastDy < 0) ++reversalsY;
            if (turnSign * lastTurn < 0 || reversalsX > 2 || reversalsY > 2) return false;
            if (turnSign != 0) lastTurn = turnSign;
            if (dxSign != 0) lastDx = dxSign;
            if (dySign != 0) lastDy = dySign;
        }
        return true;
    }

    // Triangle i is (point 0, point i + 1, point i + 2); the fan keeps the
    // orientation of the ring and drops nothing.
    int Triangulate(TTriangles2D<T>** result) override
    {
        const std::int32_t n = this->count;
        auto triangles = std::make_unique<TTriangles2DBase<T>>(n - 2);
        triangles->Resize(n - 2);
        for (std::int32_t i = 0; i + 2 < n; ++i) {
            triangles->At(i) = TTriangle2D<T>{this->points[0], this->points[i + 1], this->points[i + 2]};
        }
        *result = triangles.release();
        return 0;
    }
};
