// The growable triangle list handed to the caller.
#include <gtest/gtest.h>

#include <string>

#include "TTriangles2DBase.h"

namespace {
// kOnLine lies on the line through kA and kB, giving a triangle with no area but three distinct
// corners.
const TPoint2D<double> kA{0, 0}, kB{1, 0}, kC{0, 1}, kOnLine{2, 0};
}

TEST(TTriangles2DBase, InitialCapacityIsAtLeastOneGrowthStep)
{
    // Small requests are raised to 128, while a larger one such as 198 is taken as it is and not
    // rounded up to 256.
    EXPECT_EQ(TTriangles2DBase<double>(0).Capacity(), 128);
    EXPECT_EQ(TTriangles2DBase<double>(128).Capacity(), 128);
    TTriangles2DBase<double> list(198);
    EXPECT_EQ(list.Capacity(), 198);
    EXPECT_EQ(list.count, 0);
    EXPECT_NE(list.triangles, nullptr);
}

TEST(TTriangles2DBase, ResizeGrowsToWholeStepsAndAccessIsChecked)
{
    TTriangles2DBase<double> list(0);
    list.Resize(129);
    // 129 needs a second step of 128, hence 256.
    EXPECT_EQ(list.Capacity(), 256);
    EXPECT_EQ(list.count, 129);
    list.At(128) = {kA, kB, kC};
    EXPECT_EQ(list.triangles[128].b.x, 1.0);
    try {
        // Index 129 still lies within the capacity of 256, so the check must go by count.
        list.At(129);
        FAIL() << "no error";
    } catch (const TTriangulationError& e) {
        EXPECT_EQ(e.Text().rfind("exception happens at file ", 0), 0u);
        EXPECT_NE(e.Text().find("TTriangles2DBase"), std::string::npos);
        EXPECT_EQ(e.Text().back(), '\n');
    }
}

TEST(TTriangles2DBase, AppendDropsTrianglesWithCoincidingCornersOnly)
{
    TTriangles2DBase<double> list(0);
    list.Append(kA, kB, kC);
    // The three dropped triangles cover each pair of corners that can coincide: a and b, b and c,
    // a and c.
    list.Append(kA, kA, kC);
    list.Append(kA, kB, kB);
    list.Append(kC, kB, kC);
    list.Append(kA, kB, kOnLine);  // collinear but distinct: kept
    EXPECT_EQ(list.count, 2);
    for (int i = 0; i < 300; ++i) list.Append(kA, kB, kC);
    EXPECT_EQ(list.count, 302);
    // 302 triangles do not fit in two steps (256), so the list holds three.
    EXPECT_EQ(list.Capacity(), 384);
}
