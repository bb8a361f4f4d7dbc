// modelgen OUTPUT_FOLDER: writes every generated model with its pictures.
#include "scenes.h"

#include <platform/paths.h>

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: modelgen OUTPUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    bool ok = platform::replaceFileAtomically(folder / "panel.png", modelgen::PanelPicture());
    for (const modelgen::Scene& scene : modelgen::Scenes()) {
        // The write stands left of && so that it runs even when an earlier one failed. With ok
        // first, one failure would skip all the files after it; this way the rest are still
        // written and the exit code is still 1.
        ok = platform::replaceFileAtomically(folder / scene.file, scene.text()) && ok;
    }
    if (!ok) {
        std::fprintf(stderr, "modelgen: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
