#pragma once
// The path points of one element. A profile owns the element it describes
// and collects its points, in machine order, in an element of its own before
// handing them to the caller.
#include "geometry/graphic_circle.h"
#include "lomdrak/path_types.h"

#include <memory>
#include <vector>

// A colour from a vector: red x, green y, blue z, alpha 0.
D3DCOLORVALUEEX ColourFromVector(const VECTOR3D& colour);

class CProfile {
public:
    explicit CProfile(std::unique_ptr<CGraphic> graphic);
    CProfile(int kind, float width, const VECTOR3D& colour, std::unique_ptr<CGraphic> graphic);
    CProfile(const CProfile&) = delete;
    CProfile& operator=(const CProfile&) = delete;
    virtual ~CProfile() = default;

    const CGraphic* GetGraphic() const { return graphic_.get(); }
    const ToolPathElement& Element() const { return element_; }

    // Converts the plane point to machine order and collects it.
    virtual void AddPoint(VECTOR3D point);
    // Appends the element's points to target; a plain profile has none and
    // answers false.
    virtual bool Generate(PathPoints& target);

protected:
    ToolPathElement element_;
    std::unique_ptr<CGraphic> graphic_;
};

// An arc turned into points at 5-degree steps, with the perpendicular axis
// spread evenly over the steps (helical arcs).
class CProfileCircle : public CProfile {
public:
    explicit CProfileCircle(std::unique_ptr<CGraphicCircle> arc);
    CProfileCircle(int kind, float width, const VECTOR3D& colour, std::unique_ptr<CGraphicCircle> arc);

    // Appends the points at 0, 5, 10 ... degrees, the point at the exact
    // sweep and the end point. False, with nothing appended, when the sweep
    // is not finite or exceeds a full turn.
    bool Generate(PathPoints& target) override;

private:
    const CGraphicCircle* arc_;
};
