#pragma once
// Tolerances of the geometric tests. Floating-point error grows with the size
// of the coordinates, so a tolerance on a length is scaled by the largest
// coordinate magnitude of the polygon, and one on a cross product of two
// coordinate differences by that magnitude times the polygon's extent (a
// polygon about the origin whose largest coordinate is 1 gets about the base
// values); tolerances on normalised quantities need no scale.
#include <cmath>
#include <cstdint>
#include <limits>

#include "TPoint2D.h"

// Sign of a normalised cross product: a value within +/- this is zero (2^-52).
inline constexpr double kTurnTolerance = 2.220446049250313e-16;
// Two edges from one point whose unit directions differ by less than this
// (2^-32) overlap; computed crossing points are not more accurate than that.
inline constexpr double kOverlapTolerance = 2.3283064365386963e-10;
// In a perturbed sweep, points closer than this fraction (2^-10) of the
// perturbation are the same point.
inline constexpr double kPerturbedCoincidenceFraction = 9.765625e-04;
// Two points closer than this many turn tolerances (per unit of scale) in x
// and in y are the same point.
inline constexpr double kCoincidenceFactor = 10.0;
// Sweep-x step that pulls each crossing copy away from the vertex it was
// copied from: 2^-44 of the polygon's extent, and at least 2^-48 of its
// largest coordinate (16 units in the last place), so that the copy is
// distinct yet the sweep geometry is not distorted.
inline constexpr double kCopyShiftOfExtent = 5.684341886080802e-14;
inline constexpr double kCopyShiftOfMagnitude = 3.552713678800501e-15;
// Largest move of a sweep position when degenerate input is put into general
// position: 2^-20 of the extent (well above the square root of the rounding
// error, so that crossings of the nearly parallel edges it makes are still
// placed accurately), and at least 2^-40 of the largest coordinate.
inline constexpr double kPerturbationOfExtent = 9.5367431640625e-07;
inline constexpr double kPerturbationOfMagnitude = 9.094947017729282e-13;

// +1 above the tolerance, -1 below its negative, else 0.
template <class T>
int SignBeyond(T value, T tolerance)
{
    if (value > tolerance) return 1;
    if (value < -tolerance) return -1;
    return 0;
}

template <class T>
class TTolerances {
public:
    // magnitude: largest coordinate in absolute value; extent: larger side
    // of the bounding box.
    TTolerances(T magnitude, T extent)
        : length_(T(kTurnTolerance) * magnitude),
          area_(T(kTurnTolerance) * magnitude * extent),
          coincidence_(T(kCoincidenceFactor * kTurnTolerance) * magnitude),
          shift_(AtLeastTiny(std::fmax(extent * T(kCopyShiftOfExtent), magnitude * T(kCopyShiftOfMagnitude)))),
          perturbation_(
              AtLeastTiny(std::fmax(extent * T(kPerturbationOfExtent), magnitude * T(kPerturbationOfMagnitude))))
    {
    }

    static TTolerances ForRing(const TPoint2D<T>* points, std::int32_t count)
    {
        T magnitude = 0;
        T minX = points[0].x;
        T maxX = minX;
        T minY = points[0].y;
        T maxY = minY;
        for (std::int32_t i = 0; i < count; ++i) {
            magnitude = std::fmax(magnitude, std::fmax(std::fabs(points[i].x), std::fabs(points[i].y)));
            minX = std::fmin(minX, points[i].x);
            maxX = std::fmax(maxX, points[i].x);
            minY = std::fmin(minY, points[i].y);
            maxY = std::fmax(maxY, points[i].y);
        }
        return TTolerances(magnitude, std::fmax(maxX - minX, maxY - minY));
    }

    T CopyShift() const { return shift_; }
    T Perturbation() const { return perturbation_; }

    // For sweeps on perturbed positions: features much smaller than the
    // perturbation are its own artefacts, so points that close are one.
    TTolerances ForPerturbed() const
    {
        TTolerances coarse = *this;
        coarse.coincidence_ = std::fmax(coincidence_, perturbation_ * T(kPerturbedCoincidenceFraction));
        return coarse;
    }

    // Sign of a coordinate difference.
    int LengthSign(T value) const { return SignBeyond(value, length_); }
    // Sign of a cross product of two coordinate differences.
    int AreaSign(T value) const { return SignBeyond(value, area_); }
    T Area() const { return area_; }

    bool Coincide(T ax, T ay, T bx, T by) const
    {
        T dx = ax - bx;
        T dy = ay - by;
        return dx <= coincidence_ && dx >= -coincidence_ && dy <= coincidence_ && dy >= -coincidence_;
    }

private:
    static T AtLeastTiny(T value) { return std::fmax(value, std::numeric_limits<T>::min()); }

    T length_;
    T area_;
    T coincidence_;
    T shift_;
    T perturbation_;
};
