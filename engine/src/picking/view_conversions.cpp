// Screen points to world points, knob angles and sub-view coordinates.
#include <engine/d3dx_math.h>
#include <engine/picking.h>

#include <cfloat>
#include <cmath>

// Finds where the line from (0, 0, depth) through the cursor's near-plane point meets the plane z
// = 0. This fits a camera on the z axis, as MakeViewMatrix sets up, with depth equal to its z.
D3DXVECTOR3 ScreenToWorld(const POINT& cursor, const D3DVIEWPORT9& viewport, const D3DXMATRIX& projection,
                          const D3DXMATRIX& view, const D3DXMATRIX& world, const float& depth) {
    const D3DXVECTOR3 screen(static_cast<float>(cursor.x), static_cast<float>(cursor.y), 0.0f);
    D3DXVECTOR3 nearPoint, result;
    if (!D3DXVec3Unproject(&nearPoint, &screen, &viewport, &projection, &view, &world)) return result;
    // Three points with z = 0 that are not in one line, enough to define the plane.
    const D3DXVECTOR3 corners[3] = {{1, 1, 0}, {-1, -1, 0}, {-1, 1, 0}};
    D3DXPLANE plane;
    D3DXPlaneFromPoints(&plane, &corners[0], &corners[1], &corners[2]);
    const D3DXVECTOR3 eye(0, 0, depth);
    D3DXPlaneIntersectLine(&result, &plane, &eye, &nearPoint);
    return result;
}

// Looks from (0, 0, z) at the origin. z must not be 0, or eye and target coincide and there is no
// viewing direction.
void MakeViewMatrix(D3DXMATRIX& out, const float& z) {
    const D3DXVECTOR3 eye(0, 0, z), at(0, 0, 0), up(0, 1, 0);
    D3DXMatrixLookAtLH(&out, &eye, &at, &up);
}

// The angle of the cursor about the object's projected centre. Screen y grows downwards, so a
// cursor to the right gives 0 and one straight below gives pi/2.
float GetRadian(D3DXMATRIX object, D3DVIEWPORT9 viewport, POINT cursor, D3DXMATRIX projection, D3DXMATRIX view,
                D3DXMATRIX world) {
    const D3DXVECTOR3 centre(object._41, object._42, object._43);
    D3DXVECTOR3 screen;
    D3DXVec3Project(&screen, &centre, &viewport, &projection, &view, &world);
    return std::atan2(static_cast<float>(cursor.y) - screen.y, static_cast<float>(cursor.x) - screen.x);
}

// Moves the old angle to the boundary when the new one lies across pi or 0, and returns the old
// angle, not the new. From 3.0 to -3.0 it becomes -pi, so a difference taken afterwards is about
// 0.14 instead of -6. From 0.2 to -0.1 it becomes 0.
float CheckRadian(float& angle, float newAngle) {
    constexpr float pi = D3DX_PI;
    constexpr float halfPi = D3DX_PI / 2.0f;
    // This exact value is handed straight back, and angle stays untouched.
    if (newAngle == FLT_EPSILON) return FLT_EPSILON;
    if (angle > halfPi && angle <= pi && newAngle >= -pi && newAngle < 0.0f)
        angle = -pi;
    else if (angle >= -pi && angle < -halfPi && newAngle > 0.0f && newAngle <= pi)
        angle = pi;
    else if ((angle > -halfPi && angle <= 0.0f && newAngle >= 0.0f && newAngle <= pi) ||
             (angle >= 0.0f && angle < halfPi && newAngle >= -pi && newAngle <= 0.0f))
        angle = 0.0f;
    return angle;
}

POINT ScreenToSubView(POINT point, int, int) {
    return point;
}

namespace {

// One axis of SubViewToScreen: signed, so that points left of or above the
// sub-view land left of or above the view.
LONG subViewAxis(LONG value, DWORD origin, DWORD size, int fullSize) {
    // An empty sub-view would divide by zero.
    if (size == 0) return 0;
    const float offset = static_cast<float>(static_cast<long long>(value) - static_cast<long long>(origin));
    return static_cast<LONG>(std::trunc(offset / static_cast<float>(size) * static_cast<float>(fullSize)));
}

}  // namespace

// With a sub-view at X = 100, 200 wide, and a full width of 800, x = 150 gives 50 / 200 * 800 =
// 200, and x = 90 gives -40.
POINT SubViewToScreen(POINT point, D3DVIEWPORT9 subView, int width, int height) {
    return POINT{subViewAxis(point.x, subView.X, subView.Width, width),
                 subViewAxis(point.y, subView.Y, subView.Height, height)};
}
