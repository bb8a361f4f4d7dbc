// The tool magazine: its layout, turning, finding, mounting, exchanging,
// removing, picking and drawing.
#include "magazine_fixture.h"

#include <controllor/tool_shank.h>
#include <engine/mesh.h>
#include <engine/recording_device.h>
#include <engine/simple_mesh.h>
#include <engine/vertex_layout.h>
#include <testing/recording_draw_sink.h>

#include <atomic>
#include <numbers>

namespace {

using magazine_fixture::kCentre;
using magazine_fixture::kRadius;
using magazine_fixture::MagazineTest;
using testing_support::RecordingDrawSink;

// Tools without geometry: cheap to mount by the dozen.
constexpr unsigned char kPlainType = 0;

// Besides the pockets there is one more holder, the spindle. Pockets are numbered from 1 and
// holders indexed from 0, so pocket 13 is index 12; at 15 degrees a pocket it stands 180 degrees
// on from pocket 1, at the top.
TEST_F(MagazineTest, magazine_TwentyFourPocketsCloseTheCircleWithThirteenAtTheChangePosition) {
    CMachineTurret& t = Make(24);
    EXPECT_FALSE(readDefault);
    EXPECT_EQ(t.GetHolderCount(), 25);
    EXPECT_EQ(t.GetCurrentPocket(), 13);
    EXPECT_EQ(t.GetNearestHolderIndex(), 13);
    // The holder box runs from x = -20 to 20, and half of 40 is 20.
    EXPECT_DOUBLE_EQ(t.GetHalfHolderWidth(), 20.0);

    const auto [y1, z1] = Offset(0);
    const auto [y13, z13] = Offset(12);
    EXPECT_NEAR(y1, -kRadius, 1e-5);
    EXPECT_NEAR(z1, 0.0f, 1e-5);
    EXPECT_NEAR(y13, -y1, 1e-5);  // opposite pocket 1
    EXPECT_NEAR(z13, -z1, 1e-5);
    // Every pocket 15 degrees on from the last, on the same circle.
    for (int i = 0; i < 24; ++i) {
        const auto [y, z] = Offset(i);
        EXPECT_NEAR(std::hypot(y, z), kRadius, 1e-5) << i;
        // At i = 6 the angle is 90 degrees, so pocket 7 is level with the centre at z = -2.5.
        EXPECT_NEAR(y, -kRadius * std::cos(i * std::numbers::pi / 12), 1e-5) << i;
        EXPECT_NEAR(z, -kRadius * std::sin(i * std::numbers::pi / 12), 1e-5) << i;
    }
    // An assertion, because front and back must not be called on an empty vector.
    ASSERT_EQ(textMeshes.labels.size(), 24u);
    EXPECT_EQ(textMeshes.labels.front(), L"1");
    EXPECT_EQ(textMeshes.labels.back(), L"24");
    EXPECT_FLOAT_EQ(textMeshes.materials[0].Diffuse.a, 0.5f);
    EXPECT_FLOAT_EQ(textMeshes.materials[0].Diffuse.r, 0.0f);
    // The spindle is the last holder and carries number 25.
    ASSERT_NE(t.GetHolder(24), nullptr);
    EXPECT_EQ(t.GetHolder(24)->GetHolderNumber(), 25);
}

// Requests below 1 give one pocket and requests above 24 give 24, plus the spindle in both cases:
// 0 makes 2 holders and 255 makes 25.
TEST_F(MagazineTest, magazine_PocketCountIsClampedToOneToTwentyFour) {
    const struct {
        int asked;
        int holders;
    } cases[] = {{0, 2}, {-3, 2}, {1, 2}, {5, 6}, {24, 25}, {30, 25}, {255, 25}};
    for (const auto& c : cases) {
        // The label factory outlives the turrets, so labels of the previous case would be counted
        // again.
        textMeshes.labels.clear();
        CMachineTurret& t = Make(c.asked);
        EXPECT_EQ(t.GetHolderCount(), c.holders) << c.asked;
        EXPECT_EQ(textMeshes.labels.size(), std::size_t(c.holders - 1)) << c.asked;
        // The spindle keeps number 25 on a disc of any size, while its index is the last one, for
        // example 5 with five pockets.
        EXPECT_EQ(t.GetHolder(c.holders - 1)->GetHolderNumber(), 25) << c.asked;
        // The only pocket of a one-pocket disc wraps onto itself.
        t.StepCurrentPocket(1);
        // The current pocket starts at 13 even when the disc has fewer pockets, so a single step
        // must also bring it into range.
        EXPECT_GE(t.GetCurrentPocket(), 1);
        EXPECT_LE(t.GetCurrentPocket(), c.holders - 1);
    }
}

// A hit returns the pocket number and stores it as the target. A miss returns 255 and leaves the
// former target standing, so callers must check the result before they use the target.
TEST_F(MagazineTest, magazine_FindToolPocketSearchesThePocketsOnly) {
    CMachineTurret& t = Make();
    // PutTool takes pocket numbers from 1, with 25 for the spindle.
    ASSERT_TRUE(t.PutTool(25, library.Add(5, kPlainType)));
    ASSERT_TRUE(t.PutTool(1, library.Add(7, kPlainType)));
    ASSERT_TRUE(t.PutTool(2, library.Add(8, kPlainType)));

    EXPECT_EQ(t.FindToolPocket(8), 2);
    EXPECT_EQ(t.GetTargetPocket(), 2);
    EXPECT_EQ(t.FindToolPocket(5), 255);  // only in the spindle
    EXPECT_EQ(t.GetTargetPocket(), 2);
    // Tool number 0 stands for an empty pocket. Pockets 1 and 2 are filled, so the answer is 3,
    // and it becomes the target like any other hit.
    EXPECT_EQ(t.FindToolPocket(0), 3);  // the first empty pocket
    EXPECT_EQ(t.FindToolPocket(99), 255);
    EXPECT_EQ(t.GetTargetPocket(), 3);
}

// Indexing takes three calls in this order: FindToolPocket sets the target, ComputeIndexAngle
// returns the turn and makes the target the current pocket, and Rotate moves the disc. Afterwards
// the target must stand where the former current pocket stood.
TEST_F(MagazineTest, magazine_IndexAngleBringsEveryTargetToTheChangePosition) {
    CMachineTurret& t = Make();
    // Tool numbers are the pocket number plus 100, so mixing up the two would show.
    for (int n = 1; n <= 24; ++n) ASSERT_TRUE(t.PutTool(n, library.Add(100 + n, kPlainType)));

    // Starting from a non-zero angle shows that the call writes the 0 and does not merely leave it
    // there.
    double angle = 1.0;
    ASSERT_EQ(t.FindToolPocket(113), 13);  // already at the change position
    EXPECT_TRUE(t.ComputeIndexAngle(angle));
    EXPECT_EQ(angle, 0.0);

    // One after another, as the controller turns the disc: pocket 1 (straight
    // below) and pocket 7 (level with the centre) included.
    for (int target : {1, 7, 19, 2, 24, 12, 13, 14, 3, 4, 5, 6, 8, 9, 10, 11, 15, 16, 17, 18, 20, 21, 22, 23}) {
        const int before = t.GetCurrentPocket();
        // Read before the angle is computed, because that call already changes the current pocket
        // while the disc has not moved yet.
        const auto [cy, cz] = Offset(before - 1);
        ASSERT_EQ(t.FindToolPocket(100 + target), target);
        ASSERT_TRUE(t.ComputeIndexAngle(angle)) << target;
        EXPECT_EQ(t.GetCurrentPocket(), target);
        if (target != before) {
            EXPECT_NE(angle, 0.0) << target;
        }
        // The disc takes the shorter way round. From 13 to 1 it is twelve steps of 15 degrees,
        // exactly half a turn, which is why the limit needs a small allowance.
        EXPECT_LE(std::fabs(angle), std::numbers::pi + 1e-9);
        t.Rotate(float(angle));
        const auto [y, z] = Offset(target - 1);
        // The turns are narrowed to float and add up over the whole sequence, so this tolerance is
        // wider than the one used for a fresh layout.
        EXPECT_NEAR(y, cy, 1e-4) << target;
        EXPECT_NEAR(z, cz, 1e-4) << target;
    }
}

// A refusal returns false, sets the angle to 0 and leaves the current pocket alone, so a caller
// that still applied the angle would not move the disc.
TEST_F(MagazineTest, magazine_IndexAngleWithoutAValidTargetIsRefused) {
    CMachineTurret& t = Make();
    double angle = 1.0;
    EXPECT_FALSE(t.ComputeIndexAngle(angle));  // no target yet
    EXPECT_EQ(angle, 0.0);
    EXPECT_EQ(t.GetCurrentPocket(), 13);

    // A target left from a larger disc is beyond the pockets after set-up anew.
    ASSERT_TRUE(t.PutTool(20, library.Add(9, kPlainType)));
    ASSERT_EQ(t.FindToolPocket(9), 20);
    // This destroys the turret that t refers to, so the rest of the test goes through the
    // fixture's pointer.
    Make(19);
    EXPECT_EQ(turret->GetTargetPocket(), 0);
    angle = 1.0;
    EXPECT_FALSE(turret->ComputeIndexAngle(angle));
    EXPECT_EQ(angle, 0.0);
    EXPECT_EQ(turret->GetCurrentPocket(), 13);
}

// Direction 1 steps up and 2 steps down; the values 0 and 3 change nothing.
TEST_F(MagazineTest, magazine_StepCurrentPocketWrapsBothWays) {
    CMachineTurret& t = Make(24);
    const struct {
        unsigned char direction;
        int expected;
    } steps[] = {{1, 14}, {2, 13}, {3, 13}, {0, 13}};
    for (const auto& s : steps) {
        t.StepCurrentPocket(s.direction);
        EXPECT_EQ(t.GetCurrentPocket(), s.expected) << int(s.direction);
    }
    // Eleven steps from 13 reach 24, the last pocket, and the next step must wrap to 1.
    for (int i = 0; i < 11; ++i) t.StepCurrentPocket(1);
    EXPECT_EQ(t.GetCurrentPocket(), 24);
    t.StepCurrentPocket(1);
    EXPECT_EQ(t.GetCurrentPocket(), 1);
    t.StepCurrentPocket(2);
    EXPECT_EQ(t.GetCurrentPocket(), 24);
}

// A tool number may be mounted once in the whole magazine, and the spindle counts too: tool 5 sits
// there, so pocket 3 is refused and stays empty.
TEST_F(MagazineTest, magazine_PutToolRefusesANumberAlreadyMounted) {
    CMachineTurret& t = Make();
    ASSERT_TRUE(t.PutTool(25, library.Add(5)));
    EXPECT_TRUE(notifier->posted().empty());
    EXPECT_FALSE(t.PutTool(3, library.Add(5)));
    EXPECT_EQ(Boxes(L"DLL_SAMETLNO"), 1u);
    EXPECT_TRUE(notifier->requests().empty());  // posted, never waited for
    EXPECT_EQ(t.GetToolNumberAt(2), 0);
    EXPECT_EQ(t.GetToolNumberAt(24), 5);

    // Holders that do not exist are refused without a box.
    for (int pocket : {0, 26, -1, 255}) EXPECT_FALSE(t.PutTool(pocket, library.Add(6))) << pocket;
    Make(10);
    // With ten pockets the spindle has index 10, but number 11 does not stand for it and is
    // refused.
    EXPECT_FALSE(turret->PutTool(11, library.Add(6)));
    // The one box is still the one from the duplicate number above.
    EXPECT_EQ(notifier->posted().size(), 1u);
}

// An empty spindle answers with 255 for number and type, null for the matrices and zero for
// diameter, record number and tip height. Callers must test the matrices before reading them.
TEST_F(MagazineTest, magazine_ToolInTheSpindleHangsBelowItUpsideDown) {
    CMachineTurret& t = Make();
    EXPECT_EQ(t.GetSpindleToolNumber(), 255);
    EXPECT_EQ(t.GetSpindleToolType(), 255);
    EXPECT_EQ(t.GetSpindleToolMountMatrix(), nullptr);
    EXPECT_EQ(t.GetSpindleToolMatrix(), nullptr);
    EXPECT_EQ(*t.GetSpindleToolDiameter(), 0.0);
    EXPECT_EQ(t.GetSpindleToolInfo().T_TN, 0);
    EXPECT_EQ(t.GetSpindleToolTipHeight(), 0.0);

    ASSERT_TRUE(t.PutTool(25, library.Add(7)));
    const D3DXMATRIX* mount = t.GetSpindleToolMountMatrix();
    ASSERT_NE(mount, nullptr);
    // 500 - 112 = 388.
    EXPECT_EQ(*mount, magazine_fixture::Translation(100.0f, 388.0f, 40.0f));  // spindle lowered by 112
    const D3DXMATRIX* world = t.GetSpindleToolMatrix();
    ASSERT_NE(world, nullptr);
    EXPECT_NEAR(world->_11, -1.0f, 1e-6);  // a half turn about z
    EXPECT_NEAR(world->_22, -1.0f, 1e-6);
    EXPECT_NEAR(world->_33, 1.0f, 1e-6);
    EXPECT_FLOAT_EQ(world->_41, 100.0f);
    // 388 - 60 = 328.
    EXPECT_FLOAT_EQ(world->_42, 328.0f);  // mount less the holder box's top
    EXPECT_FLOAT_EQ(world->_43, 40.0f);
    EXPECT_EQ(t.GetSpindleToolNumber(), 7);
    EXPECT_EQ(t.GetSpindleToolInfo().T_SN, 25);
    EXPECT_DOUBLE_EQ(*t.GetSpindleToolDiameter(), 10.0);
    // The tool is 100 long and hangs down from 328, so its tip is at 228.
    EXPECT_DOUBLE_EQ(t.GetSpindleToolTipHeight(), 228.0);
    EXPECT_DOUBLE_EQ(t.GetSpindleNoseHeight(), 328.0);

    // The spindle moves: mount and tool follow.
    const D3DXMATRIX spindle = magazine_fixture::Translation(1.0f, 200.0f, 3.0f);
    // The call returns the same matrix as before, and the pointers fetched earlier show the new
    // position: 200 - 112 = 88 for the mount and 88 - 60 = 28 for the tool.
    EXPECT_EQ(t.SetSpindleToolPosition(&spindle), world);
    EXPECT_FLOAT_EQ(mount->_42, 88.0f);
    EXPECT_FLOAT_EQ(world->_41, 1.0f);
    EXPECT_FLOAT_EQ(world->_42, 28.0f);
    EXPECT_NEAR(world->_11, -1.0f, 1e-6);
}

// PutTool counts from 1 and PutToolAt from 0, so 25 in the first and 24 in the second both mean
// the spindle and must give identical matrices.
TEST_F(MagazineTest, magazine_PutToolAtTheSpindleIndexPlacesAsTheSpindleNumberDoes) {
    CMachineTurret& t = Make();
    ASSERT_TRUE(t.PutTool(25, library.Add(7)));
    // Copies, because the turret's own matrices are written again by the second mounting.
    const D3DXMATRIX mount = *t.GetSpindleToolMountMatrix();
    const D3DXMATRIX world = *t.GetSpindleToolMatrix();
    ASSERT_TRUE(t.RemoveTool(24, 0));
    ASSERT_TRUE(t.PutToolAt(24, library.Add(7)));
    EXPECT_EQ(*t.GetSpindleToolMountMatrix(), mount);
    EXPECT_EQ(*t.GetSpindleToolMatrix(), world);
    // No same-number check on this path, but the index must exist.
    EXPECT_FALSE(t.PutToolAt(25, library.Add(8)));
    EXPECT_FALSE(t.PutToolAt(-1, library.Add(8)));
    EXPECT_TRUE(notifier->posted().empty());
}

// Turning by an angle and back must restore the disc, the numbers and a mounted tool. The 7.5 is
// more than a full turn of about 6.28, so the wrapping of the stored angle is covered too.
TEST_F(MagazineTest, magazine_RotateThereAndBackRestoresPocketsNumbersAndTools) {
    CMachineTurret& t = Make();
    ASSERT_TRUE(t.PutTool(4, library.Add(5)));
    std::vector<D3DXMATRIX> pockets, numbers;
    for (int i = 0; i < 24; ++i) {
        D3DXMATRIX m;
        t.GetPocketMatrix(i, m);
        pockets.push_back(m);
        // Number matrices are asked for by pocket number and pocket matrices by index, hence the i
        // + 1.
        numbers.push_back(*t.GetPocketNumberMatrix(i + 1));
    }
    const D3DXMATRIX tool = *t.GetHolder(3)->GetTool().GetWorldMatrix();
    for (float x : {0.3f, -2.0f, 7.5f}) {
        t.Rotate(x);
        t.Rotate(-x);
    }
    // The numbers stand 300 out at scale 70: compare relative to the size.
    const auto expectNear = [](const D3DXMATRIX& a, const D3DXMATRIX& b, int i) {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR(a(r, c), b(r, c), 1e-4 * std::max(1.0f, std::fabs(b(r, c)))) << i << " " << r << c;
    };
    for (int i = 0; i < 24; ++i) {
        D3DXMATRIX m;
        t.GetPocketMatrix(i, m);
        expectNear(m, pockets[i], i);
        expectNear(*t.GetPocketNumberMatrix(i + 1), numbers[i], i);
    }
    expectNear(*t.GetHolder(3)->GetTool().GetWorldMatrix(), tool, 3);
    // GetHolder hands out a const holder, and the cast is there just to read the angle. It has to
    // stay within one turn from zero, even after the negative rotations.
    const double turn = *const_cast<CMachineHolder*>(t.GetHolder(3))->GetTurnAngle();
    EXPECT_GE(turn, 0.0);
    EXPECT_LT(turn, 2 * std::numbers::pi);
}

// The first argument is a holder index and the second, when 1, empties the whole magazine whatever
// the index. For a single removal, 255 and -1 mean that nothing is selected and raise a warning
// box.
TEST_F(MagazineTest, magazine_RemoveToolNeedsASelectionUnlessAll) {
    CMachineTurret& t = Make();
    ASSERT_TRUE(t.PutTool(4, library.Add(5)));
    ASSERT_TRUE(t.PutTool(25, library.Add(7)));

    EXPECT_FALSE(t.RemoveTool(255, 0));
    EXPECT_FALSE(t.RemoveTool(-1, 0));
    EXPECT_EQ(Boxes(L"DLL_REMOVETOOL_WARNING_NOTSELECTED"), 2u);
    EXPECT_FALSE(t.RemoveTool(25, 0));  // beyond the spindle: no box
    EXPECT_EQ(notifier->posted().size(), 2u);
    EXPECT_TRUE(library.cleared.empty());

    EXPECT_TRUE(t.RemoveTool(3, 0));
    EXPECT_EQ(t.GetToolNumberAt(3), 0);
    // Removal reports the tool to the library, which resets its station.
    EXPECT_EQ(library.cleared, std::vector<std::int32_t>{5});
    ASSERT_TRUE(t.PutTool(4, library.Add(5)));

    library.cleared.clear();
    EXPECT_TRUE(t.RemoveTool(255, 1));
    for (int i = 0; i < 25; ++i) EXPECT_EQ(t.GetToolNumberAt(i), 0) << i;
    EXPECT_EQ(t.GetSpindleToolNumber(), 255);
    // Holders are emptied in index order, so pocket 4's tool comes before the spindle's, and empty
    // holders report nothing.
    EXPECT_EQ(library.cleared, (std::vector<std::int32_t>{5, 7}));
}

// The tools change places together with their parts and mount matrices, while the stations stay
// with the holders: tool 5 is now stamped 25 and tool 7 is stamped 13.
TEST_F(MagazineTest, magazine_ExchangeSwapsSpindleAndCurrentPocketToolsWithTheirParts) {
    CMachineTurret& t = Make();
    ASSERT_TRUE(t.PutTool(13, library.Add(5)));
    ASSERT_TRUE(t.PutTool(25, library.Add(7, 16)));
    // These are owning copies, so each adds one to the counts checked below.
    const auto pocketShank = t.GetHolder(12)->GetTool().GetShank();
    const auto spindleShank = t.GetHolder(24)->GetTool().GetShank();
    // Copied by value, since the pointers would show the matrices after the exchange.
    const D3DXMATRIX pocketMount = *t.GetCurrentPocketToolMountMatrix();
    const D3DXMATRIX spindleMount = *t.GetSpindleToolMountMatrix();

    D3DXMATRIX* returned = t.ExchangeSpindleTool();
    // The pointer still leads to the spindle's mount, though the values in it are now those of the
    // pocket.
    EXPECT_EQ(returned, t.GetSpindleToolMountMatrix());
    EXPECT_EQ(*returned, pocketMount);
    EXPECT_EQ(*t.GetCurrentPocketToolMountMatrix(), spindleMount);
    EXPECT_EQ(t.GetSpindleToolNumber(), 5);
    EXPECT_EQ(t.GetSpindleToolInfo().T_SN, 25);
    EXPECT_EQ(t.GetCurrentPocketToolNumber(), 7);
    EXPECT_EQ(t.GetHolder(12)->GetStationNumber(), 13);
    EXPECT_EQ(t.GetHolder(24)->GetTool().GetShank(), pocketShank);
    EXPECT_EQ(t.GetHolder(12)->GetTool().GetShank(), spindleShank);
    EXPECT_EQ(pocketShank.use_count(), 2);  // ours and the spindle's
    // The library is told both new stations, so its records agree with the holders.
    EXPECT_EQ(library.stations[5], 25);
    EXPECT_EQ(library.stations[7], 13);

    // An empty pocket takes the spindle tool; the library hears of no tool 0.
    t.StepCurrentPocket(1);
    // The current pocket is now 14, index 13, and it is empty: tool 5 moves there and the spindle
    // is left with none.
    t.ExchangeSpindleTool();
    EXPECT_EQ(t.GetSpindleToolNumber(), 255);
    EXPECT_EQ(t.GetToolNumberAt(13), 5);
    EXPECT_EQ(library.stations[5], 14);
    EXPECT_EQ(library.stations.count(0), 0u);
}

// 261 is 256 + 5, so its low byte equals tool 5. A comparison on bytes would refuse the second
// tool as a duplicate or find the wrong pocket.
TEST_F(MagazineTest, magazine_ToolNumbersAreComparedWhole) {
    CMachineTurret& t = Make();
    // Different lengths tell which of the two tools a lookup by number has found.
    library.Add(5).GetToolInfo()->T_L = 50.0;
    library.Add(261).GetToolInfo()->T_L = 80.0;
    ASSERT_TRUE(t.PutTool(1, library.tools[5]));
    EXPECT_FALSE(t.HasToolNumber(261));
    ASSERT_TRUE(t.PutTool(2, library.tools[261]));
    EXPECT_TRUE(notifier->posted().empty());
    EXPECT_EQ(t.FindToolPocket(261), 2);
    EXPECT_EQ(t.FindToolPocket(5), 1);
    EXPECT_DOUBLE_EQ(t.GetToolLength(261), 80.0);
    EXPECT_DOUBLE_EQ(t.GetToolLength(5), 50.0);
    // Index 1 holds tool 261, and 261 - 256 = 5. The result is therefore no unique key;
    // GetToolNumberAt returns the whole number.
    EXPECT_EQ(t.GetToolNum(1), 5);  // the low byte, for the controller's byte fields

    // Only the exact number is removed, and 261 stays mounted.
    t.RemoveToolByNumber(5);
    EXPECT_EQ(t.GetToolNumberAt(0), 0);
    EXPECT_EQ(t.GetToolNumberAt(1), 261);
}

// Indexes without a holder get a neutral answer, false, 0 or null, and output arguments are left
// as they were. The 42 put into the record beforehand shows that.
TEST_F(MagazineTest, magazine_HolderIndexesOutOfRangeAnswerNoHolder) {
    CMachineTurret& t = Make(24);
    TOOL_INFO record;
    record.T_TN = 42;
    EXPECT_FALSE(t.GetToolInfo2(255, record));
    EXPECT_FALSE(t.GetToolInfo2(25, record));
    EXPECT_FALSE(t.GetToolInfo2(-1, record));
    EXPECT_EQ(record.T_TN, 42);
    EXPECT_TRUE(t.GetToolInfo2(12, record));  // the current pocket
    // Index 11 is a real holder but not the current pocket, so it is refused, while the current
    // one is accepted even though it is empty.
    EXPECT_FALSE(t.GetToolInfo2(11, record));
    EXPECT_EQ(t.GetToolNumberAt(25), 0);
    EXPECT_EQ(t.GetToolNumberAt(-7), 0);
    D3DXMATRIX m;
    EXPECT_FALSE(t.GetPocketMatrix(25, m));
    // Index 24 is the spindle, the last holder that exists.
    EXPECT_TRUE(t.GetPocketMatrix(24, m));
    // These calls have no result to check; they must simply pass over an index that has no holder.
    t.SetHighlightTool(200, 1);
    t.SetNearestHolderIndex(255);
    t.SetNearestHighlightTool();
    EXPECT_FALSE(t.HasToolAtPocket());

    // A small disc leaves the initial current pocket and nearest index
    // beyond its holders: they answer as none.
    Make(5);
    EXPECT_EQ(turret->GetCurrentPocketMatrix(), nullptr);
    EXPECT_EQ(turret->GetCurrentPocketToolNumber(), 0);
    EXPECT_FALSE(turret->HasToolAtPocket());
    // Pocket 13 does not exist on this disc, so there is nothing to exchange with, yet the caller
    // still gets the spindle's mount matrix, here of index 5.
    EXPECT_EQ(turret->ExchangeSpindleTool(), &const_cast<CMachineHolder*>(turret->GetHolder(5))->toolMountMatrix);
}

// A miss removes the highlights but leaves the nearest index at its last value, so the return
// value alone tells whether something was hit.
TEST_F(MagazineTest, magazine_PickMissKeepsTheNearestIndexAndClearsHighlights) {
    CMachineTurret& t = Make();
    ASSERT_TRUE(t.PutTool(2, library.Add(5)));
    ASSERT_TRUE(t.PutTool(3, library.Add(6)));
    t.SetHighlightTool(1, 1);
    t.SetHighlightTool(2, 1);
    t.SetNearestHolderIndex(7);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    D3DXMATRIX view, projection;
    const D3DXVECTOR3 eye{0.0f, 0.0f, -5000.0f}, at{0.0f, 0.0f, 0.0f}, up{0.0f, 1.0f, 0.0f};
    // The eye looks along z at the origin, so the middle of the 100 by 100 view, (50, 50), is a
    // ray through the origin.
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXMatrixPerspectiveFovLH(&projection, 0.5f, 1.0f, 1.0f, 10000.0f);
    // Far to the side of everything.
    EXPECT_FALSE(t.PickTool(POINT{0, 0}, magazine_fixture::Translation(1e5f, 0, 0), view, projection, 100, 100));
    EXPECT_EQ(t.GetNearestHolderIndex(), 7);
    EXPECT_EQ(t.GetHolder(1)->GetTool().GetHighlight(), 0);
    EXPECT_EQ(t.GetHolder(2)->GetTool().GetHighlight(), 0);

    // Looking straight at the middle of pocket 3's tool picks it (on this
    // small disc pocket 2's tool would stand in front of it).
    ASSERT_TRUE(t.RemoveTool(1, 0));
    // The mesh supplies the point to aim at, so the test does not depend on the shape of the
    // shank.
    const ModelMesh* shank = t.GetHolder(2)->GetShankMesh();
    ASSERT_NE(shank, nullptr);
    D3DXVECTOR3 middle{};
    // The mean of the vertices is in the mesh's own space; the tool's world matrix then carries it
    // into the scene.
    for (const ModelVertex& v : shank->vertices) middle = middle + v.position * (1.0f / shank->vertices.size());
    D3DXVECTOR3 world;
    D3DXVec3TransformCoord(&world, &middle, t.GetHolder(2)->GetTool().GetWorldMatrix());
    // Moving the scene by the negated point puts the aim at the origin, where the view is centred.
    const D3DXMATRIX moveToOrigin = magazine_fixture::Translation(-world.x, -world.y, -world.z);
    EXPECT_TRUE(t.PickTool(POINT{50, 50}, moveToOrigin, view, projection, 100, 100));
    // Pocket 3 has index 2.
    EXPECT_EQ(t.GetNearestHolderIndex(), 2);
}

// All pockets and numbers are drawn, but the holder mesh appears only where a tool is mounted, and
// once more for the highlight.
TEST_F(MagazineTest, magazine_RenderDrawsPocketsToolsNumbersAndStopsOnQuit) {
    CMachineTurret& t = Make(24);
    // Empty meshes are enough, because the recorded calls are told apart by the address of the
    // mesh.
    ModelMesh pocketMesh, holderMesh;
    t.SetMesh(&pocketMesh, &holderMesh);
    D3DMATERIAL9 highlight{};
    highlight.Emissive.r = 1.0f;
    t.SetHLMaterial(highlight);
    ASSERT_TRUE(t.PutTool(13, library.Add(5)));
    ASSERT_TRUE(t.PutTool(25, library.Add(7)));
    // Index 12 is pocket 13, which has a tool, so there is something to highlight.
    t.SetNearestHolderIndex(12);

    RecordingDrawSink sink;
    t.Render(sink);
    std::size_t pockets = 0, holders = 0;
    for (const auto& r : sink.of(RecordingDrawSink::Call::Mesh)) {
        if (r.object == &pocketMesh) ++pockets;
        if (r.object == &holderMesh) ++holders;
    }
    EXPECT_EQ(pockets, 24u);
    EXPECT_EQ(holders, 3u);  // pocket 13, the spindle and the highlight
    EXPECT_EQ(sink.of(RecordingDrawSink::Call::TextMesh).size(), 24u);
    const auto meshes = sink.of(RecordingDrawSink::Call::Mesh);
    // The highlight comes last and uses the mount matrix of the nearest holder.
    EXPECT_EQ(meshes.back().object, &holderMesh);
    EXPECT_FLOAT_EQ(meshes.back().world._41, t.GetHolder(12)->toolMountMatrix._41);

    std::atomic<bool> quit{true};
    // The turret is given the address of the flag, so the value is read while drawing and another
    // thread can set it.
    t.SetQuitFlag(&quit);
    sink.clear();
    t.Render(sink);
    EXPECT_TRUE(sink.of(RecordingDrawSink::Call::TextMesh).empty());
    pockets = 0;
    for (const auto& r : sink.of(RecordingDrawSink::Call::Mesh))
        if (r.object == &pocketMesh) ++pockets;
    // The flag is looked at after a pocket has been drawn, so one pocket appears before drawing
    // stops and the numbers are never reached.
    EXPECT_EQ(pockets, 1u);
}

}  // namespace

