#pragma once
// The detents of the handwheel's two knobs. The panels hand over the knob
// angle in radians as a float; only the exact detent angles select
// something, any other angle leaves the selection as it is.
#include <array>
#include <optional>

namespace handwheel {

// A quarter turn of the knob as the panels compute it in single precision.
constexpr float kQuarterTurn = 0.7853982f;
constexpr float kHalfTurn = 1.5707964f;
// The wheel moves one increment per this much turning.
constexpr double kDetentAngle = 0.06283186;

// The axis knob's first detent switches the handwheel off.
constexpr float kOffAngle = kQuarterTurn;

struct AxisDetent {
    float angle;
    unsigned char axis;
};
constexpr std::array<AxisDetent, 3> kAxisDetents{{{0.0f, 0}, {-kQuarterTurn, 1}, {-kHalfTurn, 2}}};

// Increments in single precision, as the knob gives them (0.001 is stored as
// 0.0010000000474974513).
struct IncrementDetent {
    float angle;
    float increment;
};
constexpr std::array<IncrementDetent, 4> kIncrementDetents{
    {{kQuarterTurn, 0.001f}, {0.0f, 0.01f}, {-kQuarterTurn, 0.1f}, {-kHalfTurn, 1.0f}}};

inline std::optional<unsigned char> AxisAt(float angle)
{
    for (const AxisDetent& detent : kAxisDetents)
        if (detent.angle == angle)
            return detent.axis;
    return std::nullopt;
}

inline std::optional<double> IncrementAt(float angle)
{
    for (const IncrementDetent& detent : kIncrementDetents)
        if (detent.angle == angle)
            return static_cast<double>(detent.increment);
    return std::nullopt;
}

}  // namespace handwheel
