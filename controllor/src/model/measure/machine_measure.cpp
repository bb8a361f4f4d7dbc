// Measuring on the stock: picking its triangles, the segment list and the
// distance label.
#include <controllor/machine_measure.h>

#include <controllor/machine_workpiece.h>
#include <engine/d3dx_math.h>
#include <engine/draw_sink.h>
#include <engine/machine_texts.h>
#include <engine/picking.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cwchar>
#include <limits>

namespace {

// Counted in vertices, two per segment, so one step has room for ten segments.
constexpr std::size_t kSegmentStep = 20;
constexpr int kLabelHeight = 16;

D3DXVECTOR3 Position(const _MODEL_VERTEX& v) { return {v.x, v.y, v.z}; }

// Whether the ray can meet the box at all (slabs, a little slack for the
// edges of the grid).
bool RayMeetsBox(const D3DXVECTOR3& origin, const D3DXVECTOR3& direction, const float lo[3], const float hi[3]) {
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {direction.x, direction.y, direction.z};
    // The stretch of the ray inside all slabs so far. Starting at zero rejects boxes that lie
    // wholly behind the origin.
    float near = 0.0f, far = std::numeric_limits<float>::max();
    for (int a = 0; a < 3; ++a) {
        // The slack grows with the coordinates to cover float rounding: bounds of -100 and 100
        // give about 0.2.
        const float slack = 1e-3f * (1.0f + std::fabs(lo[a]) + std::fabs(hi[a]));
        const float l = lo[a] - slack, h = hi[a] + slack;
        // A ray parallel to this slab never crosses its planes, and dividing by zero would give
        // infinities or NaN, so the origin alone decides.
        if (d[a] == 0.0f) {
            if (o[a] < l || o[a] > h) return false;
            continue;
        }
        float t0 = (l - o[a]) / d[a], t1 = (h - o[a]) / d[a];
        // A ray running in the negative direction enters through the high side, so the two
        // crossings are put in order.
        if (t0 > t1) std::swap(t0, t1);
        near = std::max(near, t0);
        far = std::min(far, t1);
        // The slabs must overlap along the ray: if x is inside from 2 to 5 and y from 6 to 9, near
        // is 6 and far is 5, a miss.
        if (near > far) return false;
    }
    return true;
}

// The face's box: its grid's extent and its height range.
void FaceBox(const CSquare& face, float lo[3], float hi[3]) {
    const auto& heights = face.Heights();
    // The height list must not be empty, since both iterators are dereferenced; PickAlongRay skips
    // empty faces first.
    const auto [low, high] = std::minmax_element(heights.begin(), heights.end());
    lo[1] = *low;
    hi[1] = *high;
    if (face.Layout() == StockFaceView::Layout::ArcWall) {
        // A square of half side r around the axis encloses the whole wall, whichever part of the
        // circle it covers.
        const float r = static_cast<float>(face.Grid().halfX);
        lo[0] = lo[2] = -r;
        hi[0] = hi[2] = r;
        return;
    }
    float x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    face.VertexPosition(0, x0, z0);
    // The first and last grid vertices serve as opposite corners. Either may have the larger
    // coordinate, hence the min and max below.
    face.VertexPosition(static_cast<int>(heights.size()) - 1, x1, z1);
    lo[0] = std::min(x0, x1);
    hi[0] = std::max(x0, x1);
    lo[2] = std::min(z0, z1);
    hi[2] = std::max(z0, z1);
}

}  // namespace

// Leaves at most one entry in the result, the nearest triangle hit. Indices are used unchecked, so
// they must lie within the vertex array.
template <typename Triangle>
bool PickTriAlongRay(std::uint32_t count, const _MODEL_VERTEX* vertices, const Triangle* triangles,
                     const D3DXVECTOR3& origin, const D3DXVECTOR3& direction, std::vector<INTERSECTION>& result) {
    result.clear();
    for (std::uint32_t i = 0; i < count; ++i) {
        const D3DXVECTOR3 a = Position(vertices[triangles[i].a]);
        const D3DXVECTOR3 b = Position(vertices[triangles[i].b]);
        const D3DXVECTOR3 c = Position(vertices[triangles[i].c]);
        float u = 0, v = 0, distance = 0;
        if (!D3DXIntersectTri(&a, &b, &c, &origin, &direction, &u, &v, &distance)) continue;
        // On equal distances the earlier triangle stays.
        if (!result.empty() && result.front().distance <= distance) continue;
        // Weights the two edges from corner a: u = v = 0 gives a itself, and u = 1 with v = 0
        // gives b.
        const D3DXVECTOR3 p = a + u * (b - a) + v * (c - a);
        result.assign(1, INTERSECTION{p.x, p.y, p.z, i, u, v, distance});
    }
    return !result.empty();
}

