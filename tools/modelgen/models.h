#pragma once
// The models the simulator loads, each as the text of its .x file.
#include <string>

namespace modelgen {

// The machine (nm.x), with every frame of frame_contract.h.
std::string MachineModel();
// The handwheel pendant (rjh.x).
std::string PendantModel();
// The vises of the program's res folder.
std::string SmallVise();
std::string LargeVise();
// The tool panel's icon: a small end mill.
std::string ToolIcon();

}  // namespace modelgen
