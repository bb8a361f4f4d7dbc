// Material removal: the flat and ball vertex rules, the swept cut between
// frames and the stock's CutAt.
#include <controllor/intersection.h>
#include <controllor/machine_workpiece.h>
#include <engine/d3dx_math.h>

#include <gtest/gtest.h>

#include "stock_fixture.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace {

CutterSweep At(double x, double y, double z, double r) { return {x, y, z, x, y, z, r}; }

TEST(cut_Vertex, PointRules) {
    struct Case {
        const char* what;
        bool ball;
        double tipY;
        float vx, vy, vz;
        float expected;
        bool reached;
    };
    // Tip at (0, tipY, 0), radius 5.
    const Case cases[] = {
        {"flat lowers to the tip", false, 10, 1, 20, 1, 10, true},
        {"flat: on the circle stays", false, 10, 3, 20, 4, 20, false},
        {"flat: on the square's border stays", false, 10, 5, 20, 0, 20, false},
        {"flat never raises", false, 10, 1, 8, 1, 8, false},
        {"flat: at the tip height counts", false, 10, 1, 10, 1, 10, true},
        {"flat: not below the bottom", false, -3, 0, 5, 0, 0, true},
        {"ball: on the axis to the tip", true, 10, 0, 20, 0, 10, true},
        {"ball: rim above the centre to y + r", true, 10, 3, 20, 4, 15, true},
        {"ball: on the square's border stays", true, 10, 5, 20, 0, 20, false},
        {"ball: onto the lower half", true, 10, 3, 20, 0, 11, true},
        {"ball never raises", true, 10, 3, 10.5f, 0, 10.5f, false},
        {"ball: the bottom stays", true, -2, 0, 0, 0, 0, false},
        {"ball: not below the bottom", true, -2, 0, 1, 0, 0, true},
    };
    const CIntersectionWithFlat flat;
    const CIntersectionWithBall ball;
    for (const Case& c : cases) {
        float vy = c.vy;
        const CIntersection& strategy = c.ball ? static_cast<const CIntersection&>(ball) : flat;
        EXPECT_EQ(strategy.CutVertex(c.vx, vy, c.vz, At(0, c.tipY, 0, 5)), c.reached) << c.what;
        EXPECT_FLOAT_EQ(vy, c.expected) << c.what;
    }
    float vy = 20;
    EXPECT_FALSE(CIntersection().CutVertex(0, vy, 0, At(0, 10, 0, 5)));
    EXPECT_EQ(vy, 20);
}

// The lowest height the point rule reaches over the vertex at many tips
// along the move.
float SampledLowest(const CIntersection& strategy, float vx, float vy, float vz, const CutterSweep& s) {
    float low = vy;
    for (int k = 0; k <= 20000; ++k) {
        const double t = k / 20000.0;
        float y = low;
        strategy.CutVertex(vx, y, vz,
                           At(s.ax + t * (s.bx - s.ax), s.ay + t * (s.by - s.ay), s.az + t * (s.bz - s.az), s.radius));
        low = std::min(low, y);
    }
    return low;
}

TEST(cut_Sweep, LowestPointAlongTheMove) {
    std::mt19937 random(28);
    std::uniform_real_distribution<double> coordinate(-20, 20);
    std::uniform_real_distribution<double> height(2, 18);
    const CIntersectionWithFlat flat;
    const CIntersectionWithBall ball;
    for (int trial = 0; trial < 300; ++trial) {
        const CutterSweep s{coordinate(random), height(random), coordinate(random),
                            coordinate(random), height(random), coordinate(random), 6};
        const float vx = static_cast<float>(coordinate(random) / 2);
        const float vz = static_cast<float>(coordinate(random) / 2);
        for (const CIntersection* strategy : {static_cast<const CIntersection*>(&flat), static_cast<const CIntersection*>(&ball)}) {
            float vy = 20;
            strategy->CutVertex(vx, vy, vz, s);
            const float sampled = SampledLowest(*strategy, vx, 20, vz, s);
            // Sampling misses at most the height change over one sample step
            // (the ball's surface is steep near its rim: a looser bound).
            EXPECT_LE(vy, sampled + 1e-5f) << trial;
            EXPECT_GE(vy, sampled - 0.05f) << trial;
        }
    }
}