namespace {

// The magazine owns the meshes added to it and must drop its references when it is destroyed.
TEST_F(MagazineTest, magazine_ExtraToolMeshesAreKeptAndReleasedWithTheMagazine) {
    D3DPRESENT_PARAMETERS parameters;
    parameters.BackBufferWidth = 64;
    parameters.BackBufferHeight = 64;
    RecordingDeviceFactory devices;
    RecordingDevice* device = RecordingDevice::Create(devices.capabilities.caps, parameters);
    Mesh* mesh = nullptr;
    ASSERT_EQ(D3DXCreateMeshFVF(1, 3, 0, D3DFVF_XYZ | D3DFVF_NORMAL, device, &mesh), S_OK);
    mesh->AddRef();  // ours, to watch the magazine let go of its own
    CMachineTurret& t = Make();
    // A null mesh is not stored, so the count below is 1 and not 2.
    t.AddToolMesh(nullptr, 1);
    // The reference from creating the mesh passes to the progressive mesh, leaving just the extra
    // one with the test.
    t.AddToolMesh(ProgressiveMesh::Create(mesh), 3);
    EXPECT_EQ(t.GetExtraToolMeshCount(), 1u);
    turret.reset();
    // Release returns the references that remain, so 0 means that the magazine has let go of its
    // own.
    EXPECT_EQ(mesh->Release(), 0u);
    device->Release();
}

}  // namespace

