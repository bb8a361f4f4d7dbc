#include <controllor/intersection.h>

#include "stock_tolerances.h"

#include <controllor/stock_face.h>

#include <algorithm>
#include <cmath>

namespace {

// A passage shorter than this is rounding, not a pass of the cutter.
constexpr double kPassageSlack = 1e-9;

// Lowers vy to target when it lies above it or at it; never below the
// stock bottom. True when the cutter reached the vertex.
bool LowerTo(float& vy, double target) {
    if (!(vy > target || std::fabs(vy - target) < stock_tolerance::kEqual)) return false;
    vy = static_cast<float>(std::max(target, 0.0));
    return true;
}

bool InsideSquare(float vx, float vz, double x, double z, double r) {
    return x - r < vx && vx < x + r && z - r < vz && vz < z + r;
}

// The open part of the move, strictly between its ends, during which the
// cutter's axis passes within the radius of the vertex. u runs along the
// move's horizontal direction, measured from the vertex's foot point.
struct Passage {
    bool any = false;
    double uLo = 0.0, uHi = 0.0;  // open interval of u
    double along = 0.0;           // u = s - along, s the distance travelled from a
    double rho = 0.0;             // half chord: radius of the slice through the vertex
    double slope = 0.0;           // tip height change per distance travelled
};

Passage PassageOver(float vx, float vz, const CutterSweep& s) {
    Passage p;
    const double dx = s.bx - s.ax;
    const double dz = s.bz - s.az;
    const double length = std::sqrt(dx * dx + dz * dz);
    if (!(length > 0.0)) return p;
    const double wx = vx - s.ax;
    const double wz = vz - s.az;
    const double along = (wx * dx + wz * dz) / length;
    // From the cross product: no cancellation far from the start.
    const double across = (wx * dz - wz * dx) / length;
    const double across2 = across * across;
    const double rho2 = s.radius * s.radius - across2;
    if (!(rho2 > 0.0)) return p;
    p.rho = std::sqrt(rho2);
    p.along = along;
    p.uLo = std::max(-p.rho, -along);
    p.uHi = std::min(p.rho, length - along);
    p.slope = (s.by - s.ay) / length;
    // A vertex on an end circle (or the side of the band) has an empty
    // passage; rounding may leave one a few ulps long, which must not count.
    p.any = p.uHi - p.uLo > kPassageSlack;
    return p;
}

// The flat point rule at tip (x, y, z).
bool FlatAt(float vx, float& vy, float vz, double x, double y, double z, double r) {
    if (!(vy > y || std::fabs(vy - y) < stock_tolerance::kEqual)) return false;
    if (!InsideSquare(vx, vz, x, z, r)) return false;
    const double d = std::sqrt((vx - x) * (vx - x) + (vz - z) * (vz - z));
    if (!(d < r)) return false;
    return LowerTo(vy, y);
}

// The ball point rule at tip (x, y, z): first down to the centre height when
// above it, then onto the lower half of the ball.
bool BallAt(float vx, float& vy, float vz, double x, double y, double z, double r) {
    if (!InsideSquare(vx, vz, x, z, r)) return false;
    const double c = y + r;
    const double dx = vx - x;
    const double dz = vz - z;
    const double d = std::sqrt(dx * dx + dz * dz);
    bool reached = false;
    if ((vy > c || std::fabs(vy - c) < stock_tolerance::kEqual) && (d < r || std::fabs(r - d) < stock_tolerance::kEqual)) {
        vy = static_cast<float>(std::max(c, 0.0));
        reached = true;
    }
    const double dy = vy - c;
    const double distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (vy > 0 && (distance < r || std::fabs(r - distance) < stock_tolerance::kEqual)) {
        const double t2 = std::max(r * r - dz * dz, 0.0);
        const double u = std::sqrt(std::max(t2 - dx * dx, 0.0));
        const double h = std::fabs((vy - y) - r);
        vy = static_cast<float>(std::max(vy - (u - h), 0.0));
        reached = true;
    }
    return reached;
}

}  // namespace

bool CIntersection::CutFace(CSquare& face, const CutterSweep& sweep) const { return face.Cut(*this, sweep); }

bool CIntersection::CutVertex(float, float&, float, const CutterSweep&) const { return false; }

bool CIntersectionWithFlat::CutVertex(float vx, float& vy, float vz, const CutterSweep& s) const {
    bool reached = FlatAt(vx, vy, vz, s.ax, s.ay, s.az, s.radius);
    reached |= FlatAt(vx, vy, vz, s.bx, s.by, s.bz, s.radius);
    const Passage p = PassageOver(vx, vz, s);
    if (p.any) {
        // The tip height is linear along the move: lowest at one end of the passage.
        const double u = p.slope > 0 ? p.uLo : p.uHi;
        reached |= LowerTo(vy, s.ay + p.slope * (p.along + u));
    }
    return reached;
}

bool CIntersectionWithBall::CutVertex(float vx, float& vy, float vz, const CutterSweep& s) const {
    bool reached = BallAt(vx, vy, vz, s.ax, s.ay, s.az, s.radius);
    reached |= BallAt(vx, vy, vz, s.bx, s.by, s.bz, s.radius);
    const Passage p = PassageOver(vx, vz, s);
    if (p.any && vy > 0) {
        // Height of the ball's lower surface over the vertex, as a function of
        // u: tip height + r - sqrt(rho^2 - u^2), convex; its minimum lies at
        // u = -slope * rho / sqrt(1 + slope^2), held inside the passage.
        const double best = -p.slope * p.rho / std::sqrt(1.0 + p.slope * p.slope);
        const double u = std::clamp(best, p.uLo, p.uHi);
        const double under = std::sqrt(std::max(p.rho * p.rho - u * u, 0.0));
        reached |= LowerTo(vy, s.ay + p.slope * (p.along + u) + s.radius - under);
    }
    return reached;
}