// A vertex exactly on the end circle of a move, beyond its end, is not
// reached (the strict rule at the ends), whatever rounding the direction
// of the move brings.
TEST(cut_Sweep, AVertexOnTheEndCircleStaysForEveryDirection) {
    const CIntersectionWithFlat flat;
    const CIntersectionWithBall ball;
    int cut = 0;
    for (int k = -80; k <= 80; ++k) {
        // The vertex lies at (3, 4) from the end: exactly 5 away.
        const double bx = 10.0, bz = 13.0;
        const float vx = 13.0f, vz = 17.0f;
        const double phi = std::atan2(4.0, 3.0) + k * 0.0123;
        for (const double length : {0.7, 3.3, 17.1, 123.4}) {
            const CutterSweep s{bx - length * std::cos(phi), 20.0, bz - length * std::sin(phi), bx, 20.0, bz, 5.0};
            for (const CIntersection* strategy : {static_cast<const CIntersection*>(&flat),
                                                  static_cast<const CIntersection*>(&ball)}) {
                float vy = 40.0f;
                if (strategy == &ball) vy = 24.0f;  // above the ball's lowest point, below its centre
                const float before = vy;
                strategy->CutVertex(vx, vy, vz, s);
                if (vy != before) ++cut;
            }
        }
    }
    EXPECT_EQ(cut, 0);
}

TEST(cut_Sweep, ZeroLengthMoveIsThePointCut) {
    StockFixture pointCut(BlockInfo(40, 20, 40, 2, 0.5f));
    StockFixture swept(BlockInfo(40, 20, 40, 2, 0.5f));
    for (StockFixture* f : {&pointCut, &swept}) f->Tool(16, 4);
    // The first cut after SetCutter has no start: a point cut.
    ASSERT_EQ(pointCut.stock->CutAt(3, 15, -2), 2);
    // The same tip as a move from itself.
    const CIntersectionWithBall ball;
    for (const auto& face : swept.stock->Faces()) ball.CutFace(*face, CutterSweep{3, 15, -2, 3, 15, -2, 4});
    EXPECT_EQ(pointCut.Heights(), swept.Heights());
}

TEST(cut_Sweep, ClippedCutEqualsEveryVertex) {
    for (unsigned char type : {14, 16}) {
        StockFixture clipped(BlockInfo(60, 30, 40, 3, 0.5f));
        StockFixture reference(BlockInfo(60, 30, 40, 3, 0.5f));
        clipped.Tool(type, 4);
        reference.Tool(type, 4);
        for (const auto& face : reference.stock->Faces()) ASSERT_TRUE(face->Refine());
        std::mt19937 random(type);
        std::uniform_real_distribution<double> x(-36, 36), y(5, 29), z(-26, 26);
        double px = x(random), py = y(random), pz = z(random);
        ASSERT_EQ(clipped.stock->CutAt(px, py, pz), 2);
        for (const auto& face : reference.stock->Faces())
            face->CutEveryVertex(*reference.shared.strategy, CutterSweep{px, py, pz, px, py, pz, 4});
        for (int step = 0; step < 40; ++step) {
            const double nx = x(random), ny = y(random), nz = z(random);
            ASSERT_EQ(clipped.stock->CutAt(nx, ny, nz), 2);
            for (const auto& face : reference.stock->Faces())
                face->CutEveryVertex(*reference.shared.strategy, CutterSweep{px, py, pz, nx, ny, nz, 4});
            px = nx, py = ny, pz = nz;
        }
        const auto& a = clipped.stock->Faces();
        const auto& b = reference.stock->Faces();
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i]->Grid().refined) {
                EXPECT_EQ(a[i]->Heights(), b[i]->Heights()) << int(type) << " face " << i;
            } else {
                // Never reached: still as built (walls: top and bottom pairs).
                const float top = static_cast<float>(b[i]->Grid().top);
                for (std::size_t k = 0; k < b[i]->Heights().size(); ++k)
                    EXPECT_EQ(b[i]->Heights()[k], b[i]->Kind() == 0 || k % 2 == 0 ? top : 0.0f) << i;
            }
        }
    }
}

