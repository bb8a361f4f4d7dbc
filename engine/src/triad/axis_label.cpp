#include "triad/axis_label.h"

#include <engine/d3dx_math.h>

#include <algorithm>
#include <cmath>

namespace engine::triad {
namespace {

constexpr float kAnchorDistance = 5.5f;
constexpr LONG kLabelWidth = 100;
constexpr LONG kLabelHeight = 50;

// Towards zero; a point projected from behind the eye can land anywhere, even
// at infinity, and must still give a rectangle whose corners fit a LONG.
LONG Truncate(float v) {
    constexpr float kLimit = 1.0e8f;
    if (std::isnan(v)) return 0;
    return static_cast<LONG>(std::clamp(v, -kLimit, kLimit));
}

}  // namespace

D3DXVECTOR3 LabelAnchor(int axis) {
    D3DXVECTOR3 anchor;
    (axis == 0 ? anchor.x : axis == 1 ? anchor.y : anchor.z) = kAnchorDistance;
    return anchor;
}

RECT AxisLabelRect(const D3DXVECTOR3& anchor, const D3DVIEWPORT9& viewport, const D3DXMATRIX& projection,
                   const D3DXMATRIX& view, const D3DXMATRIX& world) {
    D3DXVECTOR3 screen;
    D3DXVec3Project(&screen, &anchor, &viewport, &projection, &view, &world);
    const LONG x = Truncate(screen.x);
    const LONG y = Truncate(screen.y);
    return {x, y, x + kLabelWidth, y + kLabelHeight};
}

}  // namespace engine::triad
