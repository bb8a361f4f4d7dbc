// Thousands of random rings of every kind, under both fill rules: the
// triangles must cover exactly the filled area (computed independently by
// slab integration of the winding number) and lie inside the filled region.
// Triangles of a piece may run either way round, so areas are counted
// without sign.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "TriangulationTestSupport.h"

using tri_test::Pt;
using tri_test::Tri;

namespace {

// Source of all random rings. Each call advances the one seeded generator, so a ring depends on
// the seed and on all draws made before it; adding or reordering draws changes the rings that
// follow.
class RingMaker {
public:
    explicit RingMaker(unsigned seed) : random_(seed) {}

    double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }
    int Integer(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    // Points at sorted random angles around the origin: a simple ring.
    std::vector<Pt> Star(int n, double radius)
    {
        std::vector<double> angles;
        for (int i = 0; i < n; ++i) angles.push_back(Uniform(0, 2 * M_PI));
        std::sort(angles.begin(), angles.end());
        std::vector<Pt> ring;
        for (double a : angles) {
            // Neighbouring corners can differ in distance by up to a factor of five, which makes
            // reflex corners likely.
            double r = radius * Uniform(0.2, 1.0);
            ring.push_back({r * std::cos(a), r * std::sin(a)});
        }
        return ring;
    }

    // The points are joined in the order drawn, without sorting, so the edges are free to cross.
    std::vector<Pt> RandomPoints(int n, double size)
    {
        std::vector<Pt> ring;
        for (int i = 0; i < n; ++i) ring.push_back({Uniform(0, size), Uniform(0, size)});
        return ring;
    }

    // An outline with up to three holes, each joined to the outline's first
    // point by a bridge walked there and back; holes may overlap.
    std::vector<Pt> WithHoles()
    {
        std::vector<Pt> outline = Star(Integer(3, 12), 30);
        std::vector<Pt> ring{outline[0]};
        int holes = Integer(1, 3);
        for (int h = 0; h < holes; ++h) {
            // The outline's corners lie between 6 and 30 from the origin and a hole's centre up to
            // about 17, so a hole may also reach across the outline.
            double cx = Uniform(-12, 12);
            double cy = Uniform(-12, 12);
            std::vector<Pt> hole = Star(Integer(3, 8), Uniform(1, 2.5));
            // Star goes round counterclockwise; reversing the hole makes it run against the
            // outline, so that it lowers the winding number instead of raising it.
            std::reverse(hole.begin(), hole.end());
            for (const Pt& p : hole) ring.push_back({cx + p.x, cy + p.y});
            // Returns to the hole's first corner to close it; the next point walks the bridge
            // back. An outline of 4 with one hole of 3 gives 1 + 3 + 2 + 3 = 9 points.
            ring.push_back({cx + hole[0].x, cy + hole[0].y});
            ring.push_back(outline[0]);
        }
        // Starts at the second corner, because outline[0] is already in the ring, both at its
        // start and at the end of each bridge.
        ring.insert(ring.end(), outline.begin() + 1, outline.end());
        return ring;
    }

    // Extra points on the edges and some points given twice in a row.
    std::vector<Pt> WithCollinearAndRepeatedPoints(const std::vector<Pt>& ring)
    {
        std::vector<Pt> out;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const Pt& a = ring[i];
            // The index wraps round, so the edge from the last point to the first gets extra
            // points too.
            const Pt& b = ring[(i + 1) % ring.size()];
            out.push_back(a);
            int extra = Integer(0, 2);
            for (int j = 1; j <= extra; ++j) {
                // Two extra points lie at 1/3 and 2/3 of the edge. The interpolation rounds, so
                // they may miss the line by a tiny amount, which the triangulation has to cope
                // with.
                double t = static_cast<double>(j) / (extra + 1);
                out.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
            }
            // About one time in six the last point is repeated. That is the last extra point if
            // there is one, otherwise the corner a.
            if (Integer(0, 5) == 0) out.push_back(out.back());
        }
        return out;
    }

    // One vertex visited a second time elsewhere in the ring.
    std::vector<Pt> Touching(std::vector<Pt> ring)
    {
        std::size_t from = static_cast<std::size_t>(Integer(0, static_cast<int>(ring.size()) - 1));
        std::size_t to = static_cast<std::size_t>(Integer(0, static_cast<int>(ring.size()) - 1));
        // The copy goes in before index to. If to equals from or from + 1, the two visits follow
        // each other directly; otherwise the ring comes back to the point later. The value refers
        // into the vector being grown, which the standard library's insert has to allow for.
        ring.insert(ring.begin() + static_cast<std::ptrdiff_t>(to), ring[from]);
        return ring;
    }