TEST(cut_CutAt, LongMoveLeavesNoRidge) {
    StockFixture block(BlockInfo(100, 50, 100, 4, 1));
    block.Tool(14, 5);
    ASSERT_EQ(block.stock->CutAt(-30, 45, 0), 2);
    ASSERT_EQ(block.stock->CutAt(30, 45, 0), 2);
    for (const auto& face : block.stock->Faces()) {
        if (face->Kind() != 0 || !face->Grid().refined) continue;
        for (std::size_t k = 0; k < face->Heights().size(); ++k) {
            float x = 0, z = 0;
            face->VertexPosition(static_cast<int>(k), x, z);
            const bool inPath = std::fabs(z) < 4.5f && std::fabs(x) <= 30;
            const bool outside = std::fabs(z) >= 5 || std::fabs(x) >= 35;
            if (inPath) {
                EXPECT_EQ(face->Heights()[k], 45.0f) << x << " " << z;
            }
            if (outside) {
                EXPECT_EQ(face->Heights()[k], 50.0f) << x << " " << z;
            }
        }
    }
    EXPECT_EQ(block.MinTop(), 45.0f);
}

TEST(cut_CutAt, WallsFollowTheCutBorder) {
    StockFixture block(BlockInfo(100, 50, 100, 2, 1));
    block.Tool(14, 5);
    ASSERT_EQ(block.stock->CutAt(-50, 40, 0), 2);
    // The left walls (faces 4 and 5) along z; the pair at z = 0 is the first
    // of face 5 (z from 0 to 50) and the last of face 4.
    const CSquare& wall = *block.stock->Faces()[5];
    ASSERT_TRUE(wall.Grid().refined);
    EXPECT_EQ(wall.Heights()[0], 40.0f);  // top of the pair
    EXPECT_EQ(wall.Heights()[1], 0.0f);   // its bottom stays
    EXPECT_EQ(wall.Heights()[2 * 4], 40.0f);   // z = 4: inside the cutter
    EXPECT_EQ(wall.Heights()[2 * 5], 50.0f);   // z = 5: on the circle
    EXPECT_EQ(block.stock->Faces()[4]->Heights()[2 * 50], 40.0f);
    // The right walls are far away: never refined.
    EXPECT_FALSE(block.stock->Faces()[6]->Grid().refined);
}

TEST(cut_CutAt, AnswersAndChips) {
    StockFixture block(BlockInfo(100, 50, 100, 4, 1));
    block.Tool(14, 5);
    ASSERT_EQ(block.stock->CutAt(0, 45, 0), 2);
    EXPECT_EQ(block.chips, (std::vector<int>{1}));  // once per pass
    EXPECT_TRUE(block.stock->IsContact());
    auto heights = block.Heights();

    // At the top: no cut, chips off, the contact flag keeps its value.
    block.chips.clear();
    EXPECT_EQ(block.stock->CutAt(10, 50, 0), 0);
    EXPECT_EQ(block.chips, (std::vector<int>{0}));
    EXPECT_TRUE(block.stock->IsContact());
    EXPECT_EQ(block.Heights(), heights);

    // Unmoved after a new cutter: chips off, nothing changes.
    block.Tool(16, 8);
    block.chips.clear();
    EXPECT_EQ(block.stock->CutAt(0, 45, 0), 2);
    EXPECT_EQ(block.chips, (std::vector<int>{0}));
    EXPECT_FALSE(block.stock->IsContact());
    EXPECT_EQ(block.Heights(), heights);

    // A tool that cuts nothing below the top: answers 2, changes nothing.
    block.Tool(18, 5);
    block.chips.clear();
    EXPECT_EQ(block.stock->CutAt(20, 30, 20), 2);
    EXPECT_TRUE(block.chips.empty());
    EXPECT_EQ(block.Heights(), heights);

    // A move over nothing: chips off once.
    block.Tool(14, 5);
    block.chips.clear();
    EXPECT_EQ(block.stock->CutAt(80, 30, 80), 2);
    EXPECT_EQ(block.chips, (std::vector<int>{0}));
    EXPECT_FALSE(block.stock->IsContact());
}

