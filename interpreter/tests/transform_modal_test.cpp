// The modal coordinate transforms one by one: mirror, scaling, rotation and
// polar coordinates, applied to a target instruction's point.
#include "block/dispatch_hooks.h"
#include "dimension/panel.h"
#include "instructions/instruction.h"
#include "instructions/instruction_global.h"
#include "instructions/transform_mirror.h"
#include "instructions/transform_polar.h"
#include "instructions/transform_rotation.h"
#include "instructions/transform_scale.h"

#include <lomdrak/Lomdrak.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>

namespace {

// Margin for points, since turning them goes through sines and cosines that round. Offsets and
// radii are compared exactly instead.
constexpr double kTolerance = 1e-9;

// A setting of the kind whose given words are the pairs (slot, value).
std::unique_ptr<CGCInstructionGlobal> Setting(short kind, std::initializer_list<std::pair<int, double>> given) {
    auto setting = std::make_unique<CGCInstructionGlobal>(TransformList{}, nullptr, nullptr, kind, 1);
    // Every slot gets a word, but only the listed pairs are marked as given. The transforms depend
    // on that difference: a mirror axis given as 0 reflects about 0, while an axis not given is
    // left alone.
    for (int slot = 0; slot < CGCInstructionGlobal::kSlotCount; ++slot) {
        setting->AttachWord(slot, std::make_unique<CGCDimWordMM>(), false);
    }
    for (const auto& [slot, value] : given) setting->SetWordValue(slot, value, true);
    return setting;
}

// A target of the kind with slotCount words; the pairs are given words.
std::unique_ptr<CGCInstruction> Target(short kind, int slotCount, std::initializer_list<std::pair<int, double>> given) {
    auto target = std::make_unique<CGCInstruction>(TransformList{}, nullptr, nullptr, kind, slotCount);
    for (int slot = 0; slot < slotCount; ++slot) target->AttachWord(slot, std::make_unique<CGCDimWordMM>(), false);
    // The programmed and the actual value start out equal. The transforms change the actual one,
    // which the tests read back with ActualAt.
    for (const auto& [slot, value] : given) {
        target->AssignWord(slot, value, 0.0, true);
        target->SetActualAt(slot, value);  // as arcs take I, J, K and R
    }
    return target;
}

void ExpectPoint(const VECTOR3D& p, double x, double y, double z) {
    EXPECT_NEAR(p.x, x, kTolerance);
    EXPECT_NEAR(p.y, y, kTolerance);
    EXPECT_NEAR(p.z, z, kTolerance);
}

// In these tests code 0 stands for the XY plane and code 1 for the ZX plane.
CGCPanelG17 Plane(short code) {
    CGCPanelG17 plane;
    plane.SetPlane(code);
    return plane;
}

TEST(MirrorTransform, ReflectsTheGivenAxesAndReversesArcsForOneAxis) {
    struct Case {
        std::initializer_list<std::pair<int, double>> axes;
        VECTOR3D expected;
        bool reverses;
    };
    // A given axis maps a coordinate to twice the mirror position less the coordinate: X is 2 * 10
    // - 15 = 5, Y is 2 * 0 - 4 = -4 and Z is 2 * 1 - 0 = 2. One reflected plane axis reverses an
    // arc, two amount to a half turn and keep its direction, and Z lies outside the XY plane, so
    // it does not count.
    const Case cases[] = {
        {{{0, 10.0}}, {5.0, 4.0, 0.0}, true},
        {{{0, 10.0}, {1, 0.0}}, {5.0, -4.0, 0.0}, false},
        {{{2, 1.0}}, {15.0, 4.0, 2.0}, false},
        {{}, {15.0, 4.0, 0.0}, false},
    };
    for (const Case& c : cases) {
        // The loop variable is a reference into the array, so the pointer difference is the index
        // of the case. A copy would make it meaningless.
        SCOPED_TRACE(::testing::Message() << "case " << &c - cases);
        const auto mirror = Setting(InstructionMirror, c.axes);
        CGCTransformMirror transform(mirror.get());
        const auto target = Target(InstructionLineInterpolation, 18, {});
        VECTOR3D point(15.0, 4.0, 0.0);
        const CGCPanelG17 plane = Plane(0);
        transform.Apply(*target, point, &plane, nullptr);
        ExpectPoint(point, c.expected.x, c.expected.y, c.expected.z);
        // The flag is read after Apply because it depends on which axes lie in the plane, and the
        // plane reaches the transform only through Apply.
        EXPECT_EQ(transform.ReversesArcs(), c.reverses);
    }
}

TEST(MirrorTransform, TakesTheSettingsAxesInTheTargetsPlaneOrder) {
    // Mirror about Z5: in the ZX plane Z is the second plane axis.
    const auto mirror = Setting(InstructionMirror, {{2, 5.0}});
    CGCTransformMirror transform(mirror.get());
    const auto target = Target(InstructionLineInterpolation, 18, {});
    // The setting keeps its axes in X, Y, Z slots while the point is in plane order. Slot 2 must
    // therefore act on the second coordinate: 2 * 5 - 2 = 8. Used on the third one it would give 7
    // and reverse no arc.
    VECTOR3D point(1.0, 2.0, 3.0);  // X, Z, Y
    const CGCPanelG17 plane = Plane(1);
    transform.Apply(*target, point, &plane, nullptr);
    ExpectPoint(point, 1.0, 8.0, 3.0);
    EXPECT_TRUE(transform.ReversesArcs());
}

TEST(MirrorTransform, TurnsTheCentreOffsetsOfAnArcWithoutRadius) {
    const auto mirror = Setting(InstructionMirror, {{0, 10.0}});
    CGCTransformMirror transform(mirror.get());
    const CGCPanelG17 plane = Plane(0);

    // Slots 3 and 4 are distances from the start point to the centre, so a mirror only turns their
    // sign and its position of 10 plays no part: 4 becomes -4. The second offset stays, as its
    // axis is not mirrored.
    const auto byCentre = Target(InstructionCircleCW, 7, {{3, 4.0}, {4, 2.0}});
    VECTOR3D point;
    transform.Apply(*byCentre, point, &plane, nullptr);
    EXPECT_EQ(byCentre->ActualAt(3), -4.0);
    EXPECT_EQ(byCentre->ActualAt(4), 2.0);

    // Slot 6 is the radius. When it is given it defines the arc, so the offset beside it is left
    // untouched.
    const auto byRadius = Target(InstructionCircleCCW, 7, {{3, 4.0}, {6, 5.0}});
    transform.Apply(*byRadius, point, &plane, nullptr);
    EXPECT_EQ(byRadius->ActualAt(3), 4.0);
    EXPECT_EQ(byRadius->ActualAt(6), 5.0);
}

TEST(ScaleTransform, ScalesAboutTheCentreWithPOrPerAxisFactors) {
    struct Case {
        std::initializer_list<std::pair<int, double>> words;
        VECTOR3D expected;
        bool reverses;
    };
    // Factors are in thousandths, and a centre word not given counts as 0. In the first case X is
    // 10 + (20 - 10) * 2 = 30, Y sits on the centre and stays, and Z is 5 * 2 = 10. Slots 3 to 5
    // hold a factor for each axis, with 1 for those not given. A negative factor on one plane axis
    // reverses arcs, and on both the two reversals cancel.
    const Case cases[] = {
        {{{0, 10.0}, {1, 10.0}, {7, 2000.0}}, {30.0, 10.0, 10.0}, false},
        {{{0, 10.0}, {1, 10.0}}, {20.0, 10.0, 5.0}, false},  // no factor: unchanged
        {{{3, 500.0}, {4, 3000.0}}, {10.0, 30.0, 5.0}, false},
        {{{3, -1000.0}}, {-20.0, 10.0, 5.0}, true},
        {{{3, -1000.0}, {4, -1000.0}}, {-20.0, -10.0, 5.0}, false},
        {{{5, 2000.0}}, {20.0, 10.0, 10.0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case " << &c - cases);
        const auto scaling = Setting(InstructionScale, c.words);
        CGCTransformScale transform(scaling.get());
        const auto target = Target(InstructionLineInterpolation, 18, {});
        VECTOR3D point(20.0, 10.0, 5.0);
        const CGCPanelG17 plane = Plane(0);
        transform.Apply(*target, point, &plane, nullptr);
        ExpectPoint(point, c.expected.x, c.expected.y, c.expected.z);
        EXPECT_EQ(transform.ReversesArcs(), c.reverses);
    }
}

TEST(ScaleTransform, ScalesTheSizeOfRAndKeepsItsSign) {
    struct Case {
        std::initializer_list<std::pair<int, double>> words;
        double radius;
        double expected;
    };
    // The sign of R selects the shorter or the longer arc, so only the size of the factor may
    // enter: 5 with a factor of -2 gives 10, not -10. With the unequal factors 0.5 and -3 the
    // radius follows the larger size, 5 * 3 = 15.
    const Case cases[] = {
        {{{7, 2000.0}}, 5.0, 10.0},
        {{{7, 2000.0}}, -5.0, -10.0},  // the longer arc stays the longer arc
        {{{7, -2000.0}}, 5.0, 10.0},
        {{{3, 500.0}, {4, -3000.0}}, 5.0, 15.0},
        {{}, -5.0, -5.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case " << &c - cases);
        const auto scaling = Setting(InstructionScale, c.words);
        CGCTransformScale transform(scaling.get());
        const auto arc = Target(InstructionCircleCW, 7, {{6, c.radius}});
        VECTOR3D point;
        const CGCPanelG17 plane = Plane(0);
        transform.Apply(*arc, point, &plane, nullptr);
        EXPECT_EQ(arc->ActualAt(6), c.expected) << c.radius;
    }
}

TEST(ScaleTransform, ScalesCentreOffsetsOfArcsOnlyAndKeepsAMirrorsSign) {
    // The two factors differ so that an offset scaled with the other axis's factor would show.
    const auto scaling = Setting(InstructionScale, {{3, 2000.0}, {4, 3000.0}});
    const CGCPanelG17 plane = Plane(0);
    VECTOR3D point;

    const auto arc = Target(InstructionCircleCW, 7, {{3, 1.0}, {4, 1.0}});
    // The offsets are distances, so they are multiplied without reference to the scaling centre.
    CGCTransformScale(scaling.get()).Apply(*arc, point, &plane, nullptr);
    EXPECT_EQ(arc->ActualAt(3), 2.0);
    EXPECT_EQ(arc->ActualAt(4), 3.0);

    // A move's I, J, K are no centre offsets.
    const auto move = Target(InstructionLineInterpolation, 18, {{3, 1.0}});
    CGCTransformScale(scaling.get()).Apply(*move, point, &plane, nullptr);
    EXPECT_EQ(move->ActualAt(3), 1.0);

    // Mirror X, then scale: the offset is mirrored and scaled.
    const auto mirror = Setting(InstructionMirror, {{0, 0.0}});
    // The instruction applies the list from front to back.
    TransformList list;
    list.push_back(std::make_unique<CGCTransformMirror>(mirror.get()));
    list.push_back(std::make_unique<CGCTransformScale>(scaling.get()));
    // The list moves into the instruction, while the settings stay owned by the test and must
    // outlive it.
    CGCInstruction mirrored(std::move(list), nullptr, nullptr, InstructionCircleCW, 7);
    for (int slot = 0; slot < 7; ++slot) mirrored.AttachWord(slot, std::make_unique<CGCDimWordMM>(), false);
    mirrored.AssignWord(3, 1.0, 0.0, true);
    mirrored.SetActualAt(3, 1.0);
    mirrored.Compute();
    // The offset goes 1, -1, -2. The scaling has to start from the actual value the mirror left,
    // as starting again from the programmed 1 would give 2.
    EXPECT_EQ(mirrored.ActualAt(3), -2.0);
}

TEST(RotationTransform, TurnsAboutTheCentreAndMarksThePlaneAxesGiven) {
    // Slot 6 is the angle in degrees, and the centre's Y is not given, so it counts as 0. The
    // point lies 10 to the right of the centre (10, 0), and a quarter turn puts it 10 above, at
    // (10, 10).
    const auto rotation = Setting(InstructionRotation, {{0, 10.0}, {6, 90.0}});
    CGCTransformRot transform(rotation.get());
    const auto target = Target(InstructionLineInterpolation, 18, {{0, 20.0}});
    VECTOR3D point(20.0, 0.0, 3.0);
    const CGCPanelG17 plane = Plane(0);
    transform.Apply(*target, point, &plane, nullptr);
    ExpectPoint(point, 10.0, 10.0, 3.0);
    // Only X was programmed, but the turn changes Y as well. Both plane axes must count as given
    // from here on, or the new Y would be taken for a word the block never had. The third axis
    // does not take part and stays unmarked.
    EXPECT_TRUE(target->Given(0));
    EXPECT_TRUE(target->Given(1));
    EXPECT_FALSE(target->Given(2));

    // Without a plane object the XY plane computes; a missing angle is 0.
    const auto still = Setting(InstructionRotation, {{0, 10.0}});
    VECTOR3D same(20.0, 0.0, 3.0);
    // The target still carries the marks of the first turn, so only the point is checked here.
    CGCTransformRot(still.get()).Apply(*target, same, nullptr, nullptr);
    ExpectPoint(same, 20.0, 0.0, 3.0);
}

TEST(PolarTransform, ReadsRadiusAndAngleAboutTheProgramOrigin) {
    // Polar coordinates need no defining instruction, so null is a valid argument here.
    CGCTransformPolar transform(nullptr);
    const auto target = Target(InstructionLineInterpolation, 18, {});
    // The first coordinate is the radius and the second the angle in degrees: 10 * cos 30 = 8.66
    // and 10 * sin 30 = 5. The third passes through unchanged.
    VECTOR3D point(10.0, 30.0, 7.0);
    const CGCPanelG17 plane = Plane(0);
    transform.Apply(*target, point, &plane, nullptr);
    EXPECT_NEAR(point.x, 8.660254037844386, kTolerance);
    EXPECT_NEAR(point.y, 5.0, kTolerance);
    EXPECT_EQ(point.z, 7.0);
    // The target came without any given words, so both marks are set by the transform itself.
    EXPECT_TRUE(target->Given(0));
    EXPECT_TRUE(target->Given(1));
}

TEST(ModalTransforms, AreMadeByKindAndKeepTheirClassWhenCopied) {
    const auto scaling = Setting(InstructionScale, {{3, -1000.0}});
    const auto mirror = Setting(InstructionMirror, {{0, 0.0}});
    struct Case {
        short modalKind;
        const CGCInstruction* defining;
        short transformKind;
    };
    const Case cases[] = {{InstructionScale, scaling.get(), CGCTransform::kScale},
                          {InstructionRotation, nullptr, CGCTransform::kRotation},
                          {InstructionMirror, mirror.get(), CGCTransform::kMirror},
                          {InstructionPolar, nullptr, CGCTransform::kPolar}};
    EXPECT_TRUE(lomdrak::ModalTransformsAvailable());
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case " << &c - cases);
        // The copy is made through the base type, so it holds just the CGCInstruction part of the
        // setting. Rotation and polar are made with a null snapshot to show that the factory
        // accepts one.
        auto snapshot = c.defining != nullptr ? std::make_shared<CGCInstruction>(*c.defining) : nullptr;
        const auto transform = lomdrak::MakeModalTransform(c.modalKind, std::move(snapshot));
        ASSERT_NE(transform, nullptr);
        EXPECT_EQ(transform->Kind(), c.transformKind);
        EXPECT_EQ(transform->Clone()->Kind(), c.transformKind);
    }
    // A kind that is no modal transform yields null, so a caller has to test the result.
    EXPECT_EQ(lomdrak::MakeModalTransform(InstructionPlaneSelection, nullptr), nullptr);

    // The copy of a scaling answers with the scaling's own flag.
    CGCTransformScale transform(scaling.get());
    const auto target = Target(InstructionLineInterpolation, 18, {});
    VECTOR3D point;
    // Apply sets the flag from the X factor of -1, and the clone is asked without an Apply of its
    // own. Cloning must therefore carry over the computed state as well as the setting.
    transform.Apply(*target, point, nullptr, nullptr);
    EXPECT_TRUE(transform.Clone()->ReversesArcs());
}

TEST(ModalTransforms, ArcsAreReversedOncePerReversingScaleOrMirror) {
    const auto mirror = Setting(InstructionMirror, {{0, 0.0}});
    const auto flip = Setting(InstructionScale, {{4, -1000.0}});
    const auto grow = Setting(InstructionScale, {{7, 2000.0}});
    struct Case {
        const CGCInstruction* mirror;
        const CGCInstruction* scaling;
        bool reversed;
    };
    // Each reversing transform flips the direction once. A mirror in X and a factor of -1 in Y
    // cancel, while the positive factor of 2 leaves the mirror's reversal standing.
    const Case cases[] = {{mirror.get(), nullptr, true},
                          {mirror.get(), flip.get(), false},
                          {nullptr, flip.get(), true},
                          {mirror.get(), grow.get(), true},
                          {nullptr, nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case " << &c - cases);
        TransformList list;
        if (c.mirror != nullptr) list.push_back(std::make_unique<CGCTransformMirror>(c.mirror));
        if (c.scaling != nullptr) list.push_back(std::make_unique<CGCTransformScale>(c.scaling));
        CGCInstruction arc(std::move(list), nullptr, nullptr, InstructionCircleCW, 7);
        for (int slot = 0; slot < 7; ++slot) arc.AttachWord(slot, std::make_unique<CGCDimWordMM>(), false);
        // Compute comes before the question because the transforms settle their flags while they
        // are applied.
        arc.Compute();
        EXPECT_EQ(ArcDirectionReversed(arc.Transforms()), c.reversed);
    }
}

}  // namespace
