#pragma once
// Text .x output: nested frames with their matrices, meshes with normals,
// texture coordinates and materials written inline (each mesh carries its
// own material definitions).
#include "shapes.h"

#include <string>
#include <vector>

namespace modelgen {

struct Material {
    std::string name;
    float diffuse[4];
    float power;
    float specular[3];
    float emissive[3];
    std::string texture;  // file name beside the model; empty when none
};

class XWriter {
public:
    XWriter();
    // Frames nest until the matching EndFrame. matrix: 16 values, row vectors.
    void BeginFrame(const std::string& name, const float matrix[16]);
    void BeginFrameAt(const std::string& name, float x, float y, float z);
    void EndFrame();
    void AddMesh(const std::string& name, const Shape& shape, const std::vector<Material>& materials);
    // The file text; every frame must be ended.
    std::string Text() const;

private:
    void line(const std::string& text);
    std::string text_;
    int depth_ = 0;
};

}  // namespace modelgen
