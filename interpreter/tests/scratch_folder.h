#pragma once
// A temporary folder for one test, removed with everything in it afterwards,
// with the wide-text paths the interpreter's functions take.
#include <testing/temp_dir.h>

#include <filesystem>
#include <fstream>
#include <string>

class ScratchFolder : public testing_support::TempDir {
public:
    ScratchFolder() : TempDir("lomdrak-test") {}

    std::filesystem::path operator/(const std::string& name) const { return path() / name; }
    // The folder as wide text, as the interpreter's paths are given.
    std::wstring wide() const { return path().wstring(); }
    std::wstring wide(const std::string& name) const { return (path() / name).wstring(); }
};

// Empty for a file that cannot be read.
inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}
