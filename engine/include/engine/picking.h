#pragma once
// Cursor positions turned into rays, picks, world points, angles and arcball
// vectors. Pure functions of their arguments, callable from any thread; a
// mesh passed to Pick must not change during the call (callers hold the
// engine mutex). Cursor and view sizes are in pixels, y growing downwards.
#include <engine/d3dx_types.h>
#include <engine/engine_api.h>

class Mesh;

// The pick ray of a perspective view, in the object space of world.
ENGINE_API void GetRay(const D3DXMATRIX& world, const D3DXMATRIX& view, const D3DXMATRIX& projection,
                       const POINT& cursor, const int& width, const int& height, D3DXVECTOR3& direction,
                       D3DXVECTOR3& origin);
// The pick ray of an orthographic view along one of the axes; outputs left
// unchanged for any other view.
ENGINE_API void GetRay2D(const D3DXMATRIX& world, const D3DXMATRIX& view, const D3DXMATRIX& projection,
                         const POINT& cursor, const int& width, const int& height, D3DXVECTOR3& direction,
                         D3DXVECTOR3& origin);
// Nonzero when the cursor's ray hits the mesh; distance = that of the nearest
// hit along the ray, 0 without a hit or when the mesh cannot be cast against.
ENGINE_API int Pick(Mesh* mesh, const D3DXMATRIX& world, const D3DXMATRIX& view, const D3DXMATRIX& projection,
                    const POINT& cursor, const int& width, const int& height, float& distance);
// The point of the z = 0 plane under the cursor, on the line from (0, 0, depth)
// through the cursor's point on the near plane.
ENGINE_API D3DXVECTOR3 ScreenToWorld(const POINT& cursor, const D3DVIEWPORT9& viewport,
                                     const D3DXMATRIX& projection, const D3DXMATRIX& view, const D3DXMATRIX& world,
                                     const float& depth);
// out = a view from (0, 0, z) towards the origin, y up.
ENGINE_API void MakeViewMatrix(D3DXMATRIX& out, const float& z);
// The arcball vector of a screen point: on the unit sphere inside 90 % of the
// view, on its rim outside; x mirrored, y downward.
ENGINE_API D3DXVECTOR3 ScreenToVector(float x, float y, int width, int height);
// out = (from x to, from . to); from and to must be unit vectors.
ENGINE_API D3DXQUATERNION* D3DXQuaternionUnitAxisToUnitAxis2(D3DXQUATERNION* out, const D3DXVECTOR3* from,
                                                             const D3DXVECTOR3* to);
// The rotation turning the direction of from onto the direction of to;
// opposite directions give a half turn about an axis perpendicular to them.
ENGINE_API D3DXQUATERNION* D3DXQuaternionAxisToAxis(D3DXQUATERNION* out, const D3DXVECTOR3* from,
                                                    const D3DXVECTOR3* to);
// Angle in radians, -pi to pi, of the cursor around the projected centre of
// object (its translation).
ENGINE_API float GetRadian(D3DXMATRIX object, D3DVIEWPORT9 viewport, POINT cursor, D3DXMATRIX projection,
                           D3DXMATRIX view, D3DXMATRIX world);
// Keeps a stored knob angle on the right side of the +-pi seam and of 0 as a
// new reading arrives; returns the stored angle (FLT_EPSILON for a reading of
// exactly FLT_EPSILON).
ENGINE_API float CheckRadian(float& angle, float newAngle);
// The point unchanged.
ENGINE_API POINT ScreenToSubView(POINT point, int width, int height);
// A point of a sub-viewport mapped onto a full view of width x height; points
// outside the sub-viewport map outside the view, a sub-viewport without width
// or height gives 0 on that axis.
ENGINE_API POINT SubViewToScreen(POINT point, D3DVIEWPORT9 subView, int width, int height);
