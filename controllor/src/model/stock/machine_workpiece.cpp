/*
 * Places a block of stock on the vise and table, draws its faces and cuts them along the path of
 * the tool tip. Between frames NotePathPoint collects tips in stock coordinates and merges
 * straight runs; CutAt then adds the frame's own tip, and CutPath sweeps the cutter along each
 * move over the faces. Faces must have been set through Replace and a tool through SetCutter
 * before anything is cut. sweepFrom_ holds the tip where the next sweep starts and frameTip_ the
 * tip of the last CutAt, so both are dropped with the path when the stock or the tool changes.
 */
#include <controllor/machine_workpiece.h>

#include "stock_tolerances.h"

#include <controllor/clamp.h>
#include <engine/d3dx_math.h>
#include <engine/draw_sink.h>

#include <cmath>
#include <typeinfo>
#include <utility>

namespace {

D3DXMATRIX Identity() {
    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    return m;
}

bool IsFlatTool(unsigned char type) { return type == 4 || type == 10 || type == 14 || type == 15 || type == 17; }
constexpr unsigned char kBallTool = 16;

// Points the motion may note between two cuts before they are cut at once.
constexpr std::size_t kPathCapacity = 512;
// A noted point this close to the line of the current straight run extends
// the run; the dropped points then lie within twice this of the path cut.
constexpr double kRunTolerance = 2e-4;

}  // namespace

CMachineWorkpiece::CMachineWorkpiece(StockSharedState& shared)
    : shared_(shared), world_(Identity()), parent_(Identity()), panelRotation_(Identity()),
      panelOffset_(Identity()) {
    D3DXMatrixScaling(&panelScaling_, 2.0f, 2.0f, 2.0f);
    path_.reserve(kPathCapacity + 1);  // and the tip of the cut
}

// The strategy lives in the shared state, which must therefore outlive the workpiece.
CMachineWorkpiece::~CMachineWorkpiece() { shared_.strategy.reset(); }

bool CMachineWorkpiece::Build(const WORKPIECE_INFO&, bool) { return false; }

int CMachineWorkpiece::ContactTest(unsigned char, unsigned char, double, double, double, double, double, double,
                                   double, double&) const {
    return 0;
}

// The vertex count comes as a double, so a huge grid is compared with the limit instead of
// overflowing an int; a NaN count fails the comparison too.
bool CMachineWorkpiece::Buildable(const WORKPIECE_INFO& info, double vertices) {
    return info.splitCount >= 1 && stock_tolerance::SizeInRange(info.height) &&
           stock_tolerance::SizeInRange(info.quality) && vertices <= stock_tolerance::kMaxVertices;
}

void CMachineWorkpiece::SetSizes(const WORKPIECE_INFO& info, double halfWidth, double halfLength) {
    info_ = info;
    halfWidth_ = halfWidth;
    halfLength_ = halfLength;
    const double r = static_cast<float>(cutterRadius_);
    grownHalfWidth_ = r + halfWidth_;
    grownHalfLength_ = r + halfLength_;
}

// Tips noted against the old faces are dropped, so the first cut in the new stock does not sweep
// in from a place that belonged to the old one.
void CMachineWorkpiece::Replace(std::vector<std::unique_ptr<CSquare>> faces) {
    faces_ = std::move(faces);
    built_ = true;
    sweepFrom_.reset();
    frameTip_.reset();
    path_.clear();
    runOpen_ = false;
}

void CMachineWorkpiece::ReplaceFaces(std::vector<std::unique_ptr<CSquare>> faces) { Replace(std::move(faces)); }

// The grown half sizes are taken as given, not worked out again from the radius, and the cutting
// strategy is left alone.
void CMachineWorkpiece::RestoreSizes(double halfWidth, double halfLength, double grownHalfWidth,
                                     double grownHalfLength, double cutterRadius, double cutterLength) {
    halfWidth_ = halfWidth;
    halfLength_ = halfLength;
    grownHalfWidth_ = grownHalfWidth;
    grownHalfLength_ = grownHalfLength;
    cutterRadius_ = cutterRadius;
    cutterLength_ = cutterLength;
}

void CMachineWorkpiece::Render(DrawSink& sink) {
    if (!built_) return;
    sink.setWorld(world_);
    for (const auto& face : faces_) {
        if (face->Grid().triangleCount <= 0) continue;
        sink.drawStockFace(face->View(shared_));
        // Set again after a highlighted face, so that the next face starts from the shared
        // material.
        if (face->IsHighlighted()) sink.setMaterial(shared_.material);
    }
}

void CMachineWorkpiece::UpdatePlacement(const D3DXMATRIX& parent) {
    if (!built_) return;
    parent_ = parent;
    D3DXMATRIX onVise;
    const float viseX = vise_ ? static_cast<float>(vise_->GetPositionX()) : 0.0f;
    const float viseBase = vise_ ? static_cast<float>(vise_->GetBaseHeight()) : 0.0f;
    const float viseY = vise_ ? static_cast<float>(vise_->GetPositionY()) : 0.0f;
    // The vise's Y position is horizontal and goes to z; its base height is what lifts the stock.
    // With row vectors the stock is shifted by the vise first, then by the table, then by the
    // parent.
    D3DXMatrixTranslation(&onVise, viseX, viseBase, viseY);
    const D3DXMATRIX table = shared_.worktable ? *shared_.worktable : Identity();
    D3DXMATRIX onTable;
    D3DXMatrixMultiply(&onTable, &onVise, &table);
    D3DXMatrixMultiply(&world_, &onTable, &parent);
}

