#pragma once
// Where the build wrote the generated models.
#include <filesystem>
#include <string>
#include <string_view>

namespace modeldata_test {

inline std::filesystem::path GeneratedModel(std::string_view file) {
    return std::filesystem::path(NCSIM_MODELS_DIR) / std::string(file);
}

}  // namespace modeldata_test
