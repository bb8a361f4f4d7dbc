/*
 * Turns a stock face view into the index list and vertices that are drawn. One numbering ties it
 * together: vertex k takes height k, where a top has nz + 1 vertices per grid line along x and a
 * wall has two per pair. The index list, the positions and the machined test all rely on it.
 * Consistent has to accept a view before the rest is used, because the other functions index the
 * heights without checking. VertexMaker keeps a reference to the view, so the view must outlive
 * it.
 */
#include "machine/stock_face_geometry.h"

#include <engine/stock_face_normal.h>

#include <cmath>

namespace stock_face {

namespace {

using Layout = StockFaceView::Layout;


bool IsTop(const StockFaceView& view) {
    return view.layout == Layout::TopGrid || view.layout == Layout::CircularTop;
}

// Cells lie between neighbouring pairs: 8 heights are 4 pairs and give 3 cells.
int WallCells(const StockFaceView& view) { return static_cast<int>(view.heightCount / 2) - 1; }

// A circular top leaves out cells by the radius test; the other layouts draw each cell. Triangles
// and TouchesMachined share this test, so a cell that is not drawn cannot colour a vertex.
bool CellDrawn(const StockFaceView& view, int i, int j) {
    return view.layout != Layout::CircularTop ||
           StockCircularCellDrawn(view.x0, view.z0, view.cellX, view.cellZ, i, j, view.radius);
}

}  // namespace

bool IsWall(const StockFaceView& view) { return !IsTop(view); }

bool Consistent(const StockFaceView& view) {
    // The vertex buffer's size in bytes must fit the device's 32-bit sizes.
    constexpr double kMostVertices = 4294967295.0 / sizeof(Vertex);
    if (!view.heights || view.id == 0 || static_cast<double>(view.heightCount) > kMostVertices) return false;
    if (IsTop(view)) {
        if (view.nx < 1 || view.nz < 1) return false;
        // Computed in double, so large grid counts cannot overflow int. A grid with nx = 2 and nz
        // = 3 needs 3 * 4 = 12 heights.
        return (view.nx + 1.0) * (view.nz + 1.0) == static_cast<double>(view.heightCount);
    }
    // Two full pairs are the least that make one wall cell.
    return view.heightCount >= 4 && view.heightCount % 2 == 0;
}

int RowCount(const StockFaceView& view) {
    return IsTop(view) ? view.nx + 1 : static_cast<int>(view.heightCount / 2);
}

std::vector<std::uint32_t> Triangles(const StockFaceView& view) {
    std::vector<std::uint32_t> t;
    if (IsTop(view)) {
        const auto n = static_cast<std::uint32_t>(view.nz) + 1;
        // Cells are taken line by line with x running fastest, although vertices are numbered with
        // z fastest. The order matters because highlight lists name triangles by their place in
        // it. A cell that is not drawn takes no number, so later triangles move up.
        for (int j = 0; j < view.nz; ++j)
            for (int i = 0; i < view.nx; ++i) {
                if (!CellDrawn(view, i, j)) continue;
                // With nz = 3, n is 4 and cell (1, 2) has a = 6 and b = 10, giving triangles 6, 7,
                // 11 and 6, 11, 10. Both share the diagonal from a to b + 1.
                const std::uint32_t a = static_cast<std::uint32_t>(i) * n + static_cast<std::uint32_t>(j);
                const std::uint32_t b = a + n;
                t.insert(t.end(), {a, a + 1, b + 1, a, b + 1, b});
            }
        return t;
    }
    for (std::uint32_t m = 0; m < static_cast<std::uint32_t>(WallCells(view)); ++m) {
        const std::uint32_t p = 2 * m;
        // Pair p, p + 1 is joined to pair p + 2, p + 3. The winding follows the side the wall
        // faces: front and right walls run the opposite way round to back and left ones, in step
        // with the fixed normals in WallNormal.
        switch (view.layout) {
        case Layout::WallBack:
        case Layout::WallLeft: t.insert(t.end(), {p, p + 1, p + 2, p + 1, p + 3, p + 2}); break;
        case Layout::WallFront:
        case Layout::WallRight: t.insert(t.end(), {p, p + 2, p + 3, p + 1, p, p + 3}); break;
        default: t.insert(t.end(), {p, p + 2, p + 1, p + 1, p + 2, p + 3}); break;
        }
    }
    return t;
}

VertexMaker::VertexMaker(const StockFaceView& view) : view_(view), n_(view.nz + 1) {
    if (view.layout != Layout::ArcWall) return;
    // Each pair turns once more about y than the one before, in double.
    const double c = std::cos(view.arcStep);
    const double s = std::sin(view.arcStep);
    double px = view.x0;
    double pz = view.z0;
    arc_.resize(view.heightCount);
    for (std::size_t m = 0; m < view.heightCount / 2; ++m) {
        // The new x waits in a local because the next line still needs the old px. The turn comes
        // before the store, so the first pair already lies one step past (x0, z0): from (10, 0)
        // with a quarter turn, the pairs are (0, 10), (-10, 0) and so on.
        const double x = px * c - pz * s;
        pz = px * s + pz * c;
        px = x;
        arc_[2 * m] = static_cast<float>(px);
        arc_[2 * m + 1] = static_cast<float>(pz);
    }
}

// The output pointer stands for the first vertex of rowBegin, not of row 0, which lets a caller
// pass a buffer locked at that row. Each field of the vertex is written.
void VertexMaker::Rows(int rowBegin, int rowEnd, Vertex* out) const {
    const int perRow = IsTop(view_) ? n_ : 2;
    for (int k = rowBegin * perRow; k < rowEnd * perRow; ++k) {
        Vertex& v = *out++;
        Position(k, v);
        v.y = view_.heights[k];
        v.diffuse = view_.diffuse;
        if (!IsTop(view_)) {
            // Reads the position already stored in v for arc walls, so it has to come after
            // Position.
            WallNormal(v);
            continue;
        }
        // With n_ = 4, vertex 11 is i = 2 along x and j = 3 along z.
        const int i = k / n_, j = k % n_;
        const StockNormal normal = StockTopNormal(view_.heights, view_.nx, view_.nz, view_.cellX, view_.cellZ, i, j);
        v.nx = normal.x;
        v.ny = normal.y;
        v.nz = normal.z;
        if (view_.topFace && TouchesMachined(i, j)) v.diffuse = view_.machined;
    }
}

void VertexMaker::Position(int k, Vertex& v) const {
    switch (view_.layout) {
    case Layout::TopGrid:
    case Layout::CircularTop:
        v.x = static_cast<float>(view_.x0 + (k / n_) * view_.cellX);
        v.z = static_cast<float>(view_.z0 + (k % n_) * view_.cellZ);
        return;
    case Layout::WallBack:
    case Layout::WallFront:
        // Halving k gives both vertices of a pair the same x and z; they differ in height.
        v.x = static_cast<float>(view_.x0 + (k / 2) * view_.cellX);
        v.z = static_cast<float>(view_.z0);
        return;
    case Layout::WallLeft:
    case Layout::WallRight:
        v.x = static_cast<float>(view_.x0);
        v.z = static_cast<float>(view_.z0 + (k / 2) * view_.cellZ);
        return;
    case Layout::ArcWall:
        v.x = arc_[2 * (k / 2)];
        v.z = arc_[2 * (k / 2) + 1];
        return;
    }
}

void VertexMaker::WallNormal(Vertex& v) const {
    v.nx = v.ny = v.nz = 0.0f;
    switch (view_.layout) {
    case Layout::WallLeft: v.nx = -1.0f; break;
    case Layout::WallRight: v.nx = 1.0f; break;
    case Layout::WallFront: v.nz = -1.0f; break;
    case Layout::WallBack: v.nz = 1.0f; break;
    default:
        // An arc wall is centred on the y axis, so the vertex's own x and z point outwards.
        v.nx = v.x;
        v.nz = v.z;
        break;
    }
}

// Not flat, or flat below the face's top.
bool VertexMaker::Machined(std::uint32_t a, std::uint32_t b, std::uint32_t c) const {
    const float* h = view_.heights;
    // Once the triangle is known to be flat, one corner's height stands for the three. With a top
    // of 20, heights 18, 18, 18 count as machined and 20, 20, 20 do not; 20, 20, 18 counts because
    // it is not flat.
    const bool flat = StockTriangleFlat(h[a], h[b], h[c]);
    return !flat || h[a] < view_.top;
}

// Whether a drawn triangle holding vertex (i, j) is machined.
bool VertexMaker::TouchesMachined(int i, int j) const {
    const auto vertex = static_cast<std::uint32_t>(i * n_ + j);
    // Up to four cells meet at a vertex; those beyond the grid's edge are skipped.
    for (int ci = i - 1; ci <= i; ++ci)
        for (int cj = j - 1; cj <= j; ++cj) {
            if (ci < 0 || cj < 0 || ci >= view_.nx || cj >= view_.nz || !CellDrawn(view_, ci, cj)) continue;
            const auto a = static_cast<std::uint32_t>(ci * n_ + cj);
            const std::uint32_t b = a + static_cast<std::uint32_t>(n_);
            // These must split the cell along the same diagonal as Triangles does, or vertices
            // would take their colour from triangles that are not drawn.
            const std::uint32_t first[3] = {a, a + 1, b + 1};
            const std::uint32_t second[3] = {a, b + 1, b};
            for (const std::uint32_t* t : {first, second}) {
                if ((t[0] == vertex || t[1] == vertex || t[2] == vertex) && Machined(t[0], t[1], t[2])) return true;
            }
        }
    return false;
}

}  // namespace stock_face
