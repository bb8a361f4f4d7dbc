#pragma once
// Small numeric helpers of the controller.

// True when *a and *b differ by less than the double epsilon.
bool DoubleEquals(const double* a, const double* b);
// The Euclidean distance of (x1, y1, z1) and (x2, y2, z2).
double PointDistance(const double* x1, const double* y1, const double* z1, const double* x2, const double* y2,
                     const double* z2);
