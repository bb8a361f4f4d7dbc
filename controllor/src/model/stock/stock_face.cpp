/*
 * Holds one face of the stock as vertex heights over a grid or along a wall, and lowers them where
 * a cutter passes. Build lays out the rectangle, lets PrepareGrid adjust it and has Fill set the
 * starting heights; x and z are not stored but computed from the grid. A face may start as a
 * single cell, which Cut refines once a sweep's bounding box touches it. Cut then goes to CutGrid
 * or CutWall, which ask the strategy about the vertices in range and mark changed rows dirty. Fill
 * and Assign replace all heights, so they raise generation_ and empty the dirty range.
 */
#include <controllor/stock_face.h>

#include "stock_tolerances.h"

#include <controllor/intersection.h>
#include <controllor/stock_shared_state.h>
#include <engine/stock_face_normal.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace {

// Cells along a side of the given size; 1 for a side of size 0.
double CellsAlong(double size, double quality) {
    const double n = std::ceil(size / quality);
    return n < 1.0 ? 1.0 : n;
}

// The first and last grid index in [0, n] whose coordinate may lie inside
// (lo, hi); one index of margin on each side covers rounding.
std::pair<int, int> IndexRange(double lo, double hi, double origin, double cell, int n) {
    // For lo 2.5, hi 4.2, origin 0, cell 1 and n 10 this gives 1 to 6. Limits are applied while
    // the values are still doubles, so the casts cannot overflow, and the negated tests send NaN
    // to 0.
    const double first = std::floor((lo - origin) / cell) - 1.0;
    const double last = std::ceil((hi - origin) / cell) + 1.0;
    const int a = !(first > 0.0) ? 0 : (first >= n ? n : static_cast<int>(first));
    const int b = !(last > 0.0) ? 0 : (last >= n ? n : static_cast<int>(last));
    return {a, b};
}

}  // namespace

bool CSquare::ClipRect(double xMin, double xMax, double zMin, double zMax, double& outXMin, double& outZMin,
                       double& outXMax, double& outZMax) const {
    // A refined grid's last row may stand past the tile's rectangle (whole
    // cells of the quality); those vertices must be cut like the others.
    const bool alongX = layout_ != StockFaceView::Layout::WallLeft && layout_ != StockFaceView::Layout::WallRight;
    // Across a wall the grid still counts one cell, as CellsAlong never gives less; including it
    // would make the wall's rectangle a cell thick.
    const bool alongZ = layout_ != StockFaceView::Layout::WallBack && layout_ != StockFaceView::Layout::WallFront;
    // A side of 10 with quality 3 has 4 cells and ends at 12, past the tile's own edge at 10.
    const double x1 = alongX ? std::max(grid_.x1, grid_.x0 + grid_.nx * grid_.cellX) : grid_.x1;
    const double z1 = alongZ ? std::max(grid_.z1, grid_.z0 + grid_.nz * grid_.cellZ) : grid_.z1;
    outXMin = std::max(xMin, grid_.x0);
    outZMin = std::max(zMin, grid_.z0);
    outXMax = std::min(xMax, x1);
    outZMax = std::min(zMax, z1);
    // Rectangles that only touch still count as overlapping.
    return !(outXMax < outXMin || outZMax < outZMin);
}

bool CSquare::Build(double sizeZ, double sizeX, double top, double x, double z, double halfZ, double halfX,
                    double quality, bool refine) {
    grid_.x0 = x - halfX;
    grid_.z0 = z - halfZ;
    grid_.x1 = grid_.x0 + sizeX;
    grid_.z1 = grid_.z0 + sizeZ;
    grid_.sizeZ = sizeZ;
    grid_.sizeX = sizeX;
    grid_.top = top;
    grid_.halfX = halfX;
    grid_.halfZ = halfZ;
    grid_.cellX = grid_.cellZ = grid_.quality = quality;
    grid_.refined = refine ? 1 : 0;
    if (refine) {
        const double nx = CellsAlong(sizeX, quality);
        const double nz = CellsAlong(sizeZ, quality);
        // Tested in double before the casts to int, and negated so that NaN is refused as well.
        // The Fill call then leaves an empty face with no triangles.
        if (!((nx + 1.0) * (nz + 1.0) <= stock_tolerance::kMaxVertices)) {
            grid_.nx = grid_.nz = 0;
            Fill();
            return false;
        }
        grid_.nx = static_cast<int>(nx);
        grid_.nz = static_cast<int>(nz);
    } else {
        // One cell spans the whole rectangle; the wanted cell size stays in grid_.quality for
        // Refine.
        grid_.nx = grid_.nz = 1;
        grid_.cellX = sizeX;
        grid_.cellZ = sizeZ;
    }
    PrepareGrid();
    // PrepareGrid can change the counts, as CSideFace does from its arc, so the limit is tested a
    // second time.
    if (!((grid_.nx + 1.0) * (grid_.nz + 1.0) <= stock_tolerance::kMaxVertices)) {
        grid_.nx = grid_.nz = 0;
        Fill();
        return false;
    }
    return Fill();
}

