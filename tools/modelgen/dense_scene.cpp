// The frame benchmark's machine: a base and a column carrying forty finely
// divided round parts, about 64 000 triangles in 42 named frames.
#include "scenes.h"

#include "shapes.h"
#include "x_writer.h"

#include <string>

namespace modelgen {

std::string DenseMachine() {
    const Material steel{"DenseSteel", {0.55f, 0.57f, 0.6f, 1.0f}, 20.0f, {0.3f, 0.3f, 0.3f}, {0, 0, 0}, {}};
    const Material blue{"DenseBlue", {0.2f, 0.35f, 0.6f, 1.0f}, 20.0f, {0.3f, 0.3f, 0.3f}, {0, 0, 0}, {}};
    // The 40 parts of 1600 faces make up the 64 000 triangles, so this number sets the benchmark's
    // load.
    constexpr unsigned kSegments = 400;  // 1600 faces per part
    constexpr int kColumns = 8, kRows = 5;
    XWriter x;
    x.BeginFrameAt("DenseMachine", 0, 0, 0);
    x.BeginFrameAt("DenseBase", 0, 0, 0);
    x.AddMesh("DenseBaseMesh", Box({-9, 0, -6}, {9, 1, 6}), {steel});
    x.EndFrame();
    // Height 1 is the base's top face, on which the column and the round parts stand.
    x.BeginFrameAt("DenseColumn", 0, 1, 5);
    x.AddMesh("DenseColumnMesh", Box({-2, 0, -0.8f}, {2, 10, 0.8f}), {blue});
    x.EndFrame();
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const std::string name = "DensePart_" + std::to_string(row) + "_" + std::to_string(column);
            // Centres 2 apart with radius 0.7 leave gaps of 0.6. The last row, at z = 3.5, reaches
            // 4.2, just where the column's front face begins.
            x.BeginFrameAt(name, -7.0f + 2.0f * static_cast<float>(column), 1,
                           -4.5f + 2.0f * static_cast<float>(row));
            // Heights run from 1.0 to 2.6, equal along diagonals: row 4, column 7 gives 11 % 5 =
            // 1, so 1.4.
            const float height = 1.0f + 0.4f * static_cast<float>((row + column) % 5);
            x.AddMesh(name + "_Mesh", Cylinder(0.7f, 0, height, kSegments), {steel});
            x.EndFrame();
        }
    }
    x.EndFrame();
    return x.Text();
}

}  // namespace modelgen
