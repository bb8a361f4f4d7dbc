// The vise: fitting the jaws to the stock, placing and moving it with the
// table, and the tool hit test on its plates and base.
#include <controllor/clamp.h>

#include <gtest/gtest.h>

#include "part_frames.h"

#include <array>

namespace {

// A vise on a base 30 high. Each jaw has a body (kind 0, 35 high) and a plate
// (kind 1, 10 thick, 20 high). The bodies stand 60 apart along x (jaws 0 and
// 1) and along z (jaws 2 and 3); the plates 5 further in.
struct Vise {
    D3DXMATRIX base = At(0, 15, 0);
    std::array<D3DXMATRIX, 4> bodies{At(-30, 47.5f, 0), At(30, 47.5f, 0), At(0, 47.5f, 30), At(0, 47.5f, -30)};
    std::array<D3DXMATRIX, 4> plates{At(-25, 40, 0), At(25, 40, 0), At(0, 40, 25), At(0, 40, -25)};
    CClamp clamp;

    explicit Vise(double slope = 0.0) {
        clamp.SetBase(Box(&base, 7, 200, 30, 150));
        for (int id = 0; id < 4; ++id) {
            CMachineAssembly& jaw = clamp.AddAssembly(id, CMachineAssembly(slope));
            jaw.AddPart(Box(&bodies[id], 0, 10, 35, 10));
            jaw.AddPart(Box(&plates[id], 1, 10, 20, 10));
        }
    }
    Vise(const Vise&) = delete;
    Vise& operator=(const Vise&) = delete;
};

void ExpectSameFrame(const D3DXMATRIX& actual, const D3DXMATRIX& expected, const char* what) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(actual(r, c), expected(r, c), 1e-4) << what << " " << r << c;
}

void ExpectSameVise(const Vise& actual, const Vise& expected) {
    ExpectSameFrame(actual.base, expected.base, "base");
    for (int id = 0; id < 4; ++id) {
        ExpectSameFrame(actual.bodies[id], expected.bodies[id], "body");
        ExpectSameFrame(actual.plates[id], expected.plates[id], "plate");
    }
    EXPECT_EQ(actual.clamp.GetJawOffsetX(), expected.clamp.GetJawOffsetX());
    EXPECT_EQ(actual.clamp.GetJawOffsetY(), expected.clamp.GetJawOffsetY());
    EXPECT_EQ(actual.clamp.GetJawHeight(), expected.clamp.GetJawHeight());
}

TEST(vise_Fit, JawOffsetsForBlockAndCylinder) {
    struct Case {
        unsigned char shape;
        float offsetX;
        float offsetY;
    };
    // Block 100 wide, 80 long: (100 - 60) / 2 + 5 and (80 - 60) / 2 + 5.
    // Cylinder of radius 40: 40 - 30 + 5 both ways.
    for (const Case c : {Case{0, 25, 15}, Case{1, 15, 15}}) {
        Vise vise;
        vise.clamp.FitToWorkpiece(c.shape, 80, 100, 50, 40);
        EXPECT_EQ(vise.clamp.GetJawOffsetX(), c.offsetX);
        EXPECT_EQ(vise.clamp.GetJawOffsetY(), c.offsetY);
        EXPECT_EQ(vise.bodies[0]._41, -30 - c.offsetX);
        EXPECT_EQ(vise.plates[0]._41, -25 - c.offsetX);
        EXPECT_EQ(vise.bodies[1]._41, 30 + c.offsetX);
        EXPECT_EQ(vise.plates[2]._43, 25 + c.offsetY);
        EXPECT_EQ(vise.bodies[3]._43, -30 - c.offsetY);
        EXPECT_EQ(vise.bodies[2]._41, 0.0f);  // the Y jaws do not move along x
        EXPECT_EQ(vise.clamp.GetBaseHeight(), 30.0);
    }
}

TEST(vise_Fit, StockHeightLiftsPlatesAndStretchesBodies) {
    Vise vise;
    vise.clamp.FitToWorkpiece(0, 80, 100, 50, 0);
    for (int id = 0; id < 4; ++id) {
        EXPECT_EQ(vise.plates[id]._42, 90.0f);  // raised by 50
        EXPECT_EQ(vise.plates[id]._22, 1.0f);
        EXPECT_FLOAT_EQ(vise.bodies[id]._22, 2.0f);  // 35 high stretched to 70
        EXPECT_EQ(vise.bodies[id]._42, 47.5f);
    }
    EXPECT_EQ(vise.clamp.GetJawHeight(), 50.0f);
}

TEST(vise_Fit, RepeatedFitsDoNotDrift) {
    Vise once;
    once.clamp.FitToWorkpiece(0, 80, 100, 50, 0);

    Vise twice;
    twice.clamp.FitToWorkpiece(0, 80, 100, 50, 0);
    twice.clamp.FitToWorkpiece(0, 80, 100, 50, 0);
    ExpectSameVise(twice, once);

    // Another stock first, then this one: as if fitted once.
    Vise refitted;
    refitted.clamp.FitToWorkpiece(1, 10, 10, 5, 70);
    refitted.clamp.FitToWorkpiece(0, 80, 100, 50, 0);
    ExpectSameVise(refitted, once);

    // An unknown shape undoes the fit and records the jaws as unmoved.
    Vise unknown;
    unknown.clamp.FitToWorkpiece(0, 80, 100, 50, 0);
    unknown.clamp.FitToWorkpiece(5, 80, 100, 50, 0);
    const Vise untouched;
    ExpectSameVise(unknown, untouched);
    unknown.clamp.FitToWorkpiece(0, 80, 100, 50, 0);
    ExpectSameVise(unknown, once);
}