// Fill puts every height back to the top, so a cut made on the coarse grid would be lost; Cut
// therefore refines before it lowers anything. If the fine grid would be too large, the coarse one
// stays as it was.
bool CSquare::Refine() {
    const double nx = CellsAlong(grid_.sizeX, grid_.quality);
    const double nz = CellsAlong(grid_.sizeZ, grid_.quality);
    if (!((nx + 1.0) * (nz + 1.0) <= stock_tolerance::kMaxVertices)) return false;
    grid_.cellX = grid_.cellZ = grid_.quality;
    grid_.nx = static_cast<int>(nx);
    grid_.nz = static_cast<int>(nz);
    grid_.refined = 1;
    return Fill();
}

bool CSquare::Fill() {
    ReleaseMachinedHighlight();
    heights_.clear();
    heights_.shrink_to_fit();
    grid_.vertexCount = grid_.indexCount = grid_.triangleCount = 0;
    ++generation_;
    dirtyBegin_ = dirtyEnd_ = 0;
    if (grid_.nx < 1 || grid_.nz < 1) return false;
    // Number of top and bottom pairs along the wall: one more than the cells in z for left and
    // right walls, and in x for the others, the arc wall included.
    const int rows = IsWall() ? (layout_ == StockFaceView::Layout::WallLeft ||
                                         layout_ == StockFaceView::Layout::WallRight
                                     ? grid_.nz
                                     : grid_.nx) + 1
                              : 0;
    grid_.vertexCount = (grid_.nx + 1) * (grid_.nz + 1);
    grid_.indexCount = grid_.nx * grid_.nz * 6;
    if (IsWall()) {
        heights_.resize(static_cast<std::size_t>(rows) * 2);
        for (int m = 0; m < rows; ++m) {
            // Even entries are the top vertices of a wall and odd ones the bottom, at height 0.
            heights_[2 * m] = static_cast<float>(grid_.top);
            heights_[2 * m + 1] = 0.0f;
        }
        grid_.triangleCount = grid_.nx * grid_.nz * 2;
        return true;
    }
    heights_.assign(static_cast<std::size_t>(grid_.vertexCount), static_cast<float>(grid_.top));
    // Counts only the cells that are drawn, while indexCount covers the whole grid. A 2 by 2 grid
    // has 24 indices and 8 triangles, or 6 if one cell is left out.
    int drawn = 0;
    for (int j = 0; j < grid_.nz; ++j)
        for (int i = 0; i < grid_.nx; ++i)
            if (CellDrawn(i, j)) drawn += 2;
    grid_.triangleCount = drawn;
    return true;
}

// All checks come before the first change, so refused data leaves the face as it was. The size
// limit is worked out in double and goes first, which keeps the products below within range.
bool CSquare::Assign(const FACE_GRID& grid, std::vector<float> heights) {
    if (grid.nx < 1 || grid.nz < 1 || (grid.nx + 1.0) * (grid.nz + 1.0) > stock_tolerance::kMaxVertices) return false;
    if (heights.size() != static_cast<std::size_t>(grid.nx + 1) * static_cast<std::size_t>(grid.nz + 1)) return false;
    ReleaseMachinedHighlight();
    grid_ = grid;
    heights_ = std::move(heights);
    // The step is not part of the grid data, so it is derived again as in CSideFace::PrepareGrid.
    // Capping the ratio at 1 keeps asin from returning NaN.
    if (layout_ == StockFaceView::Layout::ArcWall) step_ = std::asin(std::min(grid_.cellX / (2.0 * grid_.halfX), 1.0));
    ++generation_;
    dirtyBegin_ = dirtyEnd_ = 0;
    return true;
}

