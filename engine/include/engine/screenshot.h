#pragma once
// Saves a frame (0xAARRGGBB, top row first) as PNG or binary PPM, chosen by
// the file's extension, replacing the file atomically.
#include <engine/engine_api.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// False with a message in error when the name or the write fails.
ENGINE_API bool saveScreenshot(const std::string& file, const std::vector<std::uint32_t>& pixels, unsigned width,
                                unsigned height, std::string& error);

}  // namespace engine