void CMachineWorkpiece::UpdatePanelMatrix(const D3DXMATRIX& parent) {
    if (!built_) return;
    D3DXMATRIX m;
    // The offset applies after the turn and before the scaling, so it is scaled as well: at scale
    // 2 a shift of -15 ends as -30. This writes the same world_ as UpdatePlacement, and Render
    // uses whichever ran last.
    D3DXMatrixMultiply(&m, &panelRotation_, &panelOffset_);
    D3DXMatrixMultiply(&m, &m, &panelScaling_);
    D3DXMatrixMultiply(&world_, &m, &parent);
}

void CMachineWorkpiece::SetPanel(int panel) {
    world_ = Identity();
    // An unknown panel leaves the rotation and offset of the previous one in place; only world_
    // has been reset.
    if (panel < 0 || panel > 4) return;
    // The stock stands from 0 up to its height, so half the height centres it: 30 high is lowered
    // by 15. Panel 0, tipped about X, is not lowered.
    const float lowered = -info_.height / 2.0f;
    panelOffset_ = Identity();
    if (panel != 0) D3DXMatrixTranslation(&panelOffset_, 0.0f, lowered, 0.0f);
    switch (panel) {
    case 0: D3DXMatrixRotationX(&panelRotation_, -1.5707964f); break;
    case 1: D3DXMatrixRotationY(&panelRotation_, -1.5707964f); break;
    case 2: D3DXMatrixRotationY(&panelRotation_, 1.5707964f); break;
    case 3: panelRotation_ = Identity(); break;
    default: D3DXMatrixRotationY(&panelRotation_, -3.1415927f); break;
    }
}

void CMachineWorkpiece::SetCutter(unsigned char toolType, const void*, double radius, double length,
                                  const D3DXMATRIX* toolMatrix) {
    // Without a matrix the call changes nothing and the previous tool stays; the matrix is not
    // read beyond this test.
    if (!toolMatrix) return;
    toolType_ = toolType;
    cutterLength_ = length;
    // Any type but the ball gets the flat strategy, yet only the types IsFlatTool accepts go on to
    // cut; NotePathPoint and CutAt turn the rest away.
    if (toolType == kBallTool)
        shared_.strategy = std::make_unique<CIntersectionWithBall>();
    else
        shared_.strategy = std::make_unique<CIntersectionWithFlat>();
    cutterRadius_ = radius;
    grownHalfWidth_ = radius + halfWidth_;
    grownHalfLength_ = radius + halfLength_;
    sweepFrom_.reset();
    frameTip_.reset();
    path_.clear();
    runOpen_ = false;
}

CMachineWorkpiece::Tip CMachineWorkpiece::ToStock(double x, double y, double z) const {
    // Without a table frame the stock stands where the placement puts it: identity.
    const D3DXMATRIX table = shared_.worktable ? *shared_.worktable : Identity();
    // Only translations are taken off, so the result holds for a table that is moved but not
    // turned or scaled. With the table at x 100 and the vise at 20, a tool at 125 is at 5 in the
    // stock.
    return Tip{(x - table._41) - (vise_ ? vise_->GetPositionX() : 0.0),
               (y - table._42) - (vise_ ? vise_->GetBaseHeight() : 0.0),
               (z - table._43) - (vise_ ? vise_->GetPositionY() : 0.0)};
}

void CMachineWorkpiece::NotePathPoint(double x, double y, double z) {
    if (!built_ || !(IsFlatTool(toolType_) || toolType_ == kBallTool) || !shared_.strategy) return;
    const Tip p = ToStock(x, y, z);
    if (!(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z))) return;
    if (!sweepFrom_ && path_.empty()) {
        // The path starts where the last frame saw the tool.
        sweepFrom_ = frameTip_.value_or(p);
        // With no earlier frame the point itself is the start, and there is no move to record yet.
        if (!frameTip_) return;
    }
    const Tip prev = path_.empty() ? *sweepFrom_ : path_.back();
    const double dx = p.x - prev.x, dy = p.y - prev.y, dz = p.z - prev.z;
    const double step = std::sqrt(dx * dx + dy * dy + dz * dz);
    // A repeated point adds no move, and a zero step would divide by zero in the direction below.
    if (!(step > 0.0)) return;
    if (runOpen_ && !path_.empty()) {
        // Still on the run's line, and further along it than its end?
        const Tip& d = runDirection_;
        const double wx = p.x - runStart_.x, wy = p.y - runStart_.y, wz = p.z - runStart_.z;
        // t is the progress along the run and (ox, oy, oz) the offset from its line. For a run
        // along x that ends at 2, the point (3, 0.0001, 0) has t = 3 and a squared offset of 1e-8,
        // within 4e-8, so it becomes the new end. A point back at 1 fails t > tEnd and opens a new
        // run, which keeps reversals.
        const double t = wx * d.x + wy * d.y + wz * d.z;
        const double tEnd = (prev.x - runStart_.x) * d.x + (prev.y - runStart_.y) * d.y + (prev.z - runStart_.z) * d.z;
        const double ox = wx - t * d.x, oy = wy - t * d.y, oz = wz - t * d.z;
        if (t > tEnd && ox * ox + oy * oy + oz * oz <= kRunTolerance * kRunTolerance) {
            path_.back() = p;
            return;
        }
    }
    // A full path is cut early and its contact kept for the next CutAt. CutPath leaves sweepFrom_
    // at the last point, so start below equals prev and the step already computed still fits.
    if (path_.size() == kPathCapacity) {
        if (CutPath(nullptr)) pathContact_ = true;
    }
    const Tip start = path_.empty() ? *sweepFrom_ : path_.back();
    path_.push_back(p);
    runStart_ = start;
    runDirection_ = Tip{(p.x - start.x) / step, (p.y - start.y) / step, (p.z - start.z) / step};
    runOpen_ = true;
}

