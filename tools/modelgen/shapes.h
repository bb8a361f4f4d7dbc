#pragma once
// Triangle shapes for generated models: per-face corners with normals and
// texture coordinates, faces clockwise seen from outside (the front side).
#include <array>
#include <vector>

namespace modelgen {

struct Vec3 {
    float x, y, z;
};

struct Shape {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<std::array<float, 2>> texCoords;
    std::vector<std::array<unsigned, 3>> faces;
    std::vector<unsigned> faceMaterials;  // index into the mesh's materials, per face
};

// An axis-aligned box from minimum to maximum; faces use material 0.
Shape Box(Vec3 minimum, Vec3 maximum);
// A cylinder standing on the y axis from base y to base y + height.
Shape Cylinder(float radius, float baseY, float height, unsigned segments);
// A cylinder narrowing from the bottom radius to the top radius (a cone
// when the top radius is 0), standing on the y axis like Cylinder.
Shape Frustum(float bottomRadius, float topRadius, float baseY, float height, unsigned segments);
// A ring on the y axis: the wall between the two radii, with flat ends.
Shape Tube(float innerRadius, float outerRadius, float baseY, float height, unsigned segments);

// A rotation (rows are where the x, y and z axes go) and an offset.
struct Placement {
    Vec3 x{1, 0, 0};
    Vec3 y{0, 1, 0};
    Vec3 z{0, 0, 1};
    Vec3 offset{0, 0, 0};
};
// Placements that turn a shape built on the y axis onto the x or z axis.
Placement AlongX(Vec3 offset);
Placement AlongZ(Vec3 offset);
Placement At(Vec3 offset);
// Turns about the y axis by an angle in radians, then moves by offset.
Placement TurnedAboutY(float angle, Vec3 offset);
// Turns about the x axis by an angle in radians, then moves by offset.
Placement TurnedAboutX(float angle, Vec3 offset);
// The shape moved by a placement; normals turn with it.
Shape Placed(const Shape& shape, const Placement& placement);
// A threaded rod on the y axis: the core radius, the thread's depth and
// pitch, from base y over the length; rowsPerTurn rows of quads per pitch.
Shape Screw(float coreRadius, float depth, float pitch, float baseY, float length, unsigned segments,
            unsigned rowsPerTurn);
// Appends other to shape, its faces using material index offset by materialBase.
void Append(Shape& shape, const Shape& other, unsigned materialBase);

}  // namespace modelgen
