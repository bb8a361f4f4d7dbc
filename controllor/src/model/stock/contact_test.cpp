// Whether the next motion step would run the tool into the stock body. The
// tool is a point at its bottom on its axis, widened by the cutter radius
// through the grown half sizes; the cut grid is not looked at.
#include <controllor/machine_workpiece.h>

#include "stock_tolerances.h"

#include <cmath>

namespace {

constexpr double kTopTolerance = 0.0001;

enum Result { kNoContact = 0, kContact = 1, kInside = 2 };

struct Offsets {
    double dx, dy, dz, s;
};

Offsets Start(unsigned char direction, double toolX, double toolBottom, double toolZ, double originX, double originY,
              double originZ, double step) {
    const auto snap = [](double v) { return std::fabs(v) < stock_tolerance::kEqual ? 0.0 : v; };
    return {snap(toolX - originX), snap(toolBottom - originY), snap(toolZ - originZ), direction == 1 ? -step : step};
}

bool NotBelowTop(double dy, double h) { return h < dy || std::fabs(dy - h) < kTopTolerance; }

}  // namespace

int CWPCube::ContactTest(unsigned char axis, unsigned char direction, double toolX, double toolBottom, double toolZ,
                         double originX, double originY, double originZ, double step, double& distance) const {
    const auto [dx, dy, dz, s] = Start(direction, toolX, toolBottom, toolZ, originX, originY, originZ, step);
    const double h = info_.height;
    const double gw = grownHalfWidth_, gl = grownHalfLength_;
    switch (axis) {
    case 0:
        if (NotBelowTop(dy, h) || dx + s < -gw || dx + s > gw || dz < -gl || dz > gl) return kNoContact;
        // Running exactly along a long side.
        if (std::fabs(std::fabs(dz) - gl) < stock_tolerance::kEqual && -gw < dx + s && dx + s < gw) return kNoContact;
        break;
    case 1:
        if (NotBelowTop(dy, h) || dx < -gw || dx > gw) return kNoContact;
        if (std::fabs(std::fabs(dx) - gw) < stock_tolerance::kEqual && -gl < dz + s && dz + s < gl) return kNoContact;
        if (dz + s < -gl || dz + s > gl) return kNoContact;
        break;
    case 2:
        if (h < std::fabs(dy) + s || dx < -gw || dx > gw || dz < -gl || dz > gl) return kNoContact;
        if (std::fabs(std::fabs(dx) - gw) < stock_tolerance::kEqual && -gl < dz && dz < gl) return kNoContact;
        if (std::fabs(std::fabs(dz) - gl) < stock_tolerance::kEqual && -gw < dx && dx < gw) return kNoContact;
        break;
    default:
        break;
    }
    if (std::fabs(dy) < h && -halfWidth_ <= dx && dx <= halfWidth_ && -halfLength_ <= dz && dz <= halfLength_) {
        distance = 0.0;
        return kInside;
    }
    if (axis == 0) distance = std::fabs(gw - std::fabs(dx));
    if (axis == 1) distance = std::fabs(gl - std::fabs(dz));
    if (axis == 2) distance = std::fabs(dy - h);
    return kContact;
}

int CWPCyclinder::ContactTest(unsigned char axis, unsigned char direction, double toolX, double toolBottom,
                              double toolZ, double originX, double originY, double originZ, double step,
                              double& distance) const {
    const auto [dx, dy, dz, s] = Start(direction, toolX, toolBottom, toolZ, originX, originY, originZ, step);
    const double h = info_.height;
    const double gw = grownHalfWidth_, gl = grownHalfLength_;
    const double d = std::sqrt(dx * dx + dz * dz);
    switch (axis) {
    case 0:
        if (NotBelowTop(dy, h) || std::sqrt((dx + s) * (dx + s) + dz * dz) > gw) return kNoContact;
        break;
    case 1:
        if (NotBelowTop(dy, h) || std::sqrt(dx * dx + (dz + s) * (dz + s)) > gl) return kNoContact;
        break;
    case 2:
        // The unsigned step: a tool leaving through the top is still classified.
        if (h < dy - step || d > gw || std::fabs(d - gw) < 0.00001) return kNoContact;
        break;
    default:
        break;
    }
    const double radius = halfWidth_;
    // On the radius counts as inside only below the top, as inside the radius does.
    if (std::fabs(dy) < h && (d < radius || std::fabs(d - radius) < stock_tolerance::kEqual)) {
        distance = 0.0;
        return kInside;
    }
    if (axis == 0) distance = std::fabs(dx) - std::sqrt(gw * gw - dz * dz);
    if (axis == 1) distance = std::fabs(dz) - std::sqrt(gl * gl - dx * dx);
    if (axis == 2) distance = std::fabs(dy - h);
    return kContact;
}
