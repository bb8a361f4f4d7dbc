// The cut follows the path the tool took between two frames: a square and a
// circular pocket cut at a few millimetres per frame leave the stock as the
// same pockets cut at half a millimetre per frame.
#include "stock_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

struct Point {
    double x, y, z;  // stock coordinates: y up
};

// The motion's passes: a point every pass along each straight move, ending
// exactly on its target; a frame (a cut at the tip) every perFrame of travel.
void CutAlong(StockFixture& f, const std::vector<Point>& path, double perFrame) {
    constexpr double kPass = 0.05;
    double sinceFrame = 0.0;
    f.stock->CutAt(path.front().x, path.front().y, path.front().z);
    for (std::size_t k = 1; k < path.size(); ++k) {
        const Point a = path[k - 1], b = path[k];
        const double length = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z));
        const int passes = std::max(1, static_cast<int>(std::ceil(length / kPass)));
        for (int i = 1; i <= passes; ++i) {
            const double t = static_cast<double>(i) / passes;
            const Point p{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)};
            f.stock->NotePathPoint(p.x, p.y, p.z);
            sinceFrame += length / passes;
            if (sinceFrame >= perFrame) {
                f.stock->CutAt(p.x, p.y, p.z);
                sinceFrame = 0.0;
            }
        }
    }
    f.stock->CutAt(path.back().x, path.back().y, path.back().z);
}

std::vector<Point> SquarePocket() {
    return {{-20, 50, -20}, {-20, 34, -20}, {20, 34, -20}, {20, 34, 20}, {-20, 34, 20}, {-20, 30, -20}, {-20, 50, -20}};
}

// A helix of one turn in one-degree chords (chord error below 0.001 mm),
// descending from 34 to 30.
std::vector<Point> CirclePocket() {
    std::vector<Point> path{{20, 50, 0}, {20, 34, 0}};
    for (int d = 1; d <= 360; ++d) {
        const double a = d * std::numbers::pi / 180.0;
        path.push_back({20 * std::cos(a), 34 - 4.0 * d / 360, 20 * std::sin(a)});
    }
    path.push_back({20, 50, 0});
    return path;
}

struct Difference {
    double deeper = 0.0;  // most a coarse vertex lies below the fine one
    double higher = 0.0;  // most it lies above
};

Difference Compare(const StockFixture& coarse, const StockFixture& fine) {
    Difference d;
    const auto a = coarse.Heights(), b = fine.Heights();
    EXPECT_EQ(a.size(), b.size());
    for (std::size_t f = 0; f < std::min(a.size(), b.size()); ++f) {
        EXPECT_EQ(a[f].size(), b[f].size()) << "face " << f;
        for (std::size_t v = 0; v < std::min(a[f].size(), b[f].size()); ++v) {
            d.deeper = std::max(d.deeper, static_cast<double>(b[f][v]) - a[f][v]);
            d.higher = std::max(d.higher, static_cast<double>(a[f][v]) - b[f][v]);
        }
    }
    return d;
}

TEST(StockPathCut, PocketsCutAtAnyFrameRateMatchTheFineCut) {
    const struct {
        const char* name;
        std::vector<Point> path;
    } pockets[] = {{"square", SquarePocket()}, {"circle", CirclePocket()}};
    for (const unsigned char type : {14, 16}) {
        for (const auto& pocket : pockets) {
            StockFixture fine(BlockInfo(100.0f, 40.0f, 100.0f, 4, 0.5f));
            ASSERT_TRUE(fine.built);
            fine.Tool(type, 5.0);
            CutAlong(fine, pocket.path, 0.5);
            ASSERT_LT(fine.MinTop(), 31.0f) << pocket.name;
            for (const double perFrame : {3.0, 8.0, 17.0}) {
                SCOPED_TRACE(std::string(pocket.name) + " tool " + std::to_string(type) + " at " +
                             std::to_string(perFrame) + " mm per frame");
                StockFixture coarse(BlockInfo(100.0f, 40.0f, 100.0f, 4, 0.5f));
                coarse.Tool(type, 5.0);
                CutAlong(coarse, pocket.path, perFrame);
                const Difference d = Compare(coarse, fine);
                EXPECT_LE(d.deeper, 0.01);
                EXPECT_LE(d.higher, 0.01);
            }
        }
    }
}

// The tool dips into the stock and leaves it again between two frames whose
// tips both lie above the top: the dip is cut all the same.
TEST(StockPathCut, ADipBetweenTwoFramesAboveTheTopIsCut) {
    StockFixture f(BlockInfo(100.0f, 40.0f, 100.0f, 2, 1.0f));
    f.Tool(14, 5.0);
    EXPECT_EQ(f.stock->CutAt(0, 45, 0), 0);
    f.stock->NotePathPoint(0, 35, 0);
    f.stock->NotePathPoint(0, 45, 0);
    f.stock->NotePathPoint(20, 45, 0);
    f.chips.clear();
    EXPECT_EQ(f.stock->CutAt(20, 45, 0), 0);
    EXPECT_FLOAT_EQ(f.MinTop(), 35.0f);
    EXPECT_TRUE(f.stock->IsContact());
    EXPECT_EQ(f.chips, std::vector<int>{1});
}

// More noted corners than the queue holds between two frames: none is lost.
TEST(StockPathCut, AFullQueueIsCutAndNoCornerIsLost) {
    StockFixture zigzag(BlockInfo(100.0f, 40.0f, 100.0f, 2, 1.0f));
    StockFixture reference(BlockInfo(100.0f, 40.0f, 100.0f, 2, 1.0f));
    zigzag.Tool(14, 1.0);
    reference.Tool(14, 1.0);
    zigzag.stock->CutAt(-45, 35, -45);
    reference.stock->CutAt(-45, 35, -45);
    for (int k = 1; k <= 2000; ++k) {
        const double x = -45 + 90.0 * k / 2000, z = k % 2 == 0 ? -45 : -40;
        zigzag.stock->NotePathPoint(x, 35, z);
        reference.stock->NotePathPoint(x, 35, z);
        reference.stock->CutAt(x, 35, z);
    }
    zigzag.stock->CutAt(45, 35, -45);
    EXPECT_EQ(zigzag.Heights(), reference.Heights());
}

}  // namespace
