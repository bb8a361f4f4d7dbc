/*
 * Builds one closed point ring out of several contours by splicing them in one after another.
 * JoinContours starts each contour at its leftmost point and processes them from left to right;
 * BridgeEnd picks the ring point to connect to, using Clear and Meets to test candidates against
 * the outlines and the bridges made so far. Points are copied and never recomputed, which is what
 * lets the exact floating-point comparisons recognise shared ends.
 */
#include "text/contour_ring.h"

#include <algorithm>
#include <numeric>

namespace engine::text {
namespace {

struct Segment {
    OutlinePoint a, b;
};

// Ties in x go to the smaller y, so the leftmost point doesn't depend on where a contour starts.
bool LeftOf(const OutlinePoint& a, const OutlinePoint& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); }
bool Same(const OutlinePoint& a, const OutlinePoint& b) { return a.x == b.x && a.y == b.y; }

// Needs a non-empty contour; for an empty one the result 0 would name no point.
std::size_t LeftmostIndex(const Contour& contour) {
    return static_cast<std::size_t>(std::min_element(contour.begin(), contour.end(), LeftOf) - contour.begin());
}

double SquaredDistance(const OutlinePoint& a, const OutlinePoint& b) {
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// Twice the signed area of a, b, c: positive when c lies left of the line from a to b (y up), zero
// when the three are collinear. (0,0), (4,0), (2,3) gives 12.
double Turn(const OutlinePoint& a, const OutlinePoint& b, const OutlinePoint& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// A bounding-box test, which means "on the segment" only for a p already known to be collinear
// with a and b.
bool Within(const OutlinePoint& a, const OutlinePoint& b, const OutlinePoint& p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

// Whether the bridge meets the segment anywhere but at an end they share.
bool Meets(const Segment& bridge, const Segment& s) {
    const bool sharesA = Same(bridge.a, s.a) || Same(bridge.a, s.b);
    const bool sharesB = Same(bridge.b, s.a) || Same(bridge.b, s.b);
    if (sharesA && sharesB) return false;  // the same segment: a bridge reused
    const double d1 = Turn(s.a, s.b, bridge.a), d2 = Turn(s.a, s.b, bridge.b);
    const double d3 = Turn(bridge.a, bridge.b, s.a), d4 = Turn(bridge.a, bridge.b, s.b);
    if (sharesA || sharesB) {
        // Meeting only at the shared end is fine; running along the segment is not.
        const OutlinePoint& shared = sharesA ? bridge.a : bridge.b;
        const OutlinePoint& bridgeOther = sharesA ? bridge.b : bridge.a;
        const OutlinePoint& segmentOther = Same(s.a, shared) ? s.b : s.a;
        // Collinear and overlapping, whichever of the two is longer. From a shared (0,0), ends
        // (4,0) and (2,0) overlap, while (4,0) and (-2,0) point apart and merely touch.
        return Turn(shared, bridgeOther, segmentOther) == 0.0 &&
               (Within(shared, bridgeOther, segmentOther) || Within(shared, segmentOther, bridgeOther));
    }
    // A proper crossing: each segment has its ends strictly on opposite sides of the other. Bridge
    // (0,0)-(4,0) and segment (2,-1)-(2,1) give d1 = 4, d2 = -4, d3 = -4, d4 = 4.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    // Touching counts as well: an end of one lying on the other gives a zero turn, which the
    // strict test above misses.
    return (d1 == 0.0 && Within(s.a, s.b, bridge.a)) || (d2 == 0.0 && Within(s.a, s.b, bridge.b)) ||
           (d3 == 0.0 && Within(bridge.a, bridge.b, s.a)) || (d4 == 0.0 && Within(bridge.a, bridge.b, s.b));
}

bool Clear(const Segment& bridge, const std::vector<Contour>& contours, const std::vector<Segment>& bridges) {
    for (const Segment& other : bridges)
        if (Meets(bridge, other)) return false;
    // Takes in the contours not yet joined, so a bridge doesn't cut through one that is spliced in
    // later.
    for (const Contour& contour : contours)
        for (std::size_t i = 0; i < contour.size(); ++i)
            if (Meets(bridge, {contour[i], contour[(i + 1) % contour.size()]})) return false;
    return true;
}

// The ring point for a bridge from `from`: the nearest one the bridge reaches
// without meeting any outline or other bridge, else the nearest one.
std::size_t BridgeEnd(const Contour& ring, const OutlinePoint& from, const std::vector<Contour>& contours,
                      const std::vector<Segment>& bridges) {
    std::vector<std::size_t> byDistance(ring.size());
    std::iota(byDistance.begin(), byDistance.end(), std::size_t{0});
    // Squared distances order the same way as distances. Equal ones keep ring order, which makes
    // the choice repeatable.
    std::stable_sort(byDistance.begin(), byDistance.end(), [&](std::size_t a, std::size_t b) {
        return SquaredDistance(ring[a], from) < SquaredDistance(ring[b], from);
    });
    for (const std::size_t candidate : byDistance)
        if (Clear({from, ring[candidate]}, contours, bridges)) return candidate;
    // Needs a non-empty ring; JoinContours ensures it by making the first contour the ring without
    // a bridge.
    return byDistance.front();
}

}  // namespace

Contour JoinContours(const std::vector<Contour>& contours) {
    std::vector<std::size_t> order;
    std::vector<std::size_t> leftmost(contours.size(), 0);
    for (std::size_t i = 0; i < contours.size(); ++i) {
        // Empty contours never enter order, so their placeholder 0 in leftmost is not used as an
        // index.
        if (contours[i].empty()) continue;
        leftmost[i] = LeftmostIndex(contours[i]);
        order.push_back(i);
    }
    // Left to right, so that each bridge reaches back to a contour already in the ring.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return LeftOf(contours[a][leftmost[a]], contours[b][leftmost[b]]);
    });

    Contour ring;
    std::vector<Segment> bridges;
    for (const std::size_t index : order) {
        const Contour& contour = contours[index];
        const std::size_t start = leftmost[index];
        // Rotating keeps the cyclic order and direction while bringing the leftmost point, where
        // the bridge starts, to the front.
        Contour rotated(contour.begin() + static_cast<std::ptrdiff_t>(start), contour.end());
        rotated.insert(rotated.end(), contour.begin(), contour.begin() + static_cast<std::ptrdiff_t>(start));
        if (ring.empty()) {
            ring = std::move(rotated);
            continue;
        }
        const OutlinePoint from = rotated.front();
        const std::size_t end = BridgeEnd(ring, from, contours, bridges);
        const OutlinePoint to = ring[end];
        bridges.push_back({from, to});
        rotated.push_back(from);  // round the contour, back at the bridge
        rotated.push_back(to);    // and back along it
        // Goes in right after the bridge's ring point. Ring A B C with contour P Q R bridged at B
        // becomes A B P Q R P B C: the contour's points plus two, with B and P now present twice.
        ring.insert(ring.begin() + static_cast<std::ptrdiff_t>(end) + 1, rotated.begin(), rotated.end());
    }
    return ring;
}

}  // namespace engine::text
