#pragma once
// The generated models: each writes its .x file and its pictures into a folder.
#include <filesystem>
#include <string>
#include <vector>

namespace modelgen {

struct Scene {
    std::string file;  // .x file name inside the folder, maybe in a sub-folder
    std::string (*text)();
};

// The viewer's small machine: base, table, column and spindle with a textured panel.
std::string ViewerMachine();
// The benchmark's grid of many small named blocks.
std::string BenchGrid();
// The frame benchmark's dense machine: about 64 000 triangles in 42 frames.
std::string DenseMachine();
// A checker picture for the panel texture, as PNG bytes.
std::string PanelPicture();

const std::vector<Scene>& Scenes();

}  // namespace modelgen
