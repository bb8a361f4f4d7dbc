// picgen OUTPUT_FOLDER [engine|options]: writes one set of pictures (the
// engine's by default), one PNG file per resource number.
#include "engine_pictures.h"
#include "options_pictures.h"

#include <platform/paths.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

int main(int argc, char** argv) {
    const bool options = argc == 3 && std::strcmp(argv[2], "options") == 0;
    if (argc < 2 || argc > 3 || (argc == 3 && !options && std::strcmp(argv[2], "engine") != 0)) {
        std::fprintf(stderr, "usage: picgen OUTPUT_FOLDER [engine|options]\n");
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    bool ok = true;
    for (const picgen::Picture& picture : options ? picgen::OptionsPictures() : picgen::EnginePictures()) {
        ok = platform::replaceFileAtomically(folder / picture.fileName, picture.png) && ok;
    }
    if (!ok) {
        std::fprintf(stderr, "picgen: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
