// picgen OUTPUT_FOLDER: writes the engine's own pictures, one PNG file per
// resource number.
#include "engine_pictures.h"

#include <platform/paths.h>

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: picgen OUTPUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    bool ok = true;
    for (const picgen::Picture& picture : picgen::EnginePictures()) {
        ok = platform::replaceFileAtomically(folder / picture.fileName, picture.png) && ok;
    }
    if (!ok) {
        std::fprintf(stderr, "picgen: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
