#include <controllor/stock_face.h>

#include <algorithm>
#include <cmath>

namespace {

// Coordinates this close to 0 lie on an axis.
bool NearZero(double v) { return std::fabs(v) < 1.1920929e-7; }

}  // namespace

void CSideFace::PrepareGrid() {
    FACE_GRID& g = grid_;
    // A cell wider than the diameter makes one step of a quarter turn.
    step_ = std::asin(std::min(g.cellX / (2.0 * g.halfX), 1.0));
    const double n = std::ceil(span_ / step_);
    // A step too small to count is left to the grid-size check of Build.
    g.nx = n >= 1.0 && n < 1e9 ? static_cast<int>(n) : (n >= 1e9 ? 1000000000 : 1);
    g.nz = 1;
    g.x0 += g.halfX;
    g.z0 += g.halfZ;
    g.x1 = g.sizeX + g.x0;
    g.z1 = g.sizeZ + g.z0;
    const double r = g.halfX;
    if (g.x0 > 0 && NearZero(g.z0)) {
        g.x1 = g.x0 - r;
        g.z1 = g.z0 + r;
    } else if (NearZero(g.x0) && g.z0 > 0) {
        g.x1 = g.x0 - r;
        g.z1 = g.z0 - r;
    } else if (g.x0 < 0 && NearZero(g.z0)) {
        g.x1 = g.x0 + r;
        g.z1 = g.z0 - r;
    } else if (NearZero(g.x0) && g.z0 < 0) {
        g.x1 = g.x0 + r;
        g.z1 = g.z0 + r;
    }
}

bool CSideFace::ClipRect(double xMin, double xMax, double zMin, double zMax, double& outXMin, double& outZMin,
                         double& outXMax, double& outZMax) const {
    outXMin = std::max(xMin, std::min(grid_.x0, grid_.x1));
    outZMin = std::max(zMin, std::min(grid_.z0, grid_.z1));
    outXMax = std::min(xMax, std::max(grid_.x0, grid_.x1));
    outZMax = std::min(zMax, std::max(grid_.z0, grid_.z1));
    return !(outXMax < outXMin || outZMax < outZMin);
}
