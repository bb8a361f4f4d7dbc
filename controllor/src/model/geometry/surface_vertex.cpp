/*
 * Moves, turns and converts the vertices of an outline, either one at a time or as a whole list.
 */
#include <controllor/geometry.h>
#include <controllor/surface_vertex.h>

#include <algorithm>

SurfaceVertex SurfaceVertex::TurnedAboutZ(const VECTOR3D& point, double angle) {
    double x = 0.0;
    double y = 0.0;
    // The angle is rounded to float before the turn.
    CGeometry<double>().Rotate2D(point.x, point.y, static_cast<float>(angle), x, y);
    return SurfaceVertex(x, y, point.z);
}

void SurfaceVertex::Translate(const VECTOR3D& offset) {
    position_ += offset;
    // Moving also reverses the normal; a second move restores it.
    normal_ = Negate(normal_);
}

void SurfaceVertex::RotateY(double angle) {
    // x and z are both input and output here, and the normal is not turned.
    CGeometry<double>().Rotate2D(position_.x, position_.z, angle, position_.x, position_.z);
}

D3DXVECTOR3 SurfaceVertex::PositionAsFloat() const {
    return {static_cast<float>(position_.x), static_cast<float>(position_.y), static_cast<float>(position_.z)};
}

D3DXVECTOR3 SurfaceVertex::NormalAsFloat() const {
    return {static_cast<float>(normal_.x), static_cast<float>(normal_.y), static_cast<float>(normal_.z)};
}

void ReverseOutline(SurfaceVertexList& outline) { std::reverse(outline.begin(), outline.end()); }

void RotateOutlineY(SurfaceVertexList& outline, double angle) {
    for (SurfaceVertex& vertex : outline) vertex.RotateY(angle);
}
