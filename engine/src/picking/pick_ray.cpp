// Pick rays from cursor positions, and picking meshes with them.
#include <engine/d3dx_math.h>
#include <engine/mesh.h>
#include <engine/picking.h>

#include <cfloat>
#include <cmath>

namespace {

// (world x view)^-1; the identity when it cannot be inverted.
D3DXMATRIX inverseWorldView(const D3DXMATRIX& world, const D3DXMATRIX& view) {
    D3DXMATRIX worldView, inverse;
    D3DXMatrixMultiply(&worldView, &world, &view);
    if (!D3DXMatrixInverse(&inverse, nullptr, &worldView)) D3DXMatrixIdentity(&inverse);
    return inverse;
}

// The cursor in view space at distance 1 (x and y), before the projection's
// scale.
D3DXVECTOR2 cursorInView(const D3DXMATRIX& projection, const POINT& cursor, int width, int height) {
    // With a width of 800, x = 400 gives 0 and x = 800 gives 1 / _11. The sign of y is turned
    // because screen rows count downwards.
    return {(2.0f * static_cast<float>(cursor.x) / static_cast<float>(width) - 1.0f) / projection._11,
            -(2.0f * static_cast<float>(cursor.y) / static_cast<float>(height) - 1.0f) / projection._22};
}

// The tolerance is about 1.2e-7, so only values within rounding of 1 pass.
bool nearlyOne(float value) {
    return std::fabs(value - 1.0f) <= FLT_EPSILON;
}

}  // namespace

// Gives the ray in the object's own space, so that meshes can be tested without transforming their
// vertices. The direction is not normalised.
void GetRay(const D3DXMATRIX& world, const D3DXMATRIX& view, const D3DXMATRIX& projection, const POINT& cursor,
            const int& width, const int& height, D3DXVECTOR3& direction, D3DXVECTOR3& origin) {
    const D3DXVECTOR2 c = cursorInView(projection, cursor, width, height);
    const D3DXVECTOR3 v(c.x, c.y, 1.0f);
    const D3DXMATRIX m = inverseWorldView(world, view);
    D3DXVec3TransformNormal(&direction, &v, &m);
    // The translation row of the inverse is where the view space origin, the eye, lands.
    origin = D3DXVECTOR3(m._41, m._42, m._43);
}

// Builds a ray along one axis for views that look straight along it. If none of the three tests
// holds, direction and origin keep the values the caller passed in.
void GetRay2D(const D3DXMATRIX& world, const D3DXMATRIX& view, const D3DXMATRIX& projection, const POINT& cursor,
              const int& width, const int& height, D3DXVECTOR3& direction, D3DXVECTOR3& origin) {
    const D3DXMATRIX m = inverseWorldView(world, view);
    const D3DXVECTOR2 c = cursorInView(projection, cursor, width, height);
    const D3DXVECTOR3 r(c.x, c.y, m._43);
    D3DXVECTOR4 point;
    D3DXVec3Transform(&point, &r, &m);
    // The inverse undoes the world's scale: with a scale of 2 and an unturned view, _11 is 0.5 and
    // the product 1. All three axes must be tested first, because such a view would also pass the
    // single-axis tests below.
    if (nearlyOne(m._11 * world._11) && nearlyOne(m._22 * world._22) && nearlyOne(m._33 * world._33)) {
        // Looking along z.
        const float reach = std::fabs(m._43) * world._33;
        // With an identity world and the eye at z = -5, reach is 5: the ray starts at z = -5 and
        // its direction (0, 0, 5) ends on the plane z = 0.
        origin = D3DXVECTOR3(point.x, point.y, -reach);
        direction = D3DXVECTOR3(0, 0, reach);
    } else if (nearlyOne(m._11 * world._11)) {
        // Looking along y.
        const float reach = m._42 * world._11;
        origin = D3DXVECTOR3(point.x, -reach, point.z);
        direction = D3DXVECTOR3(0, reach, 0);
    } else if (nearlyOne(m._22 * world._22)) {
        // Looking along x.
        const float reach = m._41 * world._22;
        origin = D3DXVECTOR3(reach, point.y, point.z);
        direction = D3DXVECTOR3(-reach, 0, 0);
    }
}

int Pick(Mesh* mesh, const D3DXMATRIX& world, const D3DXMATRIX& view, const D3DXMATRIX& projection,
         const POINT& cursor, const int& width, const int& height, float& distance) {
    D3DXVECTOR3 direction, origin;
    GetRay(world, view, projection, cursor, width, height, direction, origin);
    BOOL hit = 0;
    DWORD hits = 0;
    float nearest = 0.0f;
    if (FAILED(D3DXIntersect(mesh, &origin, &direction, &hit, nullptr, nullptr, nullptr, &nearest, nullptr,
                             &hits))) {
        distance = 0.0f;
        // A failed test also reports distance 0, so callers must look at the return value before
        // using the distance.
        return 0;
    }
    distance = nearest;
    return hit;
}