TEST(vise_Fit, MissingPlatesGiveNoOffsets) {
    D3DXMATRIX left = At(-30, 0, 0);
    D3DXMATRIX right = At(30, 0, 0);
    CClamp clamp;
    clamp.AddAssembly(0, CMachineAssembly(0.0)).AddPart(Box(&left, 0, 10, 35, 10));
    clamp.AddAssembly(1, CMachineAssembly(0.0)).AddPart(Box(&right, 0, 10, 35, 10));
    clamp.FitToWorkpiece(0, 80, 100, 50, 0);
    EXPECT_EQ(clamp.GetJawOffsetX(), 0.0f);
    EXPECT_EQ(left._41, -30.0f);
    EXPECT_EQ(right._41, 30.0f);
    EXPECT_EQ(clamp.GetBaseHeight(), 0.0);  // no base registered
}

TEST(vise_Fit, GapBetweenPlatesWhenNoJawHasABody) {
    D3DXMATRIX left = At(-40, 0, 0);
    D3DXMATRIX right = At(40, 0, 0);
    CClamp clamp;
    clamp.AddAssembly(0, CMachineAssembly(0.0)).AddPart(Box(&left, 1, 10, 20, 10));
    clamp.AddAssembly(1, CMachineAssembly(0.0)).AddPart(Box(&right, 1, 10, 20, 10));
    clamp.FitToWorkpiece(0, 80, 100, 0, 0);
    EXPECT_EQ(clamp.GetJawOffsetX(), 15.0f);  // (100 - 80) / 2 + 5
    EXPECT_EQ(left._41, -55.0f);
}

TEST(vise_Place, AxesMoveOrStore) {
    Vise vise;
    vise.clamp.Place(0, 12.0f);
    vise.clamp.Place(0, 20.0f);  // moves by the difference
    EXPECT_EQ(vise.base._41, 20.0f);
    EXPECT_EQ(vise.plates[0]._41, -5.0f);
    EXPECT_EQ(vise.bodies[2]._41, 20.0f);
    EXPECT_EQ(vise.clamp.GetPositionX(), 20.0);

    vise.clamp.Place(1, -6.0f);
    EXPECT_EQ(vise.base._43, -6.0f);
    EXPECT_EQ(vise.base._42, 15.0f);
    EXPECT_EQ(vise.plates[2]._43, 19.0f);
    EXPECT_EQ(vise.clamp.GetPositionY(), -6.0);

    const Vise before;
    Vise stored;
    stored.clamp.Place(2, 33.0f);
    stored.clamp.Place(7, 33.0f);
    EXPECT_EQ(stored.clamp.GetPositionZ(), 33.0);
    EXPECT_EQ(stored.clamp.GetPositionX(), 0.0);
    ExpectSameVise(stored, before);
}

TEST(vise_Move, TranslateAndTableMoves) {
    Vise vise;
    vise.clamp.Translate(1, 2, 3);  // machine (X, Y, Z) is scene (x, z, y)
    EXPECT_EQ(vise.base._41, 1.0f);
    EXPECT_EQ(vise.base._42, 18.0f);
    EXPECT_EQ(vise.base._43, 2.0f);
    EXPECT_EQ(vise.plates[3]._43, -23.0f);

    vise.clamp.MoveXAll(-4);
    vise.clamp.MoveYAll(5);
    EXPECT_EQ(vise.base._41, -3.0f);
    EXPECT_EQ(vise.bodies[1]._41, 27.0f);
    EXPECT_EQ(vise.base._43, 7.0f);
    EXPECT_EQ(vise.plates[0]._43, 7.0f);

    Vise sloped(90.0);
    sloped.clamp.MoveSlopeAll(10);
    EXPECT_EQ(sloped.base._42, 25.0f);  // the base rises
    EXPECT_NEAR(sloped.plates[0]._42, 50.0f, 1e-4);  // the jaws follow their slope
    EXPECT_NEAR(sloped.plates[0]._43, 0.0f, 1e-4);
}

TEST(vise_HitTest, PlatesAndBase) {
    Vise vise;
    vise.clamp.FitToWorkpiece(0, 80, 100, 50, 0);
    // Plate 0 now at x -50, top 90 + 10 = 100.
    EXPECT_FALSE(vise.clamp.HitTest(-50, 0, 100.5, 3));
    EXPECT_TRUE(vise.clamp.HitTest(-50, 0, 100, 3));
    // Over a body, above the base: bodies are not checked.
    EXPECT_FALSE(vise.clamp.HitTest(-58, 0, 60, 0.1));
    // Down on the base, away from every jaw.
    EXPECT_TRUE(vise.clamp.HitTest(90, 70, 30, 1));
    EXPECT_FALSE(vise.clamp.HitTest(90, 70, 30.01, 1));

    vise.clamp.Clear();
    EXPECT_FALSE(vise.clamp.HitTest(90, 70, 0, 1));
    EXPECT_EQ(vise.clamp.AssemblyCount(), 0);
    EXPECT_EQ(vise.clamp.GetBaseHeight(), 0.0);
    EXPECT_EQ(vise.clamp.GetBase().GetMatrix(), nullptr);
}

}  // namespace
