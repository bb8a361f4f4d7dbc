// picgen OUTPUT_FOLDER [engine|options|sprites]: writes one set of pictures
// (the engine's by default), one PNG file per resource number; the particle
// sprites under their file names.
#include "engine_pictures.h"
#include "options_pictures.h"
#include "sprite_pictures.h"

#include <platform/paths.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

int main(int argc, char** argv) {
    const char* set = argc == 3 ? argv[2] : "engine";
    const bool options = std::strcmp(set, "options") == 0;
    const bool sprites = std::strcmp(set, "sprites") == 0;
    if (argc < 2 || argc > 3 || (!options && !sprites && std::strcmp(set, "engine") != 0)) {
        std::fprintf(stderr, "usage: picgen OUTPUT_FOLDER [engine|options|sprites]\n");
        return 2;
    }
    const char* target = argv[1];
    const std::filesystem::path folder(target);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    bool ok = true;
    const auto pictures = options ? picgen::OptionsPictures() : sprites ? picgen::SpritePictures() : picgen::EnginePictures();
    for (const picgen::Picture& picture : pictures) {
        ok = platform::replaceFileAtomically(folder / picture.fileName, picture.png) && ok;
    }
    if (!ok) {
        std::fprintf(stderr, "picgen: cannot write into %s\n", target);
        return 1;
    }
    return 0;
}
