#pragma once
// Where the axis triad writes its labels: the screen rectangle whose top-left
// corner is the projection of a point beyond the axis tip.
#include <engine/d3dx_types.h>
#include <platform/wintypes.h>

namespace engine::triad {

// The label anchors of the x, y and z axes (index 0, 1, 2), in triad units.
D3DXVECTOR3 LabelAnchor(int axis);

// A 100 x 50 rectangle from the anchor's projection, truncated towards zero.
RECT AxisLabelRect(const D3DXVECTOR3& anchor, const D3DVIEWPORT9& viewport, const D3DXMATRIX& projection,
                   const D3DXMATRIX& view, const D3DXMATRIX& world);

}  // namespace engine::triad
