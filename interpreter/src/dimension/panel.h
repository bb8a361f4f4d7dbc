#pragma once
// The plane object of an instruction: it holds the instruction's current
// geometric element and the last arc profile built from it, and computes
// rotations, polar points and arcs in the selected plane. CGCPanel does
// nothing by itself; CGCPanelG17 serves all three planes through its code.
#include "geometry/graphic_circle.h"
#include "geometry/profile.h"
#include "lomdrak/path_types.h"

#include <memory>

class CGCPanel {
public:
    CGCPanel() = default;
    // Copies the plane code and the element; the profile is not copied (it is
    // made again by the next BuildProfile).
    CGCPanel(const CGCPanel& other);
    CGCPanel& operator=(const CGCPanel& other);
    virtual ~CGCPanel() = default;

    virtual std::unique_ptr<CGCPanel> Clone() const;

    // Turns x and y of the point by an angle in degrees, counter-clockwise
    // for a positive angle; z is unchanged.
    virtual void Rotate(VECTOR3D& point, double degrees) const;
    // out = origin + the polar point's radius (x) at its angle (y, degrees)
    // plus angleOffset (radians); out takes the polar point's z.
    virtual void PolarPoint(VECTOR3D& out, const VECTOR3D& polar, const VECTOR3D& origin,
                            double angleOffset) const;
    // Direction of v in the plane, radians in (-pi, pi]; 0 for a zero vector.
    virtual double Angle(const VECTOR3D& v) const;
    virtual bool ArcFromRadius(CGraphicCircle& arc) const;
    virtual bool ArcFromCentreOffset(CGraphicCircle& arc) const;
    // Makes the arc profile of the current element and appends its points,
    // in machine order, to the element's points. False, with nothing
    // appended, when the current element is not an arc or cannot be drawn.
    virtual bool BuildProfile(ToolPathElement& element);

    CGraphic* GetGraphic() const { return graphic_.get(); }
    // The current element when it is an arc, else null.
    CGraphicCircle* GetArc() const;
    // Takes the element, releasing the one it replaces.
    void SetGraphic(std::unique_ptr<CGraphic> graphic) { graphic_ = std::move(graphic); }
    const CProfile* GetProfile() const { return profile_.get(); }
    // Drops the last profile: once its points are in a path element, a long
    // program's arcs need not hold them twice.
    void ReleaseProfile() { profile_.reset(); }
    short Plane() const { return plane_; }

protected:
    std::unique_ptr<CProfile> profile_;
    std::unique_ptr<CGraphic> graphic_;
    short plane_ = 0;
};

class CGCPanelG17 : public CGCPanel {
public:
    CGCPanelG17() = default;

    std::unique_ptr<CGCPanel> Clone() const override;
    void SetPlane(short code) { plane_ = code; }

    void Rotate(VECTOR3D& point, double degrees) const override;
    void PolarPoint(VECTOR3D& out, const VECTOR3D& polar, const VECTOR3D& origin,
                    double angleOffset) const override;
    double Angle(const VECTOR3D& v) const override;
    bool ArcFromRadius(CGraphicCircle& arc) const override;
    bool ArcFromCentreOffset(CGraphicCircle& arc) const override;
    bool BuildProfile(ToolPathElement& element) override;
};
