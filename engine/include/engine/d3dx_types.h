#pragma once
// The maths records of the engine, laid out as the host and the controller
// read them: row vectors (a point is transformed as point x matrix), a
// left-handed space, depth 0 to 1 after projection. Plain records; the
// operations are the free functions of d3dx_math.h.
#include <engine/colour_value.h>
#include <platform/wintypes.h>

struct D3DXVECTOR2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr D3DXVECTOR2() = default;
    constexpr D3DXVECTOR2(float vx, float vy) : x(vx), y(vy) {}
    friend constexpr bool operator==(const D3DXVECTOR2&, const D3DXVECTOR2&) = default;
};

struct D3DXVECTOR3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr D3DXVECTOR3() = default;
    constexpr D3DXVECTOR3(float vx, float vy, float vz) : x(vx), y(vy), z(vz) {}

    constexpr D3DXVECTOR3& operator+=(const D3DXVECTOR3& v) { x += v.x; y += v.y; z += v.z; return *this; }
    constexpr D3DXVECTOR3& operator-=(const D3DXVECTOR3& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
    constexpr D3DXVECTOR3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr D3DXVECTOR3 operator-() const { return {-x, -y, -z}; }
    friend constexpr D3DXVECTOR3 operator+(D3DXVECTOR3 a, const D3DXVECTOR3& b) { return a += b; }
    friend constexpr D3DXVECTOR3 operator-(D3DXVECTOR3 a, const D3DXVECTOR3& b) { return a -= b; }
    friend constexpr D3DXVECTOR3 operator*(D3DXVECTOR3 v, float s) { return v *= s; }
    friend constexpr D3DXVECTOR3 operator*(float s, D3DXVECTOR3 v) { return v *= s; }
    friend constexpr bool operator==(const D3DXVECTOR3&, const D3DXVECTOR3&) = default;
};

struct D3DXVECTOR4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr D3DXVECTOR4() = default;
    constexpr D3DXVECTOR4(float vx, float vy, float vz, float vw) : x(vx), y(vy), z(vz), w(vw) {}
    friend constexpr bool operator==(const D3DXVECTOR4&, const D3DXVECTOR4&) = default;
};

// A rotation as a unit quaternion: (x, y, z) = axis x sin(angle / 2),
// w = cos(angle / 2). The identity is (0, 0, 0, 1).
struct D3DXQUATERNION {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr D3DXQUATERNION() = default;
    constexpr D3DXQUATERNION(float qx, float qy, float qz, float qw) : x(qx), y(qy), z(qz), w(qw) {}
    friend constexpr bool operator==(const D3DXQUATERNION&, const D3DXQUATERNION&) = default;
};

// The plane a x + b y + c z + d = 0.
struct D3DXPLANE {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;

    constexpr D3DXPLANE() = default;
    constexpr D3DXPLANE(float pa, float pb, float pc, float pd) : a(pa), b(pb), c(pc), d(pd) {}
    friend constexpr bool operator==(const D3DXPLANE&, const D3DXPLANE&) = default;
};

// A 4x4 matrix, row by row: _ij is row i, column j; the translation is in
// _41, _42, _43. Zero after default construction.
struct D3DXMATRIX {
    union {
        struct {
            float _11, _12, _13, _14;
            float _21, _22, _23, _24;
            float _31, _32, _33, _34;
            float _41, _42, _43, _44;
        };
        float m[4][4];
    };

    constexpr D3DXMATRIX() : m{} {}
    constexpr D3DXMATRIX(float m11, float m12, float m13, float m14,
                         float m21, float m22, float m23, float m24,
                         float m31, float m32, float m33, float m34,
                         float m41, float m42, float m43, float m44)
        : _11(m11), _12(m12), _13(m13), _14(m14),
          _21(m21), _22(m22), _23(m23), _24(m24),
          _31(m31), _32(m32), _33(m33), _34(m34),
          _41(m41), _42(m42), _43(m43), _44(m44) {}

    float& operator()(int row, int column) { return m[row][column]; }
    float operator()(int row, int column) const { return m[row][column]; }
    friend bool operator==(const D3DXMATRIX& a, const D3DXMATRIX& b) {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (a.m[r][c] != b.m[r][c]) return false;
        return true;
    }
};

// The part of the render target drawn into, in pixels, with its depth range.
struct D3DVIEWPORT9 {
    DWORD X = 0;
    DWORD Y = 0;
    DWORD Width = 0;
    DWORD Height = 0;
    float MinZ = 0.0f;
    float MaxZ = 1.0f;
};

// One hit of a ray with a mesh face.
struct D3DXINTERSECTINFO {
    DWORD FaceIndex = 0;
    float U = 0.0f;  // barycentric weight of the face's second vertex
    float V = 0.0f;  // barycentric weight of the face's third vertex
    float Dist = 0.0f;  // along the ray, in lengths of its direction
};

constexpr float D3DX_PI = 3.141592654f;

// Failure code of a call whose arguments cannot be used.
constexpr HRESULT D3DERR_INVALIDCALL = static_cast<HRESULT>(0x8876086Cu);
