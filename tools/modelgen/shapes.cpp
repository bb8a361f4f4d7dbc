/*
 * Builds boxes, round bodies and threaded rods as triangle lists, and turns, moves and joins them.
 * Flat facets go through addQuad and addTriangle, which give each facet its own corners and settle
 * the turn from the normal, so callers may list corners either way round; Screw shares vertices
 * and sets its face order itself. Positions, normals and texture coordinates run in step and are
 * indexed by the faces, while faceMaterials has one entry per face, so code that adds to one list
 * must add to the others. Placed works on a copy; Append changes its first argument.
 */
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
    // A negative product means the corners run the wrong way for this normal. Swapping b and d
    // reverses the loop but keeps a and c, so the diagonal a-c that splits the quad stays the
    // same.
    if (dot(cross(sub(b, a), sub(c, a)), normal) < 0.0f) std::swap(b, d);
    // Taken before the corners are added, so it is the index of the first new one.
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

// One triangle with the given outward normal, turned like addQuad.
void addTriangle(Shape& shape, Vec3 a, Vec3 b, Vec3 c, Vec3 normal) {
    // Only b and c change places: a stays first and keeps the texture's middle (0.5, 0.5), which
    // suits the centre of a cap.
    if (dot(cross(sub(b, a), sub(c, a)), normal) < 0.0f) std::swap(b, c);
    const unsigned base = static_cast<unsigned>(shape.positions.size());
    const std::array<float, 2> uv[3] = {{0.5f, 0.5f}, {0, 1}, {1, 1}};
    const Vec3 corners[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        shape.positions.push_back(corners[i]);
        shape.normals.push_back(normal);
        shape.texCoords.push_back(uv[i]);
    }
    shape.faces.push_back({base, base + 1, base + 2});
    shape.faceMaterials.push_back(0);
}

}  // namespace

// Each side gets four corners of its own, 24 in all with 12 faces, so edges stay sharp. lo must be
// below hi on each axis, because the normals are fixed and would otherwise point into the box.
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
    return Frustum(radius, radius, baseY, height, segments);
}

Shape Frustum(float bottomRadius, float topRadius, float baseY, float height, unsigned segments) {
    Shape s;
    const float top = baseY + height;
    const float step = 2.0f * 3.14159265f / static_cast<float>(segments);
    // The side leans in by (bottom - top) over the height; its normal leans up as much.
    const float lean = (bottomRadius - topRadius) / height;
    const float scale = 1.0f / std::sqrt(1.0f + lean * lean);
    for (unsigned i = 0; i < segments; ++i) {
        const float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1);
        const float c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
        // Both edges of a segment use the normal of its middle angle, so the side is shaded as
        // flat facets.
        const float mid = (a0 + a1) * 0.5f;
        const Vec3 normal{std::cos(mid) * scale, lean * scale, std::sin(mid) * scale};
        const Vec3 b0{bottomRadius * c0, baseY, bottomRadius * s0}, b1{bottomRadius * c1, baseY, bottomRadius * s1};
        const Vec3 t0{topRadius * c0, top, topRadius * s0}, t1{topRadius * c1, top, topRadius * s1};
        if (topRadius > 0.0f) {
            addQuad(s, b0, b1, t1, t0, normal);
        } else {
            // At a cone's tip t0 and t1 are the same point, so one triangle closes the side where
            // a quad would leave an empty face.
            addTriangle(s, b0, b1, t0, normal);
        }
        // Caps as fans of triangles made from degenerate quads would waste
        // faces, so each cap triangle is added on its own.
        if (bottomRadius > 0.0f) addTriangle(s, {0, baseY, 0}, b0, b1, {0, -1, 0});
        if (topRadius > 0.0f) addTriangle(s, {0, top, 0}, t0, t1, {0, 1, 0});
    }
    return s;
}

Shape Tube(float innerRadius, float outerRadius, float baseY, float height, unsigned segments) {
    Shape s;
    const float top = baseY + height;
    const float step = 2.0f * 3.14159265f / static_cast<float>(segments);
    for (unsigned i = 0; i < segments; ++i) {
        const float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1);
        const float c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
        const float mid = (a0 + a1) * 0.5f;
        const Vec3 out{std::cos(mid), 0, std::sin(mid)};
        // Puts a point at radius r and height y, from the cosine and sine of its angle.
        auto at = [&](float r, float c, float sn, float y) { return Vec3{r * c, y, r * sn}; };
        addQuad(s, at(outerRadius, c0, s0, baseY), at(outerRadius, c1, s1, baseY), at(outerRadius, c1, s1, top),
                at(outerRadius, c0, s0, top), out);
        // The bore's normal points towards the axis, since outside the material is inwards here;
        // addQuad turns the faces to match.
        addQuad(s, at(innerRadius, c0, s0, baseY), at(innerRadius, c1, s1, baseY), at(innerRadius, c1, s1, top),
                at(innerRadius, c0, s0, top), {-out.x, 0, -out.z});
        addQuad(s, at(innerRadius, c0, s0, top), at(innerRadius, c1, s1, top), at(outerRadius, c1, s1, top),
                at(outerRadius, c0, s0, top), {0, 1, 0});
        addQuad(s, at(innerRadius, c0, s0, baseY), at(innerRadius, c1, s1, baseY), at(outerRadius, c1, s1, baseY),
                at(outerRadius, c0, s0, baseY), {0, -1, 0});
    }
    return s;
}