// Turns the screen point into a ray and leaves the triangle search to PickTriAlongRay.
template <typename Triangle>
bool PickTri(std::uint32_t count, const _MODEL_VERTEX* vertices, const Triangle* triangles, const D3DXMATRIX& world,
             const D3DXMATRIX& view, const D3DXMATRIX& projection, int x, int y, int width, int height,
             std::vector<INTERSECTION>& result) {
    D3DXVECTOR3 direction(0, 0, 0), origin(0, 0, 0);
    GetRay2D(world, view, projection, POINT{x, y}, width, height, direction, origin);
    return PickTriAlongRay(count, vertices, triangles, origin, direction, result);
}

// The template bodies live in this source file, so other source files can link only against the
// types instantiated here. A new triangle type needs its own pair of lines.
template bool PickTriAlongRay<CFace>(std::uint32_t, const _MODEL_VERTEX*, const CFace*, const D3DXVECTOR3&,
                                     const D3DXVECTOR3&, std::vector<INTERSECTION>&);
template bool PickTriAlongRay<CFace16>(std::uint32_t, const _MODEL_VERTEX*, const CFace16*, const D3DXVECTOR3&,
                                       const D3DXVECTOR3&, std::vector<INTERSECTION>&);
template bool PickTri<CFace>(std::uint32_t, const _MODEL_VERTEX*, const CFace*, const D3DXMATRIX&, const D3DXMATRIX&,
                             const D3DXMATRIX&, int, int, int, int, std::vector<INTERSECTION>&);
template bool PickTri<CFace16>(std::uint32_t, const _MODEL_VERTEX*, const CFace16*, const D3DXMATRIX&,
                               const D3DXMATRIX&, const D3DXMATRIX&, int, int, int, int, std::vector<INTERSECTION>&);

CMachineMeasure::CMachineMeasure(RenderDevice* device, D3DCOLOR markerColour)
    : device_(device), markerColour_(markerColour) {
    // The primitive types are fixed once here; later calls replace only the vertices.
    triangleMarker_.type = D3DPT_TRIANGLELIST;
    pointMarker_.type = D3DPT_TRIANGLELIST;
    pointDot_.type = D3DPT_POINTLIST;
    segments_.type = D3DPT_LINELIST;
    segmentPoints_.type = D3DPT_POINTLIST;
}

CMachineMeasure::~CMachineMeasure() { Reset(); }

// Blanks the whole buffer, so stored segments vanish from it until UpdateDistanceText copies
// points_ back.
void CMachineMeasure::RecreateSegments(std::size_t capacity) {
    segmentCapacity_ = capacity;
    segments_.vertices.assign(capacity, ColouredVertex{});
    segments_.changed();
}

void CMachineMeasure::Begin(int panel) {
    open_ = false;
    points_.clear();
    RecreateSegments(kSegmentStep);
    texts_ = std::make_unique<CMachineTexts>(device_);
    texts_->CreateD3DFont(kLabelHeight, false, L"Arial");
    panel_ = panel;
    // The markers are plain lists; a second Begin leaves nothing behind.
    triangleMarker_.vertices.assign(3, ColouredVertex{});
    pointMarker_.vertices.assign(3, ColouredVertex{});
    pointDot_.vertices.assign(1, ColouredVertex{});
    triangleMarker_.changed();
    pointMarker_.changed();
    pointDot_.changed();
}