void CSquare::VertexPosition(int k, float& x, float& z) const {
    const FACE_GRID& g = grid_;
    switch (layout_) {
    case StockFaceView::Layout::TopGrid:
    case StockFaceView::Layout::CircularTop:
        // Vertices run along z first. With nz = 4 a row has 5, so k = 7 is row 1, place 2. CutGrid
        // indexes the heights in the same order.
        x = static_cast<float>(g.x0 + (k / (g.nz + 1)) * g.cellX);
        z = static_cast<float>(g.z0 + (k % (g.nz + 1)) * g.cellZ);
        return;
    case StockFaceView::Layout::WallBack:
    case StockFaceView::Layout::WallFront:
        // Both vertices of a pair share one place: k = 6 and k = 7 both give column 3.
        x = static_cast<float>(g.x0 + (k / 2) * g.cellX);
        z = static_cast<float>(g.z0);
        return;
    case StockFaceView::Layout::WallLeft:
    case StockFaceView::Layout::WallRight:
        x = static_cast<float>(g.x0);
        z = static_cast<float>(g.z0 + (k / 2) * g.cellZ);
        return;
    case StockFaceView::Layout::ArcWall: {
        // The whole arc is computed for a single vertex, so a loop over the wall should call
        // ArcPairs once, as CutWall does.
        const std::vector<float> pairs = ArcPairs();
        x = pairs[2 * (k / 2)];
        z = pairs[2 * (k / 2) + 1];
        return;
    }
    }
}

// Turns the start point about the origin by step_ for each pair, so the first pair already lies
// one step past (x0, z0). The running point stays in double and is rounded only when stored, which
// keeps float error from building up along the arc.
std::vector<float> CSquare::ArcPairs() const {
    std::vector<float> pairs;
    if (heights_.empty()) return pairs;
    const int count = static_cast<int>(heights_.size() / 2);
    pairs.resize(static_cast<std::size_t>(count) * 2);
    const double c = std::cos(step_);
    const double s = std::sin(step_);
    double px = grid_.x0;
    double pz = grid_.z0;
    for (int m = 0; m < count; ++m) {
        // Held apart because the next line still needs the old px.
        const double x = px * c - pz * s;
        pz = px * s + pz * c;
        px = x;
        pairs[2 * m] = static_cast<float>(px);
        pairs[2 * m + 1] = static_cast<float>(pz);
    }
    return pairs;
}

bool CSquare::IsFlat(float y0, float y1, float y2) {
    return StockTriangleFlat(y0, y1, y2);
}

// A vertex is shared by up to four cells, fewer at the border; one drawn cell is enough.
bool CSquare::VertexUsed(int i, int j) const {
    for (int ci = i - 1; ci <= i; ++ci)
        for (int cj = j - 1; cj <= j; ++cj)
            if (ci >= 0 && cj >= 0 && ci < grid_.nx && cj < grid_.nz && CellDrawn(ci, cj)) return true;
    return false;
}

bool CCircularFace::CellDrawn(int i, int j) const {
    const FACE_GRID& g = grid_;
    return StockCircularCellDrawn(g.x0, g.z0, g.cellX, g.cellZ, i, j, g.halfX);
}

void CSquare::MarkDirty(int row) {
    // The range is half open, and equal ends mean that nothing is dirty. Marking 7 and then 3
    // gives 3 up to 8, unchanged rows between them included.
    if (dirtyBegin_ == dirtyEnd_) {
        dirtyBegin_ = row;
        dirtyEnd_ = row + 1;
        return;
    }
    dirtyBegin_ = std::min(dirtyBegin_, row);
    dirtyEnd_ = std::max(dirtyEnd_, row + 1);
}

bool CSquare::Cut(const CIntersection& strategy, const CutterSweep& sweep) {
    double xMin = 0, zMin = 0, xMax = 0, zMax = 0;
    // Tested before refining, so a face the cutter never comes near keeps its single cell.
    if (!ClipRect(sweep.MinX(), sweep.MaxX(), sweep.MinZ(), sweep.MaxZ(), xMin, zMin, xMax, zMax)) return false;
    if (!grid_.refined && !Refine()) return false;
    if (grid_.triangleCount <= 0) return false;
    return IsWall() ? CutWall<true>(strategy, sweep) : CutGrid<true>(strategy, sweep);
}

