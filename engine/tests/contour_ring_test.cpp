// Joining a glyph's contours into one ring: the ring fills what the contours
// fill by the nonzero rule, and its bridges run along no outline.
#include "text/contour_ring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using engine::text::Contour;
using engine::text::OutlinePoint;

// Counter-clockwise boxes wind +1 around their inside and clockwise ones -1, which cuts a hole
// when they lie within another box.
Contour Box(double left, double bottom, double right, double top, bool counterClockwise) {
    Contour box{{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    if (!counterClockwise) std::reverse(box.begin(), box.end());
    return box;
}

// Counts the edges to the right of p, upward ones as +1 and downward ones as -1. An edge includes
// its lower end but not its upper one, so a corner level with p is not counted twice. For (1, 1)
// in a counter-clockwise box from 0 to 10, only the right edge counts, giving 1.
int Winding(const Contour& ring, const OutlinePoint& p) {
    int winding = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const OutlinePoint& a = ring[i];
        const OutlinePoint& b = ring[(i + 1) % ring.size()];
        const double side = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (a.y <= p.y && b.y > p.y && side > 0) ++winding;
        if (a.y > p.y && b.y <= p.y && side < 0) --winding;
    }
    return winding;
}

int Winding(const std::vector<Contour>& contours, const OutlinePoint& p) {
    int winding = 0;
    // Inside a hole the frame's +1 and the hole's -1 add up to 0.
    for (const Contour& c : contours) winding += Winding(c, p);
    return winding;
}

// Positive when c lies to the left of the line from a to b, negative to the right, zero on it.
double Turn(const OutlinePoint& a, const OutlinePoint& b, const OutlinePoint& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Only a proper crossing counts. Segments that touch or share an end give a zero turn, so a bridge
// may start and end on outline corners.
bool Cross(const OutlinePoint& a, const OutlinePoint& b, const OutlinePoint& c, const OutlinePoint& d) {
    const double d1 = Turn(c, d, a), d2 = Turn(c, d, b), d3 = Turn(a, b, c), d4 = Turn(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool Same(const OutlinePoint& a, const OutlinePoint& b) { return a.x == b.x && a.y == b.y; }

// Direction matters: a must come directly before b in the contour's own order, with the last point
// leading back to the first.
bool IsOutlineSegment(const std::vector<Contour>& contours, const OutlinePoint& a, const OutlinePoint& b) {
    for (const Contour& c : contours)
        for (std::size_t i = 0; i < c.size(); ++i)
            if (Same(c[i], a) && Same(c[(i + 1) % c.size()], b)) return true;
    return false;
}

// The ring's steps that are not outline segments: the bridges, each crossed
// once each way.
std::vector<std::pair<OutlinePoint, OutlinePoint>> Bridges(const Contour& ring, const std::vector<Contour>& contours) {
    std::vector<std::pair<OutlinePoint, OutlinePoint>> bridges;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const OutlinePoint& a = ring[i];
        const OutlinePoint& b = ring[(i + 1) % ring.size()];
        if (!Same(a, b) && !IsOutlineSegment(contours, a, b)) bridges.push_back({a, b});
    }
    return bridges;
}

TEST(ContourRing, FillsWhatTheContoursFillWithZeroWidthBridges) {
    // A frame with two holes, and a separate square to its right.
    const std::vector<Contour> contours = {Box(0, 0, 10, 10, true), Box(2, 2, 4, 4, false), Box(6, 6, 8, 8, false),
                                           Box(20, 0, 22, 2, true)};
    const Contour ring = engine::text::JoinContours(contours);
    // Four boxes have 16 points, and each of the three bridges that join them repeats two.
    EXPECT_EQ(ring.size(), 16u + 2 * 3);
    // The points cover the frame's body, both holes, the separate square and the empty space
    // between and outside them.
    for (const OutlinePoint p : {OutlinePoint{1, 1}, {3, 3}, {7, 7}, {5, 5}, {3, 7}, {21, 1}, {15, 5}, {-1, 5}}) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(Winding(ring, p), Winding(contours, p));
    }
    const auto bridges = Bridges(ring, contours);
    // Three bridges, each walked out and back. The two passes cancel in the winding sum, so a
    // bridge adds no area.
    EXPECT_EQ(bridges.size(), 6u);
    for (const auto& bridge : bridges) {
        const bool back = std::any_of(bridges.begin(), bridges.end(), [&](const auto& other) {
            return Same(other.first, bridge.second) && Same(other.second, bridge.first);
        });
        EXPECT_TRUE(back) << "a bridge crossed only one way: width";
    }
}

TEST(ContourRing, BridgesGoRoundOutlinesInTheWay) {
    // The nearest point for the right square lies behind the tall bar.
    const std::vector<Contour> contours = {Box(0, 0, 2, 2, true), Box(3, -5, 3.5, 5, true), Box(5, 0, 6, 1, true)};
    // The bar spans x 3 to 3.5 and y -5 to 5, so a straight bridge between the two squares would
    // cut through it.
    const Contour ring = engine::text::JoinContours(contours);
    for (const auto& [a, b] : Bridges(ring, contours))
        for (const Contour& c : contours)
            for (std::size_t i = 0; i < c.size(); ++i)
                EXPECT_FALSE(Cross(a, b, c[i], c[(i + 1) % c.size()]))
                    << "bridge (" << a.x << "," << a.y << ")-(" << b.x << "," << b.y << ") crosses an outline";
    // (2.5, 1) and (4, 0.5) lie in the gaps on either side of the bar, where the winding must stay
    // 0 although the ring has to pass through them.
    for (const OutlinePoint p : {OutlinePoint{1, 1}, {3.2, 0}, {5.5, 0.5}, {2.5, 1}, {4, 0.5}})
        EXPECT_EQ(Winding(ring, p), Winding(contours, p));
}

}  // namespace