// The y axis goes to +x and x to -y, so a cylinder from y -14 to 0 ends up from x -14 to 0.
Placement AlongX(Vec3 offset) { return {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}, offset}; }
Placement AlongZ(Vec3 offset) { return {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}, offset}; }
Placement At(Vec3 offset) { return {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, offset}; }

Placement TurnedAboutY(float angle, Vec3 offset) {
    const float c = std::cos(angle), s = std::sin(angle);
    // A positive angle takes +x towards -z: at a quarter turn x becomes (0, 0, -1).
    return {{c, 0, -s}, {0, 1, 0}, {s, 0, c}, offset};
}

Placement TurnedAboutX(float angle, Vec3 offset) {
    const float c = std::cos(angle), s = std::sin(angle);
    // A positive angle takes +y towards +z: at a quarter turn y becomes (0, 0, 1).
    return {{1, 0, 0}, {0, c, s}, {0, -s, c}, offset};
}

// The faces are copied as they are, so the three rows must form a rotation. A mirroring placement
// would leave the triangles turned inside out.
Shape Placed(const Shape& shape, const Placement& p) {
    auto turn = [&](Vec3 v) {
        return Vec3{v.x * p.x.x + v.y * p.y.x + v.z * p.z.x, v.x * p.x.y + v.y * p.y.y + v.z * p.z.y,
                    v.x * p.x.z + v.y * p.y.z + v.z * p.z.z};
    };
    Shape placed = shape;
    for (Vec3& v : placed.positions) {
        const Vec3 t = turn(v);
        v = {t.x + p.offset.x, t.y + p.offset.y, t.z + p.offset.z};
    }
    // Normals are directions: they turn but take no offset.
    for (Vec3& n : placed.normals) n = turn(n);
    return placed;
}

Shape Screw(float coreRadius, float depth, float pitch, float baseY, float length, unsigned segments,
            unsigned rowsPerTurn) {
    Shape s;
    // The fraction is cut off, and the rows are then spread evenly over the whole length. Length
    // 10, pitch 2 and 8 rows per turn give 40 rows, so 41 rings. There must be at least one row,
    // as the count is a divisor below.
    const unsigned rows = static_cast<unsigned>(length / pitch * static_cast<float>(rowsPerTurn));
    const float twoPi = 2.0f * 3.14159265f;
    // The radius follows a triangle wave along the helix, so each ring of
    // vertices is the previous one turned; neighbours share their vertices.
    for (unsigned r = 0; r <= rows; ++r) {
        const float y = baseY + length * static_cast<float>(r) / static_cast<float>(rows);
        // Each ring is turned a little against the last, so that no two
        // rings put vertices in one plane across the rod: loaders that merge
        // equal points sort them along one axis.
        const float twist = std::fmod(0.618034f * static_cast<float>(r), 1.0f);
        // The last vertex repeats the first one's position through the modulo but has u = 1, so
        // the texture does not run backwards across the seam. Each ring therefore holds segments +
        // 1 vertices.
        for (unsigned i = 0; i <= segments; ++i) {
            const float a = twoPi * (static_cast<float>(i % segments) + twist) / static_cast<float>(segments);
            // Turns climbed less turns gone round, brought into 0 to 1 by the floor, stays
            // constant along the helix. Phase 0 gives the core radius, 0.25 half the depth and 0.5
            // the full crest.
            float phase = (y - baseY) / pitch - a / twoPi;
            phase -= std::floor(phase);
            const float radius = coreRadius + depth * (1.0f - 2.0f * std::fabs(phase - 0.5f));
            s.positions.push_back({radius * std::cos(a), y, radius * std::sin(a)});
            // The normal points straight out from the axis and leaves out the slope of the thread.
            s.normals.push_back({std::cos(a), 0, std::sin(a)});
            s.texCoords.push_back({static_cast<float>(i) / static_cast<float>(segments),
                                   static_cast<float>(r) / static_cast<float>(rows)});
        }
    }
    const unsigned stride = segments + 1;
    for (unsigned r = 0; r < rows; ++r) {
        for (unsigned i = 0; i < segments; ++i) {
            // a and b lie on ring r, c and d above them. With 8 segments the stride is 9, so r 1
            // and i 0 give 9, 10, 18 and 19.
            const unsigned a = r * stride + i, b = a + 1, c = a + stride, d = c + 1;
            // Clockwise seen from outside, as addQuad turns its faces.
            s.faces.push_back({a, c, d});
            s.faces.push_back({a, d, b});
            s.faceMaterials.insert(s.faceMaterials.end(), 2, 0);
        }
    }
    return s;
}

void Append(Shape& shape, const Shape& other, unsigned materialBase) {
    // The old vertex count shifts the new faces, so it must be read before the inserts: after a
    // box of 24 corners, face 0 1 2 becomes 24 25 26. other must not be shape itself, since the
    // lists grow while other is read.
    const unsigned base = static_cast<unsigned>(shape.positions.size());
    shape.positions.insert(shape.positions.end(), other.positions.begin(), other.positions.end());
    shape.normals.insert(shape.normals.end(), other.normals.begin(), other.normals.end());
    shape.texCoords.insert(shape.texCoords.end(), other.texCoords.begin(), other.texCoords.end());
    for (const auto& f : other.faces) shape.faces.push_back({f[0] + base, f[1] + base, f[2] + base});
    for (unsigned m : other.faceMaterials) shape.faceMaterials.push_back(m + materialBase);
}

}  // namespace modelgen
