/*
 * Base operations are inert defaults, while the derived class does its trigonometry on x and y
 * whatever plane code is stored. BuildProfile starts from the owned graphic: GetArc narrows it to
 * a circle, a copy goes into a new profile, and that profile writes its points into the path
 * element. SetGraphic therefore has to come first, and it leaves an earlier profile in place until
 * the next successful GetArc in BuildProfile or a release.
 */
#include "dimension/panel.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

// The scratch style of an arc profile; its own element is never drawn.
constexpr int kProfileKind = -1;
constexpr float kProfileWidth = 1.0f;
constexpr VECTOR3D kProfileColour(1.0, 0.0, 0.0);

}  // namespace

CGCPanel::CGCPanel(const CGCPanel& other)
    : graphic_(other.graphic_ ? other.graphic_->Clone() : nullptr), plane_(other.plane_)
{
}

// Without the self-check, assigning a panel to itself would drop its profile. The clone is made
// before anything is changed, so an exception from it leaves this panel as it was.
CGCPanel& CGCPanel::operator=(const CGCPanel& other)
{
    if (this == &other) return *this;
    graphic_ = other.graphic_ ? other.graphic_->Clone() : nullptr;
    profile_.reset();
    plane_ = other.plane_;
    return *this;
}

std::unique_ptr<CGCPanel> CGCPanel::Clone() const { return std::make_unique<CGCPanel>(*this); }

void CGCPanel::Rotate(VECTOR3D& /*point*/, double /*degrees*/) const {}

void CGCPanel::PolarPoint(VECTOR3D& out, const VECTOR3D& /*polar*/, const VECTOR3D& /*origin*/,
                          double /*angleOffset*/) const
{
    out = VECTOR3D();
}

double CGCPanel::Angle(const VECTOR3D& /*v*/) const { return 0.0; }

bool CGCPanel::ArcFromRadius(CGraphicCircle& /*arc*/) const { return false; }

bool CGCPanel::ArcFromCentreOffset(CGraphicCircle& /*arc*/) const { return false; }

bool CGCPanel::BuildProfile(ToolPathElement& /*element*/) { return false; }

CGraphicCircle* CGCPanel::GetArc() const { return dynamic_cast<CGraphicCircle*>(graphic_.get()); }

std::unique_ptr<CGCPanel> CGCPanelG17::Clone() const { return std::make_unique<CGCPanelG17>(*this); }

void CGCPanelG17::Rotate(VECTOR3D& point, double degrees) const
{
    const double theta = degrees * kRadiansPerDegree;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    // Both results are computed from the old x and y before either is stored. Turning (1, 0) by 90
    // degrees gives (0, 1).
    const double x = point.x * c - point.y * s;
    const double y = point.x * s + point.y * c;
    point.x = x;
    point.y = y;
}

void CGCPanelG17::PolarPoint(VECTOR3D& out, const VECTOR3D& polar, const VECTOR3D& origin, double angleOffset) const
{
    // Only the polar angle is converted, since the offset is already in radians. Polar (10, 90, 5)
    // about origin (1, 2) with offset 0 gives (1, 12, 5).
    const double theta = polar.y * kRadiansPerDegree + angleOffset;
    out = VECTOR3D(origin.x + polar.x * std::cos(theta), origin.y + polar.x * std::sin(theta), polar.z);
}

double CGCPanelG17::Angle(const VECTOR3D& v) const { return std::atan2(v.y, v.x); }

bool CGCPanelG17::ArcFromRadius(CGraphicCircle& arc) const { return arc.FromRadius(); }

bool CGCPanelG17::ArcFromCentreOffset(CGraphicCircle& arc) const { return arc.FromCentreOffset(); }

bool CGCPanelG17::BuildProfile(ToolPathElement& element)
{
    const CGraphicCircle* arc = GetArc();
    if (arc == nullptr) return false;
    // The profile owns its own copy of the arc, so replacing the graphic later cannot leave it
    // dangling.
    profile_ = std::make_unique<CProfileCircle>(kProfileKind, kProfileWidth, kProfileColour,
                                                std::make_unique<CGraphicCircle>(*arc));
    return profile_->Generate(element.points);
}
