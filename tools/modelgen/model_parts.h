#pragma once
// Small helpers the generated models share: plain painted materials, shapes
// joined into one mesh, and a frame holding one mesh.
#include "shapes.h"
#include "x_writer.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace modelgen {

// A plain colour with a soft highlight; alpha below 1 for glass.
Material Paint(const std::string& name, float r, float g, float b, float alpha = 1.0f,
               const std::string& texture = {});
// The shapes as one, every face with material 0.
Shape Join(std::initializer_list<Shape> shapes);
// A frame placed at a point with one mesh, named after the frame.
void PartFrame(XWriter& x, const std::string& name, Vec3 at, const Shape& shape, const std::vector<Material>& materials);

}  // namespace modelgen