// Returns whether this ray hit the stock. On a miss hit_ and hitPoint_ keep the previous hit, so
// the marker and an open segment stay where they were.
bool CMachineMeasure::PickAlongRay(const CMachineWorkpiece& stock, const D3DXVECTOR3& origin,
                                   const D3DXVECTOR3& direction) {
    // Only the colours depend on the shared state; picking reads positions.
    const StockSharedState none{};
    float best = FLT_MAX;
    bool found = false;
    D3DXVECTOR3 corners[3];
    std::vector<INTERSECTION> hits;
    for (const auto& face : stock.Faces()) {
        if (face->Heights().empty()) continue;
        float lo[3], hi[3];
        FaceBox(*face, lo, hi);
        // A cheap test that spares expanding the face's full grid into vertices and triangles.
        if (!RayMeetsBox(origin, direction, lo, hi)) continue;
        const std::vector<_MODEL_VERTEX> vertices = face->ExpandVertices(none);
        const std::vector<CFace> triangles = face->ExpandTriangles();
        if (!PickTriAlongRay(static_cast<std::uint32_t>(triangles.size()), vertices.data(), triangles.data(), origin,
                             direction, hits))
            continue;
        // PickTriAlongRay leaves just the nearest hit, so the front entry is the face's best; the
        // next check compares it across faces.
        const INTERSECTION& h = hits.front();
        if (!(h.distance < best)) continue;
        best = h.distance;
        found = hit_ = true;
        hitPoint_ = D3DXVECTOR3(h.x, h.y, h.z);
        const CFace& t = triangles[h.triangle];
        // Copied out because the expanded vertices are gone after this pass of the loop.
        corners[0] = Position(vertices[t.a]);
        corners[1] = Position(vertices[t.b]);
        corners[2] = Position(vertices[t.c]);
    }
    if (found && triangleMarker_.vertices.size() == 3) {
        for (int i = 0; i < 3; ++i) {
            triangleMarker_.vertices[i] = {corners[i].x, corners[i].y, corners[i].z, markerColour_};
            // All three corners lie on the hit point, so this triangle has no area.
            pointMarker_.vertices[i] = {hitPoint_.x, hitPoint_.y, hitPoint_.z, markerColour_};
        }
        pointDot_.vertices[0] = pointMarker_.vertices[0];
        triangleMarker_.changed();
        pointMarker_.changed();
        pointDot_.changed();
    }
    // Runs after a miss too; it returns at once if nothing has been hit since the last Reset.
    UpdateDistanceText();
    return found;
}

void CMachineMeasure::PickTriangle(const CMachineWorkpiece& stock, int x, int y, const D3DXMATRIX& world,
                                   const D3DXMATRIX& view, const D3DXMATRIX& projection, int width, int height) {
    D3DXVECTOR3 direction(0, 0, 0), origin(0, 0, 0);
    GetRay2D(world, view, projection, POINT{x, y}, width, height, direction, origin);
    PickAlongRay(stock, origin, direction);
    D3DVIEWPORT9 viewport;
    // Clamped because the field is unsigned: a width of -1 would turn into over four billion.
    viewport.Width = static_cast<DWORD>(std::max(width, 0));
    viewport.Height = static_cast<DWORD>(std::max(height, 0));
    // Projects the stored hit point even when this pick missed, so the label follows the old point
    // as the view changes.
    D3DXVec3Project(&labelPoint_, &hitPoint_, &viewport, &projection, &view, &world);
}

void CMachineMeasure::UpdateDistanceText() {
    if (!hit_) return;
    // While a segment is open its last point follows the cursor's hit, which stretches the line
    // until the second click.
    if (open_ && !points_.empty()) {
        points_.back().x = hitPoint_.x;
        points_.back().y = hitPoint_.y;
        points_.back().z = hitPoint_.z;
    }
    // Points are stored in pairs, so the last two are the open segment. Differences of 3, 4 and 0
    // give "5.000 mm". With no open segment the previous text stays.
    if (open_ && !points_.empty() && points_.size() % 2 == 0) {
        const ColouredVertex& a = points_[points_.size() - 2];
        const ColouredVertex& b = points_.back();
        const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
        wchar_t label[64];
        std::swprintf(label, 64, L"%0.3f mm", std::sqrt(dx * dx + dy * dy + dz * dz));
        text_ = label;
    }
    // Grown before the copy, which would otherwise run past the end of the buffer.
    if (segments_.vertices.size() < points_.size()) RecreateSegments(points_.size());
    std::copy(points_.begin(), points_.end(), segments_.vertices.begin());
    segments_.changed();
    segmentPoints_.vertices = points_;
    segmentPoints_.changed();
}

