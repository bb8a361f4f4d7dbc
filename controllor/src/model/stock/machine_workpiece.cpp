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

}  // namespace

CMachineWorkpiece::CMachineWorkpiece(StockSharedState& shared)
    : shared_(shared), world_(Identity()), parent_(Identity()), panelRotation_(Identity()),
      panelOffset_(Identity()) {
    D3DXMatrixScaling(&panelScaling_, 2.0f, 2.0f, 2.0f);
}

CMachineWorkpiece::~CMachineWorkpiece() { shared_.strategy.reset(); }

bool CMachineWorkpiece::Build(const WORKPIECE_INFO&, bool) { return false; }

int CMachineWorkpiece::ContactTest(unsigned char, unsigned char, double, double, double, double, double, double,
                                   double, double&) const {
    return 0;
}

bool CMachineWorkpiece::Buildable(const WORKPIECE_INFO& info, double vertices) {
    const auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
    return info.splitCount >= 1 && positive(info.height) && positive(info.quality) && vertices <= stock_tolerance::kMaxVertices;
}

void CMachineWorkpiece::SetSizes(const WORKPIECE_INFO& info, double halfWidth, double halfLength) {
    info_ = info;
    halfWidth_ = halfWidth;
    halfLength_ = halfLength;
    const double r = static_cast<float>(cutterRadius_);
    grownHalfWidth_ = r + halfWidth_;
    grownHalfLength_ = r + halfLength_;
}

void CMachineWorkpiece::Replace(std::vector<std::unique_ptr<CSquare>> faces) {
    faces_ = std::move(faces);
    built_ = true;
    sweepFrom_.reset();
}

void CMachineWorkpiece::ReplaceFaces(std::vector<std::unique_ptr<CSquare>> faces) { Replace(std::move(faces)); }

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
    D3DXMatrixTranslation(&onVise, viseX, viseBase, viseY);
    const D3DXMATRIX table = shared_.worktable ? *shared_.worktable : Identity();
    D3DXMATRIX onTable;
    D3DXMatrixMultiply(&onTable, &onVise, &table);
    D3DXMatrixMultiply(&world_, &onTable, &parent);
}

void CMachineWorkpiece::UpdatePanelMatrix(const D3DXMATRIX& parent) {
    if (!built_) return;
    D3DXMATRIX m;
    D3DXMatrixMultiply(&m, &panelRotation_, &panelOffset_);
    D3DXMatrixMultiply(&m, &m, &panelScaling_);
    D3DXMatrixMultiply(&world_, &m, &parent);
}

void CMachineWorkpiece::SetPanel(int panel) {
    world_ = Identity();
    if (panel < 0 || panel > 4) return;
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
    if (!toolMatrix) return;
    toolType_ = toolType;
    cutterLength_ = length;
    if (toolType == kBallTool)
        shared_.strategy = std::make_unique<CIntersectionWithBall>();
    else
        shared_.strategy = std::make_unique<CIntersectionWithFlat>();
    cutterRadius_ = radius;
    grownHalfWidth_ = radius + halfWidth_;
    grownHalfLength_ = radius + halfLength_;
    sweepFrom_.reset();
}

int CMachineWorkpiece::CutAt(double x, double y, double z) {
    // Without a table frame the stock stands where the placement puts it: identity.
    const D3DXMATRIX table = shared_.worktable ? *shared_.worktable : Identity();
    const double xs = (x - table._41) - (vise_ ? vise_->GetPositionX() : 0.0);
    const double ys = (y - table._42) - (vise_ ? vise_->GetBaseHeight() : 0.0);
    const double zs = (z - table._43) - (vise_ ? vise_->GetPositionY() : 0.0);
    const double height = info_.height;
    const bool finite = std::isfinite(xs) && std::isfinite(ys) && std::isfinite(zs);
    if (!built_ || !finite || height < ys || std::fabs(ys - height) < stock_tolerance::kEqual) {
        shared_.Chips(0);
        sweepFrom_.reset();
        return 0;
    }
    if (!(IsFlatTool(toolType_) || toolType_ == kBallTool) || !shared_.strategy) return 2;

    contact_ = false;
    if (std::fabs(ys - lastTip_[0]) < stock_tolerance::kEqual && std::fabs(xs - lastTip_[1]) < stock_tolerance::kEqual &&
        std::fabs(zs - lastTip_[2]) < stock_tolerance::kEqual) {
        shared_.Chips(0);
        return 2;
    }
    lastTip_[0] = ys;
    lastTip_[1] = xs;
    lastTip_[2] = zs;
    const Tip from = sweepFrom_.value_or(Tip{xs, ys, zs});
    const CutterSweep sweep{from.x, from.y, from.z, xs, ys, zs, cutterRadius_};
    for (const auto& face : faces_)
        if (shared_.strategy->CutFace(*face, sweep)) contact_ = true;
    shared_.Chips(contact_ ? 1 : 0);
    sweepFrom_ = Tip{xs, ys, zs};
    return 2;
}

void CMachineWorkpiece::BuildMachinedHighlight() {
    for (const auto& face : faces_)
        if (typeid(*face) == typeid(CSquare) || typeid(*face) == typeid(CCircularFace)) face->BuildMachinedHighlight();
}

void CMachineWorkpiece::ReleaseMachinedHighlight() {
    for (const auto& face : faces_) face->ReleaseMachinedHighlight();
}
