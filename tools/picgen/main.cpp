// picgen OUTPUT_FOLDER: writes the engine's own pictures, one PNG file per
// resource number. picgen --sprites OUTPUT_FOLDER: writes the particle sprites.
#include "engine_pictures.h"
#include "sprite_pictures.h"

#include <platform/paths.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

int main(int argc, char** argv) {
    const bool sprites = argc == 3 && std::strcmp(argv[1], "--sprites") == 0;
    if (argc != 2 && !sprites) {
        std::fprintf(stderr, "usage: picgen [--sprites] OUTPUT_FOLDER\n");
        return 2;
    }
    const char* target = argv[argc - 1];
    const std::filesystem::path folder(target);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    bool ok = true;
    for (const picgen::Picture& picture : sprites ? picgen::SpritePictures() : picgen::EnginePictures()) {
        ok = platform::replaceFileAtomically(folder / picture.fileName, picture.png) && ok;
    }
    if (!ok) {
        std::fprintf(stderr, "picgen: cannot write into %s\n", target);
        return 1;
    }
    return 0;
}
