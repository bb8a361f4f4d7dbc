// Machine parts and assemblies: moves written into the scene's frames, the
// slope move and its telescopic sub-parts, stretching and the hit test.
#include <controllor/machine_assembly.h>
#include <controllor/machine_part.h>

#include <gtest/gtest.h>

#include "part_frames.h"

#include <cmath>

namespace {

TEST(parts_MachinePart, RegistrationMeasuresTheBox) {
    D3DXMATRIX frame = At(1, 2, 3);
    // The corners come in mixed order, x from 5 down to -3 and y from -1 up to 7, and the sizes
    // still come out positive: 8, 8 and 10.
    const CMachinePart part(&frame, 4, {5, -1, 2}, {-3, 7, 12}, false);
    EXPECT_EQ(part.GetSizeX(), 8.0);
    EXPECT_EQ(part.GetSizeY(), 8.0);
    EXPECT_EQ(part.GetSizeZ(), 10.0);
    EXPECT_EQ(part.GetHalfSizeZ(), 5.0);
    EXPECT_EQ(part.GetYScale(), 1.0);
    EXPECT_TRUE(part.IsKind(4));
    EXPECT_EQ(part.GetToOriginMatrix(), At(-1, -2, -3));
    EXPECT_EQ(part.GetRelativeMatrix(), At(1, 2, 3));
    EXPECT_EQ(part.GetPosition().z, 3.0);
}

TEST(parts_MachinePart, MovesWriteTheFrame) {
    D3DXMATRIX frame = At(10, 20, 30);
    CMachinePart part = Box(&frame, 0, 2, 2, 2);
    part.MoveX(1.5);
    part.MoveY(-4);  // the machine's Y is the scene's z
    EXPECT_EQ(frame, At(11.5f, 20, 26));

    // Translate applies after the frame, Scale before it (in the part's own axes).
    D3DXMATRIX scaled = At(0, 10, 0);
    CMachinePart stretched = Box(&scaled, 0, 2, 2, 2);
    // The frame is at height 10. Scaling in the part's own axes leaves that 10 alone; scaling
    // after the frame would turn it into 30.
    stretched.Scale({1, 3, 1});
    EXPECT_EQ(scaled._22, 3.0f);
    EXPECT_EQ(scaled._42, 10.0f);  // the position is not scaled
    stretched.Translate({0, 5, 0});
    EXPECT_EQ(scaled._42, 15.0f);

    // A lift raises a part unless it is marked not to be lifted.
    D3DXMATRIX fixed = At(0, 0, 0);
    CMachinePart pinned = Box(&fixed, 0, 2, 2, 2, true);
    pinned.Lift(50);
    part.Lift(50);
    EXPECT_EQ(fixed._42, 0.0f);
    EXPECT_EQ(frame._42, 70.0f);

    // Without a frame every move is ignored.
    CMachinePart empty;
    empty.MoveX(1);
    empty.MoveSlope(1, 1);
    empty.Translate({1, 1, 1});
    empty.Scale({2, 2, 2});
    empty.Lift(1);
    EXPECT_EQ(empty.GetMatrix(), nullptr);
    EXPECT_FALSE(empty.HitTest(0, 0, -100, 100));
}

TEST(parts_MachinePart, HitTest) {
    D3DXMATRIX frame = At(0, 10, 0);  // box x -5..5, y 0..20, z -3..3
    const CMachinePart part = Box(&frame, 1, 10, 20, 6);
    struct Case {
        double x, z, bottom, radius;
        bool hit;
        const char* what;
    };
    // The box counts as grown by the radius, edges included: at x = 7 with radius 2 the near side
    // is at 5, the box's edge, and hits, while 7.01 does not. Height is checked against the top at
    // 20 alone, so -50 still hits. The last row hits because 20 + 5e-8 rounds to 20 as a float,
    // while 20.001 stays above.
    const Case cases[] = {
        {0, 0, 5, 1, true, "inside"},
        {7, 0, 20, 2, true, "touching the x edge at the top height"},
        {0, -5, 20, 2, true, "touching the z edge at the top height"},
        {7, 0, 20.001, 2, false, "1e-3 above the top"},
        {7.01, 0, 20, 2, false, "just clear of the x edge"},
        {0, 5.5, 0, 2, false, "clear along z"},
        {0, 0, -50, 1, true, "below the part"},
        {0, 0, 20 + 5e-8, 1, true, "above by less than float precision"},
    };
    for (const Case& c : cases) EXPECT_EQ(part.HitTest(c.x, c.z, c.bottom, c.radius), c.hit) << c.what;
}

TEST(parts_MachinePart, ResetAndRelativePlacement) {
    D3DXMATRIX frame = At(1, 8, 9);
    CMachinePart part = Box(&frame, 3, 2, 2, 2);
    part.AddSubPart(Box(&frame, 0, 1, 1, 1));
    part.SetPartRelative({4, 5, 6});
    // The offsets are the old position less the new one: 8 - 5 = 3 in y and 9 - 6 = 3 in z.
    EXPECT_EQ(part.GetRelativeOffsetY(), 3.0f);
    EXPECT_EQ(part.GetRelativeOffsetZ(), 3.0f);
    EXPECT_EQ(part.GetRelativeMatrix(), At(4, 5, 6));

    part.SetYScale(2.5);
    part.Reset();
    EXPECT_EQ(part.GetMatrix(), nullptr);
    EXPECT_EQ(part.GetKind(), 0);
    // Reset switches the no-lift mark on, although Box made this part without it.
    EXPECT_TRUE(part.GetNoLift());
    EXPECT_EQ(part.GetYScale(), 1.0);
    EXPECT_EQ(part.GetSizeX(), 0.0);
    EXPECT_EQ(part.GetRelativeOffsetY(), 0.0f);
    EXPECT_EQ(part.GetSubParts().size(), 1u);  // sub-parts stay
}

TEST(parts_Assembly, SlopeOf90DegreesRaises) {
    D3DXMATRIX frame = At(0, 0, 0);
    CMachineAssembly assembly(90.0);
    assembly.AddPart(Box(&frame, 0, 1, 1, 1));
    assembly.MoveSlope(10);
    // At 90 degrees the travel goes into height by the sine, 10 * 1, and into z by the cosine,
    // which is not exactly 0 in floating point, hence the tolerance.
    EXPECT_NEAR(frame._42, 10.0f, 1e-5);
    EXPECT_NEAR(frame._43, 0.0f, 1e-5);
    EXPECT_EQ(assembly.GetSlopeTravel(), 10.0);
    EXPECT_NEAR(assembly.GetOrigin().y, 10.0, 1e-6);

    // A flat assembly moves along the machine's Y only.
    D3DXMATRIX flatFrame = At(0, 0, 0);
    CMachineAssembly flat(0.0);
    flat.AddPart(Box(&flatFrame, 0, 1, 1, 1));
    flat.MoveSlope(-4);
    flat.MoveSlope(1);
    EXPECT_EQ(flatFrame, At(0, 0, -3));
    EXPECT_EQ(flat.GetSlopeTravel(), -3.0);
    // The step is that of the last move, 1, while the travel adds up both moves: -4 + 1 = -3.
    EXPECT_EQ(flat.GetStepZ(), 1.0);
}

TEST(parts_Assembly, TelescopicSubParts) {
    D3DXMATRIX outer = At(0, 0, 0);
    D3DXMATRIX middle = At(0, 0, 0);
    D3DXMATRIX inner = At(0, 0, 0);
    CMachinePart sub = Box(&middle, 0, 1, 1, 1);
    sub.AddSubPart(Box(&inner, 0, 1, 1, 1));
    CMachinePart part = Box(&outer, 7, 1, 1, 1);
    part.AddSubPart(sub);
    CMachineAssembly assembly(0.0);
    assembly.AddPart(part);

    assembly.MoveSlope(10);
    // Each level takes 0.6 of the move of the level around it: 10, then 10 * 0.6 = 6, then 6 * 0.6
    // = 3.6.
    EXPECT_FLOAT_EQ(outer._43, 10.0f);
    EXPECT_FLOAT_EQ(middle._43, 6.0f);
    EXPECT_FLOAT_EQ(inner._43, 3.6f);

    // Only the slope reaches sub-parts.
    assembly.MoveX(5);
    assembly.MoveY(5);
    EXPECT_EQ(outer._41, 5.0f);
    EXPECT_FLOAT_EQ(outer._43, 15.0f);
    EXPECT_EQ(middle._41, 0.0f);
    EXPECT_FLOAT_EQ(middle._43, 6.0f);
}

TEST(parts_Assembly, OriginAndLookups) {
    D3DXMATRIX first = At(1, 2, 3);
    D3DXMATRIX second = At(7, 8, 9);
    CMachineAssembly assembly(0.0);
    assembly.AddPart(Box(&first, 2, 1, 1, 1));
    assembly.AddPart(Box(&second, 5, 1, 1, 1));
    EXPECT_EQ(assembly.GetOrigin().x, 1.0);  // from the first part only
    assembly.MoveX(2);
    assembly.MoveY(3);
    EXPECT_EQ(assembly.GetOrigin().x, 3.0);
    EXPECT_EQ(assembly.GetOrigin().z, 6.0);
    assembly.Translate({1, 1, 1});
    EXPECT_EQ(assembly.GetOrigin().y, 2.0);  // a translation leaves the origin

    EXPECT_EQ(assembly.GetPart(1)->GetMatrix(), &second);
    EXPECT_EQ(assembly.GetPart(2), nullptr);
    EXPECT_EQ(assembly.GetPart(-1), nullptr);
    EXPECT_EQ(assembly.FindPart(5 + 256)->GetMatrix(), &second);  // the kind's low byte
    EXPECT_EQ(assembly.FindPart(9), nullptr);
    EXPECT_EQ(assembly.GetPartMatrix(2), &first);
    EXPECT_EQ(assembly.GetPartMatrix(9), nullptr);
    // Starts at non-zero values so that the check below proves an unknown kind writes zeros
    // instead of leaving the vector alone.
    VECTOR3D position(1, 1, 1);
    assembly.GetPartPosition(position, 9);
    EXPECT_TRUE(position.x == 0 && position.y == 0 && position.z == 0);
    assembly.GetPartPosition(position, 5);
    // The second frame started at x = 7, and MoveX(2) and the translation by 1 both reached it.
    EXPECT_EQ(position.x, 10.0);
    assembly.SetPartRelative(7, {1, 1, 1});  // out of range: nothing
}

TEST(parts_Assembly, StretchAndReset) {
    D3DXMATRIX frame = At(0, 25, 0);
    CMachineAssembly assembly(0.0);
    assembly.AddPart(Box(&frame, 0, 10, 50, 10));
    assembly.Stretch(0, 80);
    // The factor for 80 on this part of height 50 is 2, not the plain ratio 1.6. It is kept in the
    // part, because ResetStretch needs it to scale the frame back by 1 / 2.
    EXPECT_EQ(assembly.GetPart(0)->GetYScale(), 2.0);
    EXPECT_EQ(frame._22, 2.0f);
    assembly.ResetStretch(0);
    EXPECT_EQ(frame._22, 1.0f);  // scaled by 0.5
    // Undone once only: the frame is no longer stretched.
    assembly.ResetStretch(0);
    // If the stored factor stayed at 2 after the first reset, a second one would shrink the frame
    // to 0.5.
    EXPECT_EQ(frame._22, 1.0f);

    // A part of zero height is left unscaled; a zero scale is never divided by.
    D3DXMATRIX flatFrame = At(0, 0, 0);
    CMachineAssembly flat(0.0);
    flat.AddPart(Box(&flatFrame, 0, 10, 0, 10));
    flat.Stretch(0, 80);
    EXPECT_EQ(flatFrame, At(0, 0, 0));
    EXPECT_EQ(flat.GetPart(0)->GetYScale(), 1.0);
    flat.GetPart(0)->SetYScale(0.0);
    flat.ResetStretch(0);
    EXPECT_EQ(flatFrame, At(0, 0, 0));
}

TEST(parts_Assembly, HitTestByKind) {
    D3DXMATRIX plate = At(0, 5, 0);
    D3DXMATRIX body = At(100, 5, 0);
    CMachineAssembly assembly(0.0);
    assembly.AddPart(Box(&plate, 1, 10, 10, 10));
    assembly.AddPart(Box(&body, 0, 10, 10, 10));
    EXPECT_TRUE(assembly.HitTest(0, 0, 0, 1, 1));
    // The last argument picks the kind. At x = 100 stands the body of kind 0, and the plate of
    // kind 1 ends at x = 5, so the same spot misses for kind 1 and hits for kind 0.
    EXPECT_FALSE(assembly.HitTest(100, 0, 0, 1, 1));
    EXPECT_TRUE(assembly.HitTest(100, 0, 0, 1, 0));
}

}  // namespace
