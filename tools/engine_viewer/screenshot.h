#pragma once
// Saves a frame (0xAARRGGBB, top row first) as PNG or binary PPM, chosen by
// the file's extension, replacing the file atomically.
#include <cstdint>
#include <string>
#include <vector>

namespace engine_viewer {

// False with a message in error when the name or the write fails.
bool saveScreenshot(const std::string& file, const std::vector<std::uint32_t>& pixels, unsigned width,
                    unsigned height, std::string& error);

}  // namespace engine_viewer
