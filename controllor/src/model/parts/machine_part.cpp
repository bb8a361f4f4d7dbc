/*
 * Moves, scales and hit-tests one machine part through a pointer to its frame matrix, so changes
 * show up wherever that matrix is used. The corner points give the part's size and half extents
 * once, at construction, and scaling the frame does not alter them. Without a frame, moves do
 * nothing and hit tests fail.
 */
#include <controllor/machine_part.h>
#include <engine/d3dx_math.h>

#include <cfloat>
#include <cmath>

namespace {

D3DXMATRIX Translation(float x, float y, float z) {
    D3DXMATRIX m;
    D3DXMatrixTranslation(&m, x, y, z);
    return m;
}

}  // namespace

CMachinePart::CMachinePart(D3DXMATRIX* frame, unsigned char kind, const D3DXVECTOR3& cornerA,
                           const D3DXVECTOR3& cornerB, bool noLift)
    : cornerA_(cornerA),
      cornerB_(cornerB),
      halfX_(std::fabs(static_cast<double>(cornerA.x) - cornerB.x) / 2.0),
      halfZ_(std::fabs(static_cast<double>(cornerA.z) - cornerB.z) / 2.0),
      halfY_(std::fabs(static_cast<double>(cornerA.y) - cornerB.y) / 2.0),
      frame_(frame),
      noLift_(noLift),
      kind_(kind) {
    const float x = frame ? frame->_41 : 0.0f;
    const float y = frame ? frame->_42 : 0.0f;
    const float z = frame ? frame->_43 : 0.0f;
    // Records the frame's position at construction as a pair of opposite shifts; later moves of
    // the frame do not update them.
    toOrigin_ = Translation(-x, -y, -z);
    relative_ = Translation(x, y, z);
}

double CMachinePart::GetSizeX() const { return std::fabs(static_cast<double>(cornerA_.x) - cornerB_.x); }
double CMachinePart::GetSizeY() const { return std::fabs(static_cast<double>(cornerA_.y) - cornerB_.y); }
double CMachinePart::GetSizeZ() const { return std::fabs(static_cast<double>(cornerA_.z) - cornerB_.z); }

VECTOR3D CMachinePart::GetPosition() const {
    if (!frame_) return {};
    return {frame_->_41, frame_->_42, frame_->_43};
}

void CMachinePart::MoveX(double d) {
    if (frame_) frame_->_41 += static_cast<float>(d);
}

void CMachinePart::MoveY(double d) {
    if (frame_) frame_->_43 += static_cast<float>(d);
}

void CMachinePart::MoveSlope(double dy, double dz) {
    // Sub-parts follow with 0.6 of the step: 10 for this part is 6 for them and 3.6 for their own
    // sub-parts. They move even if this part has no frame.
    for (CMachinePart& sub : subParts_) sub.MoveSlope(0.6 * dy, 0.6 * dz);
    if (!frame_) return;
    frame_->_42 += static_cast<float>(dy);
    frame_->_43 += static_cast<float>(dz);
}

void CMachinePart::Translate(const D3DXVECTOR3& v) {
    if (!frame_) return;
    const D3DXMATRIX t = Translation(v.x, v.y, v.z);
    const D3DXMATRIX current = *frame_;
    // Multiplied on the right, the shift applies after the frame and so runs along the outer axes,
    // whatever the part's scale or rotation.
    D3DXMatrixMultiply(frame_, &current, &t);
}

void CMachinePart::Scale(const D3DXVECTOR3& s) {
    if (!frame_) return;
    D3DXMATRIX scaling;
    D3DXMatrixScaling(&scaling, s.x, s.y, s.z);
    const D3DXMATRIX current = *frame_;
    // Multiplied on the left, the scaling works in the part's own axes and leaves its position
    // unchanged.
    D3DXMatrixMultiply(frame_, &scaling, &current);
}

void CMachinePart::Lift(double h) {
    if (!noLift_) Translate({0.0f, static_cast<float>(h), 0.0f});
}

bool CMachinePart::HitTest(double x, double z, double bottom, double radius) const {
    if (!frame_) return false;
    // The frame's height is taken as the part's middle, so half the height leads to the top.
    const double top = frame_->_42 + halfY_;
    // The tool is above the part, unless it stands on its top within float precision.
    if (top < bottom && std::fabs(top - bottom) >= FLT_EPSILON) return false;
    const double cx = frame_->_41;
    const double cz = frame_->_43;
    // The tool is treated as a square of half side radius. In x, a tool at 10 with radius 5 and a
    // part at 18 with half width 4 share 14 to 15, an overlap; mere touching counts too.
    const double xFrom = std::fmax(x - radius, cx - halfX_);
    const double xTo = std::fmin(x + radius, cx + halfX_);
    const double zFrom = std::fmax(z - radius, cz - halfZ_);
    const double zTo = std::fmin(z + radius, cz + halfZ_);
    return xFrom <= xTo && zFrom <= zTo;
}

void CMachinePart::Reset() {
    // The matrix is let go, not freed.
    frame_ = nullptr;
    kind_ = 0;
    noLift_ = true;
    yScale_ = 1.0;
    cornerA_ = {};
    cornerB_ = {};
    halfX_ = halfY_ = halfZ_ = 0.0;
    relativeY_ = relativeZ_ = 0.0f;
}

void CMachinePart::SetPartRelative(const D3DXVECTOR3& v) {
    const float y = frame_ ? frame_->_42 : 0.0f;
    const float z = frame_ ? frame_->_43 : 0.0f;
    // Stores how far the frame lies from the given point, 30 for a frame at height 50 and a point
    // at 20; the frame itself does not move.
    relativeY_ = y - v.y;
    relativeZ_ = z - v.z;
    relative_ = Translation(v.x, v.y, v.z);
}
