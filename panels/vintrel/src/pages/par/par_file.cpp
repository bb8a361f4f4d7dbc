/*
 * Reads the parameter file into a fixed block of bytes and decodes single integers from it on
 * request. Load reads the bytes, FromBytes copies them into a zeroed block, and Value assembles an
 * integer when asked.
 */
#include "pages/par/par_file.h"

#include <platform/paths.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace vintrel {

ParameterBlock ParameterBlock::FromBytes(std::string_view bytes)
{
    ParameterBlock block;
    const std::size_t count = std::min(bytes.size(), kFileBytes);
    std::copy_n(reinterpret_cast<const unsigned char*>(bytes.data()), count, block.m_bytes.begin());
    return block;
}

ParameterBlock ParameterBlock::Load(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return ParameterBlock();
    std::string bytes(kFileBytes, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A short file ends the read early; gcount tells how many bytes really came, and the block
    // stays zero after them.
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
    return FromBytes(bytes);
}

std::int32_t ParameterBlock::Value(int row, int column) const
{
    if (row < 0 || row > 9 || column < 0 || column > 3) return 0;
    // Row 3, column 1 starts at 16 + 48 + 4 = 68. Row 9, column 3 starts at 172 and ends with the
    // block's last byte, 175.
    const std::size_t at = 16 + 16 * static_cast<std::size_t>(row) + 4 * static_cast<std::size_t>(column);
    // Put together byte by byte, so the result does not depend on the machine's byte order.
    const std::uint32_t bits = static_cast<std::uint32_t>(m_bytes[at]) | static_cast<std::uint32_t>(m_bytes[at + 1]) << 8 |
                               static_cast<std::uint32_t>(m_bytes[at + 2]) << 16 |
                               static_cast<std::uint32_t>(m_bytes[at + 3]) << 24;
    return static_cast<std::int32_t>(bits);
}

std::filesystem::path ParameterFilePath(const std::filesystem::path& programFolder)
{
    return platform::nativePath(L"Vintrel\\par.ofs", programFolder);
}

}  // namespace vintrel
