#include "shapes.h"

#include <cmath>

namespace modelgen {
namespace {

Vec3 sub(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// A quad a b c d with the given outward normal, as two faces turned so that
// they are clockwise seen from outside.
void addQuad(Shape& shape, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
    if (dot(cross(sub(b, a), sub(c, a)), normal) < 0.0f) std::swap(b, d);
    const unsigned base = static_cast<unsigned>(shape.positions.size());
    const Vec3 corners[4] = {a, b, c, d};
    const std::array<float, 2> uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        shape.positions.push_back(corners[i]);
        shape.normals.push_back(normal);
        shape.texCoords.push_back(uv[i]);
    }
    shape.faces.push_back({base, base + 1, base + 2});
    shape.faces.push_back({base, base + 2, base + 3});
    shape.faceMaterials.insert(shape.faceMaterials.end(), 2, 0);
}

}  // namespace

Shape Box(Vec3 lo, Vec3 hi) {
    Shape s;
    addQuad(s, {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, lo.y, lo.z}, {0, 0, -1});
    addQuad(s, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z}, {0, 0, 1});
    addQuad(s, {lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}, {-1, 0, 0});
    addQuad(s, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}, {1, 0, 0});
    addQuad(s, {lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}, {0, -1, 0});
    addQuad(s, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, {0, 1, 0});
    return s;
}

Shape Cylinder(float radius, float baseY, float height, unsigned segments) {
    Shape s;
    const float top = baseY + height;
    const float step = 2.0f * 3.14159265f / static_cast<float>(segments);
    for (unsigned i = 0; i < segments; ++i) {
        const float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1);
        const Vec3 p0{radius * std::cos(a0), baseY, radius * std::sin(a0)};
        const Vec3 p1{radius * std::cos(a1), baseY, radius * std::sin(a1)};
        const float mid = (a0 + a1) * 0.5f;
        addQuad(s, p0, p1, {p1.x, top, p1.z}, {p0.x, top, p0.z}, {std::cos(mid), 0, std::sin(mid)});
        // Caps as fans of triangles made from degenerate quads would waste
        // faces, so each cap triangle is added on its own.
        for (const bool upper : {false, true}) {
            const float y = upper ? top : baseY;
            Vec3 a{0, y, 0}, b{p0.x, y, p0.z}, c{p1.x, y, p1.z};
            const Vec3 normal{0, upper ? 1.0f : -1.0f, 0};
            if (dot(cross(sub(b, a), sub(c, a)), normal) < 0.0f) std::swap(b, c);
            const unsigned base = static_cast<unsigned>(s.positions.size());
            for (const Vec3& p : {a, b, c}) {
                s.positions.push_back(p);
                s.normals.push_back(normal);
                s.texCoords.push_back({0.5f + p.x / (2 * radius), 0.5f + p.z / (2 * radius)});
            }
            s.faces.push_back({base, base + 1, base + 2});
            s.faceMaterials.push_back(0);
        }
    }
    return s;
}

void Append(Shape& shape, const Shape& other, unsigned materialBase) {
    const unsigned base = static_cast<unsigned>(shape.positions.size());
    shape.positions.insert(shape.positions.end(), other.positions.begin(), other.positions.end());
    shape.normals.insert(shape.normals.end(), other.normals.begin(), other.normals.end());
    shape.texCoords.insert(shape.texCoords.end(), other.texCoords.begin(), other.texCoords.end());
    for (const auto& f : other.faces) shape.faces.push_back({f[0] + base, f[1] + base, f[2] + base});
    for (unsigned m : other.faceMaterials) shape.faceMaterials.push_back(m + materialBase);
}

}  // namespace modelgen
