// keymapgen FOLDER: writes keyboard_libOstrel_<variant>_<panel>.ini for every
// variant and operator panel type the Ostrel plug-in offers.
#include "key_map_text.h"

#include "plugin/variants.h"

#include <platform/paths.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

// Returns 2 for a wrong argument count, 1 when a file cannot be written and 0 once every
// combination is written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: keymapgen FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Built once, because every file gets the same text and only the names differ.
    const std::string text = keymapgen::KeyMapText();
    for (int variant = 0; variant < kVariantsPerMachine; ++variant) {
        // Variants count from 0 but panel types from 1, hence the inclusive bound.
        for (int panel = 1; panel <= kOperatorPanelTypes; ++panel) {
            const std::filesystem::path file =
                folder / ("keyboard_libOstrel_" + std::to_string(variant) + "_" + std::to_string(panel) + ".ini");
            // The first failure ends the run; files written before it stay in the folder.
            if (!platform::replaceFileAtomically(file, text, error)) {
                std::fprintf(stderr, "keymapgen: %s: %s\n", file.string().c_str(), error.message().c_str());
                return 1;
            }
        }
    }
    return 0;
}
