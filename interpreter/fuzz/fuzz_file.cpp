/*
 * Puts a fuzz input into the scratch folder, so PrepareInterpreter must have run first.
 */
#include "fuzz_file.h"

#include "fuzz_environment.h"

#include <cstdlib>
#include <fstream>

namespace fuzz_support {

std::filesystem::path WriteScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path path = ScratchFolder() / name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    // Checked after close, because the final flush can fail too.
    if (!out) std::abort();
    return path;
}

}  // namespace fuzz_support