// Works as a two-click toggle: the first click opens a segment at the last hit and the second
// fixes its end there. Without a hit it does nothing.
void CMachineMeasure::AddPoint() {
    if (!hit_) return;
    if (!open_) {
        const ColouredVertex p{hitPoint_.x, hitPoint_.y, hitPoint_.z, kPointColour};
        points_.push_back(p);
        // The same point goes in twice, as the fixed start and as the end that UpdateDistanceText
        // moves, so the count stays even.
        points_.push_back(p);
        open_ = true;
        // Makes room ahead of need: the tenth segment brings the count to 20 and the buffer to 40
        // vertices. UpdateDistanceText refills it.
        if (points_.size() % kSegmentStep == 0) RecreateSegments(points_.size() + kSegmentStep);
        return;
    }
    open_ = false;
    points_.back().x = hitPoint_.x;
    points_.back().y = hitPoint_.y;
    points_.back().z = hitPoint_.z;
}

// Without the flag only the open segment is dropped; finished ones stay.
void CMachineMeasure::CancelPoint(bool all) {
    if (all) {
        open_ = false;
        points_.clear();
        return;
    }
    if (open_ && !points_.empty() && points_.size() % 2 == 0) {
        open_ = false;
        // The drawing buffers still hold the dropped pair, but Render takes its line count from
        // points_.
        points_.resize(points_.size() - 2);
    }
}

// Also run by the destructor. Afterwards Begin must be called again, since it creates the font and
// the marker vertices that picking and drawing check for.
void CMachineMeasure::Reset() {
    hit_ = false;
    open_ = false;
    hitPoint_ = D3DXVECTOR3(0, 0, -1);
    triangleMarker_.vertices.clear();
    pointMarker_.vertices.clear();
    pointDot_.vertices.clear();
    points_.clear();
    segments_.vertices.clear();
    segmentPoints_.vertices.clear();
    segmentCapacity_ = 0;
    texts_.reset();
}

void CMachineMeasure::Render(DrawSink& sink, const D3DXMATRIX& world) {
    sink.setLighting(false);
    sink.setWorld(world);
    if (hit_ && triangleMarker_.vertices.size() == 3) {
        sink.drawPrimitives(triangleMarker_, 0, 1);
        sink.drawPrimitives(pointMarker_, 0, 1);
        sink.setPointSize(5.5f);
        sink.drawPrimitives(pointDot_, 0, 1);
    }
    if (!points_.empty()) {
        // With the depth test off, segments stay visible through the stock. It is switched back on
        // below for whatever is drawn next.
        sink.setZEnable(false);
        // Counts lines from points_, because the buffer is usually larger and its tail is blank.
        sink.drawPrimitives(segments_, 0, static_cast<UINT>(points_.size() / 2));
        // AddPoint can lengthen points_ before UpdateDistanceText refreshes this copy, so the
        // smaller count keeps the draw within it.
        sink.drawPrimitives(segmentPoints_, 0,
                            static_cast<UINT>(std::min(points_.size(), segmentPoints_.vertices.size())));
        sink.setZEnable(true);
    }
    if (texts_ && !text_.empty()) {
        // The label starts 15 pixels to the right of the projected hit point, in a box 110 wide
        // and 70 high.
        const LONG x = static_cast<LONG>(labelPoint_.x), y = static_cast<LONG>(labelPoint_.y);
        sink.drawTextLine(*texts_, text_, RECT{x + 15, y, x + 125, y + 70}, 0, kLabelColour);
    }
    sink.setLighting(true);
}

void CMachineMeasure::OnLostDevice() {
    if (texts_) texts_->OnLostDevice();
}

void CMachineMeasure::OnResetDevice() {
    if (texts_) texts_->OnResetDevice();
}

void CMachineMeasure::OnResize(int width, int height) {
    if (texts_) texts_->Resize(width, height);
}