// A null last cuts only the points noted so far. Callers must have checked that a strategy is set.
bool CMachineWorkpiece::CutPath(const Tip* last) {
    if (last) path_.push_back(*last);
    bool changed = false;
    const double height = info_.height;
    const auto above = [height](const Tip& t) {
        return height < t.y || std::fabs(t.y - height) < stock_tolerance::kEqual;
    };
    // With no known start the first move has zero length, which still cuts where the tool stands.
    Tip from = sweepFrom_.value_or(path_.empty() ? Tip{} : path_.front());
    for (const Tip& to : path_) {
        // A move wholly at or above the top reaches nothing; sweeping it
        // would only refine the tiles it passes over.
        if (!(above(from) && above(to))) {
            const CutterSweep sweep{from.x, from.y, from.z, to.x, to.y, to.z, cutterRadius_};
            // The loop does not stop at the first face reached, as one move can cut several.
            for (const auto& face : faces_)
                if (shared_.strategy->CutFace(*face, sweep)) changed = true;
        }
        from = to;
    }
    if (!path_.empty()) sweepFrom_ = path_.back();
    path_.clear();
    runOpen_ = false;
    return changed;
}

// The return value tells height only: 2 for a tip below the top, 0 otherwise or when nothing can
// be cut. Whether the cutter reached the stock goes to contact_ and the chips.
int CMachineWorkpiece::CutAt(double x, double y, double z) {
    const Tip tip = ToStock(x, y, z);
    const double height = info_.height;
    const bool finite = std::isfinite(tip.x) && std::isfinite(tip.y) && std::isfinite(tip.z);
    if (!built_ || !finite) {
        shared_.Chips(0);
        sweepFrom_.reset();
        frameTip_.reset();
        path_.clear();
        runOpen_ = false;
        return 0;
    }
    frameTip_ = tip;
    const bool below = !(height < tip.y || std::fabs(tip.y - height) < stock_tolerance::kEqual);
    if (!(IsFlatTool(toolType_) || toolType_ == kBallTool) || !shared_.strategy) {
        if (below) return 2;
        shared_.Chips(0);
        sweepFrom_.reset();
        return 0;
    }
    // The tool may have dipped into the stock between two frames with its
    // tip above the top at both: a noted path is cut in any case. Without
    // one, a tip out of the stock ends the move.
    if (path_.empty() && !pathContact_) {
        if (!below) {
            shared_.Chips(0);
            // Forgetting the start keeps a later plunge from being swept from the place where the
            // tool left the stock.
            sweepFrom_.reset();
            return 0;
        }
        // The tip rests where it was last cut, so the sweep is skipped. Note the order in
        // lastTip_: y, x, z.
        if (std::fabs(tip.y - lastTip_[0]) < stock_tolerance::kEqual &&
            std::fabs(tip.x - lastTip_[1]) < stock_tolerance::kEqual &&
            std::fabs(tip.z - lastTip_[2]) < stock_tolerance::kEqual) {
            contact_ = false;
            shared_.Chips(0);
            return 2;
        }
    }
    lastTip_[0] = tip.y;
    lastTip_[1] = tip.x;
    lastTip_[2] = tip.z;
    // CutPath stands first so that an early contact in pathContact_ cannot short-circuit the cut.
    contact_ = CutPath(&tip) || pathContact_;
    pathContact_ = false;
    shared_.Chips(contact_ ? 1 : 0);
    return below ? 2 : 0;
}

void CMachineWorkpiece::BuildMachinedHighlight() {
    for (const auto& face : faces_) {
        const auto& shape = *face;
        // typeid compares the exact class, so a face of another derived class, such as CSideFace,
        // is passed over.
        if (typeid(shape) == typeid(CSquare) || typeid(shape) == typeid(CCircularFace)) face->BuildMachinedHighlight();
    }
}

void CMachineWorkpiece::ReleaseMachinedHighlight() {
    for (const auto& face : faces_) face->ReleaseMachinedHighlight();
}
