#pragma once
// The parameter file par.ofs beside the program (folder "Vintrel"): a block
// of little-endian signed 32-bit integers. Grid row r (0-9), column c (0-3)
// is the integer at byte 16 + 16r + 4c; only the first 160 bytes come from
// the file, so row 9 is always zero. Nothing writes the file.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace vintrel {

class ParameterBlock {
public:
    static constexpr std::size_t kBytes = 176;
    static constexpr std::size_t kFileBytes = 160;

    // Zero everywhere.
    ParameterBlock() = default;
    // The block of a file's bytes: what there is of the first 160, zeros
    // beyond.
    static ParameterBlock FromBytes(std::string_view bytes);
    // The file read once; a missing or unreadable file gives zeros.
    static ParameterBlock Load(const std::filesystem::path& file);

    // Grid row 0-9, column 0-3; 0 outside.
    std::int32_t Value(int row, int column) const;

private:
    std::array<unsigned char, kBytes> m_bytes{};
};

// "<program folder>/Vintrel/par.ofs", letters matched as the folder has them.
std::filesystem::path ParameterFilePath(const std::filesystem::path& programFolder);

}  // namespace vintrel
