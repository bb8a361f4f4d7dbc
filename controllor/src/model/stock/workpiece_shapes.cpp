// Building the block and the cylinder: the top tiles, then the walls.
#include <controllor/machine_workpiece.h>

#include "stock_tolerances.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

// Vertices of a refined tile of that size.
double TileVertices(double sizeX, double sizeZ, double quality) {
    // A side has one more vertex than it has cells, and a side of size 0 still counts as one cell.
    // For 10 by 4 with quality 3 this is (4 + 1) * (2 + 1) = 15. Doubles keep huge results from
    // overflowing.
    return (std::max(std::ceil(sizeX / quality), 1.0) + 1.0) * (std::max(std::ceil(sizeZ / quality), 1.0) + 1.0);
}

// Pairs of a refined cylinder wall over a quarter arc.
double ArcWallVertices(double radius, double quality) {
    // The limit of 1 keeps asin in its domain when the quality exceeds the diameter; the step is
    // then a quarter turn and the result 4. With radius 10 and quality 2 the step is about 0.1002,
    // giving 16 cells, 17 pairs and 34 vertices.
    const double step = std::asin(std::min(quality / (2.0 * radius), 1.0));
    return 2.0 * (std::ceil((std::numbers::pi / 2) / step) + 1.0);
}

}  // namespace

bool CWPCube::Build(const WORKPIECE_INFO& info, bool sizeOnly) {
    if (!stock_tolerance::SizeInRange(info.width) || !stock_tolerance::SizeInRange(info.length)) return false;
    const int n = info.splitCount;
    const double tileX = static_cast<double>(info.width) / n;
    const double tileZ = static_cast<double>(info.length) / n;
    const double q = info.quality;
    // Counts the faces as if all were refined, so the size is judged before any face is allocated.
    const double vertices = static_cast<double>(n) * n * TileVertices(tileX, tileZ, q) +
                            4.0 * n * (TileVertices(0.0, tileZ, q) + TileVertices(tileX, 0.0, q));
    // A split count of 0 makes the tile sizes infinite, which is refused here.
    if (!Buildable(info, vertices) || !std::isfinite(tileX) || !std::isfinite(tileZ)) return false;

    const double halfWidth = info.width / 2.0;
    const double halfLength = info.length / 2.0;
    const double top = info.height;
    std::vector<std::unique_ptr<CSquare>> faces;
    faces.reserve(static_cast<std::size_t>(n) * n + 4 * static_cast<std::size_t>(n));
    bool ok = true;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            auto tile = std::make_unique<CSquare>();
            // The outer index r runs along x and c along z, and Build takes the z size before the
            // x size. ok collects the results without stopping the loop.
            ok &= tile->Build(tileZ, tileX, top, r * tileX, c * tileZ, halfLength, halfWidth, q, false);
            tile->SetTile(c, r);
            faces.push_back(std::move(tile));
        }
    const auto wall = [&](std::unique_ptr<CSquare> face, double sizeZ, double sizeX, double x, double z) {
        ok &= face->Build(sizeZ, sizeX, top, x, z, halfLength, halfWidth, q, false);
        faces.push_back(std::move(face));
    };
    // The order left, right, front, back is what ExpectedType assumes when a file is read. Each
    // wall has size 0 along the axis it faces.
    for (int i = 0; i < n; ++i) wall(std::make_unique<CSquareLeft>(), tileZ, 0.0, 0.0, i * tileZ);
    for (int i = 0; i < n; ++i) wall(std::make_unique<CSquareRight>(), tileZ, 0.0, info.width, i * tileZ);
    for (int i = 0; i < n; ++i) wall(std::make_unique<CSquareFront>(), 0.0, tileX, i * tileX, 0.0);
    for (int i = 0; i < n; ++i) wall(std::make_unique<CSquareBack>(), 0.0, tileX, i * tileX, info.length);
    // Nothing in the stock has changed up to here, so a failed build leaves the old sizes and
    // faces in place.
    if (!ok) return false;

    SetSizes(info, halfWidth, halfLength);
    // With sizeOnly the new faces are dropped and the existing ones stay.
    if (!sizeOnly) Replace(std::move(faces));
    return true;
}

bool CWPCyclinder::Build(const WORKPIECE_INFO& info, bool sizeOnly) {
    if (!stock_tolerance::SizeInRange(info.radius)) return false;
    const int n = info.splitCount;
    const double radius = info.radius;
    const double tile = 2.0 * radius / n;
    const double q = info.quality;
    const double vertices = static_cast<double>(n) * n * TileVertices(tile, tile, q) + 4.0 * ArcWallVertices(radius, q);
    if (!Buildable(info, vertices) || !std::isfinite(tile)) return false;

    const double top = info.height;
    std::vector<std::unique_ptr<CSquare>> faces;
    faces.reserve(static_cast<std::size_t>(n) * n + static_cast<std::size_t>(n));
    bool ok = true;
    const auto inside = [radius](double x, double z) { return std::sqrt(x * x + z * z) < radius; };
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const double x0 = r * tile - radius, x1 = (r + 1) * tile - radius;
            const double z0 = c * tile - radius, z1 = (c + 1) * tile - radius;
            // Tiles the circle's edge crosses are refined at once, so that
            // their cells outside the circle are left out from the start.
            const bool refine = !(inside(x0, z0) && inside(x0, z1) && inside(x1, z0) && inside(x1, z1));
            // A disc is convex, so four corners inside mean the whole tile is inside. With radius
            // 10 and n = 4, the tile from (-5, -5) to (0, 0) has its farthest corner at 7.07 and
            // stays coarse; the one from (-10, -5) reaches 11.2 and is refined.
            auto face = std::make_unique<CCircularFace>();
            // The position passed on is measured from the corner of the bounding square, while the
            // circle test above is shifted by the radius to centre on the axis.
            ok &= face->Build(tile, tile, top, r * tile, c * tile, radius, radius, q, refine);
            face->SetTile(c, r);
            faces.push_back(std::move(face));
        }
    // Each wall covers a quarter turn and starts where the one before ends, at angles 0, 90, 180
    // and 270 degrees. Walls are built refined from the start.
    for (int k = 0; k < 4; ++k) {
        const double angle = k * std::numbers::pi / 2;
        auto face = std::make_unique<CSideFace>(std::numbers::pi / 2);
        ok &= face->Build(radius, radius, top, radius * std::cos(angle), radius * std::sin(angle), radius, radius, q,
                          true);
        faces.push_back(std::move(face));
    }
    if (!ok) return false;

    SetSizes(info, radius, radius);
    if (!sizeOnly) Replace(std::move(faces));
    return true;
}
