// The derived attributes of a face: triangles, vertex records, the machined
// area and the engine's view.
#include <controllor/stock_face.h>

#include <controllor/stock_shared_state.h>
#include <engine/stock_face_normal.h>

#include <cmath>

namespace {

using Layout = StockFaceView::Layout;

// The wall's fixed normal.
void WallNormal(Layout layout, float x, float z, _MODEL_VERTEX& v) {
    // All three components are cleared first, so each flat wall sets just the one axis it faces
    // along. Any other layout takes its direction from the x and z passed in, so there the normal
    // changes from vertex to vertex.
    v.nx = v.ny = v.nz = 0.0f;
    switch (layout) {
    case Layout::WallLeft: v.nx = -1.0f; break;
    case Layout::WallRight: v.nx = 1.0f; break;
    case Layout::WallFront: v.nz = -1.0f; break;
    case Layout::WallBack: v.nz = 1.0f; break;
    default:
        v.nx = x;
        v.nz = z;
        break;
    }
}

}  // namespace

// The order of the result matters: BuildMachinedHighlight stores positions in this list and
// WriteFace saves it as it stands.
std::vector<CFace> CSquare::ExpandTriangles() const {
    std::vector<CFace> faces;
    if (heights_.empty()) return faces;
    faces.reserve(static_cast<std::size_t>(grid_.triangleCount));
    if (!IsWall()) {
        const std::uint32_t n = static_cast<std::uint32_t>(grid_.nz) + 1;
        for (int j = 0; j < grid_.nz; ++j)
            for (int i = 0; i < grid_.nx; ++i) {
                if (!CellDrawn(i, j)) continue;
                // Vertices are stored in runs of nz + 1 along z, one run per step in x. With nz =
                // 2, n is 3 and cell (1, 0) has a = 3, giving triangles {3, 4, 7} and {3, 7, 6},
                // which share the diagonal 3-7.
                const std::uint32_t a = static_cast<std::uint32_t>(i) * n + static_cast<std::uint32_t>(j);
                faces.push_back({a, a + 1, a + n + 1});
                faces.push_back({a, a + n + 1, a + n});
            }
        return faces;
    }
    const std::uint32_t cells = static_cast<std::uint32_t>(heights_.size() / 2) - 1;
    for (std::uint32_t m = 0; m < cells; ++m) {
        const std::uint32_t t = 2 * m;
        // Each wall cell joins two neighbouring vertex pairs, t and t + 1 with t + 2 and t + 3.
        // Back and left walls wind one way and the others the opposite way, because facing walls
        // run along the same axis but look in opposite directions.
        switch (layout_) {
        case Layout::WallBack:
        case Layout::WallLeft:
            faces.push_back({t, t + 1, t + 2});
            faces.push_back({t + 1, t + 3, t + 2});
            break;
        case Layout::WallFront:
        case Layout::WallRight:
            faces.push_back({t, t + 2, t + 3});
            faces.push_back({t + 1, t, t + 3});
            break;
        default:
            faces.push_back({t, t + 2, t + 1});
            faces.push_back({t + 1, t + 2, t + 3});
            break;
        }
    }
    return faces;
}

std::vector<_MODEL_VERTEX> CSquare::ExpandVertices(const StockSharedState& shared) const {
    std::vector<_MODEL_VERTEX> vertices(heights_.size());
    if (vertices.empty()) return vertices;
    const std::vector<float> arc = layout_ == Layout::ArcWall ? ArcPairs() : std::vector<float>{};
    const int n = grid_.nz + 1;
    for (std::size_t k = 0; k < vertices.size(); ++k) {
        _MODEL_VERTEX& v = vertices[k];
        const int kk = static_cast<int>(k);
        if (arc.empty()) {
            VertexPosition(kk, v.x, v.z);
        } else {
            // Both vertices of a pair share one x and z: k = 4 and k = 5 both read arc[4] and
            // arc[5].
            v.x = arc[2 * (k / 2)];
            v.z = arc[2 * (k / 2) + 1];
        }
        v.y = heights_[k];
        v.diffuse = shared.diffuse;
        v.specular = shared.specular;
        if (IsWall()) {
            WallNormal(layout_, v.x, v.z, v);
            continue;
        }
        const StockNormal normal = StockTopNormal(heights_.data(), grid_.nx, grid_.nz, grid_.cellX, grid_.cellZ,
                                                  kk / n, kk % n);
        v.nx = normal.x;
        v.ny = normal.y;
        v.nz = normal.z;
    }
    if (IsWall()) return vertices;
    // A vertex takes the machined colour from any machined triangle it is in.
    for (const CFace& f : ExpandTriangles()) {
        const float y0 = heights_[f.a];
        // Only a flat triangle that is not below the top keeps the stock colour; a flat one cut
        // lower and a sloping one are both machined. This pass follows the vertex loop, which
        // would otherwise overwrite the colour.
        if (IsFlat(y0, heights_[f.b], heights_[f.c]) && !(y0 < grid_.top)) continue;
        vertices[f.a].diffuse = vertices[f.b].diffuse = vertices[f.c].diffuse = shared.machined;
    }
    return vertices;
}

void CSquare::BuildMachinedHighlight() {
    ReleaseMachinedHighlight();
    std::uint32_t t = 0;
    // t counts the triangles ExpandTriangles returns, so a cell that is not drawn takes no number.
    for (const CFace& f : ExpandTriangles()) {
        if (heights_[f.a] < grid_.top || heights_[f.b] < grid_.top || heights_[f.c] < grid_.top)
            highlight_.push_back(t);
        ++t;
    }
    highlighted_ = true;
}

void CSquare::ReleaseMachinedHighlight() {
    highlight_.clear();
    highlight_.shrink_to_fit();
    highlighted_ = false;
}

// The view borrows heights_ and highlight_ through raw pointers, so it is valid only until either
// vector reallocates or the face goes away.
StockFaceView CSquare::View(const StockSharedState& shared) {
    StockFaceView v;
    v.layout = layout_;
    v.x0 = grid_.x0;
    v.z0 = grid_.z0;
    v.cellX = grid_.cellX;
    v.cellZ = grid_.cellZ;
    v.arcStep = step_;
    v.radius = grid_.halfX;
    v.top = grid_.top;
    v.nx = grid_.nx;
    v.nz = grid_.nz;
    v.topFace = !IsWall();
    v.triangleCount = grid_.triangleCount;
    v.heights = heights_.data();
    v.heightCount = heights_.size();
    v.rowLength = IsWall() ? 2 : grid_.nz + 1;
    v.id = identity_.id();
    v.generation = generation_;
    v.dirtyRowBegin = dirtyBegin_;
    v.dirtyRowEnd = dirtyEnd_;
    v.diffuse = shared.diffuse;
    v.specular = shared.specular;
    v.machined = shared.machined;
    if (highlighted_) {
        v.highlightTriangles = highlight_.data();
        v.highlightCount = highlight_.size();
        v.highlight = shared.highlight;
    }
    // Taking a view consumes the dirty rows: a second call with no change between reports an empty
    // range. This is why the method is not const.
    dirtyBegin_ = dirtyEnd_ = 0;
    return v;
}
