#pragma once
// The tool-path records that the interpreter hands to the machine controller.
// They cross the library boundary, so they stay plain records: no virtual
// operations, fields in a fixed order.
//
// All points stored in a ToolPathElement are machine coordinates X, Y, Z in
// millimetres, in path order.
#include <engine/colour_value.h>
#include <lomdrak/path_array.h>

#include <vector>

// A point or vector of three doubles. Inside the interpreter it usually holds
// plane coordinates (x and y in the selected plane, z perpendicular to it).
struct LOMDRAK_PATH_API VECTOR3D {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    constexpr VECTOR3D() = default;
    constexpr VECTOR3D(double vx, double vy, double vz) : x(vx), y(vy), z(vz) {}

    void SetDoubles(double vx, double vy, double vz) { x = vx; y = vy; z = vz; }
    void SetFromInt(int vx, int vy, int vz) { x = vx; y = vy; z = vz; }

    double GetX() const { return x; }
    double GetY() const { return y; }
    double GetZ() const { return z; }
    void SetX(double v) { x = v; }
    void SetY(double v) { y = v; }
    void SetZ(double v) { z = v; }

    // Component 0 is x, 1 is y, 2 is z; any other index is a caller's fault.
    double& operator[](int index);
    double operator[](int index) const;

    VECTOR3D& operator+=(const VECTOR3D& other);
    // Component-by-component product (per-axis factors such as scaling).
    VECTOR3D& operator*=(const VECTOR3D& factors);
    VECTOR3D& Scale(double s);
    // Unit length; (0,0,0) and vectors already of unit length stay unchanged.
    VECTOR3D& Normalize();
    double Length() const;

    static double Dot(const VECTOR3D& a, const VECTOR3D& b);
    static double Distance(const VECTOR3D& a, const VECTOR3D& b);
    // a.x*b.y - a.y*b.x: the z of the cross product of the in-plane parts.
    static double Cross2D(const VECTOR3D& a, const VECTOR3D& b);
    // Sum of the three components of a x b.
    static double CrossSum(const VECTOR3D& a, const VECTOR3D& b);
    // Relative equality (1e-5 against the smaller magnitude) on each axis.
    static bool NearlyEqual(const VECTOR3D& a, const VECTOR3D& b);
};

LOMDRAK_PATH_API VECTOR3D operator+(const VECTOR3D& a, const VECTOR3D& b);
LOMDRAK_PATH_API VECTOR3D operator-(const VECTOR3D& a, const VECTOR3D& b);
LOMDRAK_PATH_API VECTOR3D operator*(const VECTOR3D& v, double s);

using PathPoints = PathArray<VECTOR3D>;

// How one element of the tool path is drawn.
struct PathStyle {
    D3DCOLORVALUEEX colour;  // red, green, blue, alpha
    float width = 0.0f;      // line width
    int primitive = 3;       // always 3 (a line strip)
    int count = 0;           // 0 in a style; the number of points once filled
    int kind = -1;           // -1 unless the style sets another value

    constexpr PathStyle() = default;
    constexpr PathStyle(const D3DCOLORVALUEEX& c, float w, int prim, int k)
        : colour(c), width(w), primitive(prim), count(0), kind(k) {}
};

// One polyline of the tool path. A long program's path holds millions of
// these, so the element holds only what is read: its style and its points.
struct ToolPathElement {
    PathStyle style;    // copied whole from a template when made
    PathPoints points;  // machine coordinates, in path order

    ToolPathElement() = default;
    explicit ToolPathElement(const PathStyle& s) : style(s) {}
};

// The elements of one block, in the order the block made them. The pointers
// are owned by the parse result that owns the list.
using ToolPathElementArray = PathArray<ToolPathElement*>;

// The whole tool path: one entry per parsed block, in program order. The list,
// every entry and every element stay the interpreter's; they are valid until
// the next parse starts.
using ToolPathList = std::vector<ToolPathElementArray*>;
