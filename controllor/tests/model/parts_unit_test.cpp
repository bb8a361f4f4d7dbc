// The machine unit: assemblies by id, and the moves and hit tests that visit
// all of them.
#include <controllor/unit.h>

#include <gtest/gtest.h>

#include "part_frames.h"

#include <array>

namespace {

CMachineAssembly AssemblyOf(D3DXMATRIX* frame, double slope = 0.0) {
    CMachineAssembly assembly(slope);
    assembly.AddPart(Box(frame, 1, 2, 2, 2));
    return assembly;
}

TEST(parts_Unit, WholeUnitMovesVisitEveryIdAndInsertNothing) {
    std::array<D3DXMATRIX, 4> frames{At(0, 0, 0), At(0, 0, 0), At(0, 0, 0), At(0, 0, 0)};
    CUnit unit;
    const int ids[] = {0, 1, 2, 9};
    for (int n = 0; n < 4; ++n) unit.AddAssembly(ids[n], AssemblyOf(&frames[n], 90.0));

    unit.MoveX(1.0f);
    unit.MoveY(2.0f);
    unit.MoveSlope(3.0f);
    for (const D3DXMATRIX& frame : frames) {
        EXPECT_EQ(frame._41, 1.0f);
        EXPECT_NEAR(frame._42, 3.0f, 1e-5);
        EXPECT_NEAR(frame._43, 2.0f, 1e-5);
    }
    EXPECT_EQ(unit.AssemblyCount(), 4);
    EXPECT_EQ(unit.FindAssembly(3), nullptr);

    // Only the id-9 assembly is hit here, and it is found.
    frames[3] = At(50, 0, 50);
    EXPECT_TRUE(unit.HitTest(50, 50, 0, 0.5, 1));
    EXPECT_FALSE(unit.HitTest(50, 50, 0, 0.5, 0));
    EXPECT_EQ(unit.AssemblyCount(), 4);
}

TEST(parts_Unit, LookupsAndReplacement) {
    D3DXMATRIX a = At(0, 0, 0);
    D3DXMATRIX b = At(0, 0, 0);
    CUnit unit;
    unit.TranslateAssembly(0, {1, 1, 1});  // an empty unit: nothing, nothing inserted
    EXPECT_EQ(unit.AssemblyCount(), 0);

    CMachineAssembly& stored = unit.AddAssembly(4, AssemblyOf(&a));
    EXPECT_EQ(&stored, &unit.GetAssembly(4));
    unit.AddAssembly(4, AssemblyOf(&b));  // replaces
    EXPECT_EQ(unit.GetAssembly(4).GetPart(0)->GetMatrix(), &b);

    EXPECT_EQ(unit.GetAssembly(9).PartCount(), 0);  // a lookup creates an empty one
    EXPECT_EQ(unit.AssemblyCount(), 2);

    unit.TranslateAssembly(4, {0, 0, 2});
    EXPECT_EQ(b._43, 2.0f);
    EXPECT_EQ(a._43, 0.0f);

    unit.Clear();
    EXPECT_EQ(unit.AssemblyCount(), 0);
    EXPECT_EQ(unit.GetJawHeight(), 0.0f);
    EXPECT_EQ(unit.GetPositionX(), 0.0);
}

TEST(parts_Unit, StretchAll) {
    D3DXMATRIX a = At(0, 0, 0);
    D3DXMATRIX b = At(0, 0, 0);
    CUnit unit;
    unit.AddAssembly(0, AssemblyOf(&a));  // parts 2 high
    unit.AddAssembly(1, AssemblyOf(&b));
    unit.StretchAll(1, 0.0f);
    EXPECT_EQ(a._22, 10.0f);
    EXPECT_EQ(b._22, 10.0f);
}

}  // namespace
