#pragma once
// Shared by the model tests: the hand-written .x files and a recording device.
#include "recording_device_ref.h"

#include <filesystem>
#include <string>

namespace engine_test {

inline std::filesystem::path XFixture(const std::string& name) {
    return std::filesystem::path(NCSIM_SOURCE_DIR) / "engine/tests/fixtures/x" / name;
}

}  // namespace engine_test
