#pragma once
// The command line of engine_viewer.
#include <engine/d3dx_types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine_viewer {

struct Options {
    std::string scene;
    D3DXVECTOR3 lightDirection{0.0f, 0.0f, 1.0f};
    D3DCOLORVALUE diffuse{1.0f, 0.0f, 0.0f, 1.0f};
    unsigned width = 320;
    unsigned height = 240;
    unsigned frames = 1;
    std::string screenshot;  // empty: none
    std::wstring text;       // the text scene's line
    bool framesGiven = false;  // the model scene stays open without --frames
    std::string model;         // the model scene's .x file
    std::vector<std::pair<int, int>> clicks;  // left clicks, in back-buffer pixels
    bool shadows = false;    // --shadows: stencil shadows of the model
    bool particles = false;  // --particles: a fountain of point sprites
    bool uncapped = false;   // --uncapped: no wait for the display between frames
};

// Nothing (and a message in error) for a command line it cannot use.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
const char* usage();

}  // namespace engine_viewer
