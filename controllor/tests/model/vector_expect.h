#pragma once
// Component-wise comparison of model points within a tolerance.
#include <lomdrak/path_types.h>

#include <gtest/gtest.h>

inline void ExpectNear(const VECTOR3D& actual, const VECTOR3D& expected, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
