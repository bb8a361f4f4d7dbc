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
// Appends other to shape, its faces using material index offset by materialBase.
void Append(Shape& shape, const Shape& other, unsigned materialBase);

}  // namespace modelgen