TEST(cut_CutAt, MoveResumesOnlyAfterAnUninterruptedCut) {
    StockFixture block(BlockInfo(100, 50, 100, 4, 1));
    block.Tool(14, 5);
    ASSERT_EQ(block.stock->CutAt(-30, 45, 0), 2);
    ASSERT_EQ(block.stock->CutAt(-30, 55, 0), 0);  // out of the stock: the move ends
    ASSERT_EQ(block.stock->CutAt(30, 45, 0), 2);
    // The vertex at (0, 0), first of the tile at x, z in [0, 25], lies
    // between the two cuts.
    const auto& faces = block.stock->Faces();
    EXPECT_EQ(faces[2 * 4 + 2]->Heights()[0], 50.0f);

    // SetCutter ends it too.
    StockFixture again(BlockInfo(100, 50, 100, 4, 1));
    again.Tool(14, 5);
    ASSERT_EQ(again.stock->CutAt(-30, 45, 0), 2);
    again.Tool(14, 5);
    ASSERT_EQ(again.stock->CutAt(30, 45, 0), 2);
    EXPECT_EQ(again.stock->Faces()[2 * 4 + 2]->Heights()[0], 50.0f);
    // Uninterrupted, the move cuts through it.
    StockFixture through(BlockInfo(100, 50, 100, 4, 1));
    through.Tool(14, 5);
    ASSERT_EQ(through.stock->CutAt(-30, 45, 0), 2);
    ASSERT_EQ(through.stock->CutAt(30, 45, 0), 2);
    EXPECT_EQ(through.stock->Faces()[2 * 4 + 2]->Heights()[0], 45.0f);
}

// A refined tile's last row stands past its rectangle when the quality does
// not divide its size; a cutter over only that row still cuts it.
TEST(cut_CutAt, TheRowPastATilesRectangleIsCut) {
    // Tiles 10 wide, cells of 3: the first tile's last row lies at x = 2,
    // over the second tile.
    StockFixture block(BlockInfo(20, 50, 20, 2, 3));
    block.Tool(14, 2);
    ASSERT_EQ(block.stock->CutAt(-8, 45, -8), 2);  // refines the first tile
    const CSquare& first = *block.stock->Faces()[0];
    ASSERT_EQ(first.Grid().nx, 4);
    ASSERT_DOUBLE_EQ(first.Grid().x0 + 4 * first.Grid().cellX, 2.0);
    ASSERT_EQ(block.stock->CutAt(-8, 55, -8), 0);  // out of the stock: the move ends
    block.stock->CutAt(3.5, 45, -7);
    // Row 4 (x = 2), column 1 (z = -7): 1.5 from the tool's axis.
    EXPECT_EQ(first.Heights()[4 * (first.Grid().nz + 1) + 1], 45.0f);
}

TEST(cut_CutAt, TipInMachineSpace) {
    StockFixture block(BlockInfo(100, 50, 100, 1, 1));
    block.Tool(14, 2);
    // No table frame: the identity.
    ASSERT_EQ(block.stock->CutAt(0, 40, 0), 2);
    const CSquare& top = *block.stock->Faces()[0];
    EXPECT_EQ(top.Heights()[50 * 101 + 50], 40.0f);
    D3DXMATRIX table;
    D3DXMatrixTranslation(&table, 20, 5, -10);
    block.shared.worktable = &table;
    ASSERT_EQ(block.stock->CutAt(20, 40, -10), 2);  // stock (0, 35, 0)
    EXPECT_EQ(top.Heights()[50 * 101 + 50], 35.0f);
    EXPECT_EQ(block.stock->CutAt(20, 55, -10), 0);  // stock y 50: the top

    // A tip that is not a number cuts nothing.
    const auto heights = block.Heights();
    for (double bad : {std::nan(""), HUGE_VAL})
        EXPECT_EQ(block.stock->CutAt(bad, 30, 0), 0);
    EXPECT_EQ(block.Heights(), heights);
}

TEST(cut_CutAt, CylinderCutsOnlyInsideTheCircle) {
    StockFixture cylinder(CylinderInfo(20, 30, 4, 0.5f));
    cylinder.Tool(14, 3);
    // Over the tile corner outside the circle: nothing drawn there, no chips.
    ASSERT_EQ(cylinder.stock->CutAt(-19, 20, -19), 2);
    EXPECT_EQ(cylinder.chips, (std::vector<int>{0}));
    EXPECT_FALSE(cylinder.stock->IsContact());
    // On the edge: the top and the wall follow the cut.
    ASSERT_EQ(cylinder.stock->CutAt(20, 20, 0), 2);
    EXPECT_TRUE(cylinder.stock->IsContact());
    const CSquare& wall = *cylinder.stock->Faces()[16];
    EXPECT_EQ(*std::min_element(wall.Heights().begin(), wall.Heights().end()), 0.0f);
    bool lowered = false;
    for (std::size_t k = 0; k < wall.Heights().size(); k += 2) lowered |= wall.Heights()[k] == 20.0f;
    EXPECT_TRUE(lowered);
}

}  // namespace
