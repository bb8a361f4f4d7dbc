#pragma once
// Options for scripts and tests, not shown to users:
//   --screenshot FILE [--quit]  save the 3D view as PNG 30 frames after the
//                               load, then (with --quit) close the program.
//   --run PROGRAM               after the load: power on, MEM, open PROGRAM
//                               (a name of the current program folder) and
//                               cycle start; a screenshot waits for its end.
#include <string>
#include <vector>

struct DeveloperOptions {
    std::string screenshot;
    std::string run;
    bool quit = false;
};

// False with a message in error on bad usage.
bool ParseDeveloperOptions(const std::vector<std::string>& arguments, DeveloperOptions& options, std::string& error);

constexpr int kScreenshotFrames = 30;
constexpr int kExitSceneNotLoaded = 1;
constexpr int kExitBadUsage = 2;
