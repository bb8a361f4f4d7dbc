#pragma once
// The engine's maths functions, with the names and meaning of the D3DX maths
// library that the scene, the controller and the host were written against:
// row vectors, left-handed, depth 0..1. Each writes its result into out and
// returns out; out may be the same record as an input. A null matrix pointer
// where a transform is optional counts as the identity.
#include <engine/d3dx_types.h>
#include <engine/engine_api.h>

// --- vectors ---------------------------------------------------------------
ENGINE_API float D3DXVec3Dot(const D3DXVECTOR3* a, const D3DXVECTOR3* b);
ENGINE_API float D3DXVec3Length(const D3DXVECTOR3* v);
ENGINE_API D3DXVECTOR3* D3DXVec3Cross(D3DXVECTOR3* out, const D3DXVECTOR3* a, const D3DXVECTOR3* b);
// A zero vector stays zero.
ENGINE_API D3DXVECTOR3* D3DXVec3Normalize(D3DXVECTOR3* out, const D3DXVECTOR3* v);
// (v, 1) x m, without dividing by w.
ENGINE_API D3DXVECTOR4* D3DXVec3Transform(D3DXVECTOR4* out, const D3DXVECTOR3* v, const D3DXMATRIX* m);
// (v, 1) x m, divided by the resulting w.
ENGINE_API D3DXVECTOR3* D3DXVec3TransformCoord(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m);
// (v, 0) x m: a direction, unaffected by translation.
ENGINE_API D3DXVECTOR3* D3DXVec3TransformNormal(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m);
ENGINE_API D3DXVECTOR4* D3DXVec4Transform(D3DXVECTOR4* out, const D3DXVECTOR4* v, const D3DXMATRIX* m);
// Object space to screen: x and y in viewport pixels (y downward), z in the
// viewport's depth range.
ENGINE_API D3DXVECTOR3* D3DXVec3Project(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DVIEWPORT9* viewport,
                                        const D3DXMATRIX* projection, const D3DXMATRIX* view,
                                        const D3DXMATRIX* world);
// The inverse of D3DXVec3Project. A transform that cannot be inverted leaves
// out unchanged and returns null.
ENGINE_API D3DXVECTOR3* D3DXVec3Unproject(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DVIEWPORT9* viewport,
                                          const D3DXMATRIX* projection, const D3DXMATRIX* view,
                                          const D3DXMATRIX* world);

// --- matrices --------------------------------------------------------------
ENGINE_API D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out);
ENGINE_API bool D3DXMatrixIsIdentity(const D3DXMATRIX* m);
// a x b: the transform of a followed by that of b.
ENGINE_API D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b);
ENGINE_API D3DXMATRIX* D3DXMatrixTranspose(D3DXMATRIX* out, const D3DXMATRIX* m);
ENGINE_API float D3DXMatrixDeterminant(const D3DXMATRIX* m);
// Null (out unchanged) when m cannot be inverted; determinant, when given,
// receives m's determinant.
ENGINE_API D3DXMATRIX* D3DXMatrixInverse(D3DXMATRIX* out, float* determinant, const D3DXMATRIX* m);
ENGINE_API D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z);
ENGINE_API D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float x, float y, float z);
// Rotations by angle radians, clockwise when looking along the axis towards
// the origin in this left-handed space.
ENGINE_API D3DXMATRIX* D3DXMatrixRotationX(D3DXMATRIX* out, float angle);
ENGINE_API D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* out, float angle);
ENGINE_API D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float angle);
ENGINE_API D3DXMATRIX* D3DXMatrixRotationAxis(D3DXMATRIX* out, const D3DXVECTOR3* axis, float angle);
ENGINE_API D3DXMATRIX* D3DXMatrixRotationQuaternion(D3DXMATRIX* out, const D3DXQUATERNION* q);
ENGINE_API D3DXMATRIX* D3DXMatrixLookAtLH(D3DXMATRIX* out, const D3DXVECTOR3* eye, const D3DXVECTOR3* at,
                                          const D3DXVECTOR3* up);
ENGINE_API D3DXMATRIX* D3DXMatrixPerspectiveFovLH(D3DXMATRIX* out, float fovY, float aspect, float nearZ,
                                                  float farZ);
ENGINE_API D3DXMATRIX* D3DXMatrixOrthoLH(D3DXMATRIX* out, float width, float height, float nearZ, float farZ);

// --- quaternions -----------------------------------------------------------
ENGINE_API D3DXQUATERNION* D3DXQuaternionIdentity(D3DXQUATERNION* out);
ENGINE_API float D3DXQuaternionLength(const D3DXQUATERNION* q);
ENGINE_API float D3DXQuaternionDot(const D3DXQUATERNION* a, const D3DXQUATERNION* b);
ENGINE_API D3DXQUATERNION* D3DXQuaternionConjugate(D3DXQUATERNION* out, const D3DXQUATERNION* q);
// A zero quaternion stays zero.
ENGINE_API D3DXQUATERNION* D3DXQuaternionNormalize(D3DXQUATERNION* out, const D3DXQUATERNION* q);
// a x b: the rotation a followed by the rotation b.
ENGINE_API D3DXQUATERNION* D3DXQuaternionMultiply(D3DXQUATERNION* out, const D3DXQUATERNION* a,
                                                  const D3DXQUATERNION* b);
ENGINE_API D3DXQUATERNION* D3DXQuaternionRotationAxis(D3DXQUATERNION* out, const D3DXVECTOR3* axis, float angle);
// Spherical interpolation from a (t = 0) to b (t = 1) the short way round.
ENGINE_API D3DXQUATERNION* D3DXQuaternionSlerp(D3DXQUATERNION* out, const D3DXQUATERNION* a,
                                               const D3DXQUATERNION* b, float t);

// --- planes ----------------------------------------------------------------
// The plane through three points, its normal (p2 - p1) x (p3 - p1) made unit.
ENGINE_API D3DXPLANE* D3DXPlaneFromPoints(D3DXPLANE* out, const D3DXVECTOR3* p1, const D3DXVECTOR3* p2,
                                          const D3DXVECTOR3* p3);
// a x + b y + c z + d.
ENGINE_API float D3DXPlaneDotCoord(const D3DXPLANE* plane, const D3DXVECTOR3* point);
// Where the line through p1 and p2 meets the plane; null (out unchanged) when
// the line is parallel to it.
ENGINE_API D3DXVECTOR3* D3DXPlaneIntersectLine(D3DXVECTOR3* out, const D3DXPLANE* plane, const D3DXVECTOR3* p1,
                                               const D3DXVECTOR3* p2);

// --- bounds and rays -------------------------------------------------------
// Smallest axis-aligned box around count positions, the first at firstPosition
// and each next one stride bytes further. D3DERR_INVALIDCALL for null
// pointers, no positions or a stride shorter than a position.
ENGINE_API HRESULT D3DXComputeBoundingBox(const D3DXVECTOR3* firstPosition, DWORD count, DWORD stride,
                                          D3DXVECTOR3* minimum, D3DXVECTOR3* maximum);
// Whether the ray origin + t direction (t >= 0) meets the triangle p0 p1 p2,
// from either side. On a hit u and v are the barycentric weights of p1 and p2
// (the hit point is p0 + u (p1 - p0) + v (p2 - p0)) and distance is t.
ENGINE_API bool D3DXIntersectTri(const D3DXVECTOR3* p0, const D3DXVECTOR3* p1, const D3DXVECTOR3* p2,
                                 const D3DXVECTOR3* origin, const D3DXVECTOR3* direction, float* u, float* v,
                                 float* distance);
