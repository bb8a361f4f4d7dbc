/*
 * Compares and measures doubles passed by pointer; the pointers are dereferenced at once, so a
 * caller must pass valid addresses.
 */
#include "controller/machine_maths.h"

#include <cmath>

bool DoubleEquals(const double* a, const double* b) { return std::fabs(*a - *b) < 2.220446e-16; }

double PointDistance(const double* x1, const double* y1, const double* z1, const double* x2, const double* y2,
                     const double* z2)
{
    const double dx = *x2 - *x1;
    const double dy = *y2 - *y1;
    const double dz = *z2 - *z1;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