    // Snapping to a coarse grid makes shared points, collinear edges and crossings exactly at
    // vertices common, which unrounded random coordinates hardly ever produce. Several corners may
    // fall on the same grid point.
    static std::vector<Pt> Rounded(std::vector<Pt> ring, double step)
    {
        for (Pt& p : ring) {
            p.x = std::round(p.x / step) * step;
            p.y = std::round(p.y / step) * step;
        }
        return ring;
    }

private:
    std::mt19937_64 random_;
};

std::string Describe(const std::vector<Pt>& ring)
{
    std::ostringstream text;
    // 17 significant digits are enough to read each double back exactly, so a printed ring
    // reproduces its failure.
    text.precision(17);
    for (const Pt& p : ring) text << " (" << p.x << ", " << p.y << ")";
    return text.str();
}

// Returns an empty string if the triangulation passes, otherwise a description of what is wrong.
std::string CheckRing(const std::vector<Pt>& ring, int rule)
{
    return tri_test::CoverageFault(ring, rule, tri_test::Triangulate(ring, rule));
}

// A kind of ring: the name labels its failures, and make draws the next ring from the shared
// maker, moving the generator on.
struct Family {
    const char* name;
    std::function<std::vector<Pt>(RingMaker&)> make;
};

const std::vector<Family>& Families()
{
    // Built once, on the first call, so the returned reference stays valid for later callers.
    static const std::vector<Family> families = {
        {"simple", [](RingMaker& m) { return m.Star(m.Integer(3, 30), 10); }},
        {"simple on a grid", [](RingMaker& m) { return RingMaker::Rounded(m.Star(m.Integer(3, 30), 10), 1); }},
        {"with holes", [](RingMaker& m) { return m.WithHoles(); }},
        {"with holes on a grid", [](RingMaker& m) { return RingMaker::Rounded(m.WithHoles(), 0.25); }},
        {"self-intersecting", [](RingMaker& m) { return m.RandomPoints(m.Integer(3, 14), 10); }},
        {"self-intersecting on a grid",
         [](RingMaker& m) { return RingMaker::Rounded(m.RandomPoints(m.Integer(3, 12), 10), 1); }},
        {"collinear and repeated points",
         [](RingMaker& m) { return m.WithCollinearAndRepeatedPoints(m.Star(m.Integer(3, 20), 10)); }},
        {"collinear points, self-intersecting",
         [](RingMaker& m) {
             // Rounding comes before the extra points are added, so the corners lie on the grid
             // while points at thirds of an edge may not.
             return m.WithCollinearAndRepeatedPoints(RingMaker::Rounded(m.RandomPoints(m.Integer(3, 10), 10), 1));
         }},
        {"touching itself",
         [](RingMaker& m) {
             // Touching is applied last, so the vertex visited again may be one of the extra
             // points on an edge, not just a corner of the star.
             return m.Touching(m.WithCollinearAndRepeatedPoints(RingMaker::Rounded(m.Star(m.Integer(4, 20), 10), 1)));
         }},
    };
    return families;
}

}  // namespace

TEST(TriangulationProperty, TrianglesCoverExactlyTheFilledRegion)
{
    constexpr int kRingsPerFamily = 400;
    // The fixed seed repeats the same rings on each run with the same library. All families share
    // this maker, so a new family in the middle changes the rings of those after it.
    RingMaker maker(20240611);
    for (const Family& family : Families()) {
        int failures = 0;
        for (int i = 0; i < kRingsPerFamily; ++i) {
            std::vector<Pt> ring = family.make(maker);
            // The ring is drawn once and tested under both rules, giving 9 * 400 * 2 = 7200 checks
            // in all.
            for (int rule : {0, 1}) {
                std::string fault = CheckRing(ring, rule);
                if (fault.empty()) continue;
                // Each failure is counted but the first three of a family are printed, so that a
                // broad fault does not flood the log. The count is reported after the loop.
                if (++failures <= 3) {
                    ADD_FAILURE() << family.name << " #" << i << ", rule " << rule << ": " << fault << "\n ring:"
                                  << Describe(ring);
                }
            }
        }
        EXPECT_EQ(failures, 0) << family.name;
    }
}

TEST(TriangulationProperty, SimpleRingsInGeneralPositionGiveNMinusTwoTriangles)
{
    // Its own maker and seed keep these rings independent of the families above.
    RingMaker maker(99);
    for (int i = 0; i < 300; ++i) {
        std::vector<Pt> ring = maker.Star(maker.Integer(3, 40), 10);
        for (int rule : {0, 1}) {
            tri_test::Outcome outcome = tri_test::Triangulate(ring, rule);
            ASSERT_EQ(outcome.status, 0);
            // Random angles and distances make coinciding corners practically impossible, so no
            // triangle should be dropped: a ring of 40 points gives 38.
            EXPECT_EQ(outcome.triangles.size(), ring.size() - 2) << Describe(ring);
        }
    }
}