// Neither clips nor refines: it visits every vertex of the grid as it stands.
bool CSquare::CutEveryVertex(const CIntersection& strategy, const CutterSweep& sweep) {
    if (grid_.triangleCount <= 0) return false;
    return IsWall() ? CutWall<false>(strategy, sweep) : CutGrid<false>(strategy, sweep);
}

template <bool Clipped>
bool CSquare::CutGrid(const CIntersection& strategy, const CutterSweep& sweep) {
    const FACE_GRID& g = grid_;
    int iLo = 0, iHi = g.nx, jLo = 0, jHi = g.nz;
    if constexpr (Clipped) {
        std::tie(iLo, iHi) = IndexRange(sweep.MinX(), sweep.MaxX(), g.x0, g.cellX, g.nx);
        std::tie(jLo, jHi) = IndexRange(sweep.MinZ(), sweep.MaxZ(), g.z0, g.cellZ, g.nz);
    }
    const bool circular = layout_ == StockFaceView::Layout::CircularTop;
    const int rowLength = g.nz + 1;
    bool changed = false;
    for (int i = iLo; i <= iHi; ++i) {
        const float x = static_cast<float>(g.x0 + i * g.cellX);
        float* row = heights_.data() + static_cast<std::size_t>(i) * rowLength;
        bool rowChanged = false;
        for (int j = jLo; j <= jHi; ++j) {
            // Vertices outside the round stock belong to no drawn cell; cutting them would report
            // contact where there is no material.
            if (circular && !VertexUsed(i, j)) continue;
            const float z = static_cast<float>(g.z0 + j * g.cellZ);
            float y = row[j];
            if (!strategy.CutVertex(x, y, z, sweep)) continue;
            changed = true;
            // CutVertex also returns true when the cutter just touches a vertex, for instance a
            // tip at 5 on a height of 5. That counts as contact, but the row has nothing new and
            // stays undirtied.
            if (y != row[j]) {
                row[j] = y;
                rowChanged = true;
            }
        }
        if (rowChanged) MarkDirty(i);
    }
    return changed;
}

template <bool Clipped>
bool CSquare::CutWall(const CIntersection& strategy, const CutterSweep& sweep) {
    const FACE_GRID& g = grid_;
    const int pairs = static_cast<int>(heights_.size() / 2);
    int lo = 0, hi = pairs - 1;
    std::vector<float> arc;
    switch (layout_) {
    case StockFaceView::Layout::ArcWall:
        // Places along an arc do not follow x or z evenly, so no index range is derived and all
        // pairs are tested.
        arc = ArcPairs();
        break;
    case StockFaceView::Layout::WallBack:
    case StockFaceView::Layout::WallFront:
        if constexpr (Clipped) std::tie(lo, hi) = IndexRange(sweep.MinX(), sweep.MaxX(), g.x0, g.cellX, pairs - 1);
        break;
    default:
        // Left and right walls run along z.
        if constexpr (Clipped) std::tie(lo, hi) = IndexRange(sweep.MinZ(), sweep.MaxZ(), g.z0, g.cellZ, pairs - 1);
        break;
    }
    bool changed = false;
    for (int m = lo; m <= hi; ++m) {
        float x = 0.0f, z = 0.0f;
        if (arc.empty()) {
            VertexPosition(2 * m, x, z);
        } else {
            x = arc[2 * m];
            z = arc[2 * m + 1];
        }
        bool pairChanged = false;
        // The bottom vertex is tested like the top one. It stays at 0, since the strategies do not
        // lower below that, but it can still report contact.
        for (int k = 2 * m; k <= 2 * m + 1; ++k) {
            float y = heights_[k];
            if (!strategy.CutVertex(x, y, z, sweep)) continue;
            changed = true;
            if (y != heights_[k]) {
                heights_[k] = y;
                pairChanged = true;
            }
        }
        // For a wall the dirty range counts pairs, not single heights.
        if (pairChanged) MarkDirty(m);
    }
    return changed;
}

// The template bodies are defined only in this source file; these instantiations make them
// available to other ones.
template bool CSquare::CutGrid<true>(const CIntersection&, const CutterSweep&);
template bool CSquare::CutGrid<false>(const CIntersection&, const CutterSweep&);
template bool CSquare::CutWall<true>(const CIntersection&, const CutterSweep&);
template bool CSquare::CutWall<false>(const CIntersection&, const CutterSweep&);
