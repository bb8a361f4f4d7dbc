#pragma once
// Fuzz inputs of the file readers are written to one file in the scratch
// folder, which the readers then read as they read any file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace fuzz_support {

// Replaces the scratch file name with the bytes; its path.
std::filesystem::path WriteScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size);

}  // namespace fuzz_support
