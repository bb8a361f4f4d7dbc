/*
 * Puts parts together for the models: PartFrame opens and ends its own frame, so it leaves the
 * writer at the depth it found and can be called between a parent's BeginFrameAt and EndFrame.
 */
#include "model_parts.h"

namespace modelgen {

Material Paint(const std::string& name, float r, float g, float b, float alpha, const std::string& texture) {
    return {name, {r, g, b, alpha}, 20.0f, {0.3f, 0.3f, 0.3f}, {0.0f, 0.0f, 0.0f}, texture};
}

Shape Join(std::initializer_list<Shape> shapes) {
    Shape joined;
    // Base 0 adds nothing, so faces keep the material index they came with.
    for (const Shape& shape : shapes) Append(joined, shape, 0);
    return joined;
}

void PartFrame(XWriter& x, const std::string& name, Vec3 at, const Shape& shape, const std::vector<Material>& materials) {
    x.BeginFrameAt(name, at.x, at.y, at.z);
    x.AddMesh(name + "Mesh", shape, materials);
    x.EndFrame();
}

}  // namespace modelgen