namespace {

TEST_F(MagazineTest, magazine_EdgeFinderInTheSpindleShowsTheTouch) {
    CMachineTurret& t = Make();
    ASSERT_TRUE(t.PutTool(25, library.Add(3, 18)));
    // A raw pointer is enough here, since the holder keeps the shank alive throughout the test.
    const auto* shank = dynamic_cast<const CToolShankEdgeFinder*>(t.GetHolder(24)->GetTool().GetShank().get());
    ASSERT_NE(shank, nullptr);
    t.SetEdgeFinderTouch(1);
    EXPECT_FLOAT_EQ(shank->GetPads().GetMaterial().Diffuse.g, 1.0f);
    t.SetEdgeFinderTouch(0);
    EXPECT_FLOAT_EQ(shank->GetPads().GetMaterial().Diffuse.g, 0.2f);
    // An edge finder in a pocket is left alone.
    ASSERT_TRUE(t.PutTool(2, library.Add(4, 18)));
    const auto* pocketShank = dynamic_cast<const CToolShankEdgeFinder*>(t.GetHolder(1)->GetTool().GetShank().get());
    ASSERT_NE(pocketShank, nullptr);
    t.SetEdgeFinderTouch(1);
    EXPECT_FLOAT_EQ(pocketShank->GetPads().GetMaterial().Diffuse.g, 0.2f);
}

// Holders are searched by the old number, because a renumbered tool is still mounted under it. The
// record replaces the mounted one, and the station stays that of the holder.
TEST_F(MagazineTest, magazine_UpdatedRecordReachesEveryHolderOfTheOldNumber) {
    CMachineTurret& t = Make();
    ASSERT_TRUE(t.PutTool(25, library.Add(5)));
    ASSERT_TRUE(t.PutTool(4, library.Add(6)));
    const D3DXMATRIX pocketMount = t.GetHolder(3)->toolMountMatrix;

    // A copy, so that the library's own record keeps number 5 and its length.
    TOOL_INFO renumbered = *library.tools[5].GetToolInfo();
    renumbered.T_TN = 50;
    renumbered.T_L = 120.0;
    renumbered.T_SN = 0;  // not mounted: nothing changes
    t.UpdateMountedTool(renumbered, 5);
    // Station 0 marks a record that is not mounted, so the spindle keeps its tool although the
    // number matches.
    EXPECT_EQ(t.GetSpindleToolNumber(), 5);

    renumbered.T_SN = 25;
    t.UpdateMountedTool(renumbered, 5);
    EXPECT_EQ(t.GetSpindleToolNumber(), 50);
    EXPECT_EQ(t.GetSpindleToolInfo().T_SN, 25);
    // The tool is placed anew with its new length: the nose is at 328, so the tip is at 208 where
    // it was 228 before.
    EXPECT_DOUBLE_EQ(t.GetSpindleToolTipHeight(), 328.0 - 120.0);

    TOOL_INFO longer = *library.tools[6].GetToolInfo();
    longer.T_L = 150.0;
    longer.T_SN = 4;
    t.UpdateMountedTool(longer, 6);
    EXPECT_DOUBLE_EQ(t.GetToolLength(6), 150.0);
    // A longer tool in a pocket must not move the pocket's mount.
    EXPECT_EQ(t.GetHolder(3)->toolMountMatrix, pocketMount);
    // Empty holders are never taken for tool 0.
    t.UpdateMountedTool(longer, 0);
    // Empty holders also carry number 0, so a plain comparison would have mounted this record in
    // all of them.
    EXPECT_EQ(t.GetToolNumberAt(0), 0);
}

}  // namespace
